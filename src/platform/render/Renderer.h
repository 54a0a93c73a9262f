#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/SlotList.h"
#include "platform/render/Geometry.h"

namespace sky {

class Painter;

/// Base of everything a camera draws in the world (sprites, world texts). Renderers draw in
/// increasing sortingLayer, then sortingOrder, then from far to near (world z, larger first),
/// then in creation order. A SortingGroup on the object or a parent sorts its renderers
/// together at the group's place.
class Renderer : public Component {
    SKY_TYPE(Renderer)
    int _enabledSlot = -1;  // in Enabled()

  public:
    int sortingLayer = 0;
    int sortingOrder = 0;

    /// Adds this renderer's shapes to `painter`, whose transform maps world units to pixels.
    /// Called by the render module once per camera that draws it.
    virtual void Paint(Painter& painter) const = 0;

    /// Increases with every renderer made; the last tie-breaker of the draw order.
    uint64_t sequence() const { return _sequence; }

    using EnabledList = SlotList<Renderer, &Renderer::_enabledSlot>;
    /// The running engine's renderers that are active and enabled, in the order they were
    /// enabled.
    static const EnabledList& Enabled();

  protected:
    Renderer();
    /// Joins the drawn renderers, then runs OnRendererEnable.
    void OnEnable() final;
    /// Leaves the drawn renderers.
    void OnDisable() final;
    /// The subclass's part of being enabled; the renderer is drawn by then.
    virtual void OnRendererEnable() {}
    /// This object's local units to world units (position, rotation, lossy scale; z dropped).
    Affine2 LocalToWorld() const;

  private:
    uint64_t _sequence = 0;
};

}  // namespace sky
