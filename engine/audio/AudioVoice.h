#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioChannelPool.h"

namespace sk {

class AudioClip;

// One sound source: a clip with volume, loop and mute, played now or after a delay, paused,
// stopped, plus one-shot plays of other clips that overlap on top of it. The audio-source
// component wraps one of these; it is not copied or moved (the mixer holds its address).
//
// Timing follows the mixer's clock (AudioMixer::Tick), not the sound card:
// - a delayed play counts as playing from the call, and takes its mixer channel when the delay ends;
// - a paused voice is not playing; Play() on a paused voice resumes it, anywhere else it restarts;
// - a muted voice keeps playing, silently, and ends when it would have ended aloud;
// - a one-shot plays its clip once at volume x scale, follows the voice's mute, pause and Stop, and
//   keeps the voice playing until it ends; a new clip or Play() leaves running one-shots alone;
// - setting a different clip stops the clip that was playing (one-shots go on);
// - a clip without samples plays nothing.
class AudioVoice {
public:
    AudioVoice() = default;
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool loop() const { return loop_; }
    void SetLoop(bool loop);       // also for the pass under way
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    void Play();
    void PlayDelayed(float seconds);
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.f);
    void Stop();
    void Pause();
    void UnPause();

    bool isPlaying() const { return !paused_ && active(); }
    bool isPaused() const { return paused_; }
    // Seconds into the current pass of the clip; 0 while stopped or waiting out a delay.
    double time() const { return mainActive_ ? main_.elapsed : 0.0; }

private:
    friend class AudioMixer;

    struct Sound {
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1.f;
        double delay = 0.0;  // left before the start
        double elapsed = 0.0;
        bool loop = false;
        bool started = false;
        bool wantsChannel = false;  // began while held; gets its channel when let go
        bool channelLoops = false;
        AudioChannel channel;
    };

    bool active() const { return mainActive_ || !oneShots_.empty(); }
    bool running() const;
    float EffectiveVolume(const Sound& sound) const;
    void StartMain(double delay);
    void Begin(Sound& sound, double elapsed);
    void Attach(Sound& sound);
    void Halt(Sound& sound);
    bool Step(Sound& sound, double dt);
    void UpdateVolumes();
    void Settle();

    // Mixer side.
    bool Advance(double dt);
    void OnListenerResumed();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.f;
    bool loop_ = false;
    bool mute_ = false;
    bool paused_ = false;
    bool mainActive_ = false;
    bool listed_ = false;
    Sound main_;
    std::vector<Sound> oneShots_;
};

}  // namespace sk
