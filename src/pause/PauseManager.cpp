#include "pause/PauseManager.h"

#include <algorithm>

#include "pause/Pauseable.h"

namespace skystack {

SKY_DEFINE_TYPE(PauseManager) {
    fields.Field("_defaultLayer", &PauseManager::_defaultLayer);
    fields.Field("allLayers", &PauseManager::allLayers);
}

PauseManager::PauseManager() {
    // Raised without a test for subscribers, as every listener-free game event is.
    Paused.Subscribe([](PauseLayer*) {});
    Resumed.Subscribe([](PauseLayer*) {});
}

bool PauseManager::IsPaused(PauseLayer* layer) const {
    return std::any_of(_pausedLayers.begin(), _pausedLayers.end(),
                       [layer](const sky::Ref<PauseLayer>& paused) { return paused == layer; });
}

void PauseManager::Pause(PauseLayer* layer) {
    if (IsPaused(layer)) return;
    _pausedLayers.emplace_back(layer);
    Paused.Raise(layer);
    TellLayer(layer, &Pauseable::Pause);
}

void PauseManager::Resume(PauseLayer* layer) {
    const auto it =
        std::find_if(_pausedLayers.begin(), _pausedLayers.end(),
                     [layer](const sky::Ref<PauseLayer>& paused) { return paused == layer; });
    if (it == _pausedLayers.end()) return;
    _pausedLayers.erase(it);
    Resumed.Raise(layer);
    TellLayer(layer, &Pauseable::Resume);
}

void PauseManager::TellLayer(PauseLayer* layer, void (Pauseable::*call)()) {
    // A copy: a handler that destroys a pauseable must not pull the list from under the walk.
    const std::vector<sky::Ref<Pauseable>> pauseables = _pauseables;
    for (const sky::Ref<Pauseable>& pauseable : pauseables) {
        if (pauseable && pauseable->layer == layer) (pauseable.Get()->*call)();
    }
}

void PauseManager::TooglePause(PauseLayer* layer) {
    if (IsPaused(layer)) {
        Resume(layer);
    } else {
        Pause(layer);
    }
}

void PauseManager::PauseAll() {
    _allPaused = true;
    for (const sky::Ref<PauseLayer>& layer : allLayers) Pause(layer.Get());
}

void PauseManager::ResumeAll() {
    _allPaused = false;
    for (const sky::Ref<PauseLayer>& layer : allLayers) Resume(layer.Get());
}

void PauseManager::Add(Pauseable& target) {
    target._managerSlot = _pauseables.size();
    _pauseables.emplace_back(&target);
    if (IsPaused(target.layer.Get())) target.Pause();
}

void PauseManager::Remove(Pauseable& target) {
    // A hole keeps the others' order and slots, so leaving costs the same however many
    // pauseables a long level holds; holes are swept once they are half the list.
    const std::size_t slot = target._managerSlot;
    if (slot >= _pauseables.size() || _pauseables[slot] != &target) return;
    _pauseables[slot] = nullptr;
    if (++_holes * 2 > _pauseables.size()) SweepHoles();
}

void PauseManager::SweepHoles() {
    // Pauseables destroyed while no manager was there never left; they go here too.
    std::erase_if(_pauseables, [](const sky::Ref<Pauseable>& p) { return !p; });
    for (std::size_t slot = 0; slot < _pauseables.size(); ++slot)
        _pauseables[slot]->_managerSlot = slot;
    _holes = 0;
}

}  // namespace skystack
