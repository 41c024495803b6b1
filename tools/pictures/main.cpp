// The picture tool: draws every picture of the game into a folder, and a contact sheet to review them.
#include "art.h"

#include <QDir>
#include <QGuiApplication>

#include <iostream>

namespace {

QImage render(const Picture& picture) {
    QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    picture.paint(p);
    return image;
}

// Every picture at 1x and 3x on a checked ground, so transparency and edges both show.
QImage contactSheet(const std::vector<std::pair<QString, QImage>>& images) {
    const int width = 2500, gap = 14;
    QImage sheet(width, 4000, QImage::Format_RGB32);
    sheet.fill(QColor(235, 235, 228));
    QPainter p(&sheet);
    int x = gap, y = gap, rowHeight = 0;
    for (const auto& [name, image] : images) {
        const QSize big = image.size() * 3;
        const int cellWidth = image.width() + big.width() + 3 * gap;
        if (x + cellWidth > width) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        p.fillRect(QRect(QPoint(x, y + 16), image.size()), Qt::Dense4Pattern);
        p.drawImage(QPoint(x, y + 16), image);
        p.drawImage(QRect(QPoint(x + image.width() + gap, y + 16), big), image);
        p.setPen(Qt::black);
        p.setFont(sansFont(12, false));
        p.drawText(QPoint(x, y + 12), name);
        x += cellWidth;
        rowHeight = std::max(rowHeight, big.height() + 16);
    }
    p.end();
    return sheet.copy(0, 0, width, y + rowHeight + gap);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: make_pictures OUTPUT_FOLDER CONTACT_SHEET.png\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    std::vector<std::pair<QString, QImage>> images;
    auto all = panelPictures();
    for (const auto& icon : iconPictures()) all.push_back(icon);
    for (const auto& picture : all) {
        QImage image = render(picture);
        const QString path = out.filePath(QString(picture.name) + ".png");
        if (!image.save(path)) {
            std::cerr << "make_pictures: cannot write " << path.toStdString() << '\n';
            return 1;
        }
        images.emplace_back(picture.name, std::move(image));
    }
    return contactSheet(images).save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
