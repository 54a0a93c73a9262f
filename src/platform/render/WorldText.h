#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextStyle.h"

namespace sky {

/// A text in the scene, drawn with the sprites in their sort order (DejaVu Sans).
class WorldText : public Renderer {
    SKY_TYPE(WorldText)
  public:
    /// UTF-8; '\n' breaks lines.
    std::string text;
    /// Line height in local units.
    float fontSize = 1.0f;
    Color color{};
    /// Where the object's position sits on the text: Center puts the text's middle there,
    /// TopLeft its top-left corner, and so on; lines align the same way.
    TextStyle::Align alignment = TextStyle::Align::Center;
    bool bold = false;

    void Paint(Painter& painter) const override;
};

}  // namespace sky
