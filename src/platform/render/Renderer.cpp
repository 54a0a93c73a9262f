#include "platform/render/Renderer.h"

#include <cassert>

#include "platform/core/Transform.h"
#include "platform/render/DrawSequence.h"

namespace sky {

namespace {
std::vector<Renderer*>& EnabledList() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

uint64_t NextDrawSequence() {
    static uint64_t next = 0;
    return ++next;
}

SKY_DEFINE_TYPE(Renderer) {
    fields.Field("sortingLayer", &Renderer::sortingLayer);
    fields.Field("sortingOrder", &Renderer::sortingOrder);
}

Renderer::Renderer() : _sequence(NextDrawSequence()) {}

const std::vector<Renderer*>& Renderer::Enabled() { return EnabledList(); }

void Renderer::OnEnable() {
    assert(_enabledSlot < 0);
    if (_enabledSlot >= 0) return;
    auto& list = EnabledList();
    _enabledSlot = static_cast<int>(list.size());
    list.push_back(this);
}

void Renderer::OnDisable() {
    assert(_enabledSlot >= 0);
    if (_enabledSlot < 0) return;
    auto& list = EnabledList();
    Renderer* last = list.back();
    list[static_cast<size_t>(_enabledSlot)] = last;
    last->_enabledSlot = _enabledSlot;
    list.pop_back();
    _enabledSlot = -1;
}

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
