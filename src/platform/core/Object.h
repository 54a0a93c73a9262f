#pragma once

#include <memory>

namespace sky {

class TypeInfo;

/// Base of everything a Ref can point at: scene objects, components and data assets.
/// Not copyable; identity matters.
class Object {
  public:
    Object() : _life(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// False once destroyed; a destroyed object is still in memory until the end of the frame.
    bool IsAlive() const { return static_cast<bool>(_life); }
    /// The registered type; every concrete component and asset has one.
    virtual const TypeInfo& Type() const = 0;

  protected:
    void MarkDestroyed() { _life.reset(); }

  private:
    template <class T>
    friend class Ref;
    std::shared_ptr<char> _life;
};

}  // namespace sky
