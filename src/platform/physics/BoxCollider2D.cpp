/*
 * Adds the box's size to the fields inherited from Collider2D.
 */
#include "platform/physics/BoxCollider2D.h"

namespace sky {

SKY_DEFINE_TYPE(BoxCollider2D) {
    fields.Inherit<Collider2D>();
    fields.Field("size", &BoxCollider2D::_size);
}

}  // namespace sky
