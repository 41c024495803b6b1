// Drawing helpers and the picture catalogue shared by the picture tool's files.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <vector>

struct Picture {
    const char* name;
    QSize size;
    void (*paint)(QPainter&);
};

std::vector<Picture> panelPictures();
std::vector<Picture> iconPictures();

QFont sansFont(double pixels, bool bold = true, bool italic = false);
// An emoji of Noto Color Emoji, scaled to fill the box while keeping its shape.
QImage emoji(const QString& text);
void drawEmoji(QPainter& p, const QRectF& box, const QString& text);
// Keeps an image's shading and transparency but recolours it.
QImage tinted(const QImage& image, const QColor& colour);
QImage greyed(const QImage& image);
void drawImageIn(QPainter& p, const QRectF& box, const QImage& image);

void bevel(QPainter& p, const QRectF& r, double depth, const QColor& light, const QColor& dark);
void plate(QPainter& p, const QRectF& r, const QColor& face, double radius);
void centredText(QPainter& p, const QRectF& r, const QString& text, const QFont& font, const QColor& colour);
void keyCap(QPainter& p, const QRectF& r, const QString& letter);
void roadSign(QPainter& p, const QRectF& r);
void stopwatch(QPainter& p, const QRectF& r);
void letterTile(QPainter& p, const QRectF& r, const QString& letter, double fontPixels);
