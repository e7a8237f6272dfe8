#include "support/GameWorld.h"

#include "engine/app/AppRunner.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/native/Handheld.h"
#include "game/core/ApplicationScene.h"
#include "game/core/NQUtils.h"
#include "game/core/SettingReader.h"
#include "game/data/GameData.h"
#include "game/services/AdsManager.h"
#include "game/services/SensitiveWord.h"
#include "game/sound/Common.h"
#include "game/sound/NQSound2D.h"
#include "game/sound/Voice.h"
#include "game/ui/MainSceneManager.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIGamePlay.h"
#include "game/levels/GameManager.h"
#include "game/data/LevelSetting.h"
#include "game/data/LocalizationSetting.h"

namespace sk::test {

void ResetGameStatics() {
    NQApplication::ResetForTests();
    ApplicationScene::ResetForTests();
    NQUtils::ResetBridgeForTests();
    SettingReader::ResetForTests();
    NQUtils::ResetWrappersForTests();
    NQUtils::ResetFilesForTests();
    NQSound2D::ResetForTests();
    Common::ResetForTests();
    Voice::ResetForTests();
    Handheld::ResetForTests();
    AdsManager::ResetForTests();
    UIMainMenu::ResetForTests();
    MainSceneManager::ResetForTests();
    UIGamePlay::ResetForTests();
    GameManager::ResetForTests();
    LevelSetting::ResetForTests();
    LocalizationSetting::ResetForTests();
    SensitiveWord::ResetForTests();
    GameData::OnCoinUpdate.Clear();
    GameData::OnDiamondUpdate.Clear();
    NQApplication::onApplicationDidEnterBackground.Clear();
    NQApplication::onApplicationWillEnterForeground.Clear();
    AudioMixer::SetListenerVolume(1.f);
    Input::Reset();
    WallClock::SetForTests(nullptr);
    Log::SetOutputEnabled(false);
}

void GameWorld::SetUp() {
    TestWorld::SetUp();
    ResetGameStatics();
    AppRunner::InstallFrameHooks();
    native_ = &FakeNativeClass::Install(NQUtils::NATIVE_CLASS);
}

void GameWorld::TearDown() {
    ResetGameStatics();
    TestWorld::TearDown();
}

void GameWorld::UseGameAssets() {
    Application::SetAssetsPath(SK_ASSETS_DIR);
    SceneManager::ReloadSceneList();
}

}  // namespace sk::test
