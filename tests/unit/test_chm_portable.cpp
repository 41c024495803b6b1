// Checks the built aide.chm as any other help reader sees it: chmlib's own calls on a copy far from the build.
#include <chm_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/unit/contextes_aide.h"

namespace fs = std::filesystem;

namespace {

std::uint32_t readU32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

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

// The contents and the index declare Windows-1252 and are written in it: an accented entry reads
// right once decoded, and opens its page.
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
        EXPECT_NE(bytes->find("charset=Windows-1252"), std::string::npos);
        EXPECT_EQ(bytes->find("\xC3"), std::string::npos) << "UTF-8 in the file";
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
