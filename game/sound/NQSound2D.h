#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace sk {
class AudioClip;
class AudioListener;
class AudioSource;
}  // namespace sk

// The game's one sound player, on the application object: the listener, a looping music source and
// the effect sources, each playing effect known by an id. Two effect sources are kept for good (the
// pool), idle ones are picked again, surplus idle ones are swept once a second. Everything goes
// through the static operations, which act on the first player created; without one they do nothing
// and report failure.
class NQSound2D : public sk::Behaviour {
public:
    // One effect source.
    struct PlayingEffectInfo {
        sk::Handle<sk::AudioSource> Source;
        float StartTime = 0.f;  // real seconds since start-up at the last start
        bool IsInPool = false;  // kept for good, never destroyed
        int KeyEffectId = 0;
        bool IsPause = false;
    };

    using OnMuteDelegate = std::function<void(bool isMute)>;
    static inline sk::Event<bool> OnMuteCallback;

    static constexpr int EFFECT_SOURCE_POOL_SIZE = 2;
    static constexpr float EFFECT_MIN_PLAY_TIME = 0.1f;
    static inline const std::string audioClipPathPrefix = "Audio/";

    // The stored switches: the master mute (the listener's volume), no new effects, the music muted.
    static bool Mute();
    static void SetMute(bool value);
    static bool MuteSoundEffect();
    static void SetMuteSoundEffect(bool value);
    static bool MuteBackground();
    static void SetMuteBackground(bool value);

    // The active player, or null.
    static NQSound2D* Instance() { return s_instance.get(); }

    static void CreateAudioListener();
    static void RemoveAudioListener();
    static sk::AudioSource* BgAudioSource();
    // Looping, not started on its own, muted as the music switch says.
    static void SetBgAudioSource(sk::AudioSource* source);

    // "Audio/" + name, streamed; the name of the piece already playing is ignored.
    static void PlayBackgroundMusic(const std::string& audioClip, float volume);
    // From the beginning, muted while the music is; never unmuted here.
    static void PlayBackgroundMusic(std::shared_ptr<const sk::AudioClip> audioClip, float volume);
    // The same, restarting even the piece already playing.
    static void PlayBackgroundMusicAnew(const std::string& audioClip, float volume);
    static void PauseBackgroundMusic();
    static void ResumeBackgroundMusic();

    // The new effect's id, or -1 (clip missing, effects muted, no player).
    static int PlayEffect(const std::string& audioClip, bool loop, float volume, float delay);
    static int PlayEffect(std::shared_ptr<const sk::AudioClip> audioClip, bool loop, float volume, float delay);
    // Played once on a source of its own; it has no id and cannot be stopped alone.
    static void PlayEffectOneShot(const std::string& audioClip, float volume);
    static void PlayEffectOneShot(std::shared_ptr<const sk::AudioClip> audioClip, float volume);
    static void StopEffect(int effectId);
    static void StopAllEffect();
    static void StopAllEffectExcept(int effectId);
    static bool IsPlaying(int effectId);
    static void PauseEffect(int effectId);
    static void ResumeEffect(int effectId);
    static std::shared_ptr<PlayingEffectInfo> FindEffect(int effectId);

    // The periodic sweep of idle sources beyond the pool.
    void CheckEffectAudioSource();

    const std::map<int, std::shared_ptr<PlayingEffectInfo>>& effects() const { return m_allEffectDict; }

    void Awake() override;
    void Start() override;

    // Forgets the player, the cached switches, the last music name and the mute subscribers (tests).
    static void ResetForTests();

private:
    int PlayNewEffect(std::shared_ptr<const sk::AudioClip> clip, bool loop, float volume, float delay);
    void StopEffectSource(PlayingEffectInfo& info);
    void StopAll(int exceptId, bool except);
    static std::shared_ptr<const sk::AudioClip> LoadClip(const std::string& audioClip);
    static std::shared_ptr<const sk::AudioClip> LoadMusic(const std::string& audioClip);

    sk::Handle<sk::AudioListener> m_audioListener;
    sk::Handle<sk::AudioSource> m_bgAudioSource;
    // Separate from the music, so that muting or pausing the music leaves one-shot effects alone.
    sk::Handle<sk::AudioSource> m_oneShotAudioSource;
    int m_lastEffectId = 1024;
    // Walked in id order.
    std::map<int, std::shared_ptr<PlayingEffectInfo>> m_allEffectDict;

    static inline sk::Handle<NQSound2D> s_instance;
    static inline std::string s_lastPlayingBgMusicName;
    static inline bool muteSoundEffect = false;
    static inline bool muteBackground = false;
    static inline bool muteSoundEffectGetted = false;
    static inline bool muteBackgroundGetted = false;
};
