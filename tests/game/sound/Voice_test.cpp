/*
 * Checks the voice, music, vibration and touch feedback switches of Voice from the setter down to
 * what it changes. The fixture writes one music clip and starts the sound player, and the tests
 * then flip switches and look for the effect in Prefs, in the recorded native calls or on the
 * player's background source. The stored text is the link between setters and getters: the tests
 * write it directly to check the reading, and read it back after a setter.
 */
#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/native/Handheld.h"
#include "game/sound/Common.h"
#include "game/sound/NQSound2D.h"
#include "game/sound/Voice.h"
#include "tests/game/sound/SoundWorld.h"

namespace sk::test {
namespace {

class Switches : public SoundWorld {
protected:
    void SetUp() override {
        SoundWorld::SetUp();
        // Two seconds of music outlast the 30 frames that the pause test lets it play, so there
        // the source stops because of the switch and not because the clip ran out.
        Clip("Audio/BG", 2.0);
        StartPlayer();
    }
    AudioSource* Music() { return NQSound2D::BgAudioSource(); }
};

TEST_F(Switches, AFreshInstallHasEverySwitchOnAndOnlyTheTextOneMeansOn) {
    EXPECT_TRUE(Voice::GetVoice());
    EXPECT_TRUE(Voice::GetMusic());
    EXPECT_TRUE(Voice::GetVibrator());
    EXPECT_TRUE(Voice::GetTouchFeedback());

    // The comparison is exact: " 1" is not trimmed and "yes" is no synonym, so both read as off,
    // while a key that was never written reads as on.
    const std::pair<const char*, bool> stored[] = {{"1", true}, {"0", false}, {"yes", false}, {"", false}, {" 1", false}};
    for (const auto& [text, on] : stored) {
        for (const auto* key : {"GameSetting_voice", "GameSetting_music", "GameSetting_vibrator", "GameSetting_touchFeedback"})
            Prefs::SetString(key, text);
        EXPECT_EQ(Voice::GetVoice(), on) << text;
        EXPECT_EQ(Voice::GetMusic(), on) << text;
        EXPECT_EQ(Voice::GetVibrator(), on) << text;
        EXPECT_EQ(Voice::GetTouchFeedback(), on) << text;
    }
}

TEST_F(Switches, EverySwitchIsSavedAtOnceAsText) {
    const int saves = Prefs::saveCount();
    Voice::SetVoice(false);
    // With false as its second argument the call just stores the setting; with true it would also
    // pause or resume the background source.
    Voice::SetMusic(false, false);
    Voice::SetVibrator(false);
    Voice::SetTouchFeedback(false);
    EXPECT_EQ(Prefs::saveCount(), saves + 4);
    Prefs::Reopen();  // as after a restart
    for (const auto* key : {"GameSetting_voice", "GameSetting_music", "GameSetting_vibrator", "GameSetting_touchFeedback"})
        EXPECT_EQ(Prefs::GetString(key), "0") << key;
    Voice::SetVoice(true);
    EXPECT_EQ(Prefs::GetString("GameSetting_voice"), "1");
}

TEST_F(Switches, VibrationAndTouchFeedbackGiveFeedbackWhenSwitchedOn) {
    Voice::SetVibrator(false);
    EXPECT_EQ(Handheld::vibrationCount(), 0);
    Voice::SetVibrator(true);
    EXPECT_EQ(Handheld::vibrationCount(), 1);

    Voice::SetTouchFeedback(false);
    EXPECT_TRUE(native_->calls().empty());
    Voice::SetTouchFeedback(true);
    ASSERT_EQ(native_->calls().size(), 1u);
    EXPECT_EQ(native_->calls()[0].method, "android_callaction_void");
    EXPECT_EQ(native_->calls()[0].args, (NativeArgs{133, "1"}));
}

TEST_F(Switches, MusicSwitchedOffPausesAndSwitchedOnResumesThePausedPiece) {
    Voice::PlayNewBgMusic("Common:BG");
    EXPECT_TRUE(Voice::IsPlayingBackMusic);
    ASSERT_TRUE(Music()->isPlaying());
    // Moves the clip away from its start, so that the equal time below can tell a resume from a
    // restart.
    Frames(30);
    Voice::SetMusic(false, true);
    EXPECT_FALSE(Voice::GetMusic());
    EXPECT_FALSE(Music()->isPlaying());
    EXPECT_TRUE(Voice::IsPauseBackMusic);
    const double at = Music()->time();
    Voice::SetMusic(true, true);
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_EQ(Music()->time(), at);  // resumed, not started anew
    EXPECT_FALSE(Voice::IsPauseBackMusic);

    Voice::SetMusic(false, false);  // only stored
    EXPECT_TRUE(Music()->isPlaying());
    // The source still runs although the stored switch is now off, so these calls must neither
    // stop it nor start another piece.
    Voice::PlayNewBgMusic("Common:BG");
    Voice::PlayBgMusic();
    EXPECT_TRUE(Music()->isPlaying());  // switched off: nothing changed
}

TEST_F(Switches, MusicStartedElsewhereComesBackWhenTheSwitchComesBackOn) {
    Common::PlayBackground("Common:BG");  // as the window manager does on every scene load
    Voice::SetMusic(false, true);
    EXPECT_FALSE(Music()->isPlaying());
    Voice::SetMusic(true, true);
    // "BGM:bg" is no key of the table: it is warned about, and the paused music plays again.
    EXPECT_EQ(log_.Count(LogKind::Warning, {"not found SoundEffect key:BGM:bg"}), 1);
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_TRUE(Voice::IsPlayingBackMusic);
    EXPECT_FALSE(Voice::IsPauseBackMusic);
}

}  // namespace
}  // namespace sk::test
