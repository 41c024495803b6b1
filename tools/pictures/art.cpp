// Drawing helpers of the picture tool: emoji, bevels, plates, key caps, signs and the stopwatch.
#include "art.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

QFont sansFont(double pixels, bool bold, bool italic) {
    QFont font("Liberation Sans");
    font.setPixelSize(static_cast<int>(std::lround(pixels)));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QImage emoji(const QString& text) {
    // The colour font only has 109-pixel bitmaps: draw big, crop to the glyph, scale down later.
    QImage big(256, 256, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter p(&big);
    QFont font("Noto Color Emoji");
    font.setPixelSize(109);
    p.setFont(font);
    p.drawText(big.rect(), Qt::AlignCenter, text);
    p.end();
    QRect used;
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            if (qAlpha(big.pixel(x, y)) > 8) used |= QRect(x, y, 1, 1);
    return big.copy(used);
}

void drawImageIn(QPainter& p, const QRectF& box, const QImage& image) {
    const QSizeF fitted = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    const QImage scaled = image.scaled(fitted.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p.drawImage(target.topLeft(), scaled);
}

void drawEmoji(QPainter& p, const QRectF& box, const QString& text) { drawImageIn(p, box, emoji(text)); }

static QImage mapped(const QImage& image, const auto& recolour) {
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) line[x] = recolour(line[x]);
    }
    return out;
}

QImage tinted(const QImage& image, const QColor& colour) {
    return mapped(image, [&](QRgb px) {
        const double light = qGray(px) / 255.0;
        const auto mix = [&](int c) { return std::min(255, static_cast<int>(c * (0.35 + 0.9 * light))); };
        return qRgba(mix(colour.red()), mix(colour.green()), mix(colour.blue()), qAlpha(px));
    });
}

QImage greyed(const QImage& image) {
    return mapped(image, [](QRgb px) {
        const int g = 70 + qGray(px) * 130 / 255;
        return qRgba(g, g, g, qAlpha(px));
    });
}

void bevel(QPainter& p, const QRectF& r, double depth, const QColor& light, const QColor& dark) {
    const QPointF tl = r.topLeft(), tr = r.topRight(), bl = r.bottomLeft(), br = r.bottomRight();
    const QPointF in(depth, depth), inX(-depth, depth), inY(depth, -depth);
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPolygon(QPolygonF{tl, tr, tr + inX, tl + in, bl + inY, bl});
    p.setBrush(dark);
    p.drawPolygon(QPolygonF{br, bl, bl + inY, br - in, tr + inX, tr});
}

void plate(QPainter& p, const QRectF& r, const QColor& face, double radius) {
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0, face.lighter(135));
    shade.setColorAt(0.5, face);
    shade.setColorAt(1, face.darker(140));
    p.setPen(QPen(face.darker(220), 1));
    p.setBrush(shade);
    p.drawRoundedRect(r, radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1, radius - 1);
}

void centredText(QPainter& p, const QRectF& r, const QString& text, const QFont& font, const QColor& colour) {
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

void keyCap(QPainter& p, const QRectF& r, const QString& letter) {
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.setBrush(QColor(200, 200, 210));
    p.drawRoundedRect(r, 2.5, 2.5);
    const QRectF top = r.adjusted(r.width() * 0.14, r.height() * 0.08, -r.width() * 0.14, -r.height() * 0.26);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 245, 250));
    p.drawRoundedRect(top, 2, 2);
    centredText(p, top, letter, sansFont(top.height() * 0.85), QColor(20, 30, 90));
}

void roadSign(QPainter& p, const QRectF& r) {
    const QPointF c = r.center();
    const double h = r.width() / 2;
    const QPolygonF diamond{c + QPointF(0, -h), c + QPointF(h, 0), c + QPointF(0, h), c + QPointF(-h, 0)};
    p.setPen(QPen(QColor(30, 30, 30), 1.6));
    p.setBrush(QColor(255, 205, 20));
    p.drawPolygon(diamond);
    p.setPen(QPen(QColor(255, 240, 160), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QTransform().translate(c.x(), c.y()).scale(0.8, 0.8).translate(-c.x(), -c.y()).map(diamond));
}

static QPointF onCircle(QPointF centre, double radius, double turns) {
    const double a = turns * 2 * std::numbers::pi;
    return centre + QPointF(radius * std::sin(a), -radius * std::cos(a));
}

void stopwatch(QPainter& p, const QRectF& r) {
    const double radius = r.width() * 0.40;
    const QPointF c(r.center().x(), r.bottom() - radius - 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 100));
    p.drawRect(QRectF(c.x() - radius * 0.18, c.y() - radius - radius * 0.45, radius * 0.36, radius * 0.5));
    p.drawEllipse(QRectF(c.x() - radius * 0.32, c.y() - radius * 1.55, radius * 0.64, radius * 0.3));
    p.setPen(QPen(QColor(60, 60, 70), 1.5));
    p.setBrush(QColor(190, 195, 205));
    p.drawEllipse(c, radius, radius);
    p.setBrush(Qt::white);
    p.drawEllipse(c, radius * 0.78, radius * 0.78);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    for (int i = 0; i < 12; i += 3)
        p.drawLine(onCircle(c, radius * 0.62, i / 12.0), onCircle(c, radius * 0.76, i / 12.0));
    p.setPen(QPen(QColor(210, 20, 20), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, onCircle(c, radius * 0.66, 0.12));
}

void letterTile(QPainter& p, const QRectF& r, const QString& letter, double fontPixels) {
    QLinearGradient wood(r.topLeft(), r.bottomRight());
    wood.setColorAt(0, QColor(255, 236, 180));
    wood.setColorAt(1, QColor(222, 184, 110));
    p.setPen(QPen(QColor(110, 70, 20), 1));
    p.setBrush(wood);
    p.drawRoundedRect(r, r.width() * 0.15, r.width() * 0.15);
    centredText(p, r, letter, sansFont(fontPixels), QColor(70, 35, 10));
}
