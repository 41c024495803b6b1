// Test kit for the game: a fresh game state, a temporary working folder with small word lists and database.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/testkit/testkit.h"

namespace testkit {

// Each test runs in its own temporary folder holding tests/fixtures/partie (word lists, lisezmoi.txt)
// and a kvr.mdb built from its mots.txt; the game state starts afresh, as the start-up first sets it.
class GameTest : public HeadlessTest {
protected:
    GameTest();
    ~GameTest() override;

    const std::filesystem::path& folder() const { return folder_; }
    // The bytes of a file of the working folder.
    std::string ReadFile(const std::string& name) const;
    void WriteFile(const std::string& name, const std::string& bytes) const;
    // The words of the table DICO2 of the working folder's kvr.mdb, in table order.
    std::vector<std::string> DatabaseWords() const;
    // The game's own start-up without the loading screen, then the game window shown: defaults, colours, title,
    // round " 1", word lists and compliments in memory, the state picture.
    void ShowGameWindow();
    // Where a test changes what the start-up set, before the game window shows.
    virtual void AfterStartUp() {}

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

// Compliments "compliment 0" to "compliment 28": a transcript tells which one was drawn.
void NumberedCompliments();

// Builds an SQLite word database like kvr.mdb from the given words.
void BuildDatabase(const std::filesystem::path& file, const std::vector<std::string>& words);

}  // namespace testkit
