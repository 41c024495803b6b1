// The bounds a help page keeps to be laid out, and the measure of a page against them before Qt reads it.
#pragma once

#include <QStringView>
#include <optional>

class QTextDocument;

namespace rt::qt {

// Our own pages are under 4 KB, with a few dozen tags, two levels of lists, no table and no picture; each bound
// leaves them a wide margin and keeps the worst page it lets through to a fraction of a second in Qt.
inline constexpr qsizetype MaxPageBytes = 64 * 1024;
inline constexpr int MaxPageTags = 1024;
inline constexpr int MaxPageDepth = 32;
// Qt lays nested tables out in time that doubles with each level: 20 levels already take seconds.
inline constexpr int MaxPageTables = 4;
// Qt matches every rule of a style sheet against every element, and each match costs microseconds: the count
// of selectors and declarations times the count of tags is what is bounded, to a tenth of a second or so.
inline constexpr int MaxStyleCost = 8 * 1024;
// A picture and all the pictures of one page, in pixels once decoded (four bytes each).
inline constexpr qint64 MaxPicturePixels = 2'500'000;
inline constexpr int MaxPictureSide = 4096;
inline constexpr qint64 MaxPagePixels = 5'000'000;

// What a page's markup makes of Qt's work: the opening tags Qt will read, the deepest nesting and the deepest
// tables Qt will build, and the rules and declarations of its own style sheets.
struct PageShape {
    int tags = 0;
    int depth = 0;
    int tables = 0;
    int styleUnits = 0;
};

// The shape of a page read as Qt reads it, or nothing once it passes a bound; never more than one pass.
std::optional<PageShape> MeasurePage(QStringView html);

// What a style sheet adds to the cost of the page that loads it: at least one for each compound selector and
// each declaration.
int StyleUnits(QStringView css);

// How deep the tables of a document Qt has read are nested (Qt may add tables the markup does not name).
int TablesNested(const QTextDocument& document);

}  // namespace rt::qt
