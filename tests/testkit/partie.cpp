// Test kit for the game: temporary working folder, fresh state, the game window shown after the real start-up.
#include "tests/testkit/partie.h"

#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "app/demarrage.h"
#include "game/jeu.h"
#include "services/init.h"

namespace fs = std::filesystem;

namespace testkit {

namespace {

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

}  // namespace

void NumberedCompliments() {
    for (std::size_t k = 0; k < INIT.Compliments.size(); ++k) INIT.Compliments[k] = "compliment " + std::to_string(k);
}

void BuildDatabase(const fs::path& file, const std::vector<std::string>& words) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE DICO2 (MOT TEXT); CREATE INDEX DICO2_MOT ON DICO2 (MOT COLLATE NOCASE); BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO DICO2 (MOT) VALUES (?1)", -1, &insert, nullptr);
    for (const auto& w : words) {
        sqlite3_bind_text(insert, 1, w.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

GameTest::GameTest() {
    INIT = EtatInit{};
    EtatDeDepart();
    previous_ = fs::current_path();
    char pattern[] = "/tmp/parolix-test-XXXXXX";
    folder_ = mkdtemp(pattern);
    const fs::path fixtures = fs::path(PAROLIX_FIXTURES) / "partie";
    for (const auto& f : fs::directory_iterator(fixtures)) fs::copy(f.path(), folder_ / f.path().filename());
    BuildDatabase(folder_ / "kvr.mdb", Lines(fixtures / "mots.txt"));
    fs::current_path(folder_);
    runtime().programFolder = PAROLIX_BINARY_DIR;
}

GameTest::~GameTest() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

std::string GameTest::ReadFile(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void GameTest::WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
}

std::vector<std::string> GameTest::DatabaseWords() const {
    std::vector<std::string> words;
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder_ / "kvr.mdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* all = nullptr;
    sqlite3_prepare_v2(db, "SELECT MOT FROM DICO2 ORDER BY rowid", -1, &all, nullptr);
    while (sqlite3_step(all) == SQLITE_ROW)
        words.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)));
    sqlite3_finalize(all);
    sqlite3_close(db);
    return words;
}

// Shown modeless, not modally as the loading screen shows it: the test drives the loop itself.
void GameTest::ShowGameWindow() {
    DemarrageSansRideau();
    AfterStartUp();
    JEU->Show();
    rt::DoEvents();
}

}  // namespace testkit
