/*
 * Holds the engine's list of enabled renderers and the counter that numbers what is sorted for
 * drawing. A renderer takes its number when constructed and keeps it, while enabling and disabling
 * move it in and out of the list.
 */
#include "platform/render/Renderer.h"

#include "platform/core/EngineLocal.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawSequence.h"

namespace sky {

namespace {
struct DrawState {
    Renderer::EnabledList enabled;
    uint64_t lastSequence = 0;
};
EngineLocal<DrawState> g_draw;
}  // namespace

// The first number handed out is 1. Sorting groups draw from the same counter, so their numbers
// compare directly with those of renderers.
uint64_t NextDrawSequence() { return ++g_draw->lastSequence; }

SKY_DEFINE_TYPE(Renderer) {
    fields.Field("sortingLayer", &Renderer::sortingLayer);
    fields.Field("sortingOrder", &Renderer::sortingOrder);
}

Renderer::Renderer() : _sequence(NextDrawSequence()) {}

const Renderer::EnabledList& Renderer::Enabled() { return g_draw->enabled; }

void Renderer::OnEnable() {
    g_draw->enabled.Add(*this);
    OnRendererEnable();
}

void Renderer::OnDisable() { g_draw->enabled.Remove(*this); }

// Rotates the scaled x and y axes in 3D and keeps their x and y parts, so a turn of 60 degrees
// about the y axis draws the object at half its width (cos 60 = 0.5).
Affine2 Renderer::LocalToWorld() const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const Quaternion rotation = t.rotation();
    const Vector3 ex = rotation * Vector3{scale.x, 0.0f, 0.0f};
    const Vector3 ey = rotation * Vector3{0.0f, scale.y, 0.0f};
    const Vector3 p = t.position();
    return {ex.x, ex.y, ey.x, ey.y, p.x, p.y};
}

}  // namespace sky
