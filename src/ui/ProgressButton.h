#pragma once

#include "platform/core/Ref.h"
#include "ui/MenuButton.h"

namespace sky {
class UIImage;
}

namespace skystack {

/// A menu entry with an image whose fill shows how much of what it opens is completed.
class ProgressButton : public MenuButton {
  public:
    static void DescribeFields(sky::FieldList<ProgressButton>& fields);

    /// The image that shows the completion; none when not authored.
    const sky::UIImage* fill() const { return _fill.Get(); }

  protected:
    /// Fills the image to `amount`, 0..1; nothing without an image.
    void SetFill(float amount);

  private:
    sky::Ref<sky::UIImage> _fill;
};

}  // namespace skystack
