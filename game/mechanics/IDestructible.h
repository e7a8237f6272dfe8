#pragma once
#include "game/mechanics/ClipType.h"

class IClip;

// Something a clip shape can dig into or fill.
class IDestructible {
public:
    virtual ~IDestructible() = default;
    virtual void ExecuteClip(const IClip& clip, ClipType clipType) = 0;
};
