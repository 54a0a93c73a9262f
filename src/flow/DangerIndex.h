#pragma once

#include <vector>

namespace skystack {

class Danger;

/// The enabled dangers of the running engine by the height of their objects, so that looking at
/// a band of the level costs what the dangers in that band cost, however long the level is.
/// Each danger's height is read again only after its world pose changed.
class DangerIndex {
  public:
    /// Called by Danger while it is enabled.
    static void Add(Danger& danger);
    static void Remove(Danger& danger);

    /// The dangers whose object's world y lies within [bottom, top], in the order they were
    /// enabled.
    static std::vector<Danger*> Between(float bottom, float top);
};

}  // namespace skystack
