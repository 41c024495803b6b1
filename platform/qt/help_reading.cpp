// One reading of a help file by the help reader, followed from Qt's event loop: the game never waits for it.
#include "platform/qt/help_reading.h"

#include <sys/stat.h>

namespace rt::qt {

namespace {

// The reader closes its pipe as it exits: it is looked at again this soon until it has ended.
constexpr int EndingCheckMs = 2;

bool Same(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

bool FileStamp::operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size && Same(modified, other.modified) &&
           Same(changed, other.changed);
}

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileStamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

HelpReading::HelpReading(const std::string& reader, const std::string& file, Finished finished)
    : process_(reader, file), started_(process_.started()), busy_(started_), finished_(std::move(finished)) {
    if (!started_) return;
    notifier_ = std::make_unique<QSocketNotifier>(process_.fd(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Step(); });
    ending_.setSingleShot(true);
    QObject::connect(&ending_, &QTimer::timeout, [this] { Step(); });
    deadline_.setSingleShot(true);
    QObject::connect(&deadline_, &QTimer::timeout, [this] {
        process_.stop();
        Finish(nullptr, true);
    });
    deadline_.start(chm::readerTimeLimit);
}

void HelpReading::Step() {
    const auto progress = process_.step();
    if (progress == chm::ReaderProcess::Progress::Reading) {
        // Its pipe is closed: only its end is waited for now.
        if (process_.fd() < 0) {
            notifier_->setEnabled(false);
            ending_.start(EndingCheckMs);
        }
        return;
    }
    using Progress = chm::ReaderProcess::Progress;
    Finish(progress == Progress::Answered ? chm::ChmFile::fromAnswer(process_.takeAnswer()) : nullptr,
           progress == Progress::OutOfTime);
}

void HelpReading::Finish(std::unique_ptr<chm::ChmFile> file, bool outOfTime) {
    busy_ = false;
    notifier_->setEnabled(false);
    deadline_.stop();
    ending_.stop();
    finished_(std::move(file), outOfTime);
}

}  // namespace rt::qt
