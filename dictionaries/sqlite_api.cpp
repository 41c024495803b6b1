// Thin seam over the few SQLite calls of the word cursor: the real calls.
#include "dictionaries/sqlite_api.h"

namespace dico {

int ApiSqlite::Open(const char* chemin, sqlite3** base, int drapeaux) {
    return sqlite3_open_v2(chemin, base, drapeaux, nullptr);
}

int ApiSqlite::Prepare(sqlite3* base, std::string_view sql, sqlite3_stmt** requete) {
    // Kept for the cursor's whole life, so SQLite may plan them once for good.
    return sqlite3_prepare_v3(base, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, requete,
                              nullptr);
}

int ApiSqlite::BindText(sqlite3_stmt* requete, int indice, std::string_view texte) {
    return sqlite3_bind_text(requete, indice, texte.data(), static_cast<int>(texte.size()), SQLITE_TRANSIENT);
}

int ApiSqlite::BindInt64(sqlite3_stmt* requete, int indice, sqlite3_int64 valeur) {
    return sqlite3_bind_int64(requete, indice, valeur);
}

int ApiSqlite::Step(sqlite3_stmt* requete) { return sqlite3_step(requete); }

void ApiSqlite::Dort(int millisecondes) { sqlite3_sleep(millisecondes); }

}  // namespace dico
