/*
 * Enters the engine's component and data types in the type registry, in one call per area:
 * animation, audio, physics, rendering and user interface. The types are template arguments, so
 * the lists are fixed at compile time and there is no state here.
 */
#include "platform/app/EngineTypes.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/SimpleAnimation.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/BeatDetector.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraPass.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColumnFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace sky {

// Base and derived types are listed separately: ParticleSystem is a Renderer, yet both have their
// own entry. A new engine type needs its header included above and its name in the list of its
// area.
void RegisterEngineTypes() {
    RegisterTypes<Animator, ParticleSystem, SimpleAnimation>();
    RegisterTypes<AudioListener, AudioLowPassFilter, AudioSource, BeatDetector>();
    RegisterTypes<BoxCollider2D, Collider2D, Rigidbody2D>();
    RegisterTypes<Camera, CameraPass, Renderer, SortingGroup, SpriteRenderer, WorldText>();
    RegisterTypes<Canvas, ColumnFitter, GridLayoutGroup, HorizontalLayoutGroup, LayoutGroup,
                  RectTransform, UIButton, UIGraphic, UIImage, UIText, VerticalLayoutGroup>();
}

}  // namespace sky
