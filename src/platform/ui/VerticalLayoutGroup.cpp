/*
 * Registers spacing and childControlWidth, which Place reads, on top of the LayoutGroup fields.
 */
#include "platform/ui/VerticalLayoutGroup.h"

namespace sky {

SKY_DEFINE_TYPE(VerticalLayoutGroup) {
    fields.Inherit<LayoutGroup>()
        .Field("spacing", &VerticalLayoutGroup::spacing)
        .Field("childControlWidth", &VerticalLayoutGroup::childControlWidth);
}

}  // namespace sky
