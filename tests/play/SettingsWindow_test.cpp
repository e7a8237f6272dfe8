/*
 * Switches the music off through the settings window, restarts the game and checks that the audio
 * source is still muted before the window is opened again. The fixture rebuilds the world and the
 * audio device for each run, so the second run can know the switch only from saved data.
 * SessionAutoplay does the tapping, and the checks compare the sound itself with the buttons the
 * window shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/native/NativePlatform.h"
#include "game/data/GameData.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/sound/NQSound2D.h"
#include "game/autoplay/SessionAutoplay.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISetting.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

// A player opens the settings from the menu of the real game, switches the music off and closes the
// window; the next start of the game keeps the music off.
class SettingsPlaythrough : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Boot();
    }
    void TearDown() override {
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
        GameWorld::TearDown();
        AudioDevice::Close();
    }
    // The device is closed before it is opened, so a restart does not carry on with the one from
    // the run before. The ASSERT leaves only Boot, not the test that called it.
    void Boot() {
        UseGameAssets();
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
        NativePlatform::InstallDesktopDefaults();
        AudioDevice::Close();
        ASSERT_TRUE(AudioDevice::Open("dummy"));
    }
    // Names the base class's methods, so the fixture's own SetUp does not boot twice.
    void Restart() {
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
        GameWorld::TearDown();
        GameWorld::SetUp();
        Boot();
    }
    // Without a music source this is false as well, so only a true answer proves that a source
    // exists.
    static bool MusicMuted() { return NQSound2D::BgAudioSource() && NQSound2D::BgAudioSource()->mute(); }
    std::vector<std::string> lines_;
    SessionAutoplay session_{[this](const std::string& l) { lines_.push_back(l); }};
};

TEST_F(SettingsPlaythrough, MusicSwitchedOffInTheSettingsStaysOffAfterARestart) {
    Prefs::SetInt("_FirstPlay_", 1);  // a player who has launched the game before lands in the menu
    Prefs::Save();
    ASSERT_TRUE(session_.Launch());
    ASSERT_TRUE(session_.WaitForWindow(EUIName::MainMenu, 900)) << session_.error();
    EXPECT_FALSE(MusicMuted());

    ASSERT_TRUE(session_.Tap(EUIName::MainMenu, "Btn_Setting")) << session_.error();
    ASSERT_TRUE(session_.WaitForWindow(EUIName::Setting, 60)) << session_.error();
    EXPECT_FALSE(UIManager::Instance()->FindOpenWindow(EUIName::MainMenu));
    // The button named On is the one shown while the music plays, and tapping it switches the
    // music off. Afterwards entry 1 of Btn_BGM is hidden and entry 0 shown.
    ASSERT_TRUE(session_.Tap(EUIName::Setting, "Btn_BGM_On")) << session_.error();
    EXPECT_TRUE(MusicMuted()) << "the music stops at once";
    auto* settings = UIManager::Instance()->GetOpenWindow<UISetting>(EUIName::Setting);
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->Btn_BGM[1]->sceneObject()->activeSelf());
    EXPECT_TRUE(settings->Btn_BGM[0]->sceneObject()->activeSelf());
    ASSERT_TRUE(session_.Tap(EUIName::Setting, "Btn_Close")) << session_.error();
    ASSERT_TRUE(session_.WaitForWindow(EUIName::MainMenu, 60)) << session_.error();
    EXPECT_FALSE(UIManager::Instance()->FindOpenWindow(EUIName::Setting));
    EXPECT_TRUE(MusicMuted());

    Restart();
    SessionAutoplay again([this](const std::string& l) { lines_.push_back(l); });
    ASSERT_TRUE(again.Launch());
    ASSERT_TRUE(again.WaitForWindow(EUIName::MainMenu, 900)) << again.error();
    // Checked before the settings are opened, so the mute comes from the start of the game and not
    // from the window.
    EXPECT_TRUE(MusicMuted()) << "the saved switch holds in the next run";
    ASSERT_TRUE(again.Tap(EUIName::MainMenu, "Btn_Setting")) << again.error();
    ASSERT_TRUE(again.WaitForWindow(EUIName::Setting, 60)) << again.error();
    settings = UIManager::Instance()->GetOpenWindow<UISetting>(EUIName::Setting);
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->Btn_BGM[0]->sceneObject()->activeSelf()) << "the window shows the music off";
    // The opposite button brings the music back, which shows that the restored switch still works.
    ASSERT_TRUE(again.Tap(EUIName::Setting, "Btn_BGM_Off")) << again.error();
    EXPECT_FALSE(MusicMuted());
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
