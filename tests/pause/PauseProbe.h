#pragma once

#include "pause/PauseManager.h"
#include "pause/Pauseable.h"

namespace skystack::test {

/// A pauseable that counts what the pause system did to it and exposes its clock.
class PauseProbe : public Pauseable {
    SKY_TYPE(PauseProbe)
  public:
    int pauses = 0;
    int resumes = 0;
    int updates = 0;
    int lateUpdates = 0;
    int fixedUpdates = 0;
    /// Its own first-frame work had run by every pause.
    bool preparedAtEveryPause = true;

    float frameDelta() const { return deltaTime; }
    float frameTotal() const { return totalTime; }
    float stepDelta() const { return deltaTimeFixed; }
    float stepTotal() const { return totalTimeFixed; }

  protected:
    void OnPauseableFirstFrame() override { _prepared = true; }
    void HandlePause() override {
        ++pauses;
        preparedAtEveryPause = preparedAtEveryPause && _prepared;
    }
    void HandleResume() override { ++resumes; }
    void UpdateWithPause() override { ++updates; }
    void LateUpdateWithPause() override { ++lateUpdates; }
    void FixedUpdateWithPause() override { ++fixedUpdates; }

  private:
    bool _prepared = false;
};

}  // namespace skystack::test
