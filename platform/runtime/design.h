// Small helpers for writing a form's design: place and size, fonts.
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

}  // namespace rt
