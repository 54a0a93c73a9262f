#pragma once

#include "platform/core/Math.h"

namespace skystack {

/// One finger that is down (the mouse is finger 0): its last screen position and the
/// conversions of a screen position to world, viewport, inch and centimetre coordinates.
/// The resolver that owns it updates `pos` just before each event of the finger.
class FingerData {
  public:
    /// One centimetre in inches (single precision, so slightly more than 1 / 2.54).
    static constexpr float _oneCentimeterInInches = 0.3937009871006012f;

    /// The finger's last screen position in pixels (origin bottom-left); (0, 0) until set.
    sky::Vector2 pos{};

    explicit FingerData(int fingerId) : _fingerId(fingerId) {}
    int GetFingerId() const { return _fingerId; }

    sky::Vector2 GetWorldPos() const { return ScreenToWorldPoint(pos); }
    sky::Vector2 GetViewportPos() const { return ScreenToViewPortPoint(pos); }
    sky::Vector2 GetPosInInches() const { return ScreenToInches(pos); }
    /// (0, 0) when the screen reports no dpi.
    sky::Vector2 GetPosInCentimeters() const;

    /// Through the single MultitouchManager's targetCamera; without either, the screen point
    /// unchanged (one warning per run).
    static sky::Vector2 ScreenToWorldPoint(sky::Vector2 screen);
    /// 0 to 1 across the camera's view; the screen point unchanged as ScreenToWorldPoint.
    static sky::Vector2 ScreenToViewPortPoint(sky::Vector2 screen);
    /// Screen pixels over the display's reported dots per inch; (0, 0) when it reports none.
    static sky::Vector2 ScreenToInches(sky::Vector2 screen);
    static sky::Vector2 InchesToCentimeters(sky::Vector2 inches);
    static sky::Vector2 CentimetersToScreen(sky::Vector2 centimeters);

  private:
    int _fingerId = 0;
};

}  // namespace skystack
