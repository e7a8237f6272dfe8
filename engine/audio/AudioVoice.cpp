/*
 * Keeps the play state of one main clip and its overlapping one-shots by counting frame time, and
 * drives mixer channels to match. A start goes through Begin, which attaches a channel or, while
 * the voice or the listener is paused, only notes that one is wanted; UnPause or OnListenerResumed
 * hands it out later. Advance moves the sounds on by dt and drops those that Step reports as
 * finished. Without a channel pool the same bookkeeping runs on silently, so playing state and
 * time still follow the clock.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace sk {
namespace {

// Frame times are floats; a delay that lands a rounding error short still starts on that frame.
constexpr double kDelayEpsilon = 1e-6;

float Unit(float v) { return v > 0.f ? std::min(v, 1.f) : 0.f; }  // NaN reads as 0

bool Playable(const std::shared_ptr<const AudioClip>& clip) { return clip && !clip->empty(); }

}  // namespace

AudioVoice::~AudioVoice() {
    Stop();
    // The mixer knows this voice by its address, so the entry has to go before the object does.
    AudioMixer::Unlist(this);
}

bool AudioVoice::running() const { return !paused_ && !AudioMixer::listenerPaused(); }

float AudioVoice::EffectiveVolume(const Sound& sound) const {
    // Volume 0.5 with scale 0.5 gives 0.25. Mute leaves volume_ untouched, so unmuting brings back
    // the old level.
    return mute_ ? 0.f : Unit(volume_ * sound.volumeScale);
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    if (mainActive_) {
        Halt(main_);
        mainActive_ = false;
        Settle();
    }
    clip_ = std::move(clip);
}

void AudioVoice::SetVolume(float volume) {
    volume_ = Unit(volume);
    UpdateVolumes();
}

void AudioVoice::SetLoop(bool loop) {
    loop_ = loop;
    // channelLoops keeps the setting the channel was started with; Step compares the two when the
    // pass ends.
    if (mainActive_) main_.loop = loop;
}

void AudioVoice::SetMute(bool mute) {
    if (mute_ == mute) return;
    mute_ = mute;
    UpdateVolumes();
}

void AudioVoice::Play() {
    if (paused_ && mainActive_) {
        UnPause();
        return;
    }
    StartMain(0.0);
}

void AudioVoice::PlayDelayed(float seconds) {
    // NaN, infinite and negative delays all start at once.
    StartMain(std::isfinite(seconds) && seconds > 0.f ? seconds : 0.0);
}

void AudioVoice::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!Playable(clip)) return;
    Sound sound;
    sound.clip = std::move(clip);
    sound.volumeScale = Unit(volumeScale);
    oneShots_.push_back(std::move(sound));
    // On a paused voice the one-shot is held too, and starts with UnPause.
    Begin(oneShots_.back(), 0.0);
    AudioMixer::List(this);
}

void AudioVoice::Stop() {
    if (mainActive_) Halt(main_);
    mainActive_ = false;
    for (Sound& s : oneShots_) Halt(s);
    oneShots_.clear();
    paused_ = false;
}

void AudioVoice::Pause() {
    if (paused_ || !active()) return;
    paused_ = true;
    if (auto* pool = AudioMixer::channels()) {
        if (mainActive_) pool->SetPaused(main_.channel, true);
        for (Sound& s : oneShots_) pool->SetPaused(s.channel, true);
    }
}

void AudioVoice::UnPause() {
    if (!paused_) return;
    paused_ = false;
    auto resume = [this](Sound& s) {
        // A sound that had a channel goes on where it was. One begun during the hold has none yet;
        // if the listener is still paused it keeps waiting for OnListenerResumed.
        if (s.channel.valid()) {
            if (auto* pool = AudioMixer::channels()) pool->SetPaused(s.channel, false);
        } else if (s.wantsChannel && running()) {
            Attach(s);
        }
    };
    if (mainActive_) resume(main_);
    for (Sound& s : oneShots_) resume(s);
}

void AudioVoice::StartMain(double delay) {
    // The old sound goes before UnPause below, which would otherwise resume it. Held one-shots do
    // go on.
    if (mainActive_) Halt(main_);
    mainActive_ = false;
    UnPause();  // a fresh start lets go of whatever the pause held
    if (!Playable(clip_)) {
        Settle();
        return;
    }
    main_ = Sound{};
    main_.clip = clip_;
    main_.loop = loop_;
    main_.delay = delay;
    mainActive_ = true;
    AudioMixer::List(this);
    // A longer delay takes no channel yet: Step counts it down and calls Begin.
    if (delay <= kDelayEpsilon) Begin(main_, 0.0);
}

void AudioVoice::Begin(Sound& sound, double elapsed) {
    sound.started = true;
    sound.delay = 0.0;
    sound.elapsed = elapsed;
    if (running())
        Attach(sound);
    else
        sound.wantsChannel = true;  // the channel starts when the hold ends, from the clip's start
}

void AudioVoice::Attach(Sound& sound) {
    sound.wantsChannel = false;
    sound.channelLoops = sound.loop;
    if (auto* pool = AudioMixer::channels())
        sound.channel = pool->Start(sound.clip, sound.loop, EffectiveVolume(sound));
}

void AudioVoice::Halt(Sound& sound) {
    if (sound.channel.valid())
        if (auto* pool = AudioMixer::channels()) pool->Halt(sound.channel);
    sound.channel = {};
    sound.wantsChannel = false;
}

bool AudioVoice::Step(Sound& sound, double dt) {
    if (!sound.started) {
        sound.delay -= dt;
        if (sound.delay > kDelayEpsilon) return true;
        // The overshoot counts as played: a delay of 0.1 with frames of 0.04 leaves 0.06, 0.02,
        // then -0.02, so elapsed starts at 0.02.
        Begin(sound, std::max(0.0, -sound.delay));
    } else {
        sound.elapsed += dt;
    }
    const double length = sound.clip->length();
    if (sound.elapsed < length) return true;
    if (sound.loop) {
        // A long frame may span several passes: with a length of 2, an elapsed 5 becomes 1.
        sound.elapsed = std::fmod(sound.elapsed, length);
        // Looping was switched on during a single pass: start the next pass ourselves.
        if (!sound.channelLoops) {
            Halt(sound);
            Attach(sound);
        }
        return true;
    }
    if (sound.channelLoops)
        Halt(sound);  // looping was switched off: end with this pass
    else if (auto* pool = AudioMixer::channels())
        pool->Release(sound.channel);  // the mixer plays out what is left and frees the channel itself
    sound.channel = {};
    return false;
}

bool AudioVoice::Advance(double dt) {
    if (paused_) return true;
    if (mainActive_ && !Step(main_, dt)) mainActive_ = false;
    // The index moves only past a sound that stays, since erase shifts the next one into its
    // place.
    for (std::size_t i = 0; i < oneShots_.size();) {
        if (Step(oneShots_[i], dt))
            ++i;
        else
            oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return active();
}

void AudioVoice::OnListenerResumed() {
    if (paused_) return;
    if (mainActive_ && main_.wantsChannel) Attach(main_);
    for (Sound& s : oneShots_)
        if (s.wantsChannel) Attach(s);
}

void AudioVoice::UpdateVolumes() {
    auto* pool = AudioMixer::channels();
    if (!pool) return;
    if (mainActive_) pool->SetVolume(main_.channel, EffectiveVolume(main_));
    for (Sound& s : oneShots_) pool->SetVolume(s.channel, EffectiveVolume(s));
}

// A pause left on an empty voice would hold back the next one-shot, so it ends with the last
// sound.
void AudioVoice::Settle() {
    if (!active()) paused_ = false;
}

}  // namespace sk
