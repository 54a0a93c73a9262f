/*
 * Keeps the shared finger records and raises the events for the derived resolvers, which fetch a
 * record, set its position, dispatch, and remove it after the up event.
 */
#include "input/MultitouchResolver.h"

namespace skystack {

std::shared_ptr<FingerData> MultitouchResolver::GetFingerData(int id, bool create) {
    if (auto it = fingers.find(id); it != fingers.end()) return it->second;
    if (!create) return nullptr;
    auto data = std::make_shared<FingerData>(id);
    fingers.emplace(id, data);
    return data;
}

// Releases only the map's share, so a subscriber's own pointer stays valid; an unknown id is
// ignored.
void MultitouchResolver::RemoveFingerData(int id) { fingers.erase(id); }

void MultitouchResolver::DispatchFingerDown(const std::shared_ptr<FingerData>& data) {
    if (onFingerDown.HasSubscribers()) onFingerDown.Raise(data);
}

void MultitouchResolver::DispatchFingerUp(const std::shared_ptr<FingerData>& data) {
    if (onFingerUp.HasSubscribers()) onFingerUp.Raise(data);
}

void MultitouchResolver::DispatchFingerMove(const std::shared_ptr<FingerData>& data) {
    if (onFingerMove.HasSubscribers()) onFingerMove.Raise(data);
}

}  // namespace skystack
