#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"

// The first visit's object: runs the camera tour over the room, then opens the window of the mode.
class RoomFirstShow : public sk::Behaviour {
public:
    void Start() override;

private:
    sk::Sequence Tour();
};
