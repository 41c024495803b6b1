// The help reader's own work: the file read once, its layout checked, chmlib on those very bytes, its objects checked.
#include "chm/reader.h"

#include <chm_lib.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <tuple>
#include <vector>

#include "chm/answer.h"
#include "chm/content_check.h"
#include "chm/layout_check.h"

namespace chm {
namespace {

// A descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Only a regular file, opened without waiting: a pipe or a device would hold the reader until its time limit.
std::optional<std::string> readWhole(const std::string& path) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uint64_t>(status.st_size) > maxAnswerSize)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    for (std::size_t done = 0; done < bytes.size();) {
        const auto got = ::pread(file.get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got <= 0) return std::nullopt;
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

// The checked bytes in a file of their own in memory: chmlib opens that, so a help file changed on disk
// meanwhile never reaches it.
int memoryFile(const std::string& bytes) {
    const int fd = ::memfd_create("aide", MFD_CLOEXEC);
    if (fd < 0) return -1;
    for (std::size_t done = 0; done < bytes.size();) {
        const auto written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0) {
            ::close(fd);
            return -1;
        }
        done += static_cast<std::size_t>(written);
    }
    return fd;
}

std::optional<std::string> retrieve(chmFile* file, chmUnitInfo& unit) {
    if (unit.length > maxAnswerSize) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(unit.length), '\0');
    const auto length = static_cast<LONGINT64>(unit.length);
    if (length > 0 &&
        chm_retrieve_object(file, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0, length) != length)
        return std::nullopt;
    return bytes;
}

// The file's own objects only: chmlib's internal ones ("::DataSpace/...") and folders stay out.
int listObject(chmFile*, chmUnitInfo* unit, void* context) {
    const std::string_view path = unit->path;
    if (path.starts_with('/') && !path.ends_with('/'))
        static_cast<std::vector<chmUnitInfo>*>(context)->push_back(*unit);
    return CHM_ENUMERATOR_CONTINUE;
}

// Taken in the order they lie in the file, so that each compressed frame is decompressed once and not
// again from its reset point for every object.
std::optional<std::string> answerOf(chmFile* file) {
    std::vector<chmUnitInfo> units;
    if (chm_enumerate(file, CHM_ENUMERATE_ALL, listObject, &units) == 0 || units.size() > maxObjects)
        return std::nullopt;
    std::sort(units.begin(), units.end(), [](const chmUnitInfo& a, const chmUnitInfo& b) {
        return std::tie(a.space, a.start) < std::tie(b.space, b.start);
    });
    std::vector<std::string> paths;
    for (const chmUnitInfo& unit : units) paths.emplace_back(unit.path);
    std::string answer;
    for (chmUnitInfo& unit : units) {
        const auto bytes = retrieve(file, unit);
        if (!bytes || answer.size() + bytes->size() > maxAnswerSize || !objectIsSound(unit.path, *bytes, paths))
            return std::nullopt;
        appendObject(answer, unit.path, *bytes);
    }
    return answer;
}

}  // namespace

std::optional<std::string> readHelpFile(const std::string& path) {
    const auto bytes = readWhole(path);
    if (!bytes || !layoutIsSound(*bytes)) return std::nullopt;
    const Descriptor memory(memoryFile(*bytes));
    if (memory.get() < 0) return std::nullopt;
    chmFile* file = chm_open(("/proc/self/fd/" + std::to_string(memory.get())).c_str());
    if (!file) return std::nullopt;
    auto answer = answerOf(file);
    chm_close(file);
    return answer;
}

}  // namespace chm
