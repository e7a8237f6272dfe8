/*
 * Boots the game's own assets, sound player and UI root for window tests, and offers helpers to
 * enter the menu, tap controls and count the feedback. Boot and Shutdown are a pair around the
 * base world, and Restart runs both to imitate a new launch. Time moves only by frames, so tests
 * run frames after an action before they look at its result. Feedback is counted from the last
 * Mark, so that has to come before the tap of interest.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/core/NQUtils.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/data/LevelSetting.h"
#include "game/data/LocalizationSetting.h"
#include "game/levels/GameManager.h"
#include "game/sound/NQSound2D.h"
#include "game/autoplay/SessionAutoplay.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIManager.h"
#include "support/GameWorld.h"

namespace sk::test {

// The menu scene with the game's own content and a sound player on a dummy audio device: windows are
// opened through the window manager and their controls tapped through the real input.
class WindowScene : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Boot();
    }
    void TearDown() override {
        Shutdown();
        GameWorld::TearDown();
    }
    void Boot() {
        UseGameAssets();
        ResetTables();
        // Closes any device still open, so that the dummy one is what the player gets.
        AudioDevice::Close();
        ASSERT_TRUE(AudioDevice::Open("dummy"));
        // Ties real time to the frame clock; waits measured in real time then depend on the frames
        // run and not on the speed of the machine.
        Time::SetRealtimeSourceForTests([] { return Time::unscaledTime(); });
        SceneObject* app = SceneObject::Create("_OVLibraryVela_");
        SceneObject::DontDestroyOnLoad(app);
        app->AddComponent<NQSound2D>();
        root_ = Resources::Load<ObjectTemplate>("UI/UIRoot")->Instantiate();
        ui_ = UIManager::Instance();
        ASSERT_TRUE(ui_);
    }
    // Undoes Boot's static state, which would otherwise reach the next test. It runs before the
    // base world is torn down.
    void Shutdown() {
        Time::SetRealtimeSourceForTests(nullptr);
        UIGamePlay::ResetForTests();
        GameManager::ResetForTests();
        ResetTables();
        AudioDevice::Close();
    }
    // As if the game was started again: only the data folder is left.
    void Restart() {
        // Calls the base versions by name, so set-up done by a derived fixture is not repeated.
        // Pointers taken before, including window pointers, are dead afterwards; root_ and ui_ are
        // assigned again by Boot.
        Shutdown();
        GameWorld::TearDown();
        GameWorld::SetUp();
        Boot();
    }
    static void ResetTables() {
        LevelSetting::ResetForTests();
        GameSetting::ResetForTests();
        LocalizationSetting::ResetForTests();
    }

    // The level index is saved before the scene loads, so the menu opens with it already in place.
    // Returns null if no menu is open after two frames.
    UIMainMenu* EnterMenu(int levelIndex = 0) {
        Prefs::SetInt(GameData::KEY_LEVEL_INDEX, levelIndex);
        SceneManager::LoadScene("GameScene");
        Frames(2);
        return ui_->GetOpenWindow<UIMainMenu>(EUIName::MainMenu);
    }
    std::vector<std::string> OpenNames() const {
        std::vector<std::string> names;
        for (auto& w : ui_->List_Window)
            if (w) names.push_back(w->sceneObject()->name());
        return names;
    }
    // Taps the centre of `path` in the open window (4 frames).
    bool Tap(EUIName window, const std::string& path) {
        // A failed tap is recorded here but does not end the test; callers that cannot go on wrap
        // the call in ASSERT_TRUE.
        bool ok = tapper_.Tap(window, path);
        EXPECT_TRUE(ok) << tapper_.error();
        return ok;
    }

    // Counting from now: click sounds started and light vibrations asked of the device.
    void Mark() {
        native_->ClearCalls();
        mark_ = LastEffectId();
    }
    // Goes through the effects the player still holds and counts those newer than the mark whose
    // clip path ends in "button". With a mark of 7, effect 8 can count and effect 7 cannot.
    // Effects without a source or clip are passed over.
    int Clicks() const {
        int n = 0;
        if (NQSound2D* player = NQSound2D::Instance())
            for (auto& [id, info] : player->effects()) {
                if (id <= mark_ || !info->Source || !info->Source->clip()) continue;
                const std::string path = info->Source->clip()->path();
                n += path.size() >= 6 && path.compare(path.size() - 6, 6, "button") == 0;
            }
        return n;
    }
    int Vibrations() const {
        int n = 0;
        for (int a : native_->ActionsOf("android_callaction_void")) n += a == NQUtils::_ACTION_VOID_UI_IMPACT_FEEDBACK;
        return n;
    }
    // The highest id is the last key of the ordered map. Without a player or effects it is 0, so
    // every later positive id counts as new.
    static int LastEffectId() {
        NQSound2D* player = NQSound2D::Instance();
        return player && !player->effects().empty() ? player->effects().rbegin()->first : 0;
    }

    SceneObject* root_ = nullptr;
    UIManager* ui_ = nullptr;
    SessionAutoplay tapper_{nullptr};
    // Highest effect id at the last Mark; Clicks ignores ids up to and including it.
    int mark_ = 0;
};

}  // namespace sk::test
