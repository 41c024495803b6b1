// The help reader as a process of its own: started with exec, answering on a pipe, never outliving its wait.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

namespace chm {

// The reader executable's name; it lies beside the game's own executable.
inline constexpr const char* readerName = "parolix-aide";

// Damaged files can send chmlib into long loops; the real file is read in milliseconds.
inline constexpr std::chrono::milliseconds readerTimeLimit{5000};

// chmlib is not safe on damaged files, so it runs only in the reader: whatever that process does,
// this one only gets bytes. The reader has the pipe and nothing else of ours (no other descriptor),
// dies with the thread that started it, and is killed when its time is up.
class ReaderProcess {
public:
    // OutOfTime: the reader's own time limit ended it, which says nothing about the file.
    enum class Progress { Reading, Answered, Failed, OutOfTime };

    // Starts `reader` on `file`; started() says whether it runs.
    ReaderProcess(const std::string& reader, const std::string& file);
    ~ReaderProcess();
    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // The pipe's end we read, never blocking; -1 once the reader has closed its end.
    int fd() const { return fd_; }
    // Takes what the pipe holds and never waits: Reading until the reader closed its end and ended.
    // Answered when it ended well, with the whole answer in takeAnswer(); too much or a broken pipe fails.
    Progress step();
    std::string takeAnswer() { return std::move(bytes_); }
    // Kills the reader: it gives nothing.
    void stop();
    // Everything the reader wrote, if it ended well within `limit`; else it is killed and gives nothing.
    std::optional<std::string> answer(std::chrono::milliseconds limit);

private:
    bool drain();
    void closePipe();
    Progress fail();

    pid_t pid_ = -1;
    int fd_ = -1;
    std::string bytes_;
    bool answered_ = false;
};

// The reader's answer for `file`, or nothing (no reader, a failure, or no answer in time).
std::optional<std::string> readWithReader(const std::string& reader, const std::string& file);

}  // namespace chm
