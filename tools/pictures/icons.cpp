// The 32 x 32 pictures: the icon bank, the notepad buttons, the message and word-database icons.
#include "art.h"

#include <QPainterPath>

namespace {

const QRectF iconBox(1, 1, 30, 30);

void emojiIcon(QPainter& p, const char* text) { drawEmoji(p, iconBox, QString::fromUtf8(text)); }

void match(QPainter& p) {
    p.setPen(QPen(QColor(120, 80, 30), 1));
    p.setBrush(QColor(232, 196, 130));
    p.drawPolygon(QPolygonF{{6, 29}, {8, 31}, {21, 16}, {19, 14}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 30, 20));
    p.drawEllipse(QPointF(21, 14), 3.2, 3.2);
    QPainterPath flame;
    flame.moveTo(22, 16);
    flame.cubicTo(30, 12, 27, 5, 24, 1);
    flame.cubicTo(23, 6, 17, 6, 18, 12);
    flame.closeSubpath();
    QLinearGradient fire(QPointF(22, 16), QPointF(24, 1));
    fire.setColorAt(0, QColor(255, 230, 80));
    fire.setColorAt(1, QColor(240, 80, 20));
    p.setBrush(fire);
    p.drawPath(flame);
}

void handOnKey(QPainter& p) {
    keyCap(p, QRectF(4, 16, 24, 15), "");
    drawEmoji(p, QRectF(8, 0, 17, 19), QString::fromUtf8("👇"));
}

void unlitBulb(QPainter& p) { drawImageIn(p, iconBox, greyed(emoji(QString::fromUtf8("💡")))); }

void litBulb(QPainter& p) {
    QRadialGradient glow(QPointF(16, 12), 16);
    glow.setColorAt(0, QColor(255, 240, 120, 200));
    glow.setColorAt(1, QColor(255, 240, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(16, 12), 16, 16);
    emojiIcon(p, "💡");
}

void wallClock(QPainter& p) {
    const QPointF c(16, 16);
    p.setPen(QPen(QColor(120, 70, 30), 2.5));
    p.setBrush(QColor(252, 250, 240));
    p.drawEllipse(c, 14, 14);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    for (int i = 0; i < 12; ++i) {
        QTransform turn;
        turn.translate(c.x(), c.y()).rotate(i * 30);
        p.drawLine(turn.map(QPointF(0, -11)), turn.map(QPointF(0, i % 3 ? -10 : -8)));
    }
    p.setPen(QPen(QColor(20, 20, 20), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, QPointF(16, 8));
    p.drawLine(c, QPointF(21, 19));
}

void twoKeys(QPainter& p) {
    keyCap(p, QRectF(1, 3, 18, 18), "A");
    keyCap(p, QRectF(13, 12, 18, 18), "E");
}

void penHand(QPainter& p) { emojiIcon(p, "✍"); }

void returnArrow(QPainter& p) {
    p.fillRect(QRect(0, 0, 32, 32), Qt::white);
    p.setPen(QPen(QColor(20, 60, 140), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{25, 6}, {25, 19}, {9, 19}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 60, 140));
    p.drawPolygon(QPolygonF{{3, 19}, {11, 12}, {11, 26}});
}

void pencil(QPainter& p) {
    p.fillRect(QRect(0, 0, 32, 29), Qt::white);
    QTransform tilt;
    tilt.translate(16, 14.5).rotate(-40).translate(-16, -14.5);
    p.setTransform(tilt, true);
    p.setPen(QPen(QColor(60, 40, 10), 1));
    p.setBrush(QColor(250, 196, 40));
    p.drawRect(QRectF(7, 11.5, 17, 6));
    p.setBrush(QColor(240, 140, 150));
    p.drawRect(QRectF(24, 11.5, 4, 6));
    p.setBrush(QColor(236, 204, 160));
    p.drawPolygon(QPolygonF{{7, 11.5}, {1, 14.5}, {7, 17.5}});
    p.setBrush(QColor(40, 40, 40));
    p.drawPolygon(QPolygonF{{3, 13.5}, {1, 14.5}, {3, 15.5}});
}

void floppy(QPainter& p) {
    p.setPen(QPen(QColor(10, 20, 50), 1));
    p.setBrush(QColor(40, 70, 150));
    p.drawPolygon(QPolygonF{{2, 2}, {27, 2}, {30, 5}, {30, 30}, {2, 30}});
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(QRectF(9, 2, 14, 9));
    p.setBrush(QColor(40, 70, 150));
    p.drawRect(QRectF(18, 3.5, 3, 6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 15, 20, 14));
    p.setPen(QPen(QColor(120, 140, 200), 1));
    for (const double y : {19.5, 22.5, 25.5}) p.drawLine(QPointF(8, y), QPointF(24, y));
}

void computer(QPainter& p) {
    p.setPen(QPen(QColor(50, 50, 60), 1));
    p.setBrush(QColor(215, 212, 200));
    p.drawRoundedRect(QRectF(3, 2, 26, 20), 2, 2);
    QLinearGradient screen(QPointF(6, 5), QPointF(26, 18));
    screen.setColorAt(0, QColor(60, 140, 220));
    screen.setColorAt(1, QColor(20, 50, 120));
    p.setBrush(screen);
    p.drawRect(QRectF(6, 5, 20, 13));
    p.setBrush(QColor(215, 212, 200));
    p.drawRect(QRectF(12, 22, 8, 3));
    p.drawRoundedRect(QRectF(2, 25, 28, 6), 1.5, 1.5);
    p.setPen(QPen(QColor(120, 118, 110), 1));
    for (double x = 5; x < 28; x += 3) p.drawPoint(QPointF(x, 28));
}

void programIcon(QPainter& p) {
    p.fillRect(QRect(0, 0, 32, 32), Qt::transparent);
    letterTile(p, QRectF(1, 1, 14, 14), "P", 11);
    letterTile(p, QRectF(17, 1, 14, 14), "A", 11);
    letterTile(p, QRectF(1, 17, 14, 14), "R", 11);
    letterTile(p, QRectF(17, 17, 14, 14), "O", 11);
}

void stopSign(QPainter& p) {
    QPolygonF octagon;
    for (const auto& [x, y] : {std::pair{10, 1}, {22, 1}, {31, 10}, {31, 22}, {22, 31}, {10, 31}, {1, 22}, {1, 10}})
        octagon << QPointF(x, y);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(QColor(200, 16, 24));
    p.drawPolygon(octagon);
    QFont font = sansFont(10);
    font.setStretch(QFont::SemiCondensed);
    centredText(p, QRectF(0, 0, 32, 32), "STOP", font, Qt::white);
}

void signWith(QPainter& p, const QString& mark, const QColor& colour, bool bold) {
    roadSign(p, iconBox);
    QFont font = sansFont(17, bold);
    if (!bold) font.setFamily("Liberation Serif");
    centredText(p, QRectF(0, 1, 32, 30), mark, font, colour);
}

void question(QPainter& p) { signWith(p, "?", Qt::black, true); }
void exclamation(QPainter& p) { signWith(p, "!", Qt::black, true); }
void information(QPainter& p) { signWith(p, "i", QColor(10, 60, 200), true); }

void envelope(QPainter& p) {
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 2, 16, 18));
    p.setPen(QPen(QColor(90, 110, 170), 1));
    for (const double y : {6.5, 9.5, 12.5}) p.drawLine(QPointF(11, y), QPointF(21, y));
    p.setPen(QPen(QColor(150, 110, 50), 1));
    p.setBrush(QColor(240, 214, 160));
    p.drawPolygon(QPolygonF{{2, 12}, {16, 22}, {30, 12}, {30, 30}, {2, 30}});
    p.setBrush(QColor(226, 196, 136));
    p.drawPolygon(QPolygonF{{2, 30}, {16, 19}, {30, 30}});
}

void redBook(QPainter& p) {
    p.setPen(QPen(QColor(90, 10, 10), 1));
    p.setBrush(QColor(245, 240, 225));
    p.drawRect(QRectF(7, 4, 22, 26));
    QLinearGradient cover(QPointF(4, 2), QPointF(26, 28));
    cover.setColorAt(0, QColor(220, 40, 40));
    cover.setColorAt(1, QColor(140, 10, 10));
    p.setBrush(cover);
    p.drawRoundedRect(QRectF(4, 2, 22, 26), 2, 2);
    p.setBrush(QColor(110, 10, 10));
    p.drawRect(QRectF(4, 2, 4, 26));
    centredText(p, QRectF(8, 4, 18, 22), "A-Z", sansFont(8), QColor(255, 220, 100));
}

void redHand(QPainter& p) {
    p.fillRect(QRect(0, 0, 32, 32), Qt::black);
    drawImageIn(p, iconBox, tinted(emoji(QString::fromUtf8("✋")), QColor(230, 30, 30)));
}

void upSign(QPainter& p) {
    roadSign(p, iconBox);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF{{16, 6}, {23, 14}, {19, 14}, {19, 24}, {13, 24}, {13, 14}, {9, 14}});
}

}  // namespace

std::vector<Picture> iconPictures() {
    return {
        {"icone00", {32, 32}, match},
        {"icone01", {32, 32}, [](QPainter& p) { emojiIcon(p, "😞"); }},
        {"icone02", {32, 32}, [](QPainter& p) { emojiIcon(p, "🙂"); }},
        {"icone03", {32, 32}, [](QPainter& p) { emojiIcon(p, "😆"); }},
        {"icone04", {32, 32}, [](QPainter& p) { emojiIcon(p, "😠"); }},
        {"icone05", {32, 32}, handOnKey},
        {"icone06", {32, 32}, unlitBulb},
        {"icone07", {32, 32}, litBulb},
        {"icone08", {32, 32}, [](QPainter& p) { emojiIcon(p, "⚡"); }},
        {"icone09", {32, 32}, [](QPainter& p) { emojiIcon(p, "🔔"); }},
        {"icone10", {32, 32}, [](QPainter& p) { stopwatch(p, QRectF(0, 0, 32, 32)); }},
        {"icone11", {32, 32}, wallClock},
        {"icone12", {32, 32}, [](QPainter& p) { emojiIcon(p, "☝"); }},
        {"icone13", {32, 32}, twoKeys},
        {"icone14", {32, 32}, [](QPainter& p) { emojiIcon(p, "🤨"); }},
        {"bloc_stylo", {32, 32}, penHand},
        {"bloc_retour", {32, 32}, returnArrow},
        {"bloc_crayon", {32, 29}, pencil},
        {"disquette", {32, 32}, floppy},
        {"ordinateur", {32, 32}, computer},
        {"parolix", {32, 32}, programIcon},
        {"msg_stop", {32, 32}, stopSign},
        {"msg_question", {32, 32}, question},
        {"msg_exclamation", {32, 32}, exclamation},
        {"msg_info", {32, 32}, information},
        {"msg_poignee", {32, 32}, [](QPainter& p) { emojiIcon(p, "🤝"); }},
        {"msg_enveloppe", {32, 32}, envelope},
        {"dico_livre", {32, 32}, redBook},
        {"dico_ampoule", {32, 32}, litBulb},
        {"dico_main", {32, 32}, redHand},
        {"dico_fleche", {32, 32}, upSign},
        {"reglage", {32, 32}, [](QPainter& p) { stopwatch(p, QRectF(0, 0, 32, 32)); }},
    };
}
