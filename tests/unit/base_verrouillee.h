// Tests' view of a word database held by another connection: the lock, and what the player sees while it lasts.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "dictionaries/dictionnaire.h"
#include "platform/headless/headless_backend.h"

namespace verrou {

// Another copy of the game in the middle of a write: the test's own connection holds the file until dropped.
class Verrou {
public:
    explicit Verrou(const std::filesystem::path& base) {
        sqlite3_open(base.c_str(), &base_);
        EXPECT_EQ(sqlite3_exec(base_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~Verrou() { sqlite3_close(base_); }
    Verrou(const Verrou&) = delete;
    Verrou& operator=(const Verrou&) = delete;

private:
    sqlite3* base_ = nullptr;
};

// While it lives, the word-database window's engine notes, at each pause of a wait for a lock, how long the pause
// was to be and the pointer then presented on the named window; a pause really lasts a millisecond only.
class Attentes {
public:
    Attentes(const rt::headless::HeadlessBackend& ecran, std::string fenetre)
        : apiNormale_(ApiBaseMots), ecran_(ecran), fenetre_(std::move(fenetre)) {
        ApiBaseMots = [this] { return std::make_unique<Api>(*this); };
    }
    ~Attentes() { ApiBaseMots = apiNormale_; }
    Attentes(const Attentes&) = delete;
    Attentes& operator=(const Attentes&) = delete;

    int TotalMs() const { return std::accumulate(pauses_.begin(), pauses_.end(), 0); }
    const std::vector<rt::MousePointer>& Pointeurs() const { return pointeurs_; }

private:
    class Api : public dico::ApiSqlite {
    public:
        explicit Api(Attentes& attentes) : attentes_(attentes) {}
        void Dort(int millisecondes) override {
            attentes_.pauses_.push_back(millisecondes);
            attentes_.pointeurs_.push_back(attentes_.ecran_.Window(attentes_.fenetre_).props.pointer);
            ApiSqlite::Dort(1);
        }

    private:
        Attentes& attentes_;
    };

    std::function<std::unique_ptr<dico::ApiSqlite>()> apiNormale_;
    const rt::headless::HeadlessBackend& ecran_;
    std::string fenetre_;
    std::vector<int> pauses_;
    std::vector<rt::MousePointer> pointeurs_;
};

}  // namespace verrou
