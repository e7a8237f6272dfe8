#pragma once
#include <cstddef>

namespace sk {

class Animation;
class Animator;

// The animation step of the frame (Engine::Hook::Animation, after sequences and before the late
// per-frame callbacks): every live legacy animation, then every live animator, in the order they came
// alive, then the tweens. Players join while active and enabled; the hook installs itself on first use.
class AnimationSystem {
public:
    static void Add(Animation* animation);
    static void Remove(Animation* animation);
    static void Add(Animator* animator);
    static void Remove(Animator* animator);
    static void Install();

    // The step itself, with the frame's scaled and unscaled times.
    static void Step();

    static std::size_t playerCount();
};

}  // namespace sk
