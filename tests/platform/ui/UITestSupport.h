#pragma once

#include <string>

#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIModule.h"
#include "support/TestWorld.h"

namespace sky::test {

/// A test world with scripted input, a UI module and a 540 x 960 screen.
class UIWorld {
  public:
    UIWorld() {
        Screen::SetSize(540, 960);
        world.input();  // the input module goes first
        ui = world.engine().AddModule(std::make_unique<UIModule>());
    }
    ~UIWorld() { Screen::Reset(); }

    /// A root object with a Canvas.
    SceneObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        SceneObject* object = world.Create(name);
        object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return object;
    }
    /// A child with a RectTransform of `size` at `position` from the parent's centre.
    SceneObject* MakeElement(SceneObject* parent, const std::string& name, Vector2 position,
                             Vector2 size) {
        SceneObject* object = world.Create(name, parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return object;
    }

    TestWorld world;
    UIModule* ui = nullptr;
};

}  // namespace sky::test
