/*
 * Emits, moves and draws simple 2D particles. OnFrame drives Simulate, which ages and moves the
 * live ones, removes the expired, then adds those due in that slice of the emission cycle. Paint
 * works out size and colour from age, so neither is stored. Pausing freezes motion and emission,
 * while stopping ends only the cycle's emission and, unless asked to clear, lets live particles
 * run out. Positions are in world or emitter space by simulationSpace, and Spawn and Paint must
 * agree on which.
 */
#include "platform/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/EngineLocal.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Painter.h"

namespace sky {

void ParticleBurst::DescribeFields(FieldList<ParticleBurst>& fields) {
    fields.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

SKY_DEFINE_TYPE(ParticleSystem) {
    using P = ParticleSystem;
    fields.Inherit<Renderer>()
        .Field("duration", &P::duration)
        .Field("looping", &P::looping)
        .Field("playOnAwake", &P::playOnAwake)
        .Field("rateOverTime", &P::rateOverTime)
        .Field("bursts", &P::bursts)
        .Field("maxParticles", &P::maxParticles)
        .Field("lifetime", &P::lifetime)
        .Field("speed", &P::speed)
        .Field("direction", &P::direction)
        .Field("spread", &P::spread)
        .Field("emitterRadius", &P::emitterRadius)
        .Field("gravity", &P::gravity)
        .Field("startSize", &P::startSize)
        .Field("endSize", &P::endSize)
        .Field("startColor", &P::startColor)
        .Field("endColor", &P::endColor)
        .Enum("shape", &P::shape, {{"Circle", P::Shape::Circle}, {"Square", P::Shape::Square}})
        .Enum("simulationSpace", &P::simulationSpace,
              {{"World", P::SimulationSpace::World}, {"Local", P::SimulationSpace::Local}});
}

namespace {
/// Cycles shorter than this are taken as this long, so a zero duration cannot spin.
constexpr float kShortestCycle = 0.01f;
/// A frame longer than this many cycles emits only the last of them.
constexpr int kMostCyclesPerStep = 64;

/// Each system of an engine draws from its own sequence: the engine's n-th system gets the n-th.
uint64_t NextSeed() {
    static EngineLocal<uint64_t> counter;
    // Unsigned overflow wraps, and since the factor is odd, different counts give different seeds.
    return ++counter.Get() * 0x9E3779B97F4A7C15ULL;
}
}  // namespace

ParticleSystem::ParticleSystem() : _random(NextSeed()) {}

void ParticleSystem::Play() {
    if (_state == State::Playing) return;
    // From paused, the cycle time, the carry and the end flag are kept, so emission continues
    // where it was.
    if (_state == State::Stopped) {
        _cycleTime = 0.0f;
        _rateCarry = 0.0f;
        _cycleDone = false;
    }
    _state = State::Playing;
}

void ParticleSystem::Stop(bool clear) {
    _state = State::Stopped;
    if (clear) Clear();
}

void ParticleSystem::Pause() {
    if (_state == State::Playing) _state = State::Paused;
}

void ParticleSystem::Emit(int count) {
    if (_state == State::Paused) return;
    for (int i = 0; i < count; ++i) Spawn();
}

float ParticleSystem::SizeOf(const Particle& p) const {
    // A zero lifetime counts as fully aged, which avoids dividing by zero. With size 2 to 0 and
    // lifetime 4, age 1 gives t = 0.25 and size 1.5.
    const float t = p.lifetime > 0.0f ? Mathf::Clamp01(p.age / p.lifetime) : 1.0f;
    return Mathf::LerpUnclamped(startSize, endSize, t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float t = p.lifetime > 0.0f ? Mathf::Clamp01(p.age / p.lifetime) : 1.0f;
    return Color::Lerp(startColor, endColor, t);
}

float ParticleSystem::RandomBetween(Vector2 range) {
    return range.x + (range.y - range.x) * _random.NextFloatInclusive();
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(_particles.size()) >= maxParticles) return;
    Particle p;
    p.lifetime = std::max(0.0f, RandomBetween(lifetime));
    // Spread is centred on the direction: 90 with a spread of 30 gives 75 to 105 degrees.
    const float angle = (direction + (_random.NextFloatInclusive() - 0.5f) * spread) * kDeg2Rad;
    Vector2 heading{std::cos(angle), std::sin(angle)};
    // The square root spreads particles evenly over the disc; without it they would crowd at the
    // centre.
    const float radius = emitterRadius * std::sqrt(_random.NextFloatInclusive());
    const float around = _random.NextFloatInclusive() * 2.0f * kPi;
    p.position = {radius * std::cos(around), radius * std::sin(around)};
    if (simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        heading = (t.rotation() * Vector3(heading)).XY().Normalized();
        p.position += t.position().XY();
    }
    p.velocity = heading * RandomBetween(speed);
    _particles.push_back(p);
}

void ParticleSystem::EmitDue(float from, float seconds) {
    const float to = from + seconds;
    // Fractions of a particle carry over: at rate 10, a step of 0.25 s makes 2.5, so 2 spawn and
    // 0.5 stays; the next such step reaches 3.
    _rateCarry += std::max(0.0f, rateOverTime) * seconds;
    const int due = static_cast<int>(std::min(_rateCarry, static_cast<float>(maxParticles)));
    _rateCarry -= static_cast<float>(due);
    for (int i = 0; i < due; ++i) Spawn();
    for (const ParticleBurst& burst : bursts) {
        // Half-open, so a burst on the border of two steps fires in the later one only.
        if (burst.time >= from && burst.time < to) {
            for (int i = 0; i < burst.count; ++i) Spawn();
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (_state == State::Paused || !(seconds > 0.0f) || !std::isfinite(seconds)) return;
    for (Particle& p : _particles) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    // Emission follows the move above, so new particles keep age 0 and their spawn position until
    // the next step.
    if (_state == State::Playing && !_cycleDone) {
        const float cycle = std::max(duration, kShortestCycle);
        float remaining = std::min(seconds, cycle * kMostCyclesPerStep);
        while (remaining > 0.0f && !_cycleDone) {
            // Steps stop at the cycle's end, so each pass fires its own bursts: at 0.75 of a
            // looping 1 s cycle, a 0.5 s frame becomes 0.75 to 1 and then 0 to 0.25.
            const float step = std::min(remaining, cycle - _cycleTime);
            EmitDue(_cycleTime, step);
            _cycleTime += step;
            remaining -= step;
            if (_cycleTime >= cycle) {
                if (looping) {
                    _cycleTime = 0.0f;
                } else {
                    _cycleDone = true;
                }
            }
        }
    }
    // A system that does not loop stays playing until its last particle is gone, and Play does
    // nothing until then.
    if (_state == State::Playing && _cycleDone && _particles.empty()) _state = State::Stopped;
}

void ParticleSystem::OnRendererEnable() {
    if (!playOnAwake) return;
    // Stop comes first, since Play alone would leave a playing system as it is and merely continue
    // a paused one.
    Stop(true);
    Play();
}

void ParticleSystem::OnFrame() { Simulate(Time::deltaTime()); }

void ParticleSystem::Paint(Painter& painter) const {
    // Local particles follow the emitter because its matrix is applied only here; world ones took
    // its position and rotation at spawn.
    painter.SetTransform(simulationSpace == SimulationSpace::Local ? painter.view() * LocalToWorld()
                                                                   : painter.view());
    for (const Particle& p : _particles) {
        const float size = SizeOf(p);
        if (!(size > 0.0f)) continue;
        const Rect box = Rect::FromCenter(p.position, {size, size});
        if (shape == Shape::Circle) {
            painter.FillEllipse(box, ColorOf(p));
        } else {
            painter.FillRect(box, ColorOf(p));
        }
    }
}

}  // namespace sky
