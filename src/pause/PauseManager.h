#pragma once

#include <cstddef>
#include <vector>

#include "framework/StaticInstance.h"
#include "pause/PauseLayer.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace skystack {

class Pauseable;

/// Pauses and resumes layers: every registered pauseable of a paused layer is paused. The
/// scene's one manager is PauseManager::script() from its creation hook on. Main thread only;
/// pauseables must not register or leave from their own pause or resume handlers.
class PauseManager : public StaticInstance<PauseManager> {
    SKY_TYPE(PauseManager)
  public:
    /// A layer became paused; raised before its pauseables are paused.
    sky::Event<PauseLayer*> Paused;
    /// A paused layer was resumed; raised before its pauseables are resumed.
    sky::Event<PauseLayer*> Resumed;
    /// The layers PauseAll and ResumeAll walk, in order; authored.
    std::vector<sky::Ref<PauseLayer>> allLayers;

    PauseManager();

    /// Pauses the layer's pauseables; nothing when the layer is already paused.
    void Pause(PauseLayer* layer);
    /// Resumes the layer's pauseables (also those paused on their own); nothing when the
    /// layer is not paused.
    void Resume(PauseLayer* layer);
    void TooglePause(PauseLayer* layer);
    bool IsPaused(PauseLayer* layer) const;
    /// The layer pauseables that register without one receive; may be empty.
    PauseLayer* GetDefaultLayer() const { return _defaultLayer.Get(); }
    void PauseAll();
    void ResumeAll();
    /// Set by PauseAll, cleared by ResumeAll only.
    bool IsAllPaused() const { return _allPaused; }

    /// Registration, by the pauseables themselves. A pauseable whose layer is paused is paused
    /// at once; removal leaves its state as it is.
    void Add(Pauseable& target);
    void Remove(Pauseable& target);

  private:
    /// Makes `call` on every live pauseable of `layer`.
    void TellLayer(PauseLayer* layer, void (Pauseable::*call)());
    void SweepHoles();

    std::vector<sky::Ref<Pauseable>> _pauseables;
    std::vector<sky::Ref<PauseLayer>> _pausedLayers;
    std::size_t _holes = 0;
    sky::Ref<PauseLayer> _defaultLayer;
    bool _allPaused = false;
};

}  // namespace skystack
