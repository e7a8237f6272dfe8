/*
 * Declares the game-wide values twice over: as instance fields filled from the asset, and as
 * static accessors that read them through the private Get(). Callers of the accessors therefore
 * need neither an instance nor a null check, while callers of Instance() must be ready for null.
 * The switches that are static members or constants stand apart from the asset, and loading one
 * does not change them.
 */
#pragma once
#include "engine/core/SettingsAsset.h"
#include "game/core/LanguageId.h"
#include "game/data/GameData.h"

// The build's market.
enum class PlatformVersion { International = 0, AppstoreCN = 1, ChineseAndroid = 2, ChineseAudit = 3 };

// Game-wide switches and tuning values ("Game Setting").
class GameSetting : public sk::SettingsAsset {
public:
    // The initializers from here down are also the fallback values when no asset is loaded, so
    // changing one changes the game's behaviour in that case too.
    float m_MissionOpenLevel_B = 9;
    float m_MissionOpenLevel_D = 10;
    float m_HeroOpenLevel_B = 9;
    float m_HeroOpenLevel_D = 10;
    float m_RoomOpenLevel = 6;
    float m_RoomCameraNoneY = 0;
    float m_RoomCameraNormalY = 0;
    float m_RoomCameraSizeDefault = 10;
    float m_RoomCameraSizeMoney = 10;
    float m_RoomCameraDepthZ = -20;
    float m_RoomCameraMoveToSpeed = 10;
    float m_RoomPingpongSpeed = 1;
    float m_RoomUnlockTipsOffsetY = 140;
    LanguageId m_TestLanguage = LanguageId::English;
    bool m_Test_GDPR = false;
    bool m_Test_FPS = false;
    bool m_Test_ShowGMTools = false;
    bool m_Test_IphoneXUI = false;
    bool m_Test_VelaLog = false;
    bool m_Test_UIManagerNotLoad = false;
    GameData::GameModeType m_Test_ForceABMode = GameData::GameModeType::Mode_Default;
    PlatformVersion m_PlatformVersion = PlatformVersion::International;

    static GameSetting* Instance();
    static void ResetForTests();
    // A developer switch of the test window.
    static inline bool GM_HintNoVideo = false;

    // Without an asset every value reads as a new asset's default.
    static float MissionOpenLevel() { return Get().m_MissionOpenLevel_B; }
    // Like MissionOpenLevel(), this reads the _B value without looking at the A/B mode: 9 by
    // default, not the 10 of the _D field.
    static float HeroOpenLevel() { return Get().m_HeroOpenLevel_B; }
    static float RoomOpenLevel() { return Get().m_RoomOpenLevel; }
    static float RoomCameraNoneY() { return Get().m_RoomCameraNoneY; }
    static float RoomCameraNormalY() { return Get().m_RoomCameraNormalY; }
    static float RoomCameraSizeDefault() { return Get().m_RoomCameraSizeDefault; }
    static float RoomCameraSizeMoney() { return Get().m_RoomCameraSizeMoney; }
    static float RoomCameraDepthZ() { return Get().m_RoomCameraDepthZ; }
    static float RoomCameraMoveToSpeed() { return Get().m_RoomCameraMoveToSpeed; }
    static float RoomPingpongSpeed() { return Get().m_RoomPingpongSpeed; }
    static float RoomUnlockTipsOffsetY() { return Get().m_RoomUnlockTipsOffsetY; }
    static bool Test_VelaLog() { return Get().m_Test_VelaLog; }
    static bool TestGDPR() { return Get().m_Test_GDPR; }
    static bool TestIphoneXUI() { return Get().m_Test_IphoneXUI; }
    static LanguageId TestLanguage() { return Get().m_TestLanguage; }
    static GameData::GameModeType Test_ForceABMode() { return Get().m_Test_ForceABMode; }

    // Fixed when the program is built: the asset's m_PlatformVersion does not alter it, just as
    // m_Test_FPS does not alter ShowFPS below.
    static constexpr PlatformVersion AppPlatform = PlatformVersion::International;
    static constexpr bool ShowFPS = false;
    // Off in the shipped game; a developer's run turns it on (--dev-tools).
    static inline bool Test_ShowGMTools = false;

private:
    static const GameSetting& Get();
};
