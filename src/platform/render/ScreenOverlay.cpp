/*
 * Keeps the overlays to draw in one list for the whole process, in the order they were added, and
 * sorts a copy whenever the draw order is asked for. An overlayOrder that changes between frames
 * therefore takes effect without adding the overlay again.
 */
#include "platform/render/ScreenOverlay.h"

#include <algorithm>

#include "platform/core/JoinOrderList.h"

namespace sky {

namespace {
JoinOrderList<ScreenOverlay>& Added() {
    static JoinOrderList<ScreenOverlay> overlays;
    return overlays;
}
}  // namespace

// Leaving here keeps a destroyed overlay's pointer out of the list.
ScreenOverlay::~ScreenOverlay() { Remove(*this); }

void ScreenOverlay::Add(ScreenOverlay& overlay) { Added().Join(overlay); }

void ScreenOverlay::Remove(ScreenOverlay& overlay) { Added().Leave(overlay); }

std::vector<ScreenOverlay*> ScreenOverlay::InDrawOrder() {
    std::vector<ScreenOverlay*> sorted = Added().Members();
    // The sort must be stable, since equal orders rely on the list's join order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ScreenOverlay* a, const ScreenOverlay* b) {
                         return a->overlayOrder() < b->overlayOrder();
                     });
    return sorted;
}

}  // namespace sky
