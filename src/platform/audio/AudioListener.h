#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/WatchedPosition.h"

namespace sky {

/// Where the sounds are heard from (put it on the play camera): audio sources pan by their x
/// position relative to it, so a sound at the left of the view plays from the left. The first
/// enabled listener is used; with none, every sound plays from the centre.
class AudioListener : public Component {
    SKY_TYPE(AudioListener)
  public:
    /// World units from the listener to the edge of what is heard as the view, > 0.
    float halfWidth = 5.4f;
    /// How far a sound at that edge, or beyond it, pans: 0 keeps everything centred, 1 pans it
    /// fully to one side.
    float stereoWidth = 0.6f;

    /// The pan (-1 left .. 1 right) of a sound at world x `worldX`.
    float PanAt(float worldX) const {
        if (!(halfWidth > 0.0f)) return 0.0f;
        const float offset = (worldX - x()) / halfWidth;
        if (!std::isfinite(offset)) return 0.0f;
        return std::clamp(stereoWidth, 0.0f, 1.0f) * std::clamp(offset, -1.0f, 1.0f);
    }
    /// Its world x, which with halfWidth and stereoWidth decides every pan.
    float x() const { return _position.Of(transform()).x; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    WatchedPosition _position;
};

}  // namespace sky
