#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace sky {

/// How a text is set: size, colour, weight, where it sits in its box, and wrapping.
struct TextStyle {
    /// Where the block of lines sits in its box; each line is also aligned horizontally so.
    enum class Align {
        TopLeft,
        Top,
        TopRight,
        Left,
        Center,
        Right,
        BottomLeft,
        Bottom,
        BottomRight
    };

    /// Line height of the font (its em size) in the units of the space drawn in: pixels for
    /// screen-space text, world units for world text.
    float size = 32.0f;
    Color color{};
    Align align = Align::Center;
    bool bold = false;
    /// Breaks lines at spaces to fit the box width (a word longer than the box stays whole).
    bool wrap = false;

    /// -1, 0 or 1: left, centre or right.
    static int Horizontal(Align a) { return static_cast<int>(a) % 3 - 1; }
    /// 1, 0 or -1: top, middle or bottom.
    static int Vertical(Align a) { return 1 - static_cast<int>(a) / 3; }
    /// The names content uses for Align (for FieldList::Enum).
    static std::vector<std::pair<std::string, Align>> AlignNames() {
        return {{"TopLeft", Align::TopLeft},        {"Top", Align::Top},
                {"TopRight", Align::TopRight},      {"Left", Align::Left},
                {"Center", Align::Center},          {"Right", Align::Right},
                {"BottomLeft", Align::BottomLeft},  {"Bottom", Align::Bottom},
                {"BottomRight", Align::BottomRight}};
    }
};

}  // namespace sky
