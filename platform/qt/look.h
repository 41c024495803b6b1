// Conversions from the runtime's values to Qt's: twips, colours, fonts, pointers, pictures, text.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <optional>
#include <string>

#include "platform/runtime/types.h"

namespace rt::qt {

int Px(Twips t);
Twips ToTwips(double px);
// &H00BBGGRR, or a system colour when the high bit is set.
QColor ToColor(Colour c);
// A pixel-sized font with the free look-alikes of the designs' fonts, so the layout holds at any DPI.
QFont ToFont(const Font& font);
// Empty for Default: the widget takes its container's pointer.
std::optional<Qt::CursorShape> ToCursor(MousePointer pointer);
// Decoded once per name; null when there is no such picture.
const QPixmap* Picture(const std::string& name);
// UTF-8 to QString, with the designs' CR LF line breaks made plain.
QString ToText(const std::string& text);

}  // namespace rt::qt
