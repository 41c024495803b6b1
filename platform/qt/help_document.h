// The help's documents and all they may load: the help file's own pages, style sheets and pictures, within bounds.
#pragma once

#include <QString>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/chm/chm_file.h"
#include "platform/qt/help_bounds.h"

namespace rt::qt {

// The address of a page inside the help file: "chm:///jeu.htm".
QUrl PageUrl(const std::string& path);
// The path inside the help file that an address names, or nothing when it names anything else: another scheme,
// data in the address, a path that climbs out with "..".
std::optional<QString> PathInFile(const QUrl& url);

// Every resource a help document asks for is answered here, from the help file alone: anything else (a local
// file, data in the address, the network, a path that leaves the file) and anything past a bound gets an empty
// answer, a picture one blank pixel. Never no answer: Qt would then look for it itself, on the game's thread.
class HelpResources {
public:
    // Pictures are decoded only for the document that is shown.
    explicit HelpResources(bool pictures) : pictures_(pictures) {}
    void SetFile(const chm::ChmFile* file);
    const chm::ChmFile* File() const { return file_; }
    // Changes each time another file, or none, is set.
    unsigned Generation() const { return generation_; }
    // A page starts: what the previous one loaded is let go, and its shape sets what its style sheets may cost.
    void Begin(const QUrl& page, const PageShape& shape);
    QVariant Load(int type, const QUrl& name);

private:
    std::optional<std::string_view> Read(const QString& path) const;
    QVariant Picture(const QUrl& name);
    QVariant Decoded(std::optional<std::string_view> bytes);
    QByteArray StyleSheet(const QUrl& name);

    bool pictures_;
    const chm::ChmFile* file_ = nullptr;
    unsigned generation_ = 0;
    QUrl page_;
    qint64 pixelsLeft_ = 0;
    qsizetype styleBytesLeft_ = 0;
    int styleUnitsLeft_ = 0;
    // This page's pictures by their path in the file: each decoded once, whatever query or fragment names it.
    std::map<QString, QVariant> pictureCache_;
    // This page's style sheets it could not afford: never copied out of the file again.
    std::set<QString> refusedSheets_;
};

// A document whose every resource comes from its HelpResources: Qt's own loader, which reads local files and
// the data of addresses, is never reached.
class HelpDocument : public QTextDocument {
public:
    explicit HelpDocument(bool pictures, QObject* parent = nullptr) : QTextDocument(parent), resources_(pictures) {}
    HelpResources& Resources() { return resources_; }
    const HelpResources& Resources() const { return resources_; }

protected:
    QVariant loadResource(int type, const QUrl& name) override { return resources_.Load(type, name); }

private:
    HelpResources resources_;
};

// A page of the help file as the browser shows it, measured, then read by Qt without its pictures and never
// laid out. `document` is null when the page passes a bound.
struct HelpPage {
    qsizetype bytes = 0;
    QString html;
    PageShape shape;
    std::unique_ptr<HelpDocument> document;
};

// Nothing when the file lacks the page.
std::optional<HelpPage> ReadPage(const chm::ChmFile& file, const std::string& path);

// A short text of ours, shown as a page.
QString MessageHtml(const QString& text);
// A page too big or too intricate for the viewer, said in its place.
QString TooComplexPage();

}  // namespace rt::qt
