// The help's full-text search, a slice at a time from the event loop: the game goes on while it runs.
#include "platform/qt/help_search.h"

#include <QElapsedTimer>
#include <algorithm>

namespace rt::qt {

namespace {

// What Qt's reading of the pages of one slice may cost, in the units of MaxStyleCost: a worst page takes about a
// tenth of a second, our whole help a fraction of one slice.
constexpr qint64 SliceWork = MaxStyleCost;
// The pause between two slices, in which the game has the event loop to itself: never shorter than the slice
// before it, so that a search of costly pages takes at most half of the game's time.
constexpr int SlicePauseMs = 10;
// A title longer than this is cut: the list shows it on one line.
constexpr int MaxTitle = 120;

bool IsPage(const std::string& path) { return path.ends_with(".htm") || path.ends_with(".html"); }

// Copying the page out of the file, then Qt reading it; a page past a bound costs its copy only.
qint64 Work(const std::optional<HelpPage>& page) {
    if (!page) return 1;
    const qint64 reading = page->document ? qint64(page->shape.tags) * (page->shape.styleUnits + 1) : 0;
    return 1 + page->bytes / 4096 + reading;
}

QString Title(const HelpDocument& document, const std::string& page) {
    const QString title = document.metaInformation(QTextDocument::DocumentTitle).simplified();
    return title.isEmpty() ? QString::fromStdString(page) : title.left(MaxTitle);
}

}  // namespace

HelpSearch::HelpSearch(const HelpResources& source, Found found, Finished finished)
    : source_(source), found_(std::move(found)), finished_(std::move(finished)) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
}

void HelpSearch::Start(const QString& query) {
    query_ = query;
    generation_ = source_.Generation();
    next_ = 0;
    foundCount_ = 0;
    Step();
}

void HelpSearch::Step() {
    const chm::ChmFile* file = source_.File();
    if (!file || source_.Generation() != generation_) return Stop();
    QElapsedTimer slice;
    slice.start();
    const auto& pages = file->pages();
    for (qint64 work = 0; next_ < pages.size() && work < SliceWork; ++next_) {
        if (!IsPage(pages[next_])) continue;
        const auto page = ReadPage(*file, pages[next_]);
        work += Work(page);
        if (!page || !page->document || !page->document->toPlainText().contains(query_, Qt::CaseInsensitive)) continue;
        found_(Title(*page->document, pages[next_]), pages[next_]);
        if (++foundCount_ == MaxResults) return Finish(true);
    }
    if (next_ == pages.size()) return Finish(false);
    timer_.start(int(std::max<qint64>(SlicePauseMs, slice.elapsed())));
}

void HelpSearch::Finish(bool cut) {
    Stop();
    finished_(cut);
}

}  // namespace rt::qt
