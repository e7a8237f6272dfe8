/*
 * Opens and closes SDL audio with SDL_mixer and keeps the result in one process-wide state that
 * the static methods read. Open tries the asked driver, falls back to "dummy", then builds the
 * channel pool, clears the clip cache and passes the listener's settings to the new mixer. Close
 * releases the pool and the cached clips before it shuts down the mixer under them.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/AudioChannelPool.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace sk {
namespace {

struct DeviceState {
    bool open = false;
    std::string driver;
    std::unique_ptr<AudioChannelPool> pool;
    bool oggReported = false;
};

DeviceState& State() {
    // Never destroyed: tearing the mixer down from a static destructor races the audio thread.
    static auto* state = new DeviceState;
    return *state;
}

bool TryOpen(std::string_view driver, std::string& error) {
    // SDL picks its driver during SDL_InitSubSystem, so the hint has to be set before that call.
    if (driver.empty())
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    else
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, std::string(driver).c_str(), SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Storyknots");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Where nothing is heard a small buffer costs nothing and keeps the close short.
    const std::string_view current = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    // At 44100 Hz, 128 frames last about 2.9 ms, against 23.2 ms for 1024.
    const int frames =
        current == "dummy" || current == "disk" ? AudioDevice::kSilentBufferFrames : AudioDevice::kBufferFrames;
    // No format changes allowed: SDL converts for the hardware, so our buffers stay in our format.
    if (Mix_OpenAudioDevice(AudioDevice::kSampleRate, AUDIO_S16SYS, AudioDevice::kChannels, frames, nullptr, 0) !=
        0) {
        error = Mix_GetError();
        // The subsystem is reference counted: left running, it would keep its current driver when
        // Open tries "dummy" next.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

// The result tells whether the asked driver opened, not whether the mixer runs: if "pulseaudio"
// fails and "dummy" opens, this returns false while isOpen() is true.
bool AudioDevice::Open(std::string_view driver) {
    auto& s = State();
    if (s.open) return true;
    std::string error;
    bool asked = TryOpen(driver, error);
    if (!asked) {
        Log::Warning("audio: cannot open the " + (driver.empty() ? std::string("default") : std::string(driver)) +
                     " audio device (" + error + "); the game runs without sound");
        std::string ignored;
        if (driver == "dummy" || !TryOpen("dummy", ignored)) return false;
    }
    s.open = true;
    s.driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "";
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0 && !s.oggReported) {
        Log::Warning(std::string("audio: OGG clips cannot be decoded: ") + Mix_GetError());
        s.oggReported = true;
    }
    // The pool and the open flag must both be in place before OnDeviceOpened, which needs them to
    // apply the volume and pause.
    s.pool = std::make_unique<AudioChannelPool>();
    // Clips that failed while the device was closed get another chance.
    AudioClip::ClearCache();
    AudioMixer::OnDeviceOpened();
    if (asked) Log::Info("audio: " + s.driver + " device, 44100 Hz, stereo, 16-bit");
    return asked;
}

void AudioDevice::Close() {
    auto& s = State();
    if (!s.open) return;
    s.pool.reset();
    AudioClip::ClearCache();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
    s.driver.clear();
}

bool AudioDevice::isOpen() { return State().open; }

const std::string& AudioDevice::driver() { return State().driver; }

std::string AudioDevice::HeadlessDriver() {
    // A variable that is set but empty counts as unset.
    if (const char* v = std::getenv("SDL_AUDIODRIVER"); v && *v) return v;
    return "dummy";
}

AudioChannelPool* AudioDevice::channels() { return State().pool.get(); }

}  // namespace sk
