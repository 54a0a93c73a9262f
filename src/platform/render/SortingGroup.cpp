#include "platform/render/SortingGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/render/DrawSequence.h"

namespace sky {

namespace {
int g_enabledGroups = 0;
}  // namespace

SKY_DEFINE_TYPE(SortingGroup) {
    fields.Field("sortingLayer", &SortingGroup::sortingLayer);
    fields.Field("sortingOrder", &SortingGroup::sortingOrder);
}

SortingGroup::SortingGroup() : _sequence(NextDrawSequence()) {}

int SortingGroup::EnabledCount() { return g_enabledGroups; }

SortingGroup* SortingGroup::Enclosing(const SceneObject& object) {
    if (g_enabledGroups == 0) return nullptr;
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        for (SortingGroup* group : o->GetComponents<SortingGroup>()) {
            if (group->IsActiveAndEnabled()) return group;
        }
    }
    return nullptr;
}

void SortingGroup::OnEnable() { ++g_enabledGroups; }

void SortingGroup::OnDisable() { --g_enabledGroups; }

}  // namespace sky
