/*
 * Simulates particles on the CPU. Update hands the frame time to Simulate, which ages and moves
 * the living particles, removes the expired ones, and then advances the emission clock and spawns
 * new ones. emitting_ decides whether new particles come, while playing_ stays true until a later
 * Simulate finds none left. Play and Emit seed the generator before Spawn first draws from it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace sk {
namespace {
constexpr float kGravity = -9.81f;
}  // namespace

void ParticleSystem::Start() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
    // Seeded once per system: a second Play continues the random sequence and does not repeat it.
    if (!seeded_) {
        random_.seed(static_cast<std::uint32_t>(randomSeed != 0 ? randomSeed : Time::frameCount() + 1));
        seeded_ = true;
    }
    // Play on a system that is still emitting leaves its clock alone. After Stop the cycle starts
    // again from 0, and particles still alive stay.
    if (!playing_ || !emitting_) {
        time_ = 0.f;
        emitCarry_ = 0.f;
        nextBurst_ = 0;
    }
    playing_ = true;
    emitting_ = true;
    // Simulate walks the bursts with a single index, so they must be in time order.
    std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    if (!seeded_) {
        random_.seed(static_cast<std::uint32_t>(randomSeed != 0 ? randomSeed : Time::frameCount() + 1));
        seeded_ = true;
    }
    Spawn(count);
}

float ParticleSystem::Between(Vector2 range) {
    // Equal ends use up no random number. Reversed ends are accepted, since min and max put them
    // in the order the distribution requires.
    if (range.x == range.y) return range.x;
    std::uniform_real_distribution<float> d(std::min(range.x, range.y), std::max(range.x, range.y));
    return d(random_);
}

void ParticleSystem::Spawn(int count) {
    // With maxParticles 1000 and 990 alive, a burst of 30 yields 10. The floor of 0 covers a limit
    // lowered below the number alive.
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    const bool world = simulationSpace == SimulationSpace::World;
    const Transform* t = transform();
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The direction: the object's up, turned within the spread.
        const float spread = (unit(random_) - 0.5f) * shapeAngle * kDeg2Rad;
        // A shapeAngle of 25 turns the direction by -12.5 to 12.5 degrees; 0 gives straight up,
        // (0, 1).
        const Vector3 direction{-std::sin(spread), std::cos(spread), 0.f};
        // The square root spreads the points evenly over the disc; without it they would crowd the
        // centre. A draw of 0.25 lands at half the radius, which encloses a quarter of the area.
        const float radius = shapeRadius * std::sqrt(unit(random_));
        const float around = unit(random_) * 2.f * kPi;
        Vector3 local{radius * std::cos(around), radius * std::sin(around), 0.f};
        const float speed = Between(startSpeed);
        // The floor keeps age / lifetime from dividing by zero.
        p.lifetime = std::max(Between(startLifetime), 1e-4f);
        p.size = Between(startSize);
        p.color = startColor;
        // World particles are placed once and no longer follow the object. Only the rotation is
        // applied to the velocity, so the object's scale does not change the speed.
        if (world && t) {
            p.position = t->TransformPoint(local);
            p.velocity = t->rotation() * direction * speed;
        } else {
            p.position = local;
            p.velocity = direction * speed;
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.f)) return;
    const float fall = kGravity * gravityModifier * dt;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position: with gravityModifier 1 and dt 0.1 a particle at rest
        // reaches -0.981 and moves -0.0981 in that step. The fall is along y of the simulation
        // space.
        p.velocity.y += fall;
        p.position = p.position + p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!emitting_) {
        if (particles_.empty()) playing_ = false;
        return;
    }
    float left = dt;
    // Splits dt where a cycle ends: at time 4.9 of 5, a dt of 0.3 is handled as 0.1, a wrap to 0,
    // then 0.2. The minimum duration of 1e-3 lets a looping system with duration 0 still use up
    // the time and leave the loop.
    while (left > 0.f && emitting_) {
        const float step = std::max(0.f, std::min(left, std::max(duration, 1e-3f) - time_));
        const float from = time_;
        time_ += step;
        left -= step;
        // Carries the fraction of a particle over: 10 a second at 0.016 s adds 0.16 a frame, so
        // the seventh frame reaches 1.12, spawns one and keeps 0.12.
        emitCarry_ += rateOverTime * step;
        const int count = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(count);
        if (count > 0) Spawn(count);
        // The step includes its start but not its end, so a burst at 0 fires in the first step,
        // and one on the border between two steps of a cycle fires once, in the second.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time < time_) {
            if (bursts[nextBurst_].time >= from) Spawn(bursts[nextBurst_].count);
            ++nextBurst_;
        }
        if (time_ >= std::max(duration, 1e-3f)) {
            if (looping) {
                time_ = 0.f;
                nextBurst_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = p.color;
    if (colorOverLifetime.empty()) return c;
    const float t = Mathf::Clamp01(p.age / p.lifetime);
    Color g = colorOverLifetime.front().color;
    if (t >= colorOverLifetime.back().time) {
        g = colorOverLifetime.back().color;
    } else {
        // Finds the first key at or after t and blends from the one before it; times before the
        // first key take its colour. The keys are not sorted here, so they must be given in time
        // order. White at 0 and red at 1 give a quarter of the way to red at age 1 of 4.
        for (std::size_t i = 1; i < colorOverLifetime.size(); ++i) {
            const ColorKey& a = colorOverLifetime[i - 1];
            const ColorKey& b = colorOverLifetime[i];
            if (t <= b.time) {
                g = t <= a.time ? a.color : Color::Lerp(a.color, b.color, (t - a.time) / std::max(b.time - a.time, 1e-6f));
                break;
            }
        }
    }
    return {c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a};
}

float ParticleSystem::SizeOf(const Particle& p) const {
    if (sizeOverLifetime.keys().empty()) return p.size;
    return p.size * sizeOverLifetime.Evaluate(Mathf::Clamp01(p.age / p.lifetime));
}

SK_REGISTER(ParticleSystem) {
    RegisterRecord<ParticleSystem::Burst>("ParticleBurst")
        .Field("time", &ParticleSystem::Burst::time)
        .Field("count", &ParticleSystem::Burst::count);
    RegisterRecord<ParticleSystem::ColorKey>("ParticleColorKey")
        .Field("time", &ParticleSystem::ColorKey::time)
        .Field("color", &ParticleSystem::ColorKey::color);
    RegisterComponent<ParticleSystem, Behaviour>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear);
}

}  // namespace sk
