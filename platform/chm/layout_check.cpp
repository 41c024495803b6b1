// The layout of a compiled help file checked from its bytes, each number read as chmlib reads it.
#include "chm/layout_check.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chm/answer.h"

namespace chm {
namespace {

constexpr std::size_t itsfLength = 0x60;  // chmlib reads this much whatever the version
constexpr std::size_t itspLength = 0x54;
constexpr std::size_t listingHeader = 0x14;
constexpr std::size_t indexHeader = 0x08;
constexpr std::uint64_t maxPathLength = 512;  // chmlib's CHM_MAX_PATHLEN
constexpr std::uint32_t maxChunkLength = 0x10000;
// Help compilers cut the compressed stream in LZX frames of 32 KB; chmlib's buffer for one compressed
// frame holds that much and 6 KB more, and it does not check the frame it wants against it.
constexpr std::uint64_t lzxFrame = 0x8000;
constexpr std::uint64_t frameSlack = 6144;

constexpr const char* resetTablePath =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";
constexpr const char* contentPath = "::DataSpace/Storage/MSCompressed/Content";
constexpr const char* controlDataPath = "::DataSpace/Storage/MSCompressed/ControlData";

// start + length <= limit, without overflow.
bool fits(std::uint64_t start, std::uint64_t length, std::uint64_t limit) {
    return start <= limit && length <= limit - start;
}

// One directory entry; in an index chunk, `start` holds the number of the chunk below the name.
struct Entry {
    std::string path;
    std::int32_t space = 0;  // chmlib keeps the number's low 32 bits
    std::uint64_t start = 0, length = 0;
};

enum class Kind { Listing, Index, Other };

struct Chunk {
    Kind kind = Kind::Other;
    std::vector<Entry> entries;
    std::int64_t next = -1;  // listing chunks: the next one in the list
};

// chmlib's variable-length numbers, overflowing as chmlib's do; nothing when one runs out of the chunk.
std::optional<std::uint64_t> readNumber(std::string_view chunk, std::size_t& at) {
    std::uint64_t value = 0;
    while (at < chunk.size()) {
        const auto byte = static_cast<unsigned char>(chunk[at++]);
        if (byte < 0x80) return (value << 7) + byte;
        value = (value << 7) + (byte & 0x7F);
    }
    return std::nullopt;
}

// A name, then three numbers in a listing or one in an index. chmlib reads on while an entry starts
// before the free space, so an entry must end inside the chunk.
std::optional<Entry> readEntry(std::string_view chunk, std::size_t& at, Kind kind) {
    const auto length = readNumber(chunk, at);
    if (!length || *length > maxPathLength || *length > chunk.size() - at) return std::nullopt;
    Entry entry{std::string(chunk.substr(at, *length)), 0, 0, 0};
    at += *length;
    std::uint64_t space = 0;
    const auto fields = kind == Kind::Index ? std::vector<std::uint64_t*>{&entry.start}
                                            : std::vector<std::uint64_t*>{&space, &entry.start, &entry.length};
    for (std::uint64_t* field : fields) {
        const auto value = readNumber(chunk, at);
        if (!value) return std::nullopt;
        *field = *value;
    }
    entry.space = static_cast<std::int32_t>(static_cast<std::uint32_t>(space));
    return entry;
}

std::optional<Chunk> readChunk(std::string_view chunk) {
    Chunk out;
    if (chunk.starts_with("PMGL")) out.kind = Kind::Listing;
    else if (chunk.starts_with("PMGI")) out.kind = Kind::Index;
    else return out;
    const std::size_t header = out.kind == Kind::Listing ? listingHeader : indexHeader;
    const std::uint32_t freeSpace = readU32(chunk, 4);
    if (out.kind == Kind::Listing) out.next = static_cast<std::int32_t>(readU32(chunk, 0x10));
    const std::size_t end = freeSpace > chunk.size() - header ? header : chunk.size() - freeSpace;
    for (std::size_t at = header; at < end;) {
        auto entry = readEntry(chunk, at, out.kind);
        if (!entry) return std::nullopt;
        out.entries.push_back(std::move(*entry));
    }
    return out;
}

// What the help reader takes out of the file: named objects that are not folders.
bool isRead(const Entry& entry) {
    const std::string_view path = entry.path.c_str();  // chmlib's names end at a NUL
    return path.starts_with('/') && !path.ends_with('/');
}

class Layout {
public:
    explicit Layout(std::string_view file) : file_(file) {}

    bool sound() { return readHeaders() && indexEnds() && listingEnds() && opensSafely() && objectsAreReadable(); }

private:
    bool readHeaders();
    const Chunk* chunk(std::int64_t number);
    bool indexEnds();
    bool listingEnds();
    std::optional<Entry> resolve(const char* path);
    std::optional<std::string_view> object(const Entry& entry) const;
    bool opensSafely();
    bool objectsAreReadable() const;
    bool decompresses(std::uint64_t streamEnd) const;
    bool framesAreSound(std::uint64_t lastFrame) const;

    std::string_view file_;
    std::uint64_t dataOffset_ = 0, firstChunk_ = 0, chunkLength_ = 0;
    std::int64_t chunks_ = 0, root_ = -1, head_ = -1;
    std::vector<std::optional<std::optional<Chunk>>> read_;  // chunks parsed once, on first use
    std::vector<const Entry*> listed_;                       // what chmlib's enumeration hands over
    // Set when chmlib will decompress: the reset table, the content and the control data.
    std::optional<std::string_view> resetTable_, controlData_;
    std::uint64_t content_ = 0;
};

// The file header, then the directory header where it says. chmlib reads any chunk the file holds.
bool Layout::readHeaders() {
    if (file_.size() < itsfLength || !file_.starts_with("ITSF")) return false;
    const std::uint32_t version = readU32(file_, 4), headerLength = readU32(file_, 8);
    if (!(version == 2 && headerLength >= 0x58) && !(version == 3 && headerLength >= 0x60)) return false;
    const std::uint64_t directory = readU64(file_, 0x48);
    dataOffset_ = version == 3 ? readU64(file_, 0x58) : directory + readU64(file_, 0x50);
    if (!fits(directory, itspLength, file_.size()) || dataOffset_ > file_.size()) return false;
    const std::string_view itsp = file_.substr(directory, itspLength);
    if (!itsp.starts_with("ITSP") || readU32(itsp, 4) != 1 || readU32(itsp, 8) != itspLength) return false;
    chunkLength_ = readU32(itsp, 0x10);
    if (chunkLength_ < listingHeader || chunkLength_ > maxChunkLength) return false;
    firstChunk_ = directory + itspLength;
    chunks_ = static_cast<std::int64_t>((file_.size() - firstChunk_) / chunkLength_);
    const auto root = static_cast<std::int32_t>(readU32(itsp, 0x1C));
    head_ = static_cast<std::int32_t>(readU32(itsp, 0x20));
    root_ = root <= -1 ? head_ : root;
    read_.resize(static_cast<std::size_t>(chunks_));
    return head_ >= 0 && head_ < chunks_ && root_ >= 0 && root_ < chunks_;
}

// Null for a chunk outside the file or one with an entry that runs out of it.
const Chunk* Layout::chunk(std::int64_t number) {
    if (number < 0 || number >= chunks_) return nullptr;
    auto& slot = read_[static_cast<std::size_t>(number)];
    if (!slot)
        slot = readChunk(file_.substr(firstChunk_ + static_cast<std::uint64_t>(number) * chunkLength_, chunkLength_));
    return *slot ? &**slot : nullptr;
}

// chmlib looks a name up from the root down, an index chunk at a time, with no guard against a loop:
// every walk down from the root must end.
bool Layout::indexEnds() {
    enum class Mark { New, Open, Done };
    std::vector<Mark> marks(static_cast<std::size_t>(chunks_), Mark::New);
    std::vector<std::pair<std::int64_t, std::size_t>> path{{root_, 0}};  // chunk, next entry to follow
    marks[static_cast<std::size_t>(root_)] = Mark::Open;
    while (!path.empty()) {
        const auto [number, next] = path.back();
        const Chunk* here = chunk(number);
        if (!here) return false;
        if (here->kind != Kind::Index || next == here->entries.size()) {
            marks[static_cast<std::size_t>(number)] = Mark::Done;
            path.pop_back();
            continue;
        }
        ++path.back().second;
        const std::uint64_t below = here->entries[next].start;
        if (below >= static_cast<std::uint64_t>(chunks_) || marks[below] == Mark::Open) return false;
        if (marks[below] == Mark::New) {
            marks[below] = Mark::Open;
            path.emplace_back(static_cast<std::int64_t>(below), 0);
        }
    }
    return true;
}

// chmlib's listing follows each chunk's link to the next until -1, again with no guard against a loop.
bool Layout::listingEnds() {
    std::vector<bool> seen(static_cast<std::size_t>(chunks_));
    for (std::int64_t number = head_; number != -1;) {
        const Chunk* here = chunk(number);
        if (!here || here->kind != Kind::Listing || seen[static_cast<std::size_t>(number)]) return false;
        seen[static_cast<std::size_t>(number)] = true;
        for (const Entry& entry : here->entries) listed_.push_back(&entry);
        number = here->next;
    }
    return true;
}

// chmlib's own lookup: down the index by names compared without case, then the first match in a listing.
// A walk down passes each chunk once at most.
std::optional<Entry> Layout::resolve(const char* path) {
    for (std::int64_t number = root_, steps = 0; number != -1 && steps < chunks_; ++steps) {
        const Chunk* here = chunk(number);
        if (!here || here->kind == Kind::Other) return std::nullopt;
        if (here->kind == Kind::Listing) {
            for (const Entry& entry : here->entries)
                if (::strcasecmp(entry.path.c_str(), path) == 0) return entry;
            return std::nullopt;
        }
        number = -1;
        for (const Entry& entry : here->entries) {
            if (::strcasecmp(entry.path.c_str(), path) > 0) break;
            number = static_cast<std::int64_t>(entry.start);
        }
    }
    return std::nullopt;
}

// An object of the plain space, when it lies inside the file.
std::optional<std::string_view> Layout::object(const Entry& entry) const {
    if (entry.space != 0 || !fits(dataOffset_, entry.start, file_.size()) ||
        !fits(dataOffset_ + entry.start, entry.length, file_.size()))
        return std::nullopt;
    return file_.substr(dataOffset_ + entry.start, entry.length);
}

// On opening, chmlib turns decompression on unless one of the three objects is missing or compressed;
// then, unless the head of the reset table is short or of another version, it reads the control data and
// divides by half its window, whether or not that data was whole. Later it reads the table's frames
// straight from the file, past the table's own end if the table says so.
bool Layout::opensSafely() {
    const auto table = resolve(resetTablePath), content = resolve(contentPath), control = resolve(controlDataPath);
    if (!table || !content || !control || table->space == 1 || content->space == 1 || control->space == 1) return true;
    if (table->space != 0) return false;  // chmlib would decompress it with no table yet
    if (table->length < 0x28 || !fits(dataOffset_, table->start, file_.size()) ||
        !fits(dataOffset_ + table->start, 0x28, file_.size()) || readU32(file_, dataOffset_ + table->start) != 2)
        return true;
    resetTable_ = file_.substr(dataOffset_ + table->start);
    controlData_ = object(*control);
    content_ = content->start;
    if (!controlData_ || controlData_->size() < 0x18 || controlData_->size() > 256) return false;
    const std::uint32_t window = readU32(*controlData_, 16) * (readU32(*controlData_, 8) == 2 ? 0x8000 : 1);
    return window / 2 != 0;
}

// The plain objects lie inside the file; the compressed ones inside frames chmlib can decompress.
bool Layout::objectsAreReadable() const {
    std::uint64_t streamEnd = 0;
    for (const Entry* entry : listed_) {
        if (!isRead(*entry) || entry->length == 0) continue;
        if (entry->space == 0 && !object(*entry)) return false;
        // Any other space is the compressed one to chmlib.
        if (entry->space != 0 && !fits(entry->start, entry->length, maxAnswerSize)) return false;
        if (entry->space != 0) streamEnd = std::max(streamEnd, entry->start + entry->length);
    }
    return streamEnd == 0 || decompresses(streamEnd);
}

// A window of 32 KB to 2 MB, a reset interval of whole half windows, frames of 32 KB, and every frame
// up to the one holding `streamEnd` listed, inside the file and no longer than chmlib's buffer.
bool Layout::decompresses(std::uint64_t streamEnd) const {
    if (!resetTable_ || !controlData_ || controlData_->substr(4, 4) != "LZXC") return false;
    std::uint32_t resetInterval = readU32(*controlData_, 12), window = readU32(*controlData_, 16);
    if (readU32(*controlData_, 8) == 2) {
        resetInterval *= 0x8000;
        window *= 0x8000;
    }
    const std::uint32_t windowsPerReset = readU32(*controlData_, 20);
    const bool windowFits = window >= (1u << 15) && window <= (1u << 21) && (window & (window - 1)) == 0;
    return windowFits && resetInterval != 0 && resetInterval % (window / 2) == 0 &&
           resetInterval / (window / 2) * windowsPerReset != 0 && readU64(*resetTable_, 32) == lzxFrame &&
           framesAreSound((streamEnd - 1) / lzxFrame);
}

// chmlib takes a frame's end from the next entry of the table, the last frame's from the compressed length.
bool Layout::framesAreSound(std::uint64_t lastFrame) const {
    const std::uint64_t frames = readU32(*resetTable_, 4), table = readU32(*resetTable_, 12);
    const std::uint64_t compressedLength = readU64(*resetTable_, 24);
    if (lastFrame >= frames || !fits(table, std::min(lastFrame + 2, frames) * 8, resetTable_->size()) ||
        !fits(dataOffset_, content_, file_.size()))
        return false;
    for (std::uint64_t frame = 0; frame <= lastFrame; ++frame) {
        const std::uint64_t start = readU64(*resetTable_, table + frame * 8);
        const std::uint64_t end = frame + 1 < frames ? readU64(*resetTable_, table + frame * 8 + 8) : compressedLength;
        if (start > end || end - start > lzxFrame + frameSlack || !fits(dataOffset_ + content_, end, file_.size()))
            return false;
    }
    return true;
}

}  // namespace

bool layoutIsSound(std::string_view file) { return Layout(file).sound(); }

}  // namespace chm
