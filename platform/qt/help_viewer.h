// The help viewer: a window of its own beside the game, reading the compiled help file's pages, contents and index.
#pragma once

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/chm/chm_file.h"
#include "platform/qt/help_document.h"
#include "platform/qt/help_reading.h"
#include "platform/qt/help_search.h"
#include "platform/runtime/backend.h"

namespace rt::qt {

// Pages, pictures and style sheets come out of the help file, so relative links inside it work; nothing
// else is loaded, neither a local file nor anything from the network. A page past a bound is not laid out.
class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser();
    void SetFile(const chm::ChmFile* file) { document_->Resources().SetFile(file); }
    const HelpResources& Resources() const { return document_->Resources(); }
    void Show(const QUrl& page);
    void ShowText(const QString& html);
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    bool viewportEvent(QEvent* event) override;

private:
    HelpDocument* document_;  // the browser's child
    bool text_ = false;       // a text of ours stands where the browser's page was
};

class HelpViewer : public QWidget {
public:
    HelpViewer();
    // Returns at once, the file read by the help reader meanwhile; a missing or damaged file is said in
    // the window, never raised, and a file found damaged is not read again until it changes. A reading
    // that ran out of time is said too, and the next call reads the file again.
    void Open(const HelpRequest& request);
    // The help reader is at work; the window says so.
    bool Reading() const { return loading_ && loading_->Busy(); }
    // A search is under way, a slice at a time.
    bool Searching() const { return search_.Running(); }
    QString PageText() const { return browser_.toPlainText(); }
    QString Notice() const { return notice_.isVisible() ? notice_.text() : QString(); }

private:
    void Read(const std::string& path, const std::optional<FileStamp>& stamp);
    void Loaded(std::unique_ptr<chm::ChmFile> file, bool outOfTime);
    void ShowMessage(const QString& text);
    void ShowFailure(bool outOfTime);
    void Run(const HelpRequest& request);
    void ShowPage(const std::string& local);
    void ShowFirstPage();
    void FillContents();
    void FillIndex();
    void FilterIndex(const QString& filter);
    void Search(const QString& query);
    void Searched(bool cut);

    std::unique_ptr<chm::ChmFile> file_;
    // The file last asked for, as it was then: what file_ holds, or what was found damaged.
    std::string path_;
    std::optional<FileStamp> stamp_;
    std::unique_ptr<HelpReading> loading_;
    HelpRequest request_;  // the latest, carried out once the file is read
    bool pageShown_ = false;
    QHBoxLayout layout_{this};
    QTabWidget tabs_;
    QWidget reading_;
    QVBoxLayout readingLayout_{&reading_};
    QLabel notice_;
    HelpBrowser browser_;
    QTreeWidget contents_;
    QWidget indexPage_;
    QVBoxLayout indexLayout_{&indexPage_};
    QLineEdit filter_;
    QListWidget index_;
    QWidget searchPage_;
    QVBoxLayout searchLayout_{&searchPage_};
    QLineEdit query_;
    QPushButton searchButton_{"Rechercher"};
    QListWidget results_;
    HelpSearch search_;
};

}  // namespace rt::qt
