// Small helpers for writing a form's design: place and size, fonts, the look of labels and lines.
#pragma once

#include <string>

#include "platform/runtime/control.h"
#include "platform/runtime/types.h"

namespace rt {

inline void Place(Control& c, Twips left, Twips top, Twips width, Twips height) {
    Props& p = c.Design();
    p.left = left;
    p.top = top;
    p.width = width;
    p.height = height;
}

inline Font MakeFont(std::string name, float size, bool bold = false, bool italic = false, bool underline = false) {
    return Font{std::move(name), size, bold, italic, underline};
}

// A label of the designs: text colour, font, alignment, transparent or not.
inline void LabelLook(Control& c, Colour fore, Font font, Alignment align, bool transparent = true) {
    Props& p = c.Design();
    p.foreColor = fore;
    p.font = std::move(font);
    p.alignment = align;
    p.transparent = transparent;
}

// A line of the designs: its two ends, its colour and its width in pixels.
inline void LineLook(Control& c, Twips x1, Twips y1, Twips x2, Twips y2, Colour colour, int width = 1) {
    Props& p = c.Design();
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.borderColor = colour;
    p.borderWidth = width;
}

}  // namespace rt
