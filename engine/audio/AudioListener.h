#pragma once
#include "engine/core/Behaviour.h"

namespace sk {

// What hears the scene: the game's handle on the mixer's one listener. Sound carries no position, so
// every source is heard alike; the listener's volume scales all of it and its pause holds all of it.
class AudioListener : public Behaviour {
public:
    static float volume();
    static void SetVolume(float volume);  // 0..1
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace sk
