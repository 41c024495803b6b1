// parolix-aide, the help reader: opens a compiled help file with chmlib and writes its objects to the game's pipe.
#include <chm_lib.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <optional>
#include <string>

#include "chm/answer.h"

namespace {

// The game gives up after a few seconds; this holds when it cannot (stopped, or the reader run by hand).
constexpr unsigned ownTimeLimit = 10;

// The game closed its end of the pipe: nobody will read what comes.
bool gameGone() {
    pollfd output{STDOUT_FILENO, 0, 0};
    return ::poll(&output, 1, 0) > 0 && (output.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
}

std::optional<std::string> retrieve(chmFile* file, chmUnitInfo& unit) {
    if (unit.length > chm::maxAnswerSize) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(unit.length), '\0');
    const auto length = static_cast<LONGINT64>(unit.length);
    if (length > 0 &&
        chm_retrieve_object(file, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0, length) != length)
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
    std::uint64_t window = chm::readU32(*data, 16);
    if (chm::readU32(*data, 8) == 2) window *= 0x8000;
    const int bit = std::countr_zero(window);
    return bit >= 15 && bit <= 21 && chm::readU32(*data, 12) != 0 && chm::readU32(*data, 20) != 0;
}

struct Dump {
    std::string answer;
    bool failed = false;
};

// The file's own objects only: chmlib's internal ones ("::DataSpace/...") and folders stay out.
int dumpObject(chmFile* file, chmUnitInfo* unit, void* context) {
    auto& dump = *static_cast<Dump*>(context);
    const std::string path = unit->path;
    if (!path.starts_with('/') || path.ends_with('/')) return CHM_ENUMERATOR_CONTINUE;
    const auto bytes = retrieve(file, *unit);
    if (!bytes || dump.answer.size() + bytes->size() > chm::maxAnswerSize || gameGone()) {
        dump.failed = true;
        return CHM_ENUMERATOR_FAILURE;
    }
    chm::appendObject(dump.answer, path, *bytes);
    return CHM_ENUMERATOR_CONTINUE;
}

// Only a regular file: a pipe or a device would hold chmlib until the time limit.
std::optional<std::string> readHelpFile(const char* path) {
    struct stat status {};
    if (::stat(path, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    chmFile* file = chm_open(path);
    if (!file) return std::nullopt;
    Dump dump;
    const bool read =
        compressionIsSane(file) && chm_enumerate(file, CHM_ENUMERATE_ALL, dumpObject, &dump) != 0 && !dump.failed;
    chm_close(file);
    if (!read) return std::nullopt;
    return dump.answer;
}

bool writeAll(const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const auto written = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

// Usage: parolix-aide <help file>. Exit status 0 when the whole answer was written.
int main(int argc, char** argv) {
    // Ends with the game: at once when it dies; and if it died before this line, its pipe is closed.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (argc != 2 || gameGone()) return 1;
    ::alarm(ownTimeLimit);
    const auto answer = readHelpFile(argv[1]);
    return answer && writeAll(*answer) ? 0 : 1;
}
