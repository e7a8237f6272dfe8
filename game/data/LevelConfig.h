#pragma once
#include <memory>
#include <string>

#include "engine/core/SettingsAsset.h"
#include "game/data/HeroConfig.h"

enum class ELevelMode {
    Drag = 1, Mask = 2, Recognize = 3, Erase = 4, LineLink = 5, PhysicsLine = 6, Dig = 7, MultiTouch = 8,
    DragRotate = 9, SlingShot = 10, LinkPoint = 11, BranchChoice = 12, SlotCode = 13, SpriteSlice = 14,
    AnimatorSlide = 15,
};

enum class ELevelPopWin { None = 0, RoomUpgrade = 1, RoomHero = 2, OpenMission = 3 };

// One level; its asset name is the name of the scene that plays it unless a name is forced.
class LevelConfig : public sk::SettingsAsset {
public:
    int Index = 0;
    int ChapterIndex = 0;
    ELevelMode Mode = ELevelMode::Drag;
    int Money = 0;
    int AddSkinProgress = 0;
    ELevelPopWin PopWinType = ELevelPopWin::None;
    std::shared_ptr<HeroConfig> RoomHero;
    std::string ForceSceneName;

    std::string SceneName() const { return ForceSceneName.empty() ? name() : ForceSceneName; }

    // Coins, progress and the tip shown come from these numbers: out of their range is a content error.
    void Validate(sk::ReadContext& ctx);
};
