// Compiled HTML Help files: the reader's answer parsed, the context map and the contents and index sitemaps.
#include "chm/chm_file.h"

#include <algorithm>

#include "chm/answer.h"
#include "chm/reader_process.h"

namespace chm {
namespace {

// Hundreds of times our own: thousands of entries no help has, left out rather than read on the game's thread.
constexpr std::size_t maxSitemapSize = 256 * 1024;

std::string baseName(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    return std::string(slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace

void ChmFile::keep(std::map<std::string, std::string_view> objects) {
    objects_ = std::move(objects);
    for (const auto& [path, bytes] : objects_)
        if (path.size() > 1 && path[1] != '#' && path[1] != '$') pages_.push_back(path);
    readContextMap();
}

std::unique_ptr<ChmFile> ChmFile::open(const std::string& path, const std::string& reader) {
    auto answer = readWithReader(reader, path);
    return answer ? fromAnswer(std::move(*answer)) : nullptr;
}

// The objects are seen inside the answer where the file keeps it, never copied out of it.
std::unique_ptr<ChmFile> ChmFile::fromAnswer(std::string answer) {
    std::unique_ptr<ChmFile> file(new ChmFile(std::move(answer)));
    auto objects = parseAnswer(file->answer_);
    if (!objects) return nullptr;
    file->keep(std::move(*objects));
    return file;
}

std::optional<std::string_view> ChmFile::read(const std::string& path) const {
    const auto found = objects_.find(path.starts_with('/') ? path : "/" + path);
    if (found == objects_.end()) return std::nullopt;
    return found->second;
}

// #IVB holds a byte count, then (context number, offset into #STRINGS) pairs; each string names the
// aliased page as it was on the compiling machine, so only its file name is matched, without case, with
// the first page of that name.
void ChmFile::readContextMap() {
    const auto ivb = read("/#IVB");
    const auto strings = read("/#STRINGS");
    if (!ivb || !strings || ivb->size() < 4) return;
    std::map<std::string, std::string> pageNamed;
    for (const auto& page : pages_) pageNamed.emplace(lowerCase(baseName(page)), page);
    const std::size_t end = std::min<std::size_t>(ivb->size(), 4 + std::size_t{readU32(*ivb, 0)});
    for (std::size_t at = 4; at + 8 <= end; at += 8) {
        const std::uint32_t offset = readU32(*ivb, at + 4);
        if (offset >= strings->size()) continue;
        const auto target =
            pageNamed.find(lowerCase(baseName(strings->substr(offset, strings->find('\0', offset) - offset))));
        if (target != pageNamed.end()) contexts_.emplace(readU32(*ivb, at), target->second);
    }
}

std::optional<std::string> ChmFile::pageForContext(std::uint32_t context) const {
    const auto found = contexts_.find(context);
    if (found == contexts_.end()) return std::nullopt;
    return found->second;
}

std::vector<Topic> ChmFile::sitemap(const char* extension) const {
    for (const auto& page : pages_) {
        if (!lowerCase(page).ends_with(extension)) continue;
        const std::string_view text = *read(page);
        return text.size() > maxSitemapSize ? std::vector<Topic>{} : parseSitemap(text);
    }
    return {};
}

std::vector<Topic> ChmFile::contents() const { return sitemap(".hhc"); }
std::vector<Topic> ChmFile::index() const { return sitemap(".hhk"); }

}  // namespace chm
