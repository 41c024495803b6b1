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
        Click,       // control
        MouseMove,   // control
        Key,         // form (focused control gets Enter/Space), key
        TextEdit,    // control, text: the text box's whole new text, as the user left it
        Scroll,      // control, value
        Close,       // form: the user asks the window to close
        BoxAnswer,   // box, answer
        Activate,    // form: the user brought this window forward
        MoveWindow,  // form, x, y: the user moved the window (twips)
    };
    Type type = Type::Click;
    FormId form = 0;
    ControlId control = 0;
    Key key = Key::Enter;
    std::string text;
    int value = 0;
    int box = 0;
    Answer answer = Answer::None;
    Twips x = 0;
    Twips y = 0;
};

}  // namespace rt
