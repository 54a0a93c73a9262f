#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sky {
class WorldText;
}

namespace skystack {

class Celebrate;
class Character;
class RandomSound;

/// A height mark in the world; the first frame the character is above it, it celebrates
/// (particles and a sound), once in its life.
class Mark : public sky::Component {
    SKY_TYPE(Mark)
  public:
    /// Started when the mark is passed; authored.
    sky::Ref<Celebrate> celebrate;
    /// Whose height is watched; authored.
    sky::Ref<Character> character;

    /// Sets the mark's label.
    void SetText(const std::string& text);

  protected:
    void OnFrame() override;

  private:
    sky::Ref<sky::WorldText> _text;
    sky::Ref<RandomSound> _sound;
    bool _wasPassed = false;
};

}  // namespace skystack
