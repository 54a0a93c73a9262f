#pragma once

#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/core/Pcg32.h"
#include "platform/render/Renderer.h"

namespace sky {

/// A number of particles emitted at once at a time of the emitter's cycle.
struct ParticleBurst {
    /// Seconds from the start of the cycle.
    float time = 0.0f;
    int count = 10;

    static void DescribeFields(FieldList<ParticleBurst>& fields);
};

/// Emits small shapes that fly out, fall, shrink or grow and fade, drawn with the sprites in
/// its sorting layer and order. Emission runs in cycles of `duration` seconds (repeated when
/// looping): `rateOverTime` particles per second plus the bursts. Simulated in its frame hook
/// with the scaled frame time, headless too.
class ParticleSystem : public Renderer {
    SKY_TYPE(ParticleSystem)
  public:
    enum class Shape { Circle, Square };
    /// World: particles stay where they were emitted when the emitter moves. Local: they move
    /// with it.
    enum class SimulationSpace { World, Local };

    /// One particle, in world units (local units of the emitter in Local space).
    struct Particle {
        Vector2 position{};
        Vector2 velocity{};
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    /// Seconds of one emission cycle.
    float duration = 1.0f;
    bool looping = true;
    /// Plays each time it becomes active and enabled.
    bool playOnAwake = true;
    /// Particles per second while emitting.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    /// New particles are dropped while this many are alive.
    int maxParticles = 1000;
    /// Seconds a particle lives: uniform between x and y.
    Vector2 lifetime{1.0f, 1.0f};
    /// Units per second at emission: uniform between x and y.
    Vector2 speed{2.0f, 2.0f};
    /// Degrees from the emitter's x axis (90 is up) of the middle of the spread.
    float direction = 90.0f;
    /// Degrees: the whole width of the cone particles leave in (360: every direction).
    float spread = 30.0f;
    /// Particles start anywhere in a circle of this radius around the emitter.
    float emitterRadius = 0.0f;
    /// Units per second squared, added to every particle's velocity.
    Vector2 gravity{};
    /// Width of a particle at its birth and at its death; in between linear.
    float startSize = 0.2f;
    float endSize = 0.2f;
    /// Colour at birth and at death; in between linear.
    Color startColor{};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    Shape shape = Shape::Circle;
    SimulationSpace simulationSpace = SimulationSpace::World;

    ParticleSystem();

    /// Starts emitting from the start of a cycle; after Pause, continues where it was; while
    /// playing, does nothing.
    void Play();
    /// Stops emitting; the particles alive finish their lives. `clear` removes them too.
    void Stop(bool clear = false);
    /// Holds everything (emission and particles) until Play.
    void Pause();
    /// Removes every particle.
    void Clear() { _particles.clear(); }
    /// Emits `count` particles now, whether playing or not (not while paused).
    void Emit(int count);

    /// Emitting, or a cycle that ended still has particles alive; false once stopped or paused.
    bool isPlaying() const { return _state == State::Playing; }
    bool isPaused() const { return _state == State::Paused; }
    /// Within a cycle and emitting.
    bool isEmitting() const { return _state == State::Playing && !_cycleDone; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    /// Seconds into the current cycle.
    float cycleTime() const { return _cycleTime; }
    /// A particle's size and colour at its age.
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

    /// Advances by `seconds`: emits, moves, ages and retires particles. Called by the frame
    /// hook; tests may call it directly.
    void Simulate(float seconds);
    void Paint(Painter& painter) const override;

  protected:
    void OnRendererEnable() override;
    void OnFrame() override;

  private:
    enum class State { Stopped, Playing, Paused };

    /// Emits what the `seconds` of the cycle from `from` on call for.
    void EmitDue(float from, float seconds);
    void Spawn();
    float RandomBetween(Vector2 range);

    std::vector<Particle> _particles;
    Pcg32 _random;
    State _state = State::Stopped;
    float _cycleTime = 0.0f;
    float _rateCarry = 0.0f;
    bool _cycleDone = false;
};

}  // namespace sky
