/*
 * Plays a component's clip through its voice while the component is active and enabled. Before a
 * play, Reload swaps a clip that came back empty while the device was closed for a freshly loaded
 * one, so a source set up early can still sound later. Play and PlayDelayed keep the reloaded clip
 * in clip_; PlayOneShot uses it for that play only.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace sk {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    voice_.SetClip(clip_);
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    Log::Warning("Can not play a disabled audio source (\"" + (sceneObject() ? sceneObject()->name() : std::string()) +
                 "\")");
    return false;
}

void AudioSource::Reload(std::shared_ptr<const AudioClip>& clip) const {
    // Only an empty clip with a path is loaded again, in the same kind, streamed or whole; while
    // the device is closed it stays as it is.
    if (!clip || !clip->empty() || clip->path().empty() || !AudioDevice::isOpen()) return;
    clip = clip->streamed() ? AudioClip::LoadStream(clip->path()) : AudioClip::Load(clip->path());
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    auto clip = clip_;
    Reload(clip);
    // SetClip runs only when Reload replaced the clip, so a plain replay does not hand the voice
    // its clip again.
    if (clip != clip_) SetClip(std::move(clip));
    voice_.Play();
}

void AudioSource::PlayDelayed(float seconds) {
    if (!CanPlay()) return;
    auto clip = clip_;
    Reload(clip);
    if (clip != clip_) SetClip(std::move(clip));
    voice_.PlayDelayed(seconds);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!CanPlay()) return;
    Reload(clip);
    voice_.PlayOneShot(std::move(clip), volumeScale);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { voice_.Stop(); }

SK_REGISTER(AudioSource) {
    RegisterComponent<AudioSource, Behaviour>("AudioSource")
        .Property("clip", &AudioSource::clip, &AudioSource::SetClip)
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

}  // namespace sk
