// Builds the spelling checker's database kvr.mdb (SQLite) from the database word list.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinaliser {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinaliser>;

bool exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    std::cerr << "make_kvr: " << sqlite3_errmsg(db) << '\n';
    return false;
}

bool insertWords(sqlite3* db, std::istream& words) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO DICO2 (MOT) VALUES (?)", -1, &raw, nullptr) != SQLITE_OK) return false;
    Stmt insert(raw);
    std::string word;
    while (std::getline(words, word)) {
        if (!word.empty() && word.back() == '\r') word.pop_back();
        if (word.empty()) continue;
        sqlite3_bind_text(insert.get(), 1, word.c_str(), static_cast<int>(word.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert.get()) != SQLITE_DONE) return false;
        sqlite3_reset(insert.get());
    }
    return true;
}

bool build(const std::string& path, std::istream& words) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open(path.c_str(), &raw);
    Db db(raw);
    if (opened != SQLITE_OK) return false;
    // The rows keep the list's order: the game browses and searches in rowid order.
    return exec(db.get(), "CREATE TABLE DICO2 (MOT TEXT)") && exec(db.get(), "BEGIN") && insertWords(db.get(), words) &&
           exec(db.get(), "COMMIT") && exec(db.get(), "CREATE INDEX DICO2_MOT ON DICO2 (MOT COLLATE NOCASE)");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_kvr WORDLIST OUTPUT.mdb\n";
        return 2;
    }
    std::ifstream words(argv[1]);
    // Built under a temporary name so that a failed run never leaves a half database.
    const std::string output = argv[2];
    const std::string temporary = output + ".tmp";
    std::remove(temporary.c_str());
    if (!words || !build(temporary, words) || std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::remove(temporary.c_str());
        std::cerr << "make_kvr: cannot build " << output << '\n';
        return 1;
    }
    return 0;
}
