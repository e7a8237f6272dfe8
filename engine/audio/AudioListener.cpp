/*
 * Forwards volume and pause to AudioMixer's static state, so all AudioListener components share
 * one setting and the calls work without any instance.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/FieldCodec.h"

namespace sk {

float AudioListener::volume() { return AudioMixer::listenerVolume(); }
void AudioListener::SetVolume(float volume) { AudioMixer::SetListenerVolume(volume); }
bool AudioListener::pause() { return AudioMixer::listenerPaused(); }
void AudioListener::SetPause(bool paused) { AudioMixer::SetListenerPaused(paused); }

SK_REGISTER(AudioListener) { RegisterComponent<AudioListener, Behaviour>("AudioListener"); }

}  // namespace sk
