// parolix-aide, the help reader: reads a compiled help file with chmlib and writes its objects to the game's pipe.
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <string>

#include "chm/reader.h"

namespace {

// The game gives up after a few seconds; this holds when it cannot (stopped, or the reader run by hand).
constexpr unsigned ownTimeLimit = 10;

// The game closed its end of the pipe: nobody will read what comes.
bool gameGone() {
    pollfd output{STDOUT_FILENO, 0, 0};
    return ::poll(&output, 1, 0) > 0 && (output.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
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
    const auto answer = chm::readHelpFile(argv[1]);
    return answer && writeAll(*answer) ? 0 : 1;
}
