#pragma once
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

class SoundTemplate;
namespace sk {
class SceneObject;
class Transform;
}  // namespace sk

// The application's constants, its sound-key player and a few thin wrappers of the native bridge.
// Sounds are always asked for by key ("Common:door"): the key table says which clip and how, the
// interface language's audio folder is tried before the common one.
class Common {
public:
    // ---- Sound by key ----

    // The new effect's id, or -1 (effects switched off, unknown key, no clip, excluded, one-shot).
    static int PlaySoundEffect(const std::string& soundKey);
    // With the row's values given; a null row is looked up by key.
    static int PlaySoundEffect(const std::string& soundKey, float delay, bool isLoop, float volume, bool bOneShot,
                               const SoundTemplate* st);
    static void PlaySoundEffectOneShot(const std::string& soundKey);
    // The effect last started under the key; a key never played does nothing.
    static void StopSoundEffect(const std::string& soundKey);
    static void StopSoundEffect(int soundId);
    static bool IsPlaySoundEffect(const std::string& soundKey);
    static bool IsPlaySoundEffect(int soundId);
    static void PauseEffect(int soundId);
    static void PauseEffect(const std::string& soundKey);
    static void ResumeEffect(int soundId);
    static void ResumeEffect(const std::string& soundKey);
    // The key's clip (one of its names at random) as background music, at full volume.
    static void PlayBackground(const std::string& key);

    static inline const std::string s_default_audio_path = "Audio/";
    // "Audio/<interface language>/", fixed at the first play.
    static const std::optional<std::string>& LocalizationAudioPath() { return s_localization_audio_path; }

    // ---- Constants ----

    static inline const std::string URL_LIKE_US;
    static inline const std::string FACEBOOK_APPID;
    static inline const std::string FACEBOOK_SHARE;
    static inline const std::string THIS_APP_ID;
    static inline const std::string RATE_TITLE;
    static inline const std::string URL_MOREGAME_DEF;
    static inline const std::string SAVETO_ALBUM_FOLDER = "Storyknots!";
    static inline const std::string DESCRIPTION_NAME = "Storyknots!";
    static inline const std::string PACKAGE_NAME = "com.orvex.storyknots";
    static inline const std::string THIS_APP_STORE_URL = "market://details?id=com.orvex.storyknots";
    static inline const std::string THIS_APP_STORE_URL_LONG = "https://play.google.com/store/apps/details?id=com.orvex.storyknots";
    static inline const std::string RATE_URL = THIS_APP_STORE_URL_LONG;
    static inline const std::string EMAIL_FEEDBACK = "feedback@storyknots.example|Storyknots (Android) Feedback V";
    static inline const std::string EMAIL_SHARE =
        "|Storyknots!|Untangle short stories one clever choice at a time. Get Storyknots: " + THIS_APP_STORE_URL_LONG + "|";
    static inline const std::string RATE_MESSAGE = "If you like this game please rate it to keep free updates coming. Thanks!";
    static constexpr bool RATE_NEW_VERSION_RATE_AGAIN = false;

    // ---- Adverts, rating and notifications ----

    enum class AdsPosition { Top = 0, Bottom = 1 };

    // The adaptive banner, centred, at the top or the bottom.
    static void ShowBanner(AdsPosition adPos);
    // The last position asked for; Bottom before any.
    static AdsPosition GetAdsLastPos() { return s_lastAdPos; }
    static sk::Vector2 GetAdsRealSize();
    static bool IsAdsReallyVisible();
    // Only when the native side has one ready.
    static void ShowInterstitial();
    static bool IsMaxSDKInitialized();
    static bool IsAuditPackage() { return false; }
    static bool IsDomesticAdPackage() { return false; }
    static std::string GetString(const std::string&) { return {}; }
    // Called once at start-up with the lower-case interface language; this game keeps nothing from it.
    static void Reset(const std::string&) {}
    // Once per install: true when the prompt was asked for now.
    static bool ShowFirstTimeRate();
    static bool RegisterNotification();

    // ---- Templates ----

    // The template at `path` made under `parent`, with the text of every UI text (inactive ones too)
    // whose object is named "@..." cleared: such texts are placeholders the caller fills. Null
    // without the template.
    static sk::SceneObject* InstantiateDump(const std::string& path, sk::Transform* parent);

    // Forgets the key-to-effect ids, the audio folder and the banner position (tests).
    static void ResetForTests();

private:
    Common() = delete;
    static const std::string& AudioFolder();

    static inline std::unordered_map<std::string, int> s_soundIds;
    static inline std::optional<std::string> s_localization_audio_path;
    static inline AdsPosition s_lastAdPos = AdsPosition::Bottom;
};
