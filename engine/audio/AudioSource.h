#pragma once
#include <memory>

#include "engine/audio/AudioVoice.h"
#include "engine/core/Behaviour.h"

namespace sk {

class AudioClip;

// A sound source on a scene object: one clip with volume, loop and mute, started now or after a delay,
// paused, stopped, and one-shot plays of other clips on top (see AudioVoice for the timing rules).
// Authored fields: "clip" (a resource path such as "Audio/door"), "volume", "loop", "mute", "playOnAwake".
// A disabled source plays nothing; disabling one stops it.
class AudioSource : public Behaviour {
public:
    // Starts the clip each time the source becomes active and enabled.
    bool playOnAwake = true;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A different clip stops the one that was playing (one-shots go on).
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return voice_.volume(); }
    void SetVolume(float volume) { voice_.SetVolume(volume); }  // clamped to 0..1
    bool loop() const { return voice_.loop(); }
    void SetLoop(bool loop) { voice_.SetLoop(loop); }
    bool mute() const { return voice_.mute(); }
    void SetMute(bool mute) { voice_.SetMute(mute); }

    // From the beginning; a paused source resumes instead.
    void Play();
    void PlayDelayed(float seconds);
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.f);
    void Stop() { voice_.Stop(); }
    void Pause() { voice_.Pause(); }
    void UnPause() { voice_.UnPause(); }

    // Also during a delayed start; not while paused.
    bool isPlaying() const { return voice_.isPlaying(); }
    bool isPaused() const { return voice_.isPaused(); }
    double time() const { return voice_.time(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay() const;
    // A clip read while the device was closed carries only its path and kind; load it now.
    void Reload(std::shared_ptr<const AudioClip>& clip) const;

    std::shared_ptr<const AudioClip> clip_;
    AudioVoice voice_;
};

}  // namespace sk
