/*
 * Finds the two joints of a segment by child name and reports its completion once. Position
 * queries and the marker check share one lookup, which caches what it finds.
 */
#include "levels/LevelSegment.h"

#include "platform/core/SceneObject.h"

namespace skystack {

SKY_DEFINE_TYPE(LevelSegment) {}

namespace {
constexpr const char* kStart = "Start";
constexpr const char* kEnd = "End";
}  // namespace

void LevelSegment::OnCreate() {
    _start = sceneObject().FindChild(kStart);
    _end = sceneObject().FindChild(kEnd);
}

sky::SceneObject* LevelSegment::Marker(sky::Ref<sky::SceneObject>& marker, const char* name) {
    // Looking up here as well as in OnCreate lets markers resolve before that has run. A missing
    // marker is searched for again on each call.
    if (!marker) marker = sceneObject().FindChild(name);
    return marker.Get();
}

sky::Vector3 LevelSegment::MarkerPos(sky::Ref<sky::SceneObject>& marker, const char* name) {
    sky::SceneObject* found = Marker(marker, name);
    return found != nullptr ? found->transform().position() : transform().position();
}

sky::Vector3 LevelSegment::getStartPos() { return MarkerPos(_start, kStart); }

sky::Vector3 LevelSegment::getEndPos() { return MarkerPos(_end, kEnd); }

bool LevelSegment::HasMarkers() {
    return Marker(_start, kStart) != nullptr && Marker(_end, kEnd) != nullptr;
}

void LevelSegment::SegmentCompleted() {
    if (_wasCompleted) return;
    // Set before raising, so a handler that calls back in returns at once.
    _wasCompleted = true;
    Completed.Raise();
}

}  // namespace skystack
