/*
 * Steps particle systems by whole frames and checks how many particles live, where they go and how
 * they look. Tests that need exact counts set the continuous rate to zero, leaving bursts or
 * direct Emit calls as the only source. Most of them read the system's own state; the last one
 * renders particles between sprites and samples pixels. Random values come from a seed on the
 * system, so runs can be repeated.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/RenderWorld.h"
#include "support/TestWorld.h"

namespace sk::test {
namespace {

class Particles : public TestWorld {
protected:
    // The fixed seed makes the random spread the same from run to run; a test that needs another
    // seed overwrites it before any frame is stepped.
    ParticleSystem* NewSystem(const std::string& name = "Sparks") {
        auto* system = SceneObject::Create(name)->AddComponent<ParticleSystem>();
        system->randomSeed = 7;
        return system;
    }
};

// Counted on the frame clock: 60 frames a second, emission carried over between frames.
TEST_F(Particles, EmissionAndLifetimeFollowTheFrameClock) {
    struct Case {
        float rate;
        float lifetime;
        int frames;
        int alive;
    };
    // The number alive is the rate times the shorter of elapsed time and lifetime. In the fourth
    // case 300 frames are five seconds, but a particle lives for one, so 30 remain.
    const Case cases[] = {
        {10.f, 5.f, 60, 10},   // ten in the first second
        {10.f, 5.f, 6, 1},     // the first after a tenth of a second
        {60.f, 0.5f, 120, 30}, // one a frame, each living 30 frames
        {30.f, 1.f, 300, 30},
        {0.f, 5.f, 60, 0},
    };
    for (const Case& c : cases) {
        ParticleSystem* system = NewSystem();
        system->rateOverTime = c.rate;
        // Equal lower and upper bounds take the randomness out of the lifetime.
        system->startLifetime = {c.lifetime, c.lifetime};
        Frames(c.frames);
        // One either way is allowed, since a birth or a death may fall on the last frame counted.
        EXPECT_NEAR(system->particleCount(), c.alive, 1) << c.rate << "/s for " << c.frames << " frames";
        Object::DestroyImmediate(system->sceneObject());
    }
}

TEST_F(Particles, BurstsComeOnTimeEachCycleAndAOneShotSystemStops) {
    ParticleSystem* system = NewSystem();
    system->rateOverTime = 0.f;
    system->duration = 1.f;
    system->looping = false;
    system->startLifetime = {0.5f, 0.5f};
    // Given out of time order on purpose; the burst at 0 must still come first.
    system->bursts = {{0.5f, 4}, {0.f, 3}};
    Frames(2);
    EXPECT_EQ(system->particleCount(), 3) << "the burst at 0";
    // That makes 31 frames, just past half a second: the second burst is out and the first has
    // reached its 0.5 s lifetime.
    Frames(29);
    EXPECT_EQ(system->particleCount(), 4) << "the first three gone, four at 0.5 s";
    EXPECT_TRUE(system->isEmitting());
    Frames(30);
    // Emitting ends with the cycle, while playing lasts until the last particle has died, so the
    // two flags change at different times.
    EXPECT_FALSE(system->isEmitting()) << "one cycle only";
    EXPECT_TRUE(system->isPlaying()) << "while particles live";
    Frames(31);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());

    ParticleSystem* looping = NewSystem("Looping");
    looping->rateOverTime = 0.f;
    looping->duration = 0.5f;
    looping->startLifetime = {10.f, 10.f};
    looping->bursts = {{0.f, 2}};
    // 45 frames are 0.75 s, so cycles of 0.5 s have begun at 0 and at 0.5. The long lifetime keeps
    // all four particles alive for the count.
    Frames(45);
    EXPECT_EQ(looping->particleCount(), 4) << "a burst a cycle, two cycles begun";
}

TEST_F(Particles, NoMoreThanMaxParticlesLiveAtOnce) {
    ParticleSystem* system = NewSystem();
    system->rateOverTime = 0.f;
    system->maxParticles = 5;
    system->Emit(3);
    // Seven are asked for in all and five fit. No frame is stepped, so the limit has to hold
    // within Emit itself.
    system->Emit(4);
    EXPECT_EQ(system->particleCount(), 5);
}

TEST_F(Particles, TheSameSeedRepeatsThePathsAndSpeedsFollowTheSpread) {
    auto run = [&](int seed) {
        // Each run starts from an empty world, so that the seed is the only thing that differs
        // between runs.
        World::Reset();
        ParticleSystem* system = NewSystem();
        system->randomSeed = seed;
        system->rateOverTime = 20.f;
        system->startSpeed = {1.f, 3.f};
        system->shapeAngle = 90.f;
        Frames(30);
        std::vector<Vector3> out;
        for (auto& p : system->particles()) {
            // Within 45 degrees of up, at the speeds asked for.
            const float speed = p.velocity.magnitude();
            EXPECT_GE(speed, 1.f - 1e-4f);
            EXPECT_LE(speed, 3.f + 1e-4f);
            // The 90 degree angle is the full opening, 45 to either side of up. A particle at
            // speed 2 must therefore climb at no less than 2 * cos 45, about 1.41.
            EXPECT_GE(p.velocity.y, speed * std::cos(45.f * kDeg2Rad) - 1e-4f);
            out.push_back(p.position);
        }
        return out;
    };
    const auto a = run(11), b = run(11), c = run(12);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    // Compared exactly: the same seed repeats the same arithmetic, so no tolerance is needed.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].x, b[i].x);
    EXPECT_NE(a.front().x, c.front().x);
}

TEST_F(Particles, ColourAndSizeChangeOverALife) {
    ParticleSystem* system = NewSystem();
    system->startColor = {1.f, 1.f, 1.f, 1.f};
    system->colorOverLifetime = {{0.f, {1, 0, 0, 1}}, {1.f, {0, 0, 1, 0}}};
    system->sizeOverLifetime = AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f);
    // A particle made by hand needs no frames. Age 1 of lifetime 2 is half a life, so the colour
    // is midway between the keys and the size is 0.5 * 0.5 = 0.25.
    ParticleSystem::Particle p;
    p.lifetime = 2.f;
    p.size = 0.5f;
    p.age = 1.f;
    const Color c = system->ColorOf(p);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.b, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(system->SizeOf(p), 0.25f, 1e-4f);
    // Past the end of its life a particle holds the last key, here with alpha 0.
    p.age = 3.f;
    EXPECT_NEAR(system->ColorOf(p).a, 0.f, 1e-4f);
}

TEST_F(Particles, WorldSpaceParticlesStayWhereTheyWereBornLocalOnesFollowTheirObject) {
    for (auto space : {ParticleSystem::SimulationSpace::Local, ParticleSystem::SimulationSpace::World}) {
        World::Reset();
        ParticleSystem* system = NewSystem();
        system->simulationSpace = space;
        system->rateOverTime = 0.f;
        system->startSpeed = {0.f, 0.f};
        system->Emit(1);
        // Moved after the birth and with zero start speed, so any change in where the particle
        // appears comes from the object.
        system->transform()->setPosition({5.f, 0.f, 0.f});
        Frames(2);
        ASSERT_EQ(system->particleCount(), 1);
        const Vector3 p = system->particles()[0].position;
        // A world-space position is stored as it was at birth, so x stays 0. A local one has to go
        // through the transform, which adds the 5.
        if (space == ParticleSystem::SimulationSpace::World) EXPECT_EQ(p.x, 0.f);
        else EXPECT_EQ(system->transform()->TransformPoint(p).x, 5.f);
    }
}

using ParticleDrawing = RenderWorld;

TEST_F(ParticleDrawing, ParticlesSortWithTheSpritesByOrder) {
    MakeCamera();
    AddSprite("Back", Square("Red", 40, 40, "#ff0000"))->sortingOrder = 0;
    AddSprite("Front", Square("Blue", 10, 10, "#0000ff"))->sortingOrder = 2;
    SceneObject* o = SceneObject::Create("Puff");
    auto* system = o->AddComponent<ParticleSystem>();
    system->rateOverTime = 0.f;
    system->startSpeed = {0.f, 0.f};
    system->startSize = {0.3f, 0.3f};
    system->startColor = {0.f, 1.f, 0.f, 1.f};
    auto* renderer = o->AddComponent<ParticleSystemRenderer>();
    renderer->sortingOrder = 1;
    // The only particle there will be, as the rate is zero. It is 0.3 across and so reaches 0.15
    // from the centre: 0.065 is on it but clear of the blue square, and 0.18 is beyond it.
    system->Emit(1);
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, Px(0.f), Px(0.f), {0, 0, 255, 255})) << "the sprite in front";
    EXPECT_TRUE(PixelNear(f, Px(0.065f), Px(0.f), {0, 255, 0, 255}, 8)) << "the particle over the back sprite";
    EXPECT_TRUE(PixelNear(f, Px(0.18f), Px(0.f), {255, 0, 0, 255})) << "the back sprite beyond the dot";
    renderer->sortingOrder = -1;
    EXPECT_TRUE(PixelNear(Frame(), Px(0.065f), Px(0.f), {255, 0, 0, 255})) << "behind the back sprite";
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
