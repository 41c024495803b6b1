// One reading of a help file by the help reader, followed from Qt's event loop: the game never waits for it.
#pragma once

#include <sys/types.h>

#include <QSocketNotifier>
#include <QTimer>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/chm/chm_file.h"
#include "platform/chm/reader_process.h"

namespace rt::qt {

// What tells a help file from the next one put in its place or written over it.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{}, changed{};
    bool operator==(const FileStamp& other) const;
};

// Nothing when there is no file at `path`.
std::optional<FileStamp> StampOf(const std::string& path);

class HelpReading {
public:
    // The file, or null when the reader found it damaged, gave a malformed answer or ran out of time; only
    // the last says `outOfTime`, and then nothing is known of the file.
    using Finished = std::function<void(std::unique_ptr<chm::ChmFile> file, bool outOfTime)>;

    // Starts the reader and returns at once; `finished` runs once, later, from the event loop. It may not
    // destroy this reading, which is done with by then.
    HelpReading(const std::string& reader, const std::string& file, Finished finished);
    HelpReading(const HelpReading&) = delete;
    HelpReading& operator=(const HelpReading&) = delete;

    // False when the reader could not be started: `finished` never runs.
    bool Started() const { return started_; }
    bool Busy() const { return busy_; }

private:
    void Step();
    void Finish(std::unique_ptr<chm::ChmFile> file, bool outOfTime);

    chm::ReaderProcess process_;
    bool started_;
    bool busy_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer deadline_, ending_;
    Finished finished_;
};

}  // namespace rt::qt
