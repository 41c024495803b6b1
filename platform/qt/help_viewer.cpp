// The help viewer: a window of its own beside the game, reading the compiled help file's pages, contents and index.
#include "platform/qt/help_viewer.h"

#include <QDesktopServices>
#include <QImage>
#include <QStringDecoder>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <filesystem>
#include <vector>

#include "platform/chm/reader_process.h"
#include "platform/qt/look.h"
#include "platform/runtime/runtime.h"

namespace rt::qt {

namespace {

constexpr int PageRole = Qt::UserRole;

QUrl PageUrl(const std::string& local) { return QUrl("chm://" + QString::fromStdString(local)); }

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

// A page in the character set its head declares, UTF-8 when it names none Qt knows: as the browser shows it.
QString PageHtml(const std::optional<std::string>& bytes) {
    const QByteArray html = QByteArray::fromStdString(bytes.value_or(""));
    auto decoder = QStringDecoder::decoderForHtml(html);
    return decoder.isValid() ? decoder.decode(html) : QString::fromUtf8(html);
}

}  // namespace

// Qt's own loading, reached by an empty answer, would open local files on the game's thread (a device
// never ends, a pipe never opens); a picture it cannot decode it looks for again on the disk by name. So
// every answer here is something: a picture that does not come out of the file is one blank pixel.
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    std::optional<std::string> bytes;
    if (file_ && name.scheme() == "chm") bytes = file_->read(name.path().toStdString());
    const QByteArray data = bytes ? QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())) : QByteArray("");
    if (type != QTextDocument::ImageResource) return data;
    QImage picture = QImage::fromData(data);
    if (picture.isNull()) {
        picture = QImage(1, 1, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
    }
    return picture;
}

HelpViewer::HelpViewer() {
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
    browser_.setHtml("<p>" + text.toHtmlEscaped() + "</p>");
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
    browser_.setSource(PageUrl(local.starts_with('/') ? local : "/" + local), QTextDocument::HtmlResource);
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

QString HelpViewer::Title(const std::string& page) const {
    QTextDocument doc;
    doc.setHtml(PageHtml(file_->read(page)));
    const QString title = doc.metaInformation(QTextDocument::DocumentTitle);
    return title.isEmpty() ? QString::fromStdString(page) : title;
}

// The pages are few and small: reading them all at each search costs nothing the player notices.
void HelpViewer::Search(const QString& query) {
    results_.clear();
    if (!file_ || query.trimmed().isEmpty()) return;
    for (const std::string& page : file_->pages()) {
        if (!page.ends_with(".htm") && !page.ends_with(".html")) continue;
        const QString text = QTextDocumentFragment::fromHtml(PageHtml(file_->read(page))).toPlainText();
        if (!text.contains(query.trimmed(), Qt::CaseInsensitive)) continue;
        AddItem(results_, Title(page), page);
    }
    if (results_.count() == 0) results_.addItem("Aucune rubrique trouvée.");
}

}  // namespace rt::qt
