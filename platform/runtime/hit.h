// Where the pointer lands: the one rule, for every backend, naming the control a point of a window reaches.
#pragma once

#include <optional>

#include "platform/runtime/types.h"

namespace rt {

class Control;
class Form;

struct Point {
    Twips x = 0;
    Twips y = 0;
};

// Buttons, text boxes, scroll bars, picture boxes and frames lie above labels, images, shapes and lines.
bool Windowed(Kind kind);
// Buttons, text boxes and scroll bars: the kinds that can hold the keyboard focus, drawn by the platform itself.
bool TakesFocus(Kind kind);
// Buttons and scroll bars show the focus by a mark; a text box shows it by its caret.
bool ShowsFocusMark(Kind kind);
// Takes the keyboard focus when clicked or tabbed to: a tab stop of a kind that takes the focus.
bool Focusable(const Control& c);
// The control a pointer at (x, y) of the window's client area reaches, or null for the window itself.
// Invisible controls are skipped, shapes and lines let the pointer through, and a disabled control stops it:
// the pointer then reaches the control's container, never a control beneath.
Control* ControlAt(const Form& form, Point at);
// The centre of what shows of the control within its containers, in its window's client area; nothing when
// none of it shows.
std::optional<Point> VisibleCentre(const Control& c);

}  // namespace rt
