// Reads compiled HTML Help files through chmlib; every length and offset from the file is checked.
#include "chm/chm_file.h"

#include <chm_lib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>

namespace chm {
namespace {

constexpr std::uint64_t maxObjectSize = 64u << 20;  // no help page comes near this; junk lengths do

bool startsLikeChm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    return in.read(magic, sizeof magic) && std::memcmp(magic, "ITSF", 4) == 0;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::uint32_t readU32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

int collectPage(chmFile*, chmUnitInfo* unit, void* context) {
    const std::string path = unit->path;
    if (!path.empty() && path.back() != '/') static_cast<std::vector<std::string>*>(context)->push_back(path);
    return CHM_ENUMERATOR_CONTINUE;
}

std::string decodeEntities(std::string text) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + std::strlen(to)))
            text.replace(at, std::strlen(from), to);
    return text;
}

// The value of attribute `name` in one tag (already lower-cased in `tagLower`), from the original tag.
std::optional<std::string> attribute(const std::string& tag, const std::string& tagLower, const std::string& name) {
    const auto at = tagLower.find(name + "=");
    if (at == std::string::npos) return std::nullopt;
    auto start = at + name.size() + 1;
    const char quote = start < tag.size() && (tag[start] == '"' || tag[start] == '\'') ? tag[start] : ' ';
    if (quote != ' ') ++start;
    const auto end = tag.find_first_of(quote == ' ' ? std::string(" >") : std::string(1, quote), start);
    return decodeEntities(tag.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

// Applies one tag of a sitemap to the entry being read.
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

}  // namespace

std::vector<Topic> parseSitemap(const std::string& text) {
    std::vector<Topic> out;
    std::optional<Topic> entry;
    int depth = 0;
    for (auto open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
        const auto close = text.find('>', open);
        if (close == std::string::npos) break;
        readTag(text.substr(open, close - open + 1), depth, entry, out);
    }
    return out;
}

void ChmFile::Closer::operator()(chmFile* file) const { chm_close(file); }

ChmFile::ChmFile(chmFile* file) : file_(file) {}
ChmFile::~ChmFile() = default;

std::unique_ptr<ChmFile> ChmFile::open(const std::string& path) {
    if (!startsLikeChm(path)) return nullptr;
    chmFile* raw = chm_open(path.c_str());
    if (!raw) return nullptr;
    std::unique_ptr<ChmFile> file(new ChmFile(raw));
    file->listPages();
    file->readContextMap();
    return file;
}

void ChmFile::listPages() {
    chm_enumerate(file_.get(), CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectPage, &pages_);
    std::erase_if(pages_, [](const std::string& p) { return p.size() < 2 || p[1] == '#' || p[1] == '$'; });
}

std::optional<std::string> ChmFile::read(const std::string& path) const {
    const std::string full = path.starts_with('/') ? path : "/" + path;
    chmUnitInfo unit{};
    if (chm_resolve_object(file_.get(), full.c_str(), &unit) != CHM_RESOLVE_SUCCESS) return std::nullopt;
    if (unit.length > maxObjectSize) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(unit.length), '\0');
    if (unit.length == 0) return bytes;
    const auto got = chm_retrieve_object(file_.get(), &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                         static_cast<LONGINT64>(unit.length));
    if (got != static_cast<LONGINT64>(unit.length)) return std::nullopt;
    return bytes;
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

std::vector<Topic> ChmFile::sitemap(const char* extension) const {
    for (const auto& page : pages_)
        if (endsWith(lower(page), extension)) return parseSitemap(read(page).value_or(""));
    return {};
}

std::vector<Topic> ChmFile::contents() const { return sitemap(".hhc"); }
std::vector<Topic> ChmFile::index() const { return sitemap(".hhk"); }

}  // namespace chm
