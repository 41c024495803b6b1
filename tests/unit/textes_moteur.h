// The word database engine's failure codes and its own English texts, for the tests that keep them from the player.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

namespace moteur {

// Every primary failure code, and extended ones from the families a player meets.
inline std::vector<int> CodesEchec() {
    std::vector<int> codes;
    for (int code = SQLITE_ERROR; code <= SQLITE_WARNING; ++code) codes.push_back(code);
    for (int code :
         {SQLITE_IOERR_READ, SQLITE_IOERR_SHORT_READ, SQLITE_BUSY_SNAPSHOT, SQLITE_CANTOPEN_ISDIR, SQLITE_CORRUPT_INDEX,
          SQLITE_READONLY_DBMOVED, SQLITE_CONSTRAINT_UNIQUE, SQLITE_LOCKED_SHAREDCACHE})
        codes.push_back(code);
    return codes;
}

// The engine's text for any code, or the start of its messages about the schema.
inline bool TexteDuMoteur(std::string_view texte) {
    for (int code : CodesEchec())
        if (texte.find(sqlite3_errstr(code)) != texte.npos) return true;
    for (std::string_view anglais : {"no such", "SQL", "error", "database"})
        if (texte.find(anglais) != texte.npos) return true;
    return false;
}

}  // namespace moteur
