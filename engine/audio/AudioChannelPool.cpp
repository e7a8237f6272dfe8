/*
 * Plays clips on SDL_mixer's channels and its single music stream, and hands out handles made of
 * an index and a serial. Start claims a slot, and later calls go through Find, which ignores a
 * handle whose sound is gone. The mixer's finished hooks only queue channel numbers under a mutex;
 * CollectFinished takes that queue on the caller's side and frees slots and clips. Until it has
 * run, a sound that has ended still counts as busy.
 */
#include "engine/audio/AudioChannelPool.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace sk {
namespace {

// SDL_mixer calls its finished hook on the audio thread (or inside a halt on ours) with its own
// lock held: only queue the channel here, never call back into the mixer.
std::mutex g_finishedMutex;
// Channel numbers waiting for CollectFinished; touch it only with g_finishedMutex held.
std::vector<int> g_finished;

void OnChannelFinished(int channel) {
    std::lock_guard lock(g_finishedMutex);
    g_finished.push_back(channel);
}

void OnMusicFinished() { OnChannelFinished(AudioChannelPool::kMusicChannel); }

// Serials are unique across pools too, so a handle kept over a device reopen stays stale.
std::uint64_t g_nextSerial = 0;

// Maps 0..1 to the mixer's whole-number scale, where MIX_MAX_VOLUME is 128: 0.25 gives 32. The
// negated test also sends NaN to silence.
int MixerVolume(float volume) {
    if (!(volume > 0.f)) return 0;
    if (volume >= 1.f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

AudioChannelPool::AudioChannelPool() {
    {
        std::lock_guard lock(g_finishedMutex);
        // Drops numbers left from an earlier pool, which would otherwise free slots of this one.
        g_finished.clear();
        g_finished.reserve(kMaxChannels);
    }
    // CollectFinished swaps this buffer with g_finished, so both need the capacity to spare the
    // hook allocations on the audio thread.
    finished_.reserve(kMaxChannels);
    int count = Mix_AllocateChannels(kInitialChannels);
    slots_.resize(static_cast<std::size_t>(std::max(count, 0)));
    Mix_ChannelFinished(&OnChannelFinished);
    Mix_HookMusicFinished(&OnMusicFinished);
    ApplyMusicVolume();
}

AudioChannelPool::~AudioChannelPool() {
    // Halt while the hooks are still installed, so that each stopped channel is queued, then
    // unhook and collect. Clips must outlive their playback, so they are released last.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    CollectFinished();
    FreeMusic();  // in case the mixer never reported it
    slots_.clear();
}

// The serial tells two uses of one channel apart: if channel 3 played with serial 7 and now plays
// with serial 12, the handle {3, 7} finds nothing.
AudioChannelPool::Slot* AudioChannelPool::Find(AudioChannel channel) {
    if (channel.index == kMusicChannel) return music_.busy && music_.serial == channel.serial ? &music_ : nullptr;
    if (channel.index < 0 || channel.index >= channelCount()) return nullptr;
    Slot& slot = slots_[static_cast<std::size_t>(channel.index)];
    return slot.busy && slot.serial == channel.serial ? &slot : nullptr;
}

int AudioChannelPool::FreeSlot() {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i].busy) return static_cast<int>(i);
    return -1;
}

// Doubles the channels up to kMaxChannels; false when the limit is reached or the mixer grants no
// more. The resize can move the slots, so no Slot pointer or reference may be kept across this
// call.
bool AudioChannelPool::Grow() {
    int wanted = std::min(kMaxChannels, std::max(kInitialChannels, channelCount() * 2));
    if (wanted <= channelCount()) return false;
    int count = Mix_AllocateChannels(wanted);
    if (count <= channelCount()) return false;
    slots_.resize(static_cast<std::size_t>(count));
    return true;
}

AudioChannel AudioChannelPool::Start(std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
    if (!clip || clip->empty()) return {};
    if (clip->streamed()) {
        // The stream may have ended without being collected yet. If it still plays but its owner
        // has released it, the new clip takes it over.
        if (music_.busy) CollectFinished();
        if (music_.busy && music_.released) Halt({kMusicChannel, music_.serial});
        if (!music_.busy) return StartMusic(std::move(clip), loop, volume);
        // Another streamed clip holds the music stream: this play decodes its clip whole.
        clip = AudioClip::Load(clip->path());
        if (clip->empty()) return {};
    }
    int index = FreeSlot();
    if (index < 0) {
        CollectFinished();
        index = FreeSlot();
    }
    if (index < 0 && Grow()) index = FreeSlot();
    if (index < 0) {
        // Warns once per shortage; CollectFinished rearms the warning when a channel ends.
        if (!fullReported_) {
            Log::Warning("audio: all " + std::to_string(channelCount()) + " mixer channels are busy; " +
                         clip->path() + " is not heard");
            fullReported_ = true;
        }
        return {};
    }
    // Set before playing, because the channel still has the volume of its previous sound.
    Mix_Volume(index, MixerVolume(volume));
    if (Mix_PlayChannel(index, clip->chunk(), loop ? -1 : 0) != index) {
        Log::Error("audio: cannot play " + clip->path() + ": " + Mix_GetError());
        return {};
    }
    // A sound started during a listener pause waits, and resumes with the others since ownerPaused
    // is false.
    if (listenerPaused_) Mix_Pause(index);
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    slot.clip = std::move(clip);
    slot.serial = ++g_nextSerial;
    slot.busy = true;
    slot.ownerPaused = false;
    slot.released = false;
    return {index, slot.serial};
}

AudioChannel AudioChannelPool::StartMusic(std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
    // The source stays ours: SDL_mixer does not always close it when it refuses a file.
    SDL_RWops* source = SDL_RWFromFile(clip->file().string().c_str(), "rb");
    Mix_Music* music = source ? Mix_LoadMUS_RW(source, 0) : nullptr;
    bool playing = false;
    if (music) {
        // ApplyMusicVolume reads this field, so it has to be stored first.
        music_.volume = volume;
        ApplyMusicVolume();
        playing = Mix_PlayMusic(music, loop ? -1 : 0) == 0;
    }
    if (!playing) {
        Log::Error("audio: cannot play " + clip->path() + ": " + Mix_GetError());
        // The music reads from the source, so it is freed before the source is closed.
        if (music) Mix_FreeMusic(music);
        if (source) SDL_RWclose(source);
        return {};
    }
    if (listenerPaused_) Mix_PauseMusic();
    music_.clip = std::move(clip);
    music_.music = music;
    music_.source = source;
    music_.serial = ++g_nextSerial;
    music_.busy = true;
    music_.ownerPaused = false;
    music_.released = false;
    return {kMusicChannel, music_.serial};
}

void AudioChannelPool::ApplyMusicVolume() { Mix_VolumeMusic(MixerVolume(music_.volume * masterVolume_)); }

// Can be called twice: the pointers are cleared, so a second call frees nothing.
void AudioChannelPool::FreeMusic() {
    if (music_.music) Mix_FreeMusic(music_.music);
    if (music_.source) SDL_RWclose(music_.source);
    music_.music = nullptr;
    music_.source = nullptr;
    music_.clip.reset();
    music_.busy = false;
    music_.ownerPaused = false;
    music_.released = false;
}

void AudioChannelPool::Release(AudioChannel channel) {
    // The sound plays on; the mark lets Start take the music stream from it.
    if (Slot* slot = Find(channel)) slot->released = true;
}

void AudioChannelPool::SetVolume(AudioChannel channel, float volume) {
    Slot* slot = Find(channel);
    if (!slot) return;
    if (slot == &music_) {
        music_.volume = volume;
        ApplyMusicVolume();
        return;
    }
    Mix_Volume(channel.index, MixerVolume(volume));
}

void AudioChannelPool::SetPaused(AudioChannel channel, bool paused) {
    Slot* slot = Find(channel);
    if (!slot || slot->ownerPaused == paused) return;
    // Recorded even during a listener pause, when nothing is resumed here. SetListenerPaused reads
    // it later, so a channel runs only when neither side holds it.
    slot->ownerPaused = paused;
    const bool music = slot == &music_;
    if (paused) {
        if (music)
            Mix_PauseMusic();
        else
            Mix_Pause(channel.index);
    } else if (!listenerPaused_) {
        if (music)
            Mix_ResumeMusic();
        else
            Mix_Resume(channel.index);
    }
}

void AudioChannelPool::Halt(AudioChannel channel) {
    Slot* slot = Find(channel);
    if (!slot) return;
    // The mixer reports the halt through the finished hook at once; collect it so the channel is
    // free again for the next play.
    if (slot == &music_)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(channel.index);
    CollectFinished();
}

void AudioChannelPool::SetListenerPaused(bool paused) {
    if (listenerPaused_ == paused) return;
    listenerPaused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        if (music_.busy) Mix_PauseMusic();
        return;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].busy && !slots_[i].ownerPaused) Mix_Resume(static_cast<int>(i));
    if (music_.busy && !music_.ownerPaused) Mix_ResumeMusic();
}

void AudioChannelPool::SetMasterVolume(float volume) {
    // Clamps to 0..1, with NaN becoming 0.
    masterVolume_ = volume > 0.f ? std::min(volume, 1.f) : 0.f;
    ApplyMusicVolume();
}

void AudioChannelPool::CollectFinished() {
    finished_.clear();
    {
        std::lock_guard lock(g_finishedMutex);
        if (g_finished.empty()) return;
        // Swapping keeps the lock short: clips and music are freed after it is released.
        finished_.swap(g_finished);
    }
    for (int index : finished_) {
        if (index == kMusicChannel) {
            FreeMusic();
            continue;
        }
        if (index < 0 || index >= channelCount()) continue;
        Slot& slot = slots_[static_cast<std::size_t>(index)];
        // Only here does a channel slot become free again, so a queued number cannot belong to a
        // newer sound on the same channel.
        slot.busy = false;
        slot.ownerPaused = false;
        slot.released = false;
        slot.clip.reset();
    }
    fullReported_ = false;
}

int AudioChannelPool::busyCount() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.busy; })) +
           (music_.busy ? 1 : 0);
}

}  // namespace sk
