// The game's large pictures: background, letter board, button plates, stopwatch face and emblems.
#include "art.h"

#include <QPainterPath>

#include <array>
#include <cmath>
#include <numbers>

namespace {

const QColor panelGrey(58, 60, 64);
const QColor boardGreen(16, 64, 32);

// A sunken area, for the places where the window writes dark text on the panel.
void inset(QPainter& p, const QRectF& r, const QColor& face) {
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(r, 4, 4);
    bevel(p, r, 2, QColor(30, 30, 34), QColor(150, 152, 158));
}

void gameBackground(QPainter& p) {
    const QRectF all(0, 0, 608, 460);
    QLinearGradient shade(all.topLeft(), all.bottomRight());
    shade.setColorAt(0, panelGrey.lighter(115));
    shade.setColorAt(1, panelGrey.darker(115));
    p.fillRect(all, shade);
    bevel(p, all, 6, QColor(150, 152, 158), QColor(22, 22, 26));
    bevel(p, all.adjusted(9, 9, -9, -9), 2, QColor(28, 28, 32), QColor(120, 122, 128));
    // The wordmark place: an empty brass plate at the top centre.
    const QRectF mark(244, 13, 120, 24);
    p.setPen(QPen(QColor(90, 70, 20), 1));
    QLinearGradient brass(mark.topLeft(), mark.bottomLeft());
    brass.setColorAt(0, QColor(236, 206, 120));
    brass.setColorAt(1, QColor(160, 120, 40));
    p.setBrush(brass);
    p.drawRoundedRect(mark, 6, 6);
    p.setBrush(QColor(90, 70, 20));
    for (const double x : {mark.left() + 7, mark.right() - 7}) p.drawEllipse(QPointF(x, mark.center().y()), 2, 2);
    inset(p, QRectF(104, 45, 380, 46), QColor(196, 198, 204));    // behind the title letters
    inset(p, QRectF(368, 276, 226, 164), QColor(186, 188, 194));  // behind the notepad
}

constexpr std::array answerLefts{270, 1425, 2175, 3195, 3930, 4845, 5790, 6690, 7710};
constexpr std::array tileLefts{390, 1410, 2130, 3210, 4020, 4920, 5910, 6810, 7710};

void cellRow(QPainter& p, const std::array<int, 9>& lefts, int topTwips) {
    for (const int left : lefts) {
        const QRectF cell(left / 15.0 - 2, topTwips / 15.0, 45, 53);
        QLinearGradient paper(cell.topLeft(), cell.bottomLeft());
        paper.setColorAt(0, Qt::white);
        paper.setColorAt(1, QColor(226, 228, 232));
        p.setPen(QPen(QColor(150, 150, 160), 1));
        p.setBrush(paper);
        p.drawRoundedRect(cell, 4, 4);
    }
}

void letterBoard(QPainter& p) {
    p.fillRect(QRect(0, 0, 568, 156), Qt::black);
    p.setPen(QPen(QColor(70, 70, 80), 1));
    p.drawLine(QPointF(8, 79.5), QPointF(560, 79.5));
    cellRow(p, answerLefts, 270);
    cellRow(p, tileLefts, 1305);
}

void buttonPlates(QPainter& p) {
    p.fillRect(QRect(0, 0, 192, 146), boardGreen);
    bevel(p, QRectF(0, 0, 192, 146), 2, boardGreen.lighter(160), boardGreen.darker(200));
    const QColor steel(104, 108, 116);
    plate(p, QRectF(9, 3, 174, 35), steel, 7);
    plate(p, QRectF(12, 42, 174, 35), steel, 7);
    plate(p, QRectF(3, 93, 186, 49), steel.darker(110), 9);
}

QPointF dialPoint(QPointF centre, double radius, double turns) {
    const double a = turns * 2 * std::numbers::pi;
    return centre + QPointF(radius * std::sin(a), -radius * std::cos(a));
}

void dial(QPainter& p, QPointF c) {
    p.setPen(QPen(QColor(50, 50, 60), 2));
    QRadialGradient rim(c, 52);
    rim.setColorAt(0.85, QColor(225, 228, 235));
    rim.setColorAt(1, QColor(120, 124, 132));
    p.setBrush(rim);
    p.drawEllipse(c, 51, 51);
    p.setPen(QPen(QColor(70, 70, 80), 1));
    p.setBrush(QColor(252, 252, 246));
    p.drawEllipse(c, 45, 45);
    for (int i = 0; i < 60; ++i) {
        const bool major = i % 5 == 0;
        p.setPen(QPen(major ? QColor(20, 20, 30) : QColor(140, 140, 150), major ? 1.5 : 1));
        p.drawLine(dialPoint(c, major ? 39 : 42, i / 60.0), dialPoint(c, 44, i / 60.0));
    }
    p.setFont(sansFont(9));
    p.setPen(QColor(30, 30, 90));
    for (int n = 5; n <= 60; n += 5) {
        const QPointF at = dialPoint(c, 31, n / 60.0);
        p.drawText(QRectF(at.x() - 9, at.y() - 6, 18, 12), Qt::AlignCenter, QString::number(n));
    }
    p.setBrush(QColor(200, 30, 30));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, 3, 3);
}

void stopwatchFace(QPainter& p) {
    p.fillRect(QRect(0, 0, 130, 145), QColor(0xC0, 0xC0, 0xC0));
    const QRectF title(4, 4, 122, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(36, 44, 84));
    p.drawRoundedRect(title, 5, 5);
    centredText(p, title, "Chrono", sansFont(13, true, true), Qt::white);
    const QPointF centre(64, 89);
    p.setBrush(QColor(90, 92, 100));
    p.drawRoundedRect(QRectF(centre.x() - 7, 27, 14, 8), 2, 2);
    p.drawRect(QRectF(centre.x() - 3, 33, 6, 5));
    dial(p, centre);
}

void tileWord(QPainter& p, const QString& word, QRectF first, double step, double fontPixels) {
    for (const QChar letter : word) {
        if (letter == '-')
            p.fillRect(QRectF(first.left() + first.width() * 0.25, first.center().y() - 1, first.width() * 0.5, 2),
                       QColor(236, 206, 120));
        else letterTile(p, first, letter, fontPixels);
        first.translate(step, 0);
    }
}

void emblem(QPainter& p) {
    const QRectF all(0, 0, 119, 42);
    QLinearGradient sky(all.topLeft(), all.bottomLeft());
    sky.setColorAt(0, QColor(40, 60, 130));
    sky.setColorAt(1, QColor(14, 24, 60));
    p.setPen(QPen(QColor(236, 206, 120), 2));
    p.setBrush(sky);
    p.drawRoundedRect(all.adjusted(1, 1, -1, -1), 8, 8);
    tileWord(p, "PAR-OLIX", QRectF(6, 11, 12.5, 14), 13.6, 11);
    centredText(p, QRectF(0, 27, 119, 13), "le mot le plus long", sansFont(8, false, true), QColor(236, 206, 120));
}

void brandLogo(QPainter& p) {
    p.fillRect(QRect(0, 0, 73, 37), Qt::black);
    tileWord(p, "PAROLIX", QRectF(2, 5, 9, 11), 10, 9);
    p.setPen(QPen(QColor(236, 206, 120), 1));
    p.drawLine(QPointF(4, 21.5), QPointF(69, 21.5));
    centredText(p, QRectF(0, 23, 73, 12), "le jeu des mots", sansFont(8, false, true), QColor(220, 220, 230));
}

}  // namespace

std::vector<Picture> panelPictures() {
    return {
        {"jeu_fond", {608, 460}, gameBackground}, {"lettres", {568, 156}, letterBoard},
        {"boutons", {192, 146}, buttonPlates},    {"horloge", {130, 145}, stopwatchFace},
        {"embleme", {119, 42}, emblem},           {"msg_logo", {73, 37}, brandLogo},
    };
}
