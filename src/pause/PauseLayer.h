#pragma once

#include "platform/core/DataAsset.h"
#include "platform/core/Ref.h"

namespace skystack {

/// A group of things that pause together. It carries no data: the asset itself is the key, so
/// two layers are the same only when they are the same asset (an empty reference is a key too).
class PauseLayer : public sky::DataAsset {
    SKY_TYPE(PauseLayer)
};

}  // namespace skystack
