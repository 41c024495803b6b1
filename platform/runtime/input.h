// Input events as the backends queue them and the runtime's loop serves them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/types.h"

namespace rt {

using ControlId = std::uint64_t;
using FormId = std::uint64_t;

struct InputEvent {
    enum class Type {
        MouseDown,   // form, x, y: a button pressed at a point of the client area (twips)
        MouseUp,     // form, x, y: released; a press and a release on one control click it
        MouseMove,   // form, x, y
        Menu,        // control: a menu entry chosen (menus lie outside the client area)
        Key,         // form, key, repeat (control: the open menu, for F1)
        TextEdit,    // control, text: the text box's whole new text as the user left it; value: the caret (bytes)
        Scroll,      // control, value
        Close,       // form: the user asks the window to close
        BoxAnswer,   // box, answer
        MoveWindow,  // form, x, y: the user moved the window (twips)
    };
    Type type = Type::MouseDown;
    FormId form = 0;
    ControlId control = 0;
    Key key = Key::Enter;
    bool repeat = false;  // a key held down, sent again by the keyboard's auto-repeat
    std::string text;
    int value = 0;
    int box = 0;
    Answer answer = Answer::None;
    Twips x = 0;
    Twips y = 0;
};

}  // namespace rt
