// The help's documents and all they may load: the help file's own pages, style sheets and pictures, within bounds.
#include "platform/qt/help_document.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QStringDecoder>
#include <algorithm>
#include <string_view>
#include <utility>

namespace rt::qt {

namespace {

// The answer to any picture that is refused or cannot be read: one transparent pixel, so Qt always
// gets an answer and draws nothing visible in its place.
QImage Blank() {
    QImage blank(1, 1, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return blank;
}

// The picture formats a help file may hold, told by their first bytes: Qt is never left to guess, so no other
// reader it may have (SVG's among them) ever sees the file's bytes.
const char* PictureFormat(std::string_view bytes) {
    static const std::pair<std::string_view, const char*> signatures[] = {
        {"\x89PNG\r\n\x1a\n", "png"}, {"GIF87a", "gif"}, {"GIF89a", "gif"}, {"\xFF\xD8\xFF", "jpeg"}, {"BM", "bmp"}};
    // Each signature is tried in turn against the file's first bytes; bytes that match none get no
    // format, and the caller answers blank.
    for (const auto& [signature, format] : signatures)
        if (bytes.starts_with(signature)) return format;
    return nullptr;
}

bool WithinPictureBounds(const QSize& size, qint64 pixelsLeft) {
    // Both sides and the area are checked. For example, 2000 by 1500 is 3,000,000 pixels, which is
    // refused although each side is under MaxPictureSide. An empty size, where the reader could
    // not tell the size, is refused too.
    const qint64 pixels = qint64(size.width()) * size.height();
    return !size.isEmpty() && size.width() <= MaxPictureSide && size.height() <= MaxPictureSide &&
           pixels <= std::min(MaxPicturePixels, pixelsLeft);
}

// A page in the character set its head declares, UTF-8 when it names none Qt knows: as the browser reads it.
QString PageHtml(std::string_view bytes) {
    // The bytes are wrapped without being copied; decoding builds the QString, which outlives
    // them.
    const QByteArray html = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    auto decoder = QStringDecoder::decoderForHtml(html);
    return decoder.isValid() ? decoder.decode(html) : QString::fromUtf8(html);
}

}  // namespace

QUrl PageUrl(const std::string& path) {
    // A path without a leading slash gets one, so "jeu.htm" and "/jeu.htm" give the same address.
    return QUrl("chm://" + QString::fromStdString(path.starts_with('/') ? path : "/" + path));
}

std::optional<QString> PathInFile(const QUrl& url) {
    const QString path = url.path();
    // A path of any other scheme, a path that is not absolute, or a path with a ".." segment is
    // refused.
    if (url.scheme() != u"chm" || !path.startsWith(u'/') || path.split(u'/').contains(u"..")) return std::nullopt;
    return path;
}

void HelpResources::SetFile(const chm::ChmFile* file) {
    file_ = file;
    // Holders of documents compare generations to tell that the file behind them has changed.
    ++generation_;
}

void HelpResources::Begin(const QUrl& page, const PageShape& shape) {
    page_ = page;
    pixelsLeft_ = MaxPagePixels;
    styleBytesLeft_ = MaxPageBytes;
    // This mirrors MeasurePage's check that styleUnits times tags stays within MaxStyleCost. For
    // example, with 64 tags, 8192 / 64 = 128; 40 inline units leave 88 for linked sheets. For a
    // shape from MeasurePage this is never negative.
    styleUnitsLeft_ = MaxStyleCost / std::max(1, shape.tags) - shape.styleUnits;
    pictureCache_.clear();
    refusedSheets_.clear();
}

QVariant HelpResources::Load(int type, const QUrl& name) {
    if (type == QTextDocument::ImageResource) return Picture(name);
    if (type == QTextDocument::StyleSheetResource) return StyleSheet(name);
    // Any other type gets an empty answer rather than none.
    return QByteArray("");
}

std::optional<std::string_view> HelpResources::Read(const QString& path) const {
    if (!file_) return std::nullopt;
    return file_->read(path.toStdString());
}

// Relative names are read from the page's folder.
QVariant HelpResources::Picture(const QUrl& name) {
    const auto path = PathInFile(page_.resolved(name));
    if (!pictures_ || !path) return Blank();
    // Blank results are cached as well, so a refused picture is not read again during this page.
    auto [cached, added] = pictureCache_.try_emplace(*path);
    if (added) cached->second = Decoded(Read(*path));
    return cached->second;
}

QVariant HelpResources::Decoded(std::optional<std::string_view> bytes) {
    const char* format = bytes ? PictureFormat(*bytes) : nullptr;
    if (!format) return Blank();
    QByteArray data = QByteArray::fromRawData(bytes->data(), qsizetype(bytes->size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Only the reader chosen from the signature may parse the bytes.
    reader.setAutoDetectImageFormat(false);
    // The size comes from the header, so the bounds are checked before anything is decoded.
    const QSize size = reader.size();
    if (!WithinPictureBounds(size, pixelsLeft_)) return Blank();
    QImage picture = reader.read();
    if (picture.isNull()) return Blank();
    // The page's pixel budget is charged only for a picture that actually decoded.
    pixelsLeft_ -= qint64(size.width()) * size.height();
    return QPixmap::fromImage(std::move(picture));
}

QByteArray HelpResources::StyleSheet(const QUrl& name) {
    const auto path = PathInFile(page_.resolved(name));
    if (!path || refusedSheets_.contains(*path)) return QByteArray("");
    const auto bytes = Read(*path);
    const qsizetype size = bytes ? qsizetype(bytes->size()) : 0;
    // A sheet larger than the bytes left, or one missing from the file, gives a null array and is
    // refused.
    const QByteArray css = size <= styleBytesLeft_ && bytes ? QByteArray(bytes->data(), size) : QByteArray();
    const int units = css.isNull() ? 0 : StyleUnits(QString::fromUtf8(css));
    if (css.isNull() || units > styleUnitsLeft_) {
        refusedSheets_.insert(*path);
        return QByteArray("");
    }
    styleBytesLeft_ -= size;
    styleUnitsLeft_ -= units;
    return css;
}

std::optional<HelpPage> ReadPage(const chm::ChmFile& file, const std::string& path) {
    const auto bytes = file.read(path);
    if (!bytes) return std::nullopt;
    HelpPage page;
    page.bytes = qsizetype(bytes->size());
    // An oversized page comes back with its size only: no html and no document.
    if (page.bytes > MaxPageBytes) return page;
    page.html = PageHtml(*bytes);
    const auto shape = MeasurePage(page.html);
    if (!shape) return page;
    page.shape = *shape;
    auto document = std::make_unique<HelpDocument>(false);
    document->Resources().SetFile(&file);
    document->Resources().Begin(PageUrl(path), *shape);
    // Begin must come before setHtml, so that whatever Qt loads while reading the page is charged
    // against this page's budgets.
    document->setHtml(page.html);
    // Nesting is checked on what Qt built, since Qt can add tables the markup does not name.
    if (TablesNested(*document) <= MaxPageTables) page.document = std::move(document);
    return page;
}

QString MessageHtml(const QString& text) { return "<p>" + text.toHtmlEscaped() + "</p>"; }

QString TooComplexPage() {
    return MessageHtml(QStringLiteral("Cette page de l'aide est trop grande ou trop complexe pour être affichée."));
}

}  // namespace rt::qt
