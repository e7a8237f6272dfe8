/*
 * Keeps the single "Game Setting" asset behind a slot and gives the header's accessors a reference
 * they can read without a null check. Each accessor goes through Get, which asks Instance anew and
 * turns to a default-built object when there is none. The registration blocks bind stored field
 * names to members and hook the reset into the engine's static resets.
 */
#include "game/data/GameSetting.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/StaticResets.h"
#include "game/data/SettingsInstance.h"

namespace {
SettingsInstance<GameSetting>& Slot() {
    // Built on the first call, so code that runs during static initialization can reach the slot
    // whatever the order of the files.
    static SettingsInstance<GameSetting> slot("Game Setting");
    return slot;
}
}  // namespace

GameSetting* GameSetting::Instance() { return Slot().Get(); }
void GameSetting::ResetForTests() {
    Slot().Reset();
    // This switch is a class static outside the slot, so resetting the slot alone would leave it
    // on for the next test.
    Test_ShowGMTools = false;
}

const GameSetting& GameSetting::Get() {
    // Carries the header's member initializers: with no asset, RoomOpenLevel() reads 6 and
    // RoomCameraDepthZ() reads -20.
    static const GameSetting defaults;
    const GameSetting* s = Instance();
    return s ? *s : defaults;
}

SK_REGISTER(GameSetting) {
    sk::RegisterAsset<GameSetting, sk::SettingsAsset>("GameSetting")
        .Field("m_MissionOpenLevel_B", &GameSetting::m_MissionOpenLevel_B)
        .Field("m_MissionOpenLevel_D", &GameSetting::m_MissionOpenLevel_D)
        .Field("m_HeroOpenLevel_B", &GameSetting::m_HeroOpenLevel_B)
        .Field("m_HeroOpenLevel_D", &GameSetting::m_HeroOpenLevel_D)
        .Field("m_RoomOpenLevel", &GameSetting::m_RoomOpenLevel)
        .Field("m_RoomCameraNoneY", &GameSetting::m_RoomCameraNoneY)
        .Field("m_RoomCameraNormalY", &GameSetting::m_RoomCameraNormalY)
        .Field("m_RoomCameraSizeDefault", &GameSetting::m_RoomCameraSizeDefault)
        .Field("m_RoomCameraSizeMoney", &GameSetting::m_RoomCameraSizeMoney)
        .Field("m_RoomCameraDepthZ", &GameSetting::m_RoomCameraDepthZ)
        .Field("m_RoomCameraMoveToSpeed", &GameSetting::m_RoomCameraMoveToSpeed)
        .Field("m_RoomPingpongSpeed", &GameSetting::m_RoomPingpongSpeed)
        .Field("m_RoomUnlockTipsOffsetY", &GameSetting::m_RoomUnlockTipsOffsetY)
        .Field("m_TestLanguage", &GameSetting::m_TestLanguage)
        .Field("m_Test_GDPR", &GameSetting::m_Test_GDPR)
        .Field("m_Test_FPS", &GameSetting::m_Test_FPS)
        .Field("m_Test_ShowGMTools", &GameSetting::m_Test_ShowGMTools)
        .Field("m_Test_IphoneXUI", &GameSetting::m_Test_IphoneXUI)
        .Field("m_Test_VelaLog", &GameSetting::m_Test_VelaLog)
        .Field("m_Test_UIManagerNotLoad", &GameSetting::m_Test_UIManagerNotLoad)
        .Field("m_Test_ForceABMode", &GameSetting::m_Test_ForceABMode)
        .Field("m_PlatformVersion", &GameSetting::m_PlatformVersion);
}

SK_REGISTER(GameSettingStatics) {
    sk::StaticResets::Add([] {
        GameSetting::ResetForTests();
    });
}
