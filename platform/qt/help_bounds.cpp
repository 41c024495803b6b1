// The bounds a help page keeps to be laid out, and the measure of a page against them before Qt reads it.
#include "platform/qt/help_bounds.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace rt::qt {

namespace {

// Qt closes these at once: they hold nothing.
bool Empty(const QString& name) { return name == u"img" || name == u"hr" || name == u"br" || name == u"meta"; }

// A second one of these closes the first instead of nesting in it.
bool NotSelfNesting(const QString& name) { return name == u"p" || name == u"li"; }

// Of the named characters Qt knows, only these are plain ASCII, the only ones that can make markup or style.
QChar NamedAscii(QStringView name) {
    static const std::pair<const char16_t*, char16_t> named[] = {{u"quot", '"'}, {u"QUOT", '"'}, {u"apos", '\''},
                                                                 {u"amp", '&'},  {u"AMP", '&'},  {u"lt", '<'},
                                                                 {u"LT", '<'},   {u"gt", '>'},   {u"GT", '>'}};
    for (const auto& [text, c] : named)
        if (name == QStringView(text)) return QChar(c);
    return QChar();
}

// What a character reference names, empty when Qt would not read it as one. Named ones outside the ASCII few are
// left unread: whatever Qt makes of them is neither markup nor style.
QString Referenced(QStringView name) {
    if (const QChar c = NamedAscii(name); !c.isNull()) return QString(c);
    if (name.size() < 2 || name[0] != u'#') return {};
    name = name.mid(1);
    const bool hex = name[0].toLower() == u'x';
    bool ok = false;
    const uint code = (hex ? name.mid(1) : name).toUInt(&ok, hex ? 16 : 10);
    if (!ok) return {};
    return QString(code < 0x80 ? QChar(char16_t(code)) : QChar(u'\u00A0'));
}

// Just after an "&" at `at` in `text`: what Qt reads there, a referenced character or "&" itself; `at` moves past
// what was read.
QString ReadCharacter(QStringView text, qsizetype& at) {
    const qsizetype start = at;
    while (at < text.size()) {
        const QChar c = text[at++];
        if (c.isSpace() || at - start > 9) {
            at = start;
            return QStringLiteral("&");
        }
        if (c == u';') break;
    }
    const bool ended = at > start && text[at - 1] == u';';
    const QString c = Referenced(text.mid(start, at - start - (ended ? 1 : 0)));
    if (c.isEmpty()) at = start;
    return c.isEmpty() ? QStringLiteral("&") : c;
}

// Reads a page's markup the way Qt's own HTML reader cuts it into tags, words and text, so that what is counted
// is what Qt will build: a tag hidden from Qt in a comment or a quoted value is hidden from the count too.
class MarkupReader {
public:
    explicit MarkupReader(QStringView html) : html_(html) {}
    std::optional<PageShape> Measure();

private:
    bool AtEnd() const { return pos_ >= html_.size(); }
    bool At(char16_t c) const { return !AtEnd() && html_[pos_] == c; }
    void EatSpace();
    void SkipPast(char16_t c);
    QString Word();
    void Attributes();
    bool Tag();
    void Comment();
    bool Open(const QString& name, bool closed);
    void Close(const QString& name);
    bool Push(const QString& name);
    void PopTo(std::size_t size);
    bool Holds(QStringView name) const {
        return std::ranges::any_of(open_, [name](const QString& open) { return open == name; });
    }
    void StyleText(qsizetype end, bool used);

    QStringView html_;
    qsizetype pos_ = 0;
    PageShape shape_;
    std::vector<QString> open_;  // the elements Qt holds open, outermost first
    int tables_ = 0;             // how many of them are tables
    qsizetype styleStart_ = -1;  // where the text of an open style element starts
};

void MarkupReader::EatSpace() {
    while (!AtEnd() && html_[pos_].isSpace() && html_[pos_] != QChar::ParagraphSeparator) ++pos_;
}

void MarkupReader::SkipPast(char16_t c) {
    const qsizetype at = html_.indexOf(QChar(c), pos_);
    pos_ = at < 0 ? html_.size() : at + 1;
}

// One word as Qt reads it: quoted, or bare up to a space, "<", ">", "=" or "/>".
QString MarkupReader::Word() {
    QString word;
    if (At('"') || At('\'')) {
        const QChar quote = html_[pos_++];
        while (!AtEnd()) {
            const QChar c = html_[pos_++];
            if (c == quote && (quote == u'"' || html_[pos_ - 2] != u'\\')) break;
            word += c == u'&' && quote == u'"' ? ReadCharacter(html_, pos_) : QString(c);
        }
        return word;
    }
    while (!AtEnd()) {
        const QChar c = html_[pos_++];
        if (c == u'>' || (c == u'/' && At('>')) || c == u'<' || c == u'=' || c.isSpace()) {
            --pos_;
            break;
        }
        word += c == u'&' ? ReadCharacter(html_, pos_) : QString(c);
    }
    return word;
}

void MarkupReader::Attributes() {
    while (!AtEnd()) {
        EatSpace();
        if (At('>') || At('/') || Word().isEmpty()) return;
        EatSpace();
        if (!At('=')) continue;
        ++pos_;
        EatSpace();
        Word();
    }
}

void MarkupReader::Comment() {
    ++pos_;
    if (html_.mid(pos_).startsWith(u"--")) {
        const qsizetype end = html_.indexOf(u"-->", pos_ + 2);
        pos_ = end < 0 ? html_.size() : end + 3;
    } else {
        SkipPast('>');
    }
}

// The text of a style element is a style sheet for Qt only when a closing tag ends it.
void MarkupReader::StyleText(qsizetype end, bool used) {
    if (styleStart_ >= 0 && used) {
        QString css;
        for (qsizetype at = styleStart_; at < end;) {
            const QChar c = html_[at++];
            css += c == u'&' ? ReadCharacter(html_, at) : QString(c);
        }
        const qint64 units = qint64(shape_.styleUnits) + StyleUnits(css);
        shape_.styleUnits = int(std::min<qint64>(units, std::numeric_limits<int>::max()));
    }
    styleStart_ = -1;
}

// Just after "<": false once the page passes a bound.
bool MarkupReader::Tag() {
    const qsizetype start = pos_ - 1;
    EatSpace();
    if (At('!')) {
        Comment();
        return true;
    }
    if (At('/')) {
        StyleText(start, true);
        ++pos_;
        const QString name = Word().toLower().trimmed();
        SkipPast('>');
        Close(name);
        return true;
    }
    StyleText(start, false);
    const QString name = Word().toLower();
    if (!AtEnd() && html_[pos_].isSpace()) Attributes();
    bool closed = false;
    for (; !AtEnd() && html_[pos_] != u'>'; ++pos_) closed = closed || html_[pos_] == u'/';
    ++pos_;
    if (name == u"style" && !closed) styleStart_ = pos_;
    return Open(name, closed);
}

bool MarkupReader::Push(const QString& name) {
    open_.push_back(name);
    if (name == u"table") ++tables_;
    shape_.depth = std::max(shape_.depth, int(open_.size()));
    shape_.tables = std::max(shape_.tables, tables_);
    return shape_.depth <= MaxPageDepth && shape_.tables <= MaxPageTables;
}

void MarkupReader::PopTo(std::size_t size) {
    for (; open_.size() > size; open_.pop_back())
        if (open_.back() == u"table") --tables_;
}

// Qt puts the table and row that a cell or a row lacks round it.
bool MarkupReader::Open(const QString& name, bool closed) {
    if (++shape_.tags > MaxPageTags) return false;
    if (name.isEmpty() || Empty(name)) return true;
    if (NotSelfNesting(name) && !open_.empty() && open_.back() == name) PopTo(open_.size() - 1);
    const bool cell = name == u"td" || name == u"th";
    if ((cell && !Holds(u"tr")) || (name == u"tr" && !Holds(u"table"))) {
        if (!Push(QStringLiteral("table")) || (cell && !Push(QStringLiteral("tr")))) return false;
    }
    if (!Push(name)) return false;
    if (closed) PopTo(open_.size() - 1);
    return true;
}

void MarkupReader::Close(const QString& name) {
    const auto found = std::ranges::find(open_.rbegin(), open_.rend(), name);
    if (found != open_.rend()) PopTo(std::size_t(open_.rend() - found) - 1);
}

std::optional<PageShape> MarkupReader::Measure() {
    for (pos_ = html_.indexOf(u'<'); pos_ >= 0; pos_ = html_.indexOf(u'<', pos_)) {
        ++pos_;
        if (!Tag()) return std::nullopt;
    }
    if (qint64(shape_.styleUnits) * std::max(1, shape_.tags) > MaxStyleCost) return std::nullopt;
    return shape_;
}

// From an opening quote: where the string ends, or the character before the line break that cuts it short.
qsizetype StringEnd(QStringView css, qsizetype at) {
    const QChar quote = css[at];
    for (++at; at < css.size(); ++at) {
        const QChar c = css[at];
        if (c == u'\\') ++at;
        else if (c == quote) return at;
        else if (c == u'\n' || c == u'\r' || c == u'\f') return at - 1;
    }
    return css.size();
}

}  // namespace

std::optional<PageShape> MeasurePage(QStringView html) { return MarkupReader(html).Measure(); }

// Each rule costs the compound selectors it names (Qt walks up the page for each) times its declarations (Qt
// copies them for each selector that matches); CSS's strings, comments and escapes are read as CSS reads them, so
// that no brace, comma or semicolon escapes the count.
int StyleUnits(QStringView css) {
    struct Block {
        qint64 compounds, declarations;
    };
    std::vector<Block> open;
    qint64 compounds = 0, cost = 0;
    bool inCompound = false;
    const auto close = [&] {
        cost += open.back().compounds * (open.back().declarations + 1);
        open.pop_back();
    };
    // A "/*" with no "*/" after it opens no comment: looked for once, not again from each "/*".
    const qsizetype lastCommentEnd = css.lastIndexOf(u"*/");
    for (qsizetype at = 0; at < css.size(); ++at) {
        const QChar c = css[at];
        if (c == u'/' && css.mid(at + 1).startsWith(u'*') && lastCommentEnd >= at + 2) {
            at = css.indexOf(u"*/", at + 2) + 1;
        } else if (c == u'"' || c == u'\'') {
            at = StringEnd(css, at);
        } else if (c == u'{' || c == u';' || c == u'}') {
            if (c == u'{') open.push_back({std::max<qint64>(compounds, 1), 0});
            else if (!open.empty() && c == u';') ++open.back().declarations;
            else if (!open.empty()) close();
            compounds = 0;
            inCompound = false;
        } else if (c.isSpace() || c == u',' || c == u'>' || c == u'+' || c == u'~') {
            inCompound = false;
        } else {
            if (!std::exchange(inCompound, true)) ++compounds;
            if (c == u'\\') ++at;  // an escaped character belongs to its compound
        }
    }
    while (!open.empty()) close();
    return int(std::min<qint64>(cost, std::numeric_limits<int>::max()));
}

int TablesNested(const QTextDocument& document) {
    int deepest = 0;
    std::vector<std::pair<const QTextFrame*, int>> frames{{document.rootFrame(), 0}};
    while (!frames.empty()) {
        const auto [frame, tables] = frames.back();
        frames.pop_back();
        deepest = std::max(deepest, tables);
        for (const QTextFrame* child : frame->childFrames())
            frames.emplace_back(child, tables + (qobject_cast<const QTextTable*>(child) ? 1 : 0));
    }
    return deepest;
}

}  // namespace rt::qt
