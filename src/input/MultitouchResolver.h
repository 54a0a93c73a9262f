#pragma once

#include <map>
#include <memory>

#include "input/FingerData.h"
#include "platform/core/Event.h"

namespace skystack {

/// Turns the platform's pointer input into per-finger events, read once per frame by its
/// MultitouchManager. The same record goes with every event of one finger; subscribers may
/// keep it after the finger's up event (it is then no longer updated).
class MultitouchResolver {
  public:
    using FingerEvent = sky::Event<const std::shared_ptr<FingerData>&>;
    /// What the events call: one finger's record.
    using MultitouchEvent = FingerEvent::Callback;

    /// A finger went down; raised only with subscribers, as are the others.
    FingerEvent onFingerDown;
    FingerEvent onFingerUp;
    FingerEvent onFingerMove;
    /// The fingers that are down, by finger id.
    std::map<int, std::shared_ptr<FingerData>> fingers;

    virtual ~MultitouchResolver() = default;

    /// Reads this frame's input and raises the events; called once per frame by the manager.
    virtual void Update() {}

    /// The record of finger `id`; when there is none, a new one stored under `id` if
    /// `create`, else nullptr.
    std::shared_ptr<FingerData> GetFingerData(int id, bool create);
    void RemoveFingerData(int id);

    void DispatchFingerDown(const std::shared_ptr<FingerData>& data);
    void DispatchFingerUp(const std::shared_ptr<FingerData>& data);
    void DispatchFingerMove(const std::shared_ptr<FingerData>& data);
};

}  // namespace skystack
