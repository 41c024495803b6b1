// ChmFile: a compiled HTML Help file as the help reader hands it over, with its pages, contents, index and context map.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chm/sitemap.h"

namespace chm {

// The help reader (a process of its own) does all the chmlib work and hands the file's objects over;
// this process only parses bytes it has bounds-checked.
class ChmFile {
public:
    // Null when the file is missing, unreadable, damaged or not a help file, or the reader cannot run.
    static std::unique_ptr<ChmFile> open(const std::string& path, const std::string& reader);
    // The file from the reader's answer, which it keeps; null when the answer is malformed.
    static std::unique_ptr<ChmFile> fromAnswer(std::string answer);

    // The file's own pages (no system files), as paths inside the file: "/jeu.htm".
    const std::vector<std::string>& pages() const { return pages_; }
    // The bytes of one object, by its path inside the file (a leading "/" may be left out): seen where the file
    // keeps them, as long as the file lives.
    std::optional<std::string_view> read(const std::string& path) const;
    std::vector<Topic> contents() const;
    std::vector<Topic> index() const;
    // Context number -> page path inside the file.
    const std::map<std::uint32_t, std::string>& contextMap() const { return contexts_; }
    std::optional<std::string> pageForContext(std::uint32_t context) const;

private:
    explicit ChmFile(std::string answer) : answer_(std::move(answer)) {}
    void keep(std::map<std::string, std::string_view> objects);
    void readContextMap();
    std::vector<Topic> sitemap(const char* extension) const;

    // The answer is held once: every object of the file by path, system files included, is seen inside it.
    std::string answer_;
    std::map<std::string, std::string_view> objects_;
    std::vector<std::string> pages_;
    std::map<std::uint32_t, std::string> contexts_;
};

}  // namespace chm
