/*
 * Finds which sorting group an object belongs to and counts the enabled groups per engine. The
 * count rises and falls with OnEnable and OnDisable, and Enclosing relies on it to skip its walk
 * up the parents.
 */
#include "platform/render/SortingGroup.h"

#include "platform/core/EngineLocal.h"
#include "platform/core/SceneObject.h"
#include "platform/render/DrawSequence.h"

namespace sky {

namespace {
EngineLocal<int> g_enabledGroups;
}  // namespace

SKY_DEFINE_TYPE(SortingGroup) {
    fields.Field("sortingLayer", &SortingGroup::sortingLayer);
    fields.Field("sortingOrder", &SortingGroup::sortingOrder);
}

SortingGroup::SortingGroup() : _sequence(NextDrawSequence()) {}

int SortingGroup::EnabledCount() { return g_enabledGroups.Get(); }

SortingGroup* SortingGroup::Enclosing(const SceneObject& object) {
    // Without this, a scene with no groups would still climb the whole parent chain for each
    // renderer drawn.
    if (g_enabledGroups.Get() == 0) return nullptr;
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        // A disabled group is passed over, so its renderers fall to the next enabled group on the
        // same object or further up.
        for (SortingGroup* group : o->GetComponents<SortingGroup>()) {
            if (group->IsActiveAndEnabled()) return group;
        }
    }
    return nullptr;
}

void SortingGroup::OnEnable() { ++g_enabledGroups.Get(); }

void SortingGroup::OnDisable() { --g_enabledGroups.Get(); }

}  // namespace sky
