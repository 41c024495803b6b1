// Thin seam over the few SQLite calls of the word cursor, so tests can make any one of them fail.
#pragma once

#include <sqlite3.h>

#include <string_view>

namespace dico {

// Each call forwards to SQLite as is; a test overrides one to return an error code instead.
class ApiSqlite {
public:
    virtual ~ApiSqlite() = default;

    virtual int Open(const char* chemin, sqlite3** base, int drapeaux);
    virtual int Prepare(sqlite3* base, std::string_view sql, sqlite3_stmt** requete);
    virtual int BindText(sqlite3_stmt* requete, int indice, std::string_view texte);
    virtual int BindInt64(sqlite3_stmt* requete, int indice, sqlite3_int64 valeur);
    virtual int Step(sqlite3_stmt* requete);
    // One pause of the wait for another connection's lock; a test may watch it or shorten it.
    virtual void Dort(int millisecondes);
};

}  // namespace dico
