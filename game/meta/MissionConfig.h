#pragma once
#include <memory>
#include <vector>

#include "engine/core/SettingsAsset.h"
#include "game/data/HeroConfig.h"

// One mission of the table: how long it runs once started, what a claim pays, and the heroes it needs.
class MissionConfig : public sk::SettingsAsset {
public:
    struct MissionHero {
        std::shared_ptr<HeroConfig> Hero;
        int Level = 1;  // counted from 1
    };
    int Index = 0;
    int Time = 0;  // seconds
    int Reward = 0;
    std::vector<MissionHero> Hero;

    void Validate(sk::ReadContext& ctx);
};
