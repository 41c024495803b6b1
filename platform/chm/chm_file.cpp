// Reads compiled HTML Help files: chmlib runs in a child process, every byte it returns is checked here.
#include "chm/chm_file.h"

#include <chm_lib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>

namespace chm {
namespace {

constexpr std::uint64_t maxTotalSize = 64u << 20;  // a help file is far smaller; junk lengths are not
constexpr int extractTimeoutMs = 5000;              // damaged files can send chmlib into long loops

std::uint32_t readU32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint64_t readU64(const std::string& bytes, std::size_t at) {
    return readU32(bytes, at) | (std::uint64_t{readU32(bytes, at + 4)} << 32);
}

void appendU32(std::string& out, std::uint64_t value, int bytes = 4) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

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

// ---- In the child process: chmlib opens the file and every object is written to the pipe.

std::optional<std::string> retrieve(chmFile* file, chmUnitInfo& unit) {
    if (unit.length > maxTotalSize) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(unit.length), '\0');
    const auto length = static_cast<LONGINT64>(unit.length);
    if (length > 0 && chm_retrieve_object(file, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0, length)
                          != length)
        return std::nullopt;
    return bytes;
}

// chmlib crashes on a compressed object when the LZX window size is out of range, so look first.
bool compressionIsSane(chmFile* file) {
    chmUnitInfo unit{};
    if (chm_resolve_object(file, "::DataSpace/Storage/MSCompressed/ControlData", &unit) != CHM_RESOLVE_SUCCESS)
        return true;  // nothing is compressed
    const auto data = retrieve(file, unit);
    if (!data || data->size() < 24 || data->compare(4, 4, "LZXC") != 0) return false;
    std::uint64_t window = readU32(*data, 16);
    if (readU32(*data, 8) == 2) window *= 0x8000;
    const int bit = std::countr_zero(window);
    return bit >= 15 && bit <= 21 && readU32(*data, 12) != 0 && readU32(*data, 20) != 0;
}

struct Dump {
    std::string bytes;
    bool failed = false;
};

int dumpObject(chmFile* file, chmUnitInfo* unit, void* context) {
    auto& dump = *static_cast<Dump*>(context);
    const std::string path = unit->path;
    if (!path.starts_with('/') || path.ends_with('/')) return CHM_ENUMERATOR_CONTINUE;
    const auto bytes = retrieve(file, *unit);
    if (!bytes || dump.bytes.size() + bytes->size() > maxTotalSize) {
        dump.failed = true;
        return CHM_ENUMERATOR_FAILURE;
    }
    appendU32(dump.bytes, path.size());
    dump.bytes += path;
    appendU32(dump.bytes, bytes->size(), 8);
    dump.bytes += *bytes;
    return CHM_ENUMERATOR_CONTINUE;
}

bool writeAll(int fd, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const auto written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

[[noreturn]] void extractInChild(const std::string& path, int fd) {
    chmFile* file = chm_open(path.c_str());
    Dump dump;
    const bool ok = file && compressionIsSane(file)
        && chm_enumerate(file, CHM_ENUMERATE_ALL, dumpObject, &dump) != 0 && !dump.failed;
    _exit(ok && writeAll(fd, dump.bytes) ? 0 : 1);
}

// ---- In this process: collect the child's output, then parse it.

std::optional<std::string> collect(int fd, pid_t child) {
    std::string bytes;
    char buffer[65536];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(extractTimeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0) break;
        // A signal caught meanwhile interrupts the wait; the file is not at fault.
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) break;
        const auto got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || bytes.size() + static_cast<std::size_t>(got) > maxTotalSize) {
            if (got == 0) return bytes;  // the child closed its end: everything has come
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::kill(child, SIGKILL);
    return std::nullopt;
}

std::optional<std::string> extract(const std::string& path) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        extractInChild(path, fds[1]);
    }
    ::close(fds[1]);
    auto bytes = child > 0 ? collect(fds[0], child) : std::nullopt;
    ::close(fds[0]);
    int status = 0;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (child <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return bytes;
}

std::optional<std::map<std::string, std::string>> parseDump(const std::string& dump) {
    std::map<std::string, std::string> objects;
    for (std::size_t at = 0; at < dump.size();) {
        if (dump.size() - at < 4) return std::nullopt;
        const std::size_t pathSize = readU32(dump, at);
        if (dump.size() - at - 4 < pathSize + 8) return std::nullopt;
        std::string path = dump.substr(at + 4, pathSize);
        const std::uint64_t size = readU64(dump, at + 4 + pathSize);
        at += 12 + pathSize;
        if (size > dump.size() - at) return std::nullopt;
        objects[std::move(path)] = dump.substr(at, static_cast<std::size_t>(size));
        at += static_cast<std::size_t>(size);
    }
    return objects;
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

ChmFile::ChmFile(std::map<std::string, std::string> objects) : objects_(std::move(objects)) {
    for (const auto& [path, bytes] : objects_)
        if (path.size() > 1 && path[1] != '#' && path[1] != '$') pages_.push_back(path);
    readContextMap();
}

std::unique_ptr<ChmFile> ChmFile::open(const std::string& path) {
    if (!startsLikeChm(path)) return nullptr;
    const auto dump = extract(path);
    auto objects = dump ? parseDump(*dump) : std::nullopt;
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

std::vector<Topic> ChmFile::sitemap(const char* extension) const {
    for (const auto& page : pages_)
        if (lower(page).ends_with(extension)) return parseSitemap(*read(page));
    return {};
}

std::vector<Topic> ChmFile::contents() const { return sitemap(".hhc"); }
std::vector<Topic> ChmFile::index() const { return sitemap(".hhk"); }

}  // namespace chm
