#pragma once
#include <string>

// The player's sound, music, vibration and touch-feedback switches, stored as "1" (on) or "0" (off),
// on until switched off; plus the background music started through them.
class Voice {
public:
    static inline const std::string voice = "GameSetting_voice";
    static inline const std::string music = "GameSetting_music";
    static inline const std::string vibrator = "GameSetting_vibrator";
    static inline const std::string touchFeedback = "GameSetting_touchFeedback";

    // The sound key PlayBgMusic plays.
    static inline std::string BgMusicName = "BGM:bg";
    static inline bool IsPlayingBackMusic = false;
    static inline bool IsPauseBackMusic = false;

    // Sound effects allowed.
    static bool GetVoice();
    static void SetVoice(bool able);
    static bool GetMusic();
    // With DoMusic, switching on plays (or resumes) the music and switching off pauses it.
    static void SetMusic(bool able, bool DoMusic);
    // Switching on vibrates once as feedback.
    static bool GetVibrator();
    static void SetVibrator(bool able);
    // Switching on gives one light haptic tap.
    static bool GetTouchFeedback();
    static void SetTouchFeedback(bool able);

    static void PlayBgMusic();
    static void PauseBackMusic();
    static void PlayNewBgMusic(const std::string& musicName);

    // Forgets the music flags and name (tests).
    static void ResetForTests();

private:
    Voice() = delete;
};
