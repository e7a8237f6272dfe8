#pragma once
#include "engine/core/Behaviour.h"
#include "game/data/GameSetting.h"

// Keeps its object only in the build for one market.
class PlatformHide : public sk::Behaviour {
public:
    PlatformVersion IgnorePlatform = PlatformVersion::International;
    void Awake() override;
};
