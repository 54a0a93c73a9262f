#pragma once

#include "platform/core/Component.h"

namespace skystack {

/// Marks the finish height of a level: its world y. Lives in the last segment of every level.
class FinishLine : public sky::Component {
    SKY_TYPE(FinishLine)
};

}  // namespace skystack
