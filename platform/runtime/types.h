// Plain value types shared by the runtime and its backends: twips, colours, fonts, enums.
#pragma once

#include <cstdint>
#include <string>

namespace rt {

// Positions and sizes are in twips (15 per pixel at 96 dpi); single precision like the designs.
using Twips = float;
inline constexpr int TwipsPerPixel = 15;

// Colours are &H00BBGGRR.
using Colour = std::uint32_t;

struct Font {
    std::string name = "MS Sans Serif";
    float size = 8.25f;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

struct Size {
    Twips width = 0;
    Twips height = 0;
};

enum class Kind { Label, TextBox, CommandButton, PictureBox, Image, Frame, Shape, Line, HScrollBar, Menu, Data };

enum class Alignment { Left, Right, Center };

enum class MousePointer { Default, Arrow, IBeam, Icon, UpArrow, Hourglass, NoDrop };

// Standard message boxes: buttons and icon, answers.
enum class Buttons { Ok, YesNo };
enum class Icon { None, Stop, Question, Exclamation, Information };
enum class Answer { None, Ok, Yes, No };

enum class Key { Enter, Space, Escape, F1, Backspace, Left, Right, Up, Down, Tab, BackTab };

}  // namespace rt
