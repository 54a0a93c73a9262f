/*
 * Ties the life of a carrier object to its sound rather than to a parent or a scene.
 */
#include "sound/RemoveSoundWhenDone.h"

#include "platform/core/Engine.h"

namespace skystack {

SKY_DEFINE_TYPE(RemoveSoundWhenDone) { fields.Inherit<AdvancedSound>(); }

void RemoveSoundWhenDone::OnCreate() {
    sceneObject().SetParent(nullptr, false);
    sky::Engine::Current().KeepAcrossLoads(sceneObject());
}

void RemoveSoundWhenDone::SoundDone() {
    // Runs before the object is handed to Destroy.
    AdvancedSound::SoundDone();
    sky::Engine::Current().Destroy(&sceneObject());
}

}  // namespace skystack
