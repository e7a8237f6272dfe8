/*
 * Keeps the lists of active animations and animators and steps them once per frame from an engine
 * hook. Adding a player installs the hook if needed, and Step then runs the animations, the
 * animators and last the tweens. Players may be added or removed by callbacks while Step walks a
 * list, so removal only empties a slot and the list is packed after the walk.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"

namespace sk {
namespace {

template <typename T>
struct Players {
    std::vector<Handle<T>> list;
    bool holes = false;

    void Add(T* p) {
        // A player already in the list is not added again, so it is stepped once per frame.
        for (auto& h : list)
            if (h.get() == p) return;
        list.emplace_back(p);
    }
    void Remove(T* p) {
        for (auto& h : list)
            if (h.get() == p) {
                // Erasing here would shift later players under a running Step and make it skip
                // one; the slot is emptied and left for Compact.
                h.reset();
                holes = true;
            }
    }
    void Compact() {
        if (!holes) return;
        list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<T>& h) { return !h; }), list.end());
        holes = false;
    }
};

Players<Animation>& Animations() {
    static Players<Animation> p;
    return p;
}
Players<Animator>& Animators() {
    static Players<Animator> p;
    return p;
}

}  // namespace

void AnimationSystem::Install() {
    // The flag keeps a second call from adding the hook again, which would step every player twice
    // a frame.
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddHook(Engine::Hook::Animation, [] { Step(); });
}

void AnimationSystem::Add(Animation* animation) {
    Install();
    Animations().Add(animation);
}
void AnimationSystem::Remove(Animation* animation) { Animations().Remove(animation); }
void AnimationSystem::Add(Animator* animator) {
    Install();
    Animators().Add(animator);
}
void AnimationSystem::Remove(Animator* animator) { Animators().Remove(animator); }

void AnimationSystem::Step() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Players that come alive during the step (an event enabling one) join from the next frame.
    auto& anims = Animations();
    for (std::size_t i = 0, n = anims.list.size(); i < n; ++i) {
        // The slot is looked up by index each time because an Add during the step can reallocate
        // the list. A null handle may also appear without Remove, so the hole is noted here too.
        Animation* a = anims.list[i].get();
        if (!a) {
            anims.holes = true;
            continue;
        }
        Guarded("animation", a, [&] { a->Step(scaled, unscaled); });
    }
    anims.Compact();
    auto& animators = Animators();
    for (std::size_t i = 0, n = animators.list.size(); i < n; ++i) {
        Animator* a = animators.list[i].get();
        if (!a) {
            animators.holes = true;
            continue;
        }
        Guarded("animator", a, [&] { a->Step(scaled, unscaled); });
    }
    animators.Compact();
    Tween::StepAll(scaled, unscaled);
}

std::size_t AnimationSystem::playerCount() {
    std::size_t n = 0;
    for (auto& h : Animations().list) n += h ? 1 : 0;
    for (auto& h : Animators().list) n += h ? 1 : 0;
    return n;
}

}  // namespace sk
