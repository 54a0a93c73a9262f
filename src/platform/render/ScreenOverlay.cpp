#include "platform/render/ScreenOverlay.h"

#include <algorithm>

#include "platform/core/EngineLocal.h"

namespace sky {

namespace {
std::vector<ScreenOverlay*>& Added() {
    static EngineLocal<std::vector<ScreenOverlay*>> overlays;
    return overlays.Get();
}
}  // namespace

ScreenOverlay::~ScreenOverlay() { Remove(*this); }

void ScreenOverlay::Add(ScreenOverlay& overlay) {
    auto& list = Added();
    if (std::find(list.begin(), list.end(), &overlay) == list.end()) list.push_back(&overlay);
}

void ScreenOverlay::Remove(ScreenOverlay& overlay) { std::erase(Added(), &overlay); }

std::vector<ScreenOverlay*> ScreenOverlay::InDrawOrder() {
    std::vector<ScreenOverlay*> sorted = Added();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ScreenOverlay* a, const ScreenOverlay* b) {
                         return a->overlayOrder() < b->overlayOrder();
                     });
    return sorted;
}

}  // namespace sky
