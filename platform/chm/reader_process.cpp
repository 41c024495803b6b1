// Starts the help reader with posix_spawn, takes its answer without ever waiting on it, and never leaves it running.
#include "chm/reader_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "chm/answer.h"

extern char** environ;

namespace chm {
namespace {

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
    if (::fcntl(ends[0], F_SETFL, O_NONBLOCK) == 0) pid_ = spawnReader(reader, file, ends[1]);
    ::close(ends[1]);
    if (started()) fd_ = ends[0];
    else ::close(ends[0]);
}

ReaderProcess::~ReaderProcess() { stop(); }

void ReaderProcess::closePipe() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void ReaderProcess::stop() {
    closePipe();
    if (!started()) return;
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

ReaderProcess::Progress ReaderProcess::fail() {
    stop();
    bytes_.clear();
    return Progress::Failed;
}

// Reads until the pipe is empty; false when it broke or the answer grew past any help file.
bool ReaderProcess::drain() {
    char buffer[65536];
    for (;;) {
        const auto got = ::read(fd_, buffer, sizeof buffer);
        if (got == 0) {
            closePipe();
            return true;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
        if (bytes_.size() + static_cast<std::size_t>(got) > maxAnswerSize) return false;
        bytes_.append(buffer, static_cast<std::size_t>(got));
    }
}

// The reader closes its end as it exits; it is reaped without waiting, so a call may find it still ending.
ReaderProcess::Progress ReaderProcess::step() {
    if (!started()) return answered_ ? Progress::Answered : Progress::Failed;
    if (fd_ >= 0 && !drain()) return fail();
    if (fd_ >= 0) return Progress::Reading;
    int status = 0;
    pid_t reaped;
    while ((reaped = ::waitpid(pid_, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (reaped == 0) return Progress::Reading;
    pid_ = -1;
    answered_ = reaped > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!answered_) bytes_.clear();
    if (reaped > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return Progress::OutOfTime;
    return answered_ ? Progress::Answered : Progress::Failed;
}

std::optional<std::string> ReaderProcess::answer(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const Progress progress = step();
        if (progress == Progress::Answered) return takeAnswer();
        if (progress == Progress::Failed || progress == Progress::OutOfTime) return std::nullopt;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            fail();
            return std::nullopt;
        }
        // The pipe wakes us when data comes; once it is closed, the reader is only ending.
        pollfd ready{fd_, POLLIN, 0};
        if (fd_ >= 0) ::poll(&ready, 1, static_cast<int>(left.count()));
        else std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::optional<std::string> readWithReader(const std::string& reader, const std::string& file) {
    ReaderProcess process(reader, file);
    return process.answer(readerTimeLimit);
}

}  // namespace chm
