// Starts the help reader with posix_spawn, reads its answer within a time limit, and never leaves it running.
#include "chm/reader_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "chm/answer.h"

extern char** environ;

namespace chm {
namespace {

// Damaged files can send chmlib into long loops; the real file is read in milliseconds.
constexpr std::chrono::milliseconds readerTimeLimit{5000};

// The reader gets the pipe as its output, /dev/null for the rest, no other descriptor of ours
// (whatever another thread opens meanwhile), no blocked signal and every signal at its default.
pid_t spawnReader(const std::string& reader, const std::string& file, int output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string program = reader, argument = file;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, reader.c_str(), &actions, &attributes, argv, environ) != 0) pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

ReaderProcess::ReaderProcess(const std::string& reader, const std::string& file) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    pid_ = spawnReader(reader, file, ends[1]);
    ::close(ends[1]);
    if (started()) fd_ = ends[0];
    else ::close(ends[0]);
}

ReaderProcess::~ReaderProcess() {
    if (fd_ >= 0) ::close(fd_);
    if (!started()) return;
    ::kill(pid_, SIGKILL);
    ended();
}

std::optional<std::string> ReaderProcess::answer(std::chrono::milliseconds limit) {
    if (!started()) return std::nullopt;
    auto bytes = collect(std::chrono::steady_clock::now() + limit);
    ::close(fd_);
    fd_ = -1;
    if (!bytes) ::kill(pid_, SIGKILL);
    if (!ended()) return std::nullopt;
    return bytes;
}

// Until the reader closes its end; too much, too late or a broken pipe gives nothing.
std::optional<std::string> ReaderProcess::collect(std::chrono::steady_clock::time_point deadline) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd ready{fd_, POLLIN, 0};
        // A signal caught meanwhile interrupts the wait; the reader is not at fault.
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return std::nullopt;
        const auto got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got == 0) return bytes;
        if (got < 0 || bytes.size() + static_cast<std::size_t>(got) > maxAnswerSize) return std::nullopt;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

// Reaps the reader: true when it exited of itself with success.
bool ReaderProcess::ended() {
    int status = 0;
    pid_t reaped;
    while ((reaped = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return reaped > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<std::string> readWithReader(const std::string& reader, const std::string& file) {
    ReaderProcess process(reader, file);
    return process.answer(readerTimeLimit);
}

}  // namespace chm
