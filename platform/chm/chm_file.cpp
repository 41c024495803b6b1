// Compiled HTML Help files: the reader's answer parsed, the context map and the contents and index sitemaps.
#include "chm/chm_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "chm/answer.h"
#include "chm/reader_process.h"
#include "platform/text/windows_1252.h"

namespace chm {
namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ---- Sitemaps (.hhc, .hhk): HTML lists of <OBJECT type="text/sitemap"> with Name and Local params.

std::string decodeEntities(std::string text) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + std::strlen(to)))
            text.replace(at, std::strlen(from), to);
    return text;
}

// The value of attribute `name` in one tag; `tagLower` is the same tag in lower case.
std::optional<std::string> attribute(const std::string& tag, const std::string& tagLower, const std::string& name) {
    const auto at = tagLower.find(name + "=");
    if (at == std::string::npos) return std::nullopt;
    auto start = at + name.size() + 1;
    const char quote = start < tag.size() && (tag[start] == '"' || tag[start] == '\'') ? tag[start] : ' ';
    if (quote != ' ') ++start;
    const auto end = tag.find_first_of(quote == ' ' ? std::string(" >") : std::string(1, quote), start);
    return decodeEntities(tag.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

void readTag(const std::string& tag, int& depth, std::optional<Topic>& entry, std::vector<Topic>& out) {
    const std::string low = lower(tag);
    if (low.starts_with("<ul")) ++depth;
    if (low.starts_with("</ul")) depth = std::max(0, depth - 1);
    if (low.starts_with("<object") && low.find("text/sitemap") != std::string::npos) entry = Topic{{}, {}, depth};
    if (low.starts_with("<param") && entry) {
        const auto name = lower(attribute(tag, low, "name").value_or(""));
        const auto value = attribute(tag, low, "value").value_or("");
        if (name == "name" && entry->title.empty()) entry->title = value;
        if (name == "local" && entry->local.empty()) entry->local = value.starts_with('/') ? value : "/" + value;
    }
    if (low.starts_with("</object") && entry) {
        if (!entry->title.empty() && !entry->local.empty()) out.push_back(*entry);
        entry.reset();
    }
}

std::vector<Topic> readEntries(const std::string& text) {
    std::vector<Topic> out;
    std::optional<Topic> entry;
    int depth = 0;
    // A "<" inside a tag starts no tag of its own: read again from each, a run of them would cost its square.
    for (auto open = text.find('<'); open != std::string::npos;) {
        const auto close = text.find('>', open);
        if (close == std::string::npos) break;
        readTag(text.substr(open, close - open + 1), depth, entry, out);
        open = text.find('<', close);
    }
    return out;
}

}  // namespace

// A help file's sitemaps are written in its Windows code page unless their head says UTF-8.
std::vector<Topic> parseSitemap(const std::string& text) {
    const std::string low = lower(text);
    const bool utf8 = low.substr(0, low.find("<ul")).find("charset=utf-8") != std::string::npos;
    return readEntries(utf8 ? text : text::FromWindows1252(text));
}

ChmFile::ChmFile(std::map<std::string, std::string> objects) : objects_(std::move(objects)) {
    for (const auto& [path, bytes] : objects_)
        if (path.size() > 1 && path[1] != '#' && path[1] != '$') pages_.push_back(path);
    readContextMap();
}

std::unique_ptr<ChmFile> ChmFile::open(const std::string& path, const std::string& reader) {
    const auto answer = readWithReader(reader, path);
    return answer ? fromAnswer(*answer) : nullptr;
}

std::unique_ptr<ChmFile> ChmFile::fromAnswer(const std::string& answer) {
    auto objects = parseAnswer(answer);
    if (!objects) return nullptr;
    return std::unique_ptr<ChmFile>(new ChmFile(std::move(*objects)));
}

std::optional<std::string> ChmFile::read(const std::string& path) const {
    const auto found = objects_.find(path.starts_with('/') ? path : "/" + path);
    if (found == objects_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> ChmFile::pageNamed(const std::string& fileName) const {
    const std::string wanted = lower(fileName);
    for (const auto& page : pages_)
        if (lower(baseName(page)) == wanted) return page;
    return std::nullopt;
}

// #IVB holds a byte count, then (context number, offset into #STRINGS) pairs; each string names the
// aliased page as it was on the compiling machine, so only its file name is matched.
void ChmFile::readContextMap() {
    const auto ivb = read("/#IVB");
    const auto strings = read("/#STRINGS");
    if (!ivb || !strings || ivb->size() < 4) return;
    const std::size_t end = std::min<std::size_t>(ivb->size(), 4 + std::size_t{readU32(*ivb, 0)});
    for (std::size_t at = 4; at + 8 <= end; at += 8) {
        const std::uint32_t offset = readU32(*ivb, at + 4);
        if (offset >= strings->size()) continue;
        const auto target = pageNamed(baseName(strings->substr(offset, strings->find('\0', offset) - offset)));
        if (target) contexts_.emplace(readU32(*ivb, at), *target);
    }
}

std::optional<std::string> ChmFile::pageForContext(std::uint32_t context) const {
    const auto found = contexts_.find(context);
    if (found == contexts_.end()) return std::nullopt;
    return found->second;
}

// Hundreds of times our own: thousands of entries no help has, left out rather than read on the game's thread.
constexpr std::size_t maxSitemapSize = 256 * 1024;

std::vector<Topic> ChmFile::sitemap(const char* extension) const {
    for (const auto& page : pages_) {
        if (!lower(page).ends_with(extension)) continue;
        const std::string& text = objects_.at(page);
        return text.size() > maxSitemapSize ? std::vector<Topic>{} : parseSitemap(text);
    }
    return {};
}

std::vector<Topic> ChmFile::contents() const { return sitemap(".hhc"); }
std::vector<Topic> ChmFile::index() const { return sitemap(".hhk"); }

}  // namespace chm
