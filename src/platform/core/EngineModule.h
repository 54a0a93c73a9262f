#pragma once

namespace sky {

class Engine;

/// A subsystem the frame loop calls at fixed points (input, physics, audio, rendering,
/// storage). Modules are called in the order they were added.
class EngineModule {
  public:
    virtual ~EngineModule() = default;

    /// Step 1: take this frame's snapshot (input).
    virtual void BeginFrame(Engine& /*engine*/) {}
    /// Step 3, per fixed step, after the OnPhysicsStep hooks: simulate and dispatch contacts.
    virtual void PhysicsStep(Engine& /*engine*/, float /*stepSeconds*/) {}
    /// After end-of-frame destruction (saving, audio parameter flush).
    virtual void EndFrame(Engine& /*engine*/) {}
    /// Step 8: draw and present; headless modules do nothing.
    virtual void Render(Engine& /*engine*/) {}
    /// The application is quitting; after the components' OnQuit.
    virtual void Shutdown(Engine& /*engine*/) {}
};

}  // namespace sky
