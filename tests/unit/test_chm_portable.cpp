// Checks the built aide.chm as any other help reader sees it, with chmlib's own calls on a copy far from the build:
// its context map, and its texts, titles and keyword index in the code page it declares.
#include <chm_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/unit/contextes_aide.h"

namespace fs = std::filesystem;

namespace {

std::uint32_t readU32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

std::uint16_t readU16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(at)) |
                                      static_cast<unsigned char>(bytes.at(at + 1)) << 8);
}

// The text that starts at `at` and ends at the next null byte.
std::string cString(const std::string& bytes, std::size_t at) { return bytes.substr(at, bytes.find('\0', at) - at); }

// Windows-1252 text as UTF-8 (the bytes this help file uses: ASCII and the Latin-1 accents).
std::string fromWindows1252(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Windows-1252 text as UTF-16, for the Latin-1 letters this help file uses.
std::u16string widen(const std::string& text) {
    std::u16string out;
    for (unsigned char c : text) out += static_cast<char16_t>(c);
    return out;
}

// A multi-byte UTF-8 sequence: in Windows-1252 French text it would read as "Ã©" and the like.
bool holdsUtf8(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]), next = static_cast<unsigned char>(text[i + 1]);
        if (lead >= 0xC2 && lead <= 0xEF && (next & 0xC0) == 0x80) return true;
    }
    return false;
}

// The Windows code page of a language identifier: western European languages read Windows-1252.
std::uint32_t codePageOf(std::uint32_t lcid) {
    constexpr std::uint32_t western[] = {0x07, 0x09, 0x0A, 0x0C, 0x10, 0x13, 0x16};  // de en es fr it nl pt
    return std::ranges::find(western, lcid & 0x3FF) != std::end(western) ? 1252 : 0;
}

// The text of a page's <title>, empty when it has none.
std::string pageTitle(const std::string& html) {
    const auto open = html.find("<title>");
    if (open == std::string::npos) return {};
    return html.substr(open + 7, html.find("</title>", open) - open - 7);
}

// The values of a sitemap's Name parameters, in their order.
std::vector<std::string> sitemapNames(const std::string& text) {
    const std::string tag = "<param name=\"Name\" value=\"";
    std::vector<std::string> names;
    for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) {
        const auto start = at + tag.size();
        names.push_back(text.substr(start, text.find('"', start) - start));
    }
    return names;
}

// An entry of the keyword index: its keyword and the topics it opens (numbers in #TOPICS).
struct Keyword {
    std::u16string text;
    std::vector<std::uint32_t> topics;
};

// aide.chm copied into a folder of its own, opened with chm_open, closed and removed at the end.
class CopiedHelpFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("parolix_chm_copy_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        fs::copy_file(fs::path(PAROLIX_BINARY_DIR) / "aide.chm", folder_ / "aide.chm",
                      fs::copy_options::overwrite_existing);
        file_ = chm_open((folder_ / "aide.chm").c_str());
        ASSERT_NE(file_, nullptr);
    }
    void TearDown() override {
        if (file_) chm_close(file_);
        fs::remove_all(folder_);
    }
    bool resolves(const std::string& path) {
        chmUnitInfo unit{};
        return chm_resolve_object(file_, path.c_str(), &unit) == CHM_RESOLVE_SUCCESS;
    }
    std::optional<std::string> object(const std::string& path) {
        chmUnitInfo unit{};
        if (chm_resolve_object(file_, path.c_str(), &unit) != CHM_RESOLVE_SUCCESS) return std::nullopt;
        std::string bytes(static_cast<std::size_t>(unit.length), '\0');
        const auto length = static_cast<LONGINT64>(unit.length);
        if (chm_retrieve_object(file_, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0, length) != length)
            return std::nullopt;
        return bytes;
    }
    // The topic of a context number as #IVB and #STRINGS name it: pairs of (number, offset of the name).
    std::optional<std::string> topicOf(std::uint32_t context) {
        const auto ivb = object("/#IVB");
        const auto strings = object("/#STRINGS");
        if (!ivb || !strings || ivb->size() < 4) return std::nullopt;
        for (std::size_t at = 4; at + 8 <= 4 + readU32(*ivb, 0) && at + 8 <= ivb->size(); at += 8)
            if (readU32(*ivb, at) == context) {
                const std::size_t offset = readU32(*ivb, at + 4);
                if (offset >= strings->size()) return std::nullopt;
                return strings->substr(offset, strings->find('\0', offset) - offset);
            }
        return std::nullopt;
    }

    // The LCID of #SYSTEM's entry 4; the entries (code, length, data) follow a version number.
    std::uint32_t declaredLcid() {
        const auto system = object("/#SYSTEM");
        if (!system) return 0;
        for (std::size_t at = 4; at + 4 <= system->size(); at += 4 + readU16(*system, at + 2))
            if (readU16(*system, at) == 4) return readU32(*system, at + 4);
        return 0;
    }
    // $WWKeywordLinks/BTree: a 76-byte header, then blocks of entries (UTF-16LE keyword, see-also flag, depth,
    // character index, 0, topic count, topics, 1, a running number) behind 12-byte headers, up to the last
    // listing block; index blocks come after it.
    std::vector<Keyword> keywords() {
        const std::string tree = object("/$WWKeywordLinks/BTree").value_or("");
        std::vector<Keyword> out;
        if (tree.size() < 76) return out;
        const std::size_t blockSize = readU16(tree, 4);
        for (std::size_t block = 0; block <= readU32(tree, 26); ++block) {
            const std::size_t start = 76 + block * blockSize;
            std::size_t at = start + 12;
            for (std::uint16_t entry = 0; entry < readU16(tree, start + 2); ++entry) {
                Keyword keyword;
                for (; readU16(tree, at) != 0; at += 2) keyword.text += static_cast<char16_t>(readU16(tree, at));
                EXPECT_EQ(readU16(tree, at + 2), 0) << "see-also entry " << ::testing::PrintToString(keyword.text);
                const std::uint32_t count = readU32(tree, at + 14);
                for (at += 18; keyword.topics.size() < count; at += 4) keyword.topics.push_back(readU32(tree, at));
                at += 8;
                out.push_back(std::move(keyword));
            }
        }
        return out;
    }
    // A topic of #TOPICS (16 bytes each): its title in #STRINGS, if any, and its page through #URLTBL and #URLSTR.
    std::optional<std::string> topicTitle(std::uint32_t topic) {
        const std::uint32_t offset = readU32(object("/#TOPICS").value_or(""), 16 * topic + 4);
        if (offset == 0xFFFFFFFF) return std::nullopt;
        return cString(object("/#STRINGS").value_or(""), offset);
    }
    std::string topicPage(std::uint32_t topic) {
        const std::uint32_t url = readU32(object("/#TOPICS").value_or(""), 16 * topic + 8);
        return "/" + cString(object("/#URLSTR").value_or(""), readU32(object("/#URLTBL").value_or(""), url + 8) + 8);
    }
    // The pages and sitemaps: every text of the file that readers show.
    std::vector<std::string> texts() {
        std::vector<std::string> paths;
        chm_enumerate(
            file_, CHM_ENUMERATE_NORMAL,
            [](chmFile*, chmUnitInfo* unit, void* context) {
                const std::string path = unit->path;
                for (const char* kind : {".htm", ".hhc", ".hhk"})
                    if (path.ends_with(kind)) static_cast<std::vector<std::string>*>(context)->push_back(path);
                return CHM_ENUMERATOR_CONTINUE;
            },
            &paths);
        return paths;
    }

    fs::path folder_;
    chmFile* file_ = nullptr;
};

}  // namespace

// Each of the ten context numbers names its page by its path in the file, and that page opens.
TEST_F(CopiedHelpFile, EveryContextNumberOpensItsPage) {
    for (const auto& [context, page] : ContextesAide) {
        SCOPED_TRACE(context);
        const auto topic = topicOf(context);
        ASSERT_TRUE(topic.has_value());
        EXPECT_EQ(*topic, page);
        EXPECT_TRUE(resolves(*topic));
    }
}

// The contents and the index read right in Windows-1252: an accented entry comes out whole once decoded, and
// opens its page.
TEST_F(CopiedHelpFile, ContentsAndIndexAreInTheCharacterSetTheyDeclare) {
    const struct {
        const char* sitemap;
        const char* title;
        const char* page;
    } entries[] = {
        {"/aide.hhc", "Les règles du jeu", "regles.htm"},
        {"/aide.hhk", "Paramètres d'affichage", "affichage.htm"},
    };
    for (const auto& [sitemap, title, page] : entries) {
        SCOPED_TRACE(sitemap);
        const auto bytes = object(sitemap);
        ASSERT_TRUE(bytes.has_value());
        const std::string entry =
            std::string("<param name=\"Name\" value=\"") + title + "\"><param name=\"Local\" value=\"" + page + "\">";
        EXPECT_NE(fromWindows1252(*bytes).find(entry), std::string::npos);
        EXPECT_TRUE(resolves(std::string("/") + page));
    }
}

// Topic titles are plain text: no HTML entity such as "&#39;" reaches the title strings.
TEST_F(CopiedHelpFile, TopicTitlesCarryNoEntities) {
    const auto strings = object("/#STRINGS");
    ASSERT_TRUE(strings.has_value());
    EXPECT_EQ(strings->find("&#"), std::string::npos);
    EXPECT_NE(strings->find("L'"), std::string::npos);
}

// The file declares French, read in Windows-1252, and the keyword index says the same code page.
TEST_F(CopiedHelpFile, DeclaresTheFrenchCodePage) {
    EXPECT_EQ(declaredLcid(), 0x040Cu);
    EXPECT_EQ(codePageOf(declaredLcid()), 1252u);
    EXPECT_EQ(readU32(object("/$WWKeywordLinks/BTree").value_or(std::string(76, '\0')), 48), 1252u);
}

// Every page and sitemap declares that code page and is written in it.
TEST_F(CopiedHelpFile, EveryTextIsInTheDeclaredCodePage) {
    ASSERT_EQ(codePageOf(declaredLcid()), 1252u);
    const auto paths = texts();
    EXPECT_GE(paths.size(), 16u);
    for (const auto& path : paths) {
        const std::string bytes = object(path).value_or("");
        EXPECT_NE(bytes.find("charset=Windows-1252"), std::string::npos) << path;
        EXPECT_FALSE(holdsUtf8(bytes)) << path;
    }
}

// The keyword index holds, in UTF-16, exactly the keywords of the index sitemap, accents included, each opening
// its page.
TEST_F(CopiedHelpFile, KeywordIndexKeepsItsAccents) {
    const auto index = keywords();
    std::set<std::u16string> stored;
    for (const auto& name : sitemapNames(object("/aide.hhk").value_or(""))) stored.insert(widen(name));
    std::set<std::u16string> written;
    for (const auto& keyword : index) written.insert(keyword.text);
    EXPECT_EQ(written, stored);
    const struct {
        std::u16string keyword;
        const char* page;
    } accented[] = {
        {u"Règles du jeu", "/regles.htm"},
        {u"Chronomètre", "/reglage.htm"},
        {u"Fenêtre de jeu", "/jeu.htm"},
        {u"Épeler un mot", "/regles.htm"},
        {u"Paramètres d'affichage", "/affichage.htm"},
        {u"Résultats", "/menu_jeu.htm"},
        {u"Temps de réflexion", "/reglage.htm"},
    };
    for (const auto& [text, page] : accented) {
        SCOPED_TRACE(page);
        const auto found = std::ranges::find(index, text, &Keyword::text);
        ASSERT_NE(found, index.end()) << ::testing::PrintToString(text);
        ASSERT_EQ(found->topics.size(), 1u);
        EXPECT_EQ(topicPage(found->topics[0]), page);
    }
}

// Topic titles are in the declared code page: each reads as its page's own title or as a keyword of the index that
// opens it, and the accented ones come out whole.
TEST_F(CopiedHelpFile, TopicTitlesAreInTheDeclaredCodePage) {
    const auto index = keywords();
    const std::size_t count = object("/#TOPICS").value_or("").size() / 16;
    std::set<std::pair<std::string, std::u16string>> titles;  // (page, title)
    for (std::uint32_t topic = 0; topic < count; ++topic) {
        const auto title = topicTitle(topic);
        if (!title) continue;
        const std::string page = topicPage(topic);
        const std::u16string text = widen(*title);
        titles.emplace(page, text);
        const bool ownTitle = widen(pageTitle(object(page).value_or(""))) == text;
        const bool keyword = std::ranges::any_of(index, [&](const Keyword& k) {
            return k.text == text && std::ranges::any_of(k.topics, [&](auto t) { return topicPage(t) == page; });
        });
        EXPECT_TRUE(ownTitle || keyword) << page << ": " << ::testing::PrintToString(text);
    }
    const std::pair<std::string, std::u16string> expected[] = {
        {"/jeu.htm", u"La fenêtre de jeu"},
        {"/message.htm", u"La fenêtre de messages"},
        {"/regles.htm", u"Les règles du jeu"},
        {"/chargement.htm", u"L'écran de chargement"},
    };
    for (const auto& entry : expected) EXPECT_TRUE(titles.contains(entry)) << entry.first;
}
