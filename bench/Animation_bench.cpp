// The animation step: legacy clips, animators with a cross-fading controller, and tweens on many objects.
#include <benchmark/benchmark.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

// Builds a looping clip of three curves, each running from time 0 to 0.5, so at 1/60 s a step one
// pass takes 30 steps. Looping keeps the curves moving however many iterations the benchmark
// picks.
std::shared_ptr<sk::AnimationClip> Bounce(const char* name) {
    auto clip = sk::AnimationClip::Create(name);
    clip->SetWrapMode(sk::WrapMode::Loop);
    clip->SetCurve("", "Transform", "localPosition.y", sk::AnimationCurve::EaseInOut(0.f, 0.f, 0.5f, 1.f));
    clip->SetCurve("", "Transform", "localScale.x", sk::AnimationCurve::Linear(0.f, 1.f, 0.5f, 1.2f));
    clip->SetCurve("", "Transform", "localEulerAngles.z", sk::AnimationCurve::Linear(0.f, 0.f, 0.5f, 30.f));
    return clip;
}

// Moves the clock on before the animation step, so that the step works with the new frame's time.
// It calls the animation system directly instead of running a whole engine frame, which keeps
// other per-frame work out of the figures.
void Step() {
    sk::Time::BeginFrame(1.f / 60.f);
    sk::AnimationSystem::Step();
}

// Objects are created before the timed loop, so only stepping is measured. All of them play the
// same clip object. The world is reset at both ends, so the run with 1000 objects does not also
// carry the 100 of the run before.
void BM_LegacyAnimations(benchmark::State& state) {
    sk::Log::SetOutputEnabled(false);
    sk::World::Reset();
    auto clip = Bounce("Bounce");
    for (int i = 0; i < state.range(0); ++i) {
        auto* a = sk::SceneObject::Create("o")->AddComponent<sk::Animation>();
        a->AddClip(clip, "Bounce");
        a->Play("Bounce");
    }
    for (auto _ : state) Step();
    state.counters["objects"] = static_cast<double>(state.range(0));
    sk::World::Reset();
}
BENCHMARK(BM_LegacyAnimations)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Every animator cross-fades between two looping states, so each step mixes two clips.
void BM_AnimatorsCrossFading(benchmark::State& state) {
    sk::Log::SetOutputEnabled(false);
    sk::World::Reset();
    auto c = std::make_shared<sk::AnimatorController>();
    sk::AnimatorState a, b;
    a.name = "A";
    a.clip = Bounce("A");
    b.name = "B";
    b.clip = Bounce("B");
    sk::AnimatorStateTransition ab, ba;
    ab.to = "B";
    ab.hasExitTime = true;
    ab.exitTime = 0.9f;
    ab.duration = 0.4f;
    // Copies the exit time and duration too, so both directions fade alike and only the target
    // differs.
    ba = ab;
    ba.to = "A";
    a.transitions.push_back(ab);
    b.transitions.push_back(ba);
    // The list takes copies of both states, so their clips and transitions must be filled in
    // before this line.
    c->states = {a, b};
    for (int i = 0; i < state.range(0); ++i) sk::SceneObject::Create("o")->AddComponent<sk::Animator>()->controller = c;
    for (auto _ : state) Step();
    state.counters["objects"] = static_cast<double>(state.range(0));
    sk::World::Reset();
}
BENCHMARK(BM_AnimatorsCrossFading)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Tweens(benchmark::State& state) {
    sk::Log::SetOutputEnabled(false);
    sk::World::Reset();
    for (int i = 0; i < state.range(0); ++i) {
        auto* t = sk::SceneObject::Create("o")->transform();
        // Endless back-and-forth loops keep the load constant: a single 1 s tween would be over
        // after 60 steps, and later iterations would time an idle system.
        sk::Tween::MoveLocal(t, {5.f, 0.f, 0.f}, 1.f).SetEase(sk::Ease::OutBack).SetLoops(-1, sk::LoopType::Yoyo);
    }
    for (auto _ : state) Step();
    state.counters["tweens"] = static_cast<double>(state.range(0));
    // The tweens were given raw transform pointers, so they are ended before the reset destroys
    // those objects.
    sk::Tween::KillAll();
    sk::World::Reset();
}
BENCHMARK(BM_Tweens)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
