// Checks the format of every committed resource and of the built word database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string sourceDir = PAROLIX_SOURCE_DIR;
const std::string binaryDir = PAROLIX_BINARY_DIR;

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::uint32_t littleEndian(const std::string& b, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(b.at(at + i));
    return value;
}

std::uint32_t bigEndian32(const std::string& b, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(b.at(at + i));
    return value;
}

// Lines split on CRLF; false when a bare LF or CR shows up or the last line lacks its end.
bool splitCrLf(const std::string& text, std::vector<std::string>& lines) {
    std::size_t start = 0;
    for (auto end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    for (const auto& line : lines)
        if (line.find_first_of("\r\n") != std::string::npos) return false;
    return start == text.size();
}

struct Wav {
    std::uint32_t format = 0, channels = 0, rate = 0, bits = 0, dataBytes = 0;
    bool riffSizeMatches = false;
    std::string samples;
};

// Walks the chunks of a RIFF WAVE file, skipping any it does not need (such as "fact").
Wav parseWav(const std::string& b) {
    Wav wav;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return wav;
    wav.riffSizeMatches = littleEndian(b, 4, 4) + 8 == b.size();
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::uint32_t size = littleEndian(b, at + 4, 4);
        if (id == "fmt " && size >= 16) {
            wav.format = littleEndian(b, at + 8, 2);
            wav.channels = littleEndian(b, at + 10, 2);
            wav.rate = littleEndian(b, at + 12, 4);
            wav.bits = littleEndian(b, at + 22, 2);
        }
        if (id == "data") {
            wav.dataBytes = std::min<std::uint32_t>(size, b.size() - at - 8);
            wav.samples = b.substr(at + 8, wav.dataBytes);
        }
        at += 8 + size + (size & 1);
    }
    return wav;
}

struct SoundCase {
    int number;
    std::uint32_t rate;
    double seconds;  // the target length; 0 for the letters, which have a range
};

const SoundCase soundTable[] = {
    {30, 11025, 0.99}, {31, 22050, 0.52}, {32, 11025, 0.59},          {33, 11025, 0.71},          {34, 22050, 0.20},
    {35, 22050, 1.40}, {36, 11025, 0.84}, {37, 11025, 0.50},          {38, 11025, 200.0 / 11025}, {41, 11025, 1.35},
    {42, 22050, 1.55}, {43, 22050, 1.40}, {44, 11025, 200.0 / 11025},
};

std::string soundPath(int number) {
    char name[8];
    std::snprintf(name, sizeof name, "%02d.wav", number);
    return sourceDir + "/resources/sounds/" + name;
}

void expectPcm8Mono(const Wav& wav, std::uint32_t rate) {
    EXPECT_TRUE(wav.riffSizeMatches);
    EXPECT_EQ(wav.format, 1u);
    EXPECT_EQ(wav.channels, 1u);
    EXPECT_EQ(wav.bits, 8u);
    EXPECT_EQ(wav.rate, rate);
    EXPECT_GT(wav.dataBytes, 0u);
}

}  // namespace

// Each letter is an 8-bit mono PCM file at 22050 Hz lasting 0.26 to 0.70 s.
TEST(Sounds, LettersArePcm8MonoOfTheRightLength) {
    for (int number = 1; number <= 26; ++number) {
        SCOPED_TRACE(number);
        const Wav wav = parseWav(readBytes(soundPath(number)));
        expectPcm8Mono(wav, 22050);
        const double seconds = wav.dataBytes / 22050.0;
        EXPECT_GE(seconds, 0.26);
        EXPECT_LE(seconds, 0.70);
    }
}

// Each event sound has the table's rate and, within a tenth, its length.
TEST(Sounds, EventSoundsFollowTheTable) {
    for (const auto& [number, rate, seconds] : soundTable) {
        SCOPED_TRACE(number);
        const Wav wav = parseWav(readBytes(soundPath(number)));
        expectPcm8Mono(wav, rate);
        EXPECT_NEAR(wav.dataBytes / static_cast<double>(rate), seconds, seconds * 0.1);
    }
}

// The chrono's click is exactly 200 samples, and the "word added" sound is the very same file.
TEST(Sounds, ClickIs200SamplesAnd44CopiesIt) {
    EXPECT_EQ(parseWav(readBytes(soundPath(38))).dataBytes, 200u);
    EXPECT_EQ(readBytes(soundPath(44)), readBytes(soundPath(38)));
}

// Every sound but the chrono's click fades in from silence and back to it (128 in 8-bit PCM):
// a sound cut while its wave is away from the middle clicks.
TEST(Sounds, StartAndEndAtSilence) {
    auto nearSilence = [](unsigned char sample) { return sample >= 124 && sample <= 132; };
    std::vector<int> numbers;
    for (int letter = 1; letter <= 26; ++letter) numbers.push_back(letter);
    for (const auto& sound : soundTable)
        if (sound.number != 38 && sound.number != 44) numbers.push_back(sound.number);
    for (int number : numbers) {
        SCOPED_TRACE(number);
        const std::string samples = parseWav(readBytes(soundPath(number))).samples;
        ASSERT_GE(samples.size(), 6u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_TRUE(nearSilence(samples[i])) << "sample " << i;
            EXPECT_TRUE(nearSilence(samples[samples.size() - 1 - i])) << "sample " << samples.size() - 1 - i;
        }
    }
}

// Every picture is a PNG of the exact pixel size its window expects.
TEST(Pictures, PngSizesMatchTheirPlaces) {
    struct Case {
        const char* name;
        std::uint32_t width, height;
    };
    std::vector<Case> cases = {
        {"jeu_fond", 608, 460}, {"lettres", 568, 156}, {"boutons", 192, 146},   {"horloge", 130, 145},
        {"embleme", 119, 42},   {"msg_logo", 73, 37},  {"bloc_crayon", 32, 29},
    };
    for (const char* icon : {"bloc_stylo", "bloc_retour", "disquette", "ordinateur", "parolix", "msg_stop",
                             "msg_question", "msg_exclamation", "msg_info", "msg_poignee", "msg_enveloppe",
                             "dico_livre", "dico_ampoule", "dico_main", "dico_fleche", "reglage"})
        cases.push_back({icon, 32, 32});
    std::vector<std::string> bank;
    for (int i = 0; i <= 14; ++i) bank.push_back((i < 10 ? "icone0" : "icone") + std::to_string(i));
    for (const auto& name : bank) cases.push_back({name.c_str(), 32, 32});
    for (const auto& [name, width, height] : cases) {
        SCOPED_TRACE(name);
        const std::string png = readBytes(sourceDir + "/resources/pictures/" + name + ".png");
        ASSERT_GE(png.size(), 24u);
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        EXPECT_EQ(bigEndian32(png, 16), width);
        EXPECT_EQ(bigEndian32(png, 20), height);
    }
}

namespace {

std::set<std::string> databaseWords() {
    std::istringstream text(readBytes(sourceDir + "/resources/data/mots.txt"));
    std::set<std::string> words;
    for (std::string word; std::getline(text, word);) words.insert(word);
    return words;
}

bool isWordOfLength(const std::string& word, std::size_t length) {
    return word.size() == length && word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
}

}  // namespace

// The database list is large, and holds only words of 2 to 9 capitals.
TEST(WordLists, DatabaseListIsLargeAndClean) {
    const auto words = databaseWords();
    EXPECT_GT(words.size(), 100000u);
    for (const auto& word : words)
        ASSERT_TRUE(word.size() >= 2 && word.size() <= 9 && isWordOfLength(word, word.size())) << word;
}

// Each word list: CRLF lines of capitals of its length, no repeats, room for the player's words,
// and every word also known to the database.
TEST(WordLists, EachListFollowsTheFileRules) {
    const auto database = databaseWords();
    for (std::size_t length = 2; length <= 9; ++length) {
        SCOPED_TRACE(length);
        std::vector<std::string> lines;
        ASSERT_TRUE(splitCrLf(readBytes(sourceDir + "/resources/data/dico" + std::to_string(length) + ".TXT"), lines));
        EXPECT_GT(lines.size(), 50u);
        EXPECT_LE(lines.size(), 10000u);
        EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size());
        for (const auto& word : lines) {
            ASSERT_TRUE(isWordOfLength(word, length)) << word;
            ASSERT_TRUE(database.contains(word)) << word;
        }
    }
}

// "lisezmoi.txt" has nine CRLF lines or more, the 7th a bare web address, and no UTF-8 sequences.
TEST(Readme, HasNineLinesAndTheWebAddressOnTheSeventh) {
    const std::string text = readBytes(sourceDir + "/resources/data/lisezmoi.txt");
    std::vector<std::string> lines;
    ASSERT_TRUE(splitCrLf(text, lines));
    ASSERT_GE(lines.size(), 9u);
    EXPECT_TRUE(lines[6].starts_with("https://") || lines[6].starts_with("http://"));
    EXPECT_EQ(lines[6].find(' '), std::string::npos);
    EXPECT_EQ(text.find("\xC3"), std::string::npos);
}

namespace {

struct Database {
    sqlite3* db = nullptr;
    Database() { sqlite3_open_v2((binaryDir + "/kvr.mdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr); }
    ~Database() { sqlite3_close(db); }
    // The first column of the first row of `sql` with `word` bound, or "" when there is no row.
    std::string first(const char* sql, const std::string& word = "") const {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return "";
        if (!word.empty()) sqlite3_bind_text(stmt, 1, word.c_str(), -1, SQLITE_TRANSIENT);
        std::string value;
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, sqlite3_column_count(stmt) - 1);
            value = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(stmt);
        return value;
    }
};

}  // namespace

// The built kvr.mdb finds words whatever their case, through its index, and holds the whole list in order.
TEST(WordDatabase, FindsMaisonThroughTheNoCaseIndex) {
    const Database kvr;
    const char* lookup = "SELECT MOT FROM DICO2 WHERE MOT = ? COLLATE NOCASE";
    EXPECT_EQ(kvr.first(lookup, "maison"), "MAISON");
    EXPECT_EQ(kvr.first(lookup, "XQZWV"), "");
    EXPECT_NE(kvr.first("EXPLAIN QUERY PLAN SELECT MOT FROM DICO2 WHERE MOT = ? COLLATE NOCASE", "a").find("INDEX"),
              std::string::npos);
    EXPECT_EQ(kvr.first("SELECT COUNT(*) FROM DICO2"), std::to_string(databaseWords().size()));
    EXPECT_EQ(kvr.first("SELECT MOT FROM DICO2 ORDER BY rowid LIMIT 1"), *databaseWords().begin());
}
