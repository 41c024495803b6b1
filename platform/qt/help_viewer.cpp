// The help viewer: a window of its own beside the game, reading the compiled help file's pages, contents and index.
#include "platform/qt/help_viewer.h"

#include <QDesktopServices>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/chm/reader_process.h"
#include "platform/qt/look.h"
#include "platform/runtime/runtime.h"

namespace rt::qt {

namespace {

constexpr int PageRole = Qt::UserRole;

void AddItem(QListWidget& list, const QString& title, const std::string& page) {
    list.addItem(title);
    list.item(list.count() - 1)->setData(PageRole, QString::fromStdString(page));
}

// The help reader lies beside the program, as its help file does.
std::string ReaderPath() { return Runtime::Current().programFolder + "/" + chm::readerName; }

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

HelpBrowser::HelpBrowser() {
    auto document = std::make_unique<HelpDocument>(true, this);
    document_ = document.release();  // Qt lets the browser's child go with it
    setDocument(document_);
}

void HelpBrowser::Show(const QUrl& page) {
    // Under a text of ours the browser still names its page, and would not read the same page again.
    const bool samePage = source().adjusted(QUrl::RemoveFragment) == page.adjusted(QUrl::RemoveFragment);
    if (std::exchange(text_, false) && samePage) reload();
    setSource(page, QTextDocument::HtmlResource);
}

void HelpBrowser::ShowText(const QString& html) {
    document_->Resources().Begin(QUrl(), PageShape{});
    text_ = true;
    setHtml(html);
}

// The page itself, checked before Qt lays it out; a page the file lacks is an empty one.
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::HtmlResource) return document_->Resources().Load(type, name);
    const chm::ChmFile* file = Resources().File();
    const auto path = PathInFile(name);
    const auto page = file && path ? ReadPage(*file, path->toStdString()) : std::nullopt;
    if (!page) return QString();
    if (!page->document) return TooComplexPage();
    document_->Resources().Begin(name, page->shape);
    return page->html;
}

// A page's title attributes become tooltips, which Qt would show as rich text in a document of its own, with
// Qt's own loader: they are shown as the text they are.
bool HelpBrowser::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QTextBrowser::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = cursorForPosition(help->pos()).charFormat().toolTip();
    if (tip.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), MessageHtml(tip), viewport());
    return true;
}

HelpViewer::HelpViewer()
    : search_(
          browser_.Resources(),
          [this](const QString& title, const std::string& page) { AddItem(results_, title, page); },
          [this](bool cut) { Searched(cut); }) {
    setWindowTitle("Aide de PAR-OLIX");
    resize(760, 520);
    tabs_.addTab(&contents_, "Sommaire");
    tabs_.addTab(&indexPage_, "Index");
    tabs_.addTab(&searchPage_, "Recherche");
    tabs_.setMaximumWidth(260);
    contents_.setHeaderHidden(true);
    indexLayout_.addWidget(&filter_);
    indexLayout_.addWidget(&index_);
    searchLayout_.addWidget(&query_);
    searchLayout_.addWidget(&searchButton_);
    searchLayout_.addWidget(&results_);
    readingLayout_.setContentsMargins(0, 0, 0, 0);
    readingLayout_.addWidget(&notice_);
    readingLayout_.addWidget(&browser_);
    layout_.addWidget(&tabs_);
    layout_.addWidget(&reading_, 1);
    notice_.hide();
    browser_.setOpenLinks(false);
    auto open = [this](const QVariant& page) { ShowPage(page.toString().toStdString()); };
    connect(&contents_, &QTreeWidget::itemClicked, [open](QTreeWidgetItem* item) { open(item->data(0, PageRole)); });
    connect(&index_, &QListWidget::itemClicked, [open](QListWidgetItem* item) { open(item->data(PageRole)); });
    connect(&results_, &QListWidget::itemClicked, [open](QListWidgetItem* item) { open(item->data(PageRole)); });
    connect(&filter_, &QLineEdit::textChanged, [this](const QString& text) { FilterIndex(text); });
    connect(&searchButton_, &QPushButton::clicked, [this] { Search(query_.text()); });
    connect(&query_, &QLineEdit::returnPressed, [this] { Search(query_.text()); });
    // Links out of the file go to the desktop's browser; the rest stay in the viewer.
    connect(&browser_, &QTextBrowser::anchorClicked, [this](const QUrl& url) {
        if (url.scheme() == "http" || url.scheme() == "https") QDesktopServices::openUrl(url);
        else if (url.scheme() == "chm") ShowPage(url.path().toStdString());
    });
}

void HelpViewer::Open(const HelpRequest& request) {
    const std::string path = Trimmed(request.file.substr(0, request.file.find('>')));
    show();
    raise();
    activateWindow();
    notice_.hide();
    request_ = request;
    const auto stamp = StampOf(path);
    if (path != path_ || !stamp || stamp != stamp_) return Read(path, stamp);
    if (Reading()) return;
    // The same file as before: shown again, or said again to be damaged without reading it again.
    if (file_) Run(request);
    else ShowFailure(false);
}

// The file is read again only when another one is asked for or it has changed on the disk.
void HelpViewer::Read(const std::string& path, const std::optional<FileStamp>& stamp) {
    path_ = path;
    stamp_ = stamp;
    file_.reset();
    browser_.SetFile(nullptr);
    contents_.clear();
    index_.clear();
    results_.clear();
    loading_.reset();
    if (stamp)
        loading_ = std::make_unique<HelpReading>(
            ReaderPath(), path, [this](auto file, bool outOfTime) { Loaded(std::move(file), outOfTime); });
    if (!loading_ || !loading_->Started()) {
        // Nothing was read: the next call tries again.
        stamp_.reset();
        return ShowFailure(false);
    }
    ShowMessage("Lecture de l'aide…");
}

void HelpViewer::Loaded(std::unique_ptr<chm::ChmFile> file, bool outOfTime) {
    file_ = std::move(file);
    browser_.SetFile(file_.get());
    // A busy machine, not the file: the next call reads it again.
    if (outOfTime) stamp_.reset();
    if (!file_) return ShowFailure(outOfTime);
    FillContents();
    FillIndex();
    Run(request_);
}

void HelpViewer::ShowMessage(const QString& text) {
    browser_.ShowText(MessageHtml(text));
    pageShown_ = false;
}

void HelpViewer::ShowFailure(bool outOfTime) {
    const bool noReader = !std::filesystem::exists(ReaderPath());
    const std::string missing = std::filesystem::path(noReader ? ReaderPath() : path_).filename().string();
    const QString name = QString::fromStdString(missing);
    if (noReader) ShowMessage("Le lecteur d'aide « " + name + " » est introuvable à côté du programme.");
    else if (outOfTime)
        ShowMessage("La lecture du fichier d'aide « " + name +
                    " » a pris trop de temps ; demandez de nouveau l'aide (touche F1) pour réessayer.");
    else ShowMessage("Le fichier d'aide « " + name + " » est introuvable ou endommagé.");
}

void HelpViewer::Run(const HelpRequest& request) {
    switch (request.command) {
        case HelpCommand::Contents:
            tabs_.setCurrentWidget(&contents_);
            ShowFirstPage();
            break;
        case HelpCommand::Index:
            tabs_.setCurrentWidget(&indexPage_);
            filter_.setFocus();
            if (!pageShown_) ShowFirstPage();
            break;
        case HelpCommand::Search:
            tabs_.setCurrentWidget(&searchPage_);
            query_.setText(QString::fromStdString(request.query));
            Search(query_.text());
            if (!pageShown_) ShowFirstPage();
            break;
        case HelpCommand::Context:
            if (request.context >= 0 && request.context <= 0xFFFFFFFFL) {
                if (auto page = file_->pageForContext(static_cast<std::uint32_t>(request.context)))
                    return ShowPage(*page);
            }
            ShowFirstPage();
            notice_.setText("Rubrique introuvable (contexte " + QString::number(request.context) + ").");
            notice_.show();
            break;
    }
}

void HelpViewer::ShowPage(const std::string& local) {
    browser_.Show(PageUrl(local));
    pageShown_ = true;
}

void HelpViewer::ShowFirstPage() {
    const auto contents = file_->contents();
    if (!contents.empty()) ShowPage(contents.front().local);
    else if (!file_->pages().empty()) ShowPage(file_->pages().front());
}

void HelpViewer::FillContents() {
    std::vector<QTreeWidgetItem*> parents;
    for (const chm::Topic& topic : file_->contents()) {
        const auto depth = static_cast<std::size_t>(std::max(0, topic.depth));
        if (parents.size() > depth) parents.resize(depth);
        auto item = std::make_unique<QTreeWidgetItem>(QStringList{QString::fromStdString(topic.title)});
        item->setData(0, PageRole, QString::fromStdString(topic.local));
        QTreeWidgetItem* placed = item.get();
        // The tree takes the item over.
        if (parents.empty()) contents_.addTopLevelItem(item.release());
        else parents.back()->addChild(item.release());
        parents.push_back(placed);
    }
    contents_.expandAll();
}

void HelpViewer::FillIndex() {
    for (const chm::Topic& topic : file_->index()) AddItem(index_, QString::fromStdString(topic.title), topic.local);
}

void HelpViewer::FilterIndex(const QString& filter) {
    for (int i = 0; i < index_.count(); ++i)
        index_.item(i)->setHidden(!index_.item(i)->text().contains(filter, Qt::CaseInsensitive));
}

void HelpViewer::Search(const QString& query) {
    search_.Stop();
    results_.clear();
    if (file_ && !query.trimmed().isEmpty()) search_.Start(query.trimmed());
}

void HelpViewer::Searched(bool cut) {
    if (results_.count() == 0) results_.addItem("Aucune rubrique trouvée.");
    if (cut)
        results_.addItem(
            QString("Seules les %1 premières rubriques trouvées sont affichées.").arg(HelpSearch::MaxResults));
}

}  // namespace rt::qt
