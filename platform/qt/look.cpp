// Conversions from the runtime's values to Qt's: twips, colours, fonts, pointers, pictures, text.
#include "platform/qt/look.h"

#include <QGuiApplication>
#include <QPalette>
#include <cmath>
#include <map>

#include "platform/embed/resources.h"

namespace rt::qt {

int Px(Twips t) { return static_cast<int>(std::lround(t / TwipsPerPixel)); }

Twips ToTwips(double px) { return static_cast<Twips>(px * TwipsPerPixel); }

namespace {

QColor SystemColour(unsigned index) {
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
        case 5: return palette.color(QPalette::Base);
        case 8: return palette.color(QPalette::Text);
        case 0x0F: return palette.color(QPalette::Button);
        case 0x12: return palette.color(QPalette::ButtonText);
        default: return palette.color(QPalette::Window);
    }
}

QString Family(const std::string& name) {
    if (name == "MS Sans Serif" || name == "Microsoft Sans Serif" || name == "Arial") return "Liberation Sans";
    if (name == "Times New Roman") return "Liberation Serif";
    return QString::fromStdString(name);
}

}  // namespace

QColor ToColor(Colour c) {
    if (c & 0x80000000u) return SystemColour(c & 0xFFu);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QFont ToFont(const Font& font) {
    static const bool substitutes = [] {
        QFont::insertSubstitution("Liberation Sans", "DejaVu Sans");
        QFont::insertSubstitution("Liberation Serif", "DejaVu Serif");
        return true;
    }();
    (void)substitutes;
    QFont f(Family(font.name));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 96.0 / 72.0))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Microsoft Sans Serif has no bold or italic face of its own: the designs' big bold labels were drawn
    // narrower than Liberation Sans Bold draws them. Condensed, they fit where the designs put them, and
    // "Distribution" leaves a clear pixel before the round number beside it.
    if (font.name == "Microsoft Sans Serif") f.setStretch(88);
    return f;
}

std::optional<Qt::CursorShape> ToCursor(MousePointer pointer) {
    switch (pointer) {
        case MousePointer::Arrow: return Qt::ArrowCursor;
        case MousePointer::IBeam: return Qt::IBeamCursor;
        case MousePointer::Icon: return Qt::PointingHandCursor;
        case MousePointer::UpArrow: return Qt::UpArrowCursor;
        case MousePointer::Hourglass: return Qt::WaitCursor;
        case MousePointer::NoDrop: return Qt::ForbiddenCursor;
        case MousePointer::Default: break;
    }
    return std::nullopt;
}

const QPixmap* Picture(const std::string& name) {
    static std::map<std::string, QPixmap> cache;
    if (name.empty()) return nullptr;
    auto it = cache.find(name);
    if (it == cache.end()) {
        QPixmap pixmap;
        auto bytes = FindResource("PNG", name);
        if (!bytes.empty()) pixmap.loadFromData(bytes.data(), static_cast<uint>(bytes.size()), "PNG");
        it = cache.emplace(name, std::move(pixmap)).first;
    }
    return it->second.isNull() ? nullptr : &it->second;
}

QString ToText(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace("\r\n", "\n");
    return s;
}

}  // namespace rt::qt
