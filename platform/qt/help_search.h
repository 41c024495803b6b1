// The help's full-text search, a slice at a time from the event loop: the game goes on while it runs.
#pragma once

#include <QString>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/qt/help_document.h"

namespace rt::qt {

// A file of many large pages takes a while to read: the search reads some of them, hands the event loop back,
// and goes on a moment later. It stops by itself when the file it reads is replaced.
class HelpSearch {
public:
    // More rubrics than this are not listed.
    static constexpr int MaxResults = 100;
    using Found = std::function<void(const QString& title, const std::string& page)>;
    // `cut`: MaxResults were found and the rest of the file was not searched.
    using Finished = std::function<void(bool cut)>;

    // Reads the file that `source` reads.
    HelpSearch(const HelpResources& source, Found found, Finished finished);
    // Stops the search under way; the first slice runs at once, which is the whole of a small help.
    void Start(const QString& query);
    void Stop() { timer_.stop(); }
    bool Running() const { return timer_.isActive(); }

private:
    void Step();
    void Finish(bool cut);

    const HelpResources& source_;
    Found found_;
    Finished finished_;
    QString query_;
    unsigned generation_ = 0;
    std::size_t next_ = 0;
    int foundCount_ = 0;
    QTimer timer_;
};

}  // namespace rt::qt
