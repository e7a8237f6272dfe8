#pragma once
#include "engine/core/Behaviour.h"

// The sound player that the application object carries. So far only its master mute exists
// (the bridge restores the listener volume through it); playing sound comes with the sound player itself.
class NQSound2D : public sk::Behaviour {
public:
    static inline bool Mute = false;
};
