#pragma once
#include <cstddef>
#include <vector>

namespace sk {

class AudioChannelPool;
class AudioVoice;

// The voices that are sounding, their clock and the listener. The frame loop calls Tick once per
// frame with the unscaled frame time: that clock, not the wall clock, runs delays and decides
// when a clip has ended, so headless runs (1/60 s a frame) behave the same every time.
// Main thread only.
class AudioMixer {
public:
    static void Tick(float unscaledDelta);

    // The listener's volume (0..1) scales everything heard; voices keep playing at 0.
    static float listenerVolume() { return listenerVolume_; }
    static void SetListenerVolume(float volume);

    // Holds every voice where it is: clocks and delays stop; voices still count as playing.
    static bool listenerPaused() { return listenerPaused_; }
    static void SetListenerPaused(bool paused);

    static std::size_t activeVoiceCount() { return active_.size(); }

private:
    friend class AudioVoice;
    friend class AudioDevice;

    static void List(AudioVoice* voice);
    static void Unlist(AudioVoice* voice);
    static AudioChannelPool* channels();
    static void OnDeviceOpened();

    static inline std::vector<AudioVoice*> active_;
    static inline float listenerVolume_ = 1.f;
    static inline bool listenerPaused_ = false;
};

}  // namespace sk
