// Checks ChmFile on the built help file and on missing, junk and damaged files.
#include "chm/chm_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/unit/contextes_aide.h"

namespace {

const std::string helpFile = std::string(PAROLIX_BINARY_DIR) + "/aide.chm";
const std::string reader = std::string(PAROLIX_BINARY_DIR) + "/parolix-aide";

std::string writeTemporary(const std::string& name, const std::string& bytes) {
    const auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

std::string helpBytes() {
    std::ifstream in(helpFile, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool hasPage(const chm::ChmFile& file, const std::string& path) {
    return std::ranges::find(file.pages(), path) != file.pages().end();
}

}  // namespace

// Every context number the windows carry opens its own topic, an HTML page inside the file.
TEST(ChmFile, EachContextNumberOpensItsTopic) {
    const auto file = chm::ChmFile::open(helpFile, reader);
    ASSERT_NE(file, nullptr);
    for (const auto& [context, page] : ContextesAide) {
        SCOPED_TRACE(context);
        EXPECT_EQ(file->pageForContext(context).value_or(""), page);
        EXPECT_NE(file->read(page).value_or("").find("<title>"), std::string::npos);
    }
    EXPECT_FALSE(file->pageForContext(9999).has_value());
}

// The contents and the index are non-empty and each of their entries opens a page of the file.
TEST(ChmFile, ContentsAndIndexPointAtPages) {
    const auto file = chm::ChmFile::open(helpFile, reader);
    ASSERT_NE(file, nullptr);
    for (const auto& topics : {file->contents(), file->index()}) {
        EXPECT_GE(topics.size(), 10u);
        for (const auto& topic : topics) {
            EXPECT_FALSE(topic.title.empty());
            EXPECT_TRUE(hasPage(*file, topic.local)) << topic.local;
        }
    }
    EXPECT_EQ(file->contents().front().title, "Bienvenue");
    EXPECT_EQ(file->contents()[1].title, "Les règles du jeu");
    EXPECT_TRUE(std::ranges::any_of(file->contents(), [](const auto& t) { return t.depth > 1; }));
}

// A page is found with or without its leading slash; a missing page is no page.
TEST(ChmFile, ReadsPagesByPath) {
    const auto file = chm::ChmFile::open(helpFile, reader);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->read("regles.htm"), file->read("/regles.htm"));
    EXPECT_FALSE(file->read("/absente.htm").has_value());
    EXPECT_FALSE(hasPage(*file, "/#SYSTEM"));
}

// Missing, empty, junk and cut-short files fail cleanly (no file, or a file without topics).
TEST(ChmFile, BadFilesFailCleanly) {
    EXPECT_EQ(chm::ChmFile::open("/nonexistent/aide.chm", reader), nullptr);
    EXPECT_EQ(chm::ChmFile::open(writeTemporary("parolix_empty.chm", ""), reader), nullptr);
    EXPECT_EQ(chm::ChmFile::open(writeTemporary("parolix_junk.chm", std::string(5000, '\x5a')), reader), nullptr);
    const std::string help = helpBytes();
    for (const std::size_t cut : {std::size_t{4}, std::size_t{100}, std::size_t{700}, help.size() / 2}) {
        SCOPED_TRACE(cut);
        const auto file = chm::ChmFile::open(writeTemporary("parolix_cut.chm", help.substr(0, cut)), reader);
        if (file) {
            for (const auto& page : file->pages()) file->read(page);
            file->contents();
        }
    }
}

// Titles come out in UTF-8, from the Windows code page a sitemap is written in unless it declares UTF-8.
TEST(Sitemap, TitlesAreDecodedFromTheirCharacterSet) {
    const std::string entree = "<param name=\"Name\" value=\"r\xE8gle \x80\"><param name=\"Local\" value=\"a.htm\">";
    const std::string utf8 =
        "<param name=\"Name\" value=\"r\xC3\xA8gle \xE2\x82\xAC\"><param name=\"Local\" value=\"a.htm\">";
    const struct {
        std::string tete, entree;
    } cas[] = {
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Windows-1252\">", entree},
        {"", entree},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">", utf8},
    };
    for (const auto& c : cas) {
        const auto topics =
            chm::parseSitemap(c.tete + "<UL><LI><OBJECT type=\"text/sitemap\">" + c.entree + "</OBJECT></UL>");
        ASSERT_EQ(topics.size(), 1u) << c.tete;
        EXPECT_EQ(topics[0].title, "r\xC3\xA8gle \xE2\x82\xAC") << c.tete;
    }
}

// The sitemap reader takes titles, pages, nesting and entities, and shrugs off junk.
TEST(Sitemap, ParsesEntriesAndIgnoresJunk) {
    const auto topics = chm::parseSitemap(
        "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"R&amp;D\">"
        "<param name=\"Local\" value=\"a.htm\"></OBJECT><UL><li><object type='text/sitemap'>"
        "<PARAM NAME=name VALUE=Deux><param name=\"local\" value=\"/b.htm\"></object></UL></UL>");
    ASSERT_EQ(topics.size(), 2u);
    EXPECT_EQ(topics[0].title, "R&D");
    EXPECT_EQ(topics[0].local, "/a.htm");
    EXPECT_EQ(topics[1].title, "Deux");
    EXPECT_EQ(topics[1].depth, 2);
    for (const char* junk : {"", "<", "<object type=\"text/sitemap\"><param name=", "</ul></ul><param value",
                             "<OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"x\"></OBJECT>"})
        EXPECT_TRUE(chm::parseSitemap(junk).empty()) << junk;
}
