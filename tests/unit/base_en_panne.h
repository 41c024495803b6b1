// Tests' word database that fails: engine calls made to fail, and rules written into the file by another tool.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "dictionaries/dictionnaire.h"

namespace panne {

// The engine's calls as they are, except a read-only open or one statement whose step fails.
class ApiEnPanne : public dico::ApiSqlite {
public:
    ApiEnPanne(bool lectureSeule, std::string requete, int code)
        : lectureSeule_(lectureSeule), requete_(std::move(requete)), code_(code) {}
    int Open(const char* chemin, sqlite3** base, int drapeaux) override {
        return ApiSqlite::Open(chemin, base, lectureSeule_ ? SQLITE_OPEN_READONLY : drapeaux);
    }
    int Step(sqlite3_stmt* requete) override {
        const bool visee = !requete_.empty() && std::string_view(sqlite3_sql(requete)).starts_with(requete_);
        return visee ? code_ : ApiSqlite::Step(requete);
    }

private:
    bool lectureSeule_;
    std::string requete_;
    int code_;
};

// While it lives, the word-database window's engine fails so.
class MoteurEnPanne {
public:
    MoteurEnPanne(bool lectureSeule, const std::string& requete, int code) : apiNormale_(ApiBaseMots) {
        ApiBaseMots = [=] { return std::make_unique<ApiEnPanne>(lectureSeule, requete, code); };
    }
    ~MoteurEnPanne() { ApiBaseMots = apiNormale_; }
    MoteurEnPanne(const MoteurEnPanne&) = delete;
    MoteurEnPanne& operator=(const MoteurEnPanne&) = delete;

private:
    std::function<std::unique_ptr<dico::ApiSqlite>()> apiNormale_;
};

// Statements run on the file by another tool: a trigger, a table dropped.
inline void Execute(const std::filesystem::path& base, const char* sql) {
    sqlite3* connexion = nullptr;
    sqlite3_open(base.c_str(), &connexion);
    EXPECT_EQ(sqlite3_exec(connexion, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(connexion);
}

}  // namespace panne
