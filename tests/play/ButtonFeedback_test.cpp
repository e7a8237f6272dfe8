/*
 * Taps real buttons on the menu, in a level and on the game over screen, and counts the click
 * sounds and vibrations that each tap causes. TapAndCount does the measuring: sounds come from the
 * sound player's list of effects, vibrations from the calls recorded by a fake native class. The
 * single test walks through one session in order, since each screen is reached from the one
 * before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/native/NativePlatform.h"
#include "game/core/NQUtils.h"
#include "game/data/GameData.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/autoplay/LevelAutoplay.h"
#include "game/sound/NQSound2D.h"
#include "game/autoplay/SessionAutoplay.h"
#include "game/ui/UIManager.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

// Taps on the real screens of a session: each control is heard once (its ButtonSoundEffect) and felt
// as its handler says, never twice.
class ButtonFeedback : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        UseGameAssets();
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
        NativePlatform::InstallDesktopDefaults();
        AudioDevice::Close();
        // The device is closed first, so that the test gets its own "dummy" one whatever was open
        // before.
        ASSERT_TRUE(AudioDevice::Open("dummy"));
        native_ = &FakeNativeClass::Install(NQUtils::NATIVE_CLASS);
    }
    void TearDown() override {
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
        GameWorld::TearDown();
        // Closed last, so that the device is still there while the world is taken down.
        AudioDevice::Close();
    }
    struct Felt {
        int clicks = 0, vibrations = 0;
        // Lets EXPECT_EQ compare both counts at once.
        bool operator==(const Felt&) const = default;
    };
    Felt TapAndCount(EUIName window, const char* button) {
        NQSound2D* player = NQSound2D::Instance();
        // The highest effect id before the tap marks what is old. If the ids run up to 7, only 8
        // and above count as caused by this tap; with no effects yet the mark is 0. This relies on
        // ids that grow.
        const int mark = player && !player->effects().empty() ? player->effects().rbegin()->first : 0;
        // Forgets earlier native calls, so that only this tap's vibrations are counted.
        native_->ClearCalls();
        EXPECT_TRUE(session_.Tap(window, button)) << session_.error();
        Felt f;
        if (player)
            for (auto& [id, info] : player->effects())
                if (id > mark && info->Source && info->Source->clip() && info->Source->clip()->path().ends_with("button")) ++f.clicks;
        // Adds 1 for each call whose action is the UI impact and 0 for any other action.
        for (int a : native_->ActionsOf("android_callaction_void")) f.vibrations += a == NQUtils::_ACTION_VOID_UI_IMPACT_FEEDBACK;
        return f;
    }
    SessionAutoplay session_{nullptr};
};



TEST_F(ButtonFeedback, MenuInLevelAndGameOverTapsSoundOnceEach) {
    // A returning player at the third level, a drag level whose in-level buttons come up with its tip.
    Prefs::SetInt("_FirstPlay_", 1);
    Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 2);
    Prefs::Save();
    ASSERT_TRUE(session_.Launch());
    ASSERT_TRUE(session_.WaitForWindow(EUIName::MainMenu, 900)) << session_.error();
    ASSERT_TRUE(NQSound2D::Instance());
    // The parentheses around Felt{1, 1} keep the macro from splitting its arguments at the comma.
    EXPECT_EQ(TapAndCount(EUIName::MainMenu, "Btn_Play"), (Felt{1, 1}));
    ASSERT_TRUE(session_.WaitForWindow(EUIName::GamePlay, 240)) << session_.error();
    // The in-level buttons come up with the mode's tip, after the opening speech.
    for (int i = 0; i < 900 && !session_.ReferencePointOf(EUIName::GamePlay, "Btn_Replay"); ++i) LevelAutoplay::Step();
    // If the button never showed up within the 900 steps above, this tap is where it is reported.
    EXPECT_EQ(TapAndCount(EUIName::GamePlay, "Btn_Replay"), (Felt{1, 1}));
    ASSERT_TRUE(session_.WaitForWindow(EUIName::GamePlay, 240)) << session_.error();

    // Index 2 is the level the saved progress led to. Winning it brings up the game over screen
    // for the taps below.
    auto won = session_.PlayLevel(LevelSetting::Instance()->Levels()[2], "win");
    ASSERT_TRUE(won.asExpected()) << won.error << session_.error();
    struct Case {
        const char* button;
        Felt felt;
    };
    // Rating and ranks only sound; sharing sounds and vibrates.
    const Case cases[] = {{"Btn_Share", {1, 1}}, {"Btn_Rate", {1, 0}}, {"Btn_Rank", {1, 0}}, {"Btn_Main", {1, 1}}};
    // Btn_Main has to stay last, because it leaves the game over screen that the other buttons are
    // on.
    for (const Case& c : cases) EXPECT_EQ(TapAndCount(EUIName::GameOver, c.button), c.felt) << c.button;
    EXPECT_TRUE(session_.WaitForWindow(EUIName::MainMenu, 240)) << session_.error();
}

}  // namespace
}  // namespace sk::test
