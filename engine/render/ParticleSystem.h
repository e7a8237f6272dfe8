#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace sk {

// Emits and moves particles; a ParticleSystemRenderer on the same object draws them. Time is the
// frame's scaled time, and the random draws come from the system's own generator, seeded from
// `randomSeed` (or, when that is 0, from the frame count at Play), so runs repeat exactly.
// Authored fields, defaults in brackets: "duration" (5 s, one cycle), "looping" (true),
// "playOnAwake" (true), "startLifetime", "startSpeed", "startSize" (each [min, max]: [5, 5], [5, 5],
// [1, 1]), "startColor" (white), "gravityModifier" (0, times the 2D gravity -9.81), "maxParticles"
// (1000), "simulationSpace" (0 Local, 1 World), "rateOverTime" (10 a second), "bursts"
// ([{"time", "count"}]), "shapeRadius" (0: from the centre), "shapeAngle" (25 degrees of spread
// about the object's up), "colorOverLifetime" ([{"time", "color"}], multiplied in; none: white),
// "sizeOverLifetime" (a curve over 0..1 of the life, multiplied in; none: 1), "randomSeed" (0).
class ParticleSystem : public Behaviour {
public:
    enum class SimulationSpace { Local = 0, World = 1 };
    struct Burst {
        float time = 0.f;
        int count = 1;
    };
    struct ColorKey {
        float time = 0.f;
        Color color = Color::white();
    };
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float lifetime = 1.f;
        float age = 0.f;
        float size = 1.f;
        Color color = Color::white();
    };

    float duration = 5.f;
    bool looping = true;
    bool playOnAwake = true;
    Vector2 startLifetime{5.f, 5.f};
    Vector2 startSpeed{5.f, 5.f};
    Vector2 startSize{1.f, 1.f};
    Color startColor = Color::white();
    float gravityModifier = 0.f;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float rateOverTime = 10.f;
    std::vector<Burst> bursts;
    float shapeRadius = 0.f;
    float shapeAngle = 25.f;
    std::vector<ColorKey> colorOverLifetime;
    AnimationCurve sizeOverLifetime;
    int randomSeed = 0;

    void Play();
    // Stops emitting; the particles alive live out their lifetimes.
    void Stop();
    // Removes every particle alive.
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by `seconds`: ages and moves the particles, then emits (what Update does each frame).
    void Simulate(float seconds);

    // The colour and size a particle has now, over-lifetime changes included.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void Start() override;
    void Update() override;

private:
    void Spawn(int count);
    float Between(Vector2 range);

    std::vector<Particle> particles_;
    std::mt19937 random_;
    bool playing_ = false;
    bool emitting_ = false;
    bool seeded_ = false;
    float time_ = 0.f;
    float emitCarry_ = 0.f;
    std::size_t nextBurst_ = 0;
};

}  // namespace sk
