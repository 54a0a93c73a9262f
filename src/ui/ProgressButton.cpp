/*
 * Holds the fill shared by world and level buttons, whose own field lists inherit the fields
 * described here.
 */
#include "ui/ProgressButton.h"

#include "platform/ui/UIImage.h"

namespace skystack {

void ProgressButton::DescribeFields(sky::FieldList<ProgressButton>& fields) {
    fields.Inherit<MenuButton>();
    fields.Field("_fill", &ProgressButton::_fill);
}

void ProgressButton::SetFill(float amount) {
    if (_fill) _fill->fillAmount = amount;
}

}  // namespace skystack
