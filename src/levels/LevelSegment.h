#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace skystack {

/// The root component of a segment template and of its clones. Its direct children "Start"
/// and "End" mark the lower and upper joints where segments chain.
class LevelSegment : public sky::Component {
    SKY_TYPE(LevelSegment)
  public:
    /// Raised once, by the first SegmentCompleted().
    sky::Event<> Completed;

    /// World position of the "Start" marker (looked up again if it was lost); the segment's
    /// own position when it has none.
    sky::Vector3 getStartPos();
    /// The same for the "End" marker.
    sky::Vector3 getEndPos();
    /// Whether both markers exist. Works on templates too.
    bool HasMarkers();
    /// The first call marks the segment completed and raises Completed; later calls do nothing.
    virtual void SegmentCompleted();
    /// Whether SegmentCompleted has run.
    bool WasCompleted() const { return _wasCompleted; }

  protected:
    void OnCreate() override;

  private:
    sky::SceneObject* Marker(sky::Ref<sky::SceneObject>& marker, const char* name);
    sky::Vector3 MarkerPos(sky::Ref<sky::SceneObject>& marker, const char* name);

    bool _wasCompleted = false;
    sky::Ref<sky::SceneObject> _start;
    sky::Ref<sky::SceneObject> _end;
};

}  // namespace skystack
