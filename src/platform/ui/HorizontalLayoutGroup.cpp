/*
 * Registers the row's own fields beside the inherited ones; the base class's PlaceInLine does the
 * placing.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

namespace sky {

SKY_DEFINE_TYPE(HorizontalLayoutGroup) {
    fields.Inherit<LayoutGroup>()
        .Field("spacing", &HorizontalLayoutGroup::spacing)
        .Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight);
}

}  // namespace sky
