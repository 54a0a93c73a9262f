#pragma once

#include <string>
#include <thread>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DataAsset.h"
#include "platform/core/SceneObject.h"

namespace sky::test {

class ProbeAsset;

/// A component with one field of every kind the content format knows (fixtures use it).
class KindsProbe : public Component {
    SKY_TYPE(KindsProbe)
  public:
    enum class Mode { Idle, Fast };

    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    float share = 0.5f;
    int steps = 1;
    std::string label;
    Mode mode = Mode::Idle;
    Vector2 offset;
    Vector3 point;
    Quaternion turn;
    Color tint;
    std::vector<int> numbers;
    std::vector<std::string> names;
    Ref<SceneObject> target;
    Ref<KindsProbe> peer;
    Ref<SceneObject> prefab;
    Ref<ProbeAsset> asset;
    std::vector<Ref<SceneObject>> targets;
};

/// A data asset with a value and references to other assets and a template.
class ProbeAsset : public DataAsset {
    SKY_TYPE(ProbeAsset)
  public:
    int value = 0;
    std::vector<Ref<ProbeAsset>> others;
    Ref<SceneObject> prefab;
};

/// Remembers the thread it was made on.
class ThreadProbe : public Component {
    SKY_TYPE(ThreadProbe)
  public:
    std::thread::id madeOn = std::this_thread::get_id();
};

}  // namespace sky::test
