#pragma once

#include <string>
#include <vector>

namespace skystack {

class LevelData;

/// Checks that levels open calmly in the loaded game scene, as a player on a portrait phone
/// screen sees them at the start: no hazard within reach of the figure in its first seconds
/// (climbing as fast as holding the press drops blocks), and none waiting in the band at the
/// top of the start view that the HUD covers. Moving hazards count with their whole path.
class OpeningCheck {
  public:
    /// Seconds from the start in which the figure must meet nothing.
    static constexpr float kCalmSeconds = 2.0f;

    /// Reads the scene's figure, play camera, dropper and HUD; false (with the missing part in
    /// `problems`) when the scene cannot be checked.
    bool Prepare(std::vector<std::string>& problems);
    /// Starts `level` as the level menu would and adds a sentence to `problems` for every
    /// hazard that starts within reach of the figure or under the HUD.
    void CheckLevel(LevelData& level, std::vector<std::string>& problems) const;

  private:
    float _reachTop = 0.0f;
};

}  // namespace skystack
