/*
 * Watches the character's height each frame until it first rises above the mark, then sets off the
 * effects and stays idle for good.
 */
#include "ui/Mark.h"

#include "flow/Celebrate.h"
#include "flow/Character.h"
#include "platform/core/SceneObject.h"
#include "platform/render/WorldText.h"
#include "sound/RandomSound.h"

namespace skystack {

SKY_DEFINE_TYPE(Mark) {
    fields.Field("_text", &Mark::_text);
    fields.Field("_sound", &Mark::_sound);
    fields.Field("celebrate", &Mark::celebrate);
    fields.Field("character", &Mark::character);
}

void Mark::SetText(const std::string& text) {
    if (_text) _text->text = text;
}

void Mark::OnFrame() {
    if (_wasPassed || !character) return;
    // Equal height does not count: a mark at 10 waits at 10.0 and fires at 10.1.
    if (character->transform().position().y <= transform().position().y) return;
    _wasPassed = true;
    if (celebrate) celebrate->StartCelebration();
    if (_sound) _sound->Play(false);
}

}  // namespace skystack
