/*
 * Advances the listed voices once a frame and keeps the listener's volume and pause, which outlive
 * the device and are applied again when it opens. Voices enter through List and leave through
 * Unlist, or when Advance returns false; their listed_ flag mirrors membership in active_.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioChannelPool.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"

namespace sk {
namespace {

// The mixer scales its channels itself; the music stream is scaled by the pool.
void ApplyMasterVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so a volume of 0.5 becomes 64.
    if (AudioDevice::isOpen()) Mix_MasterVolume(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    if (auto* pool = AudioDevice::channels()) pool->SetMasterVolume(volume);
}

}  // namespace

void AudioMixer::Tick(float unscaledDelta) {
    if (auto* pool = channels()) pool->CollectFinished();
    if (listenerPaused_) return;
    // A NaN, infinite or negative frame time counts as zero, so it never reaches the voices'
    // clocks.
    double dt = std::isfinite(unscaledDelta) && unscaledDelta > 0.f ? unscaledDelta : 0.0;
    for (std::size_t i = 0; i < active_.size();) {
        AudioVoice* voice = active_[i];
        if (voice->Advance(dt)) {
            ++i;
            continue;
        }
        voice->listed_ = false;
        // The last voice moves into this place and i stays put, so the moved voice is still
        // advanced this frame.
        active_[i] = active_.back();
        active_.pop_back();
    }
}

void AudioMixer::SetListenerVolume(float volume) {
    listenerVolume_ = volume > 0.f ? std::min(volume, 1.f) : 0.f;  // NaN reads as silence
    ApplyMasterVolume(listenerVolume_);
}

void AudioMixer::SetListenerPaused(bool paused) {
    if (listenerPaused_ == paused) return;
    listenerPaused_ = paused;
    if (auto* pool = channels()) pool->SetListenerPaused(paused);
    if (!paused)
        for (AudioVoice* voice : active_) voice->OnListenerResumed();
}

void AudioMixer::List(AudioVoice* voice) {
    if (voice->listed_) return;
    voice->listed_ = true;
    // The list does not own its voices: one must be unlisted before it is destroyed.
    active_.push_back(voice);
}

void AudioMixer::Unlist(AudioVoice* voice) {
    if (!voice->listed_) return;
    voice->listed_ = false;
    auto it = std::find(active_.begin(), active_.end(), voice);
    if (it != active_.end()) {
        *it = active_.back();
        active_.pop_back();
    }
}

AudioChannelPool* AudioMixer::channels() { return AudioDevice::channels(); }

void AudioMixer::OnDeviceOpened() {
    ApplyMasterVolume(listenerVolume_);
    if (auto* pool = channels()) pool->SetListenerPaused(listenerPaused_);
}

}  // namespace sk
