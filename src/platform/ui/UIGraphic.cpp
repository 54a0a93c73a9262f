/*
 * Registers the colour and raycastTarget as fields; the tint is left out.
 */
#include "platform/ui/UIGraphic.h"

namespace sky {

SKY_DEFINE_TYPE(UIGraphic) {
    fields.Field("color", &UIGraphic::color).Field("raycastTarget", &UIGraphic::raycastTarget);
}

}  // namespace sky
