/*
 * Prepares and clears up the game's test world around each test. SetUp raises the base world
 * first, then clears the statics, and only then installs the frame hooks and the fake native
 * class. TearDown clears the statics again while the base world still stands.
 */
#include "support/GameWorld.h"

#include "engine/app/AppRunner.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticResets.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/native/Handheld.h"
#include "game/core/NQUtils.h"

namespace sk::test {

void ResetGameStatics() {
    // Every class of the game registers its own; these are the engine's that game tests change.
    StaticResets::RunAll();
    Handheld::ResetForTests();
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
    // The path is set before the reload, so the scene list is rebuilt with the new path in force.
    Application::SetAssetsPath(SK_ASSETS_DIR);
    SceneManager::ReloadSceneList();
}

}  // namespace sk::test
