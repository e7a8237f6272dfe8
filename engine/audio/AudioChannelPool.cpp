#include "engine/audio/AudioChannelPool.h"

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
std::vector<int> g_finished;

void OnChannelFinished(int channel) {
    std::lock_guard lock(g_finishedMutex);
    g_finished.push_back(channel);
}

// Serials are unique across pools too, so a handle kept over a device reopen stays stale.
std::uint64_t g_nextSerial = 0;

int MixerVolume(float volume) {
    if (!(volume > 0.f)) return 0;
    if (volume >= 1.f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

AudioChannelPool::AudioChannelPool() {
    {
        std::lock_guard lock(g_finishedMutex);
        g_finished.clear();
        g_finished.reserve(kMaxChannels);
    }
    finished_.reserve(kMaxChannels);
    int count = Mix_AllocateChannels(kInitialChannels);
    slots_.resize(static_cast<std::size_t>(std::max(count, 0)));
    Mix_ChannelFinished(&OnChannelFinished);
}

AudioChannelPool::~AudioChannelPool() {
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    CollectFinished();
    slots_.clear();
}

AudioChannelPool::Slot* AudioChannelPool::Find(AudioChannel channel) {
    if (channel.index < 0 || channel.index >= channelCount()) return nullptr;
    Slot& slot = slots_[static_cast<std::size_t>(channel.index)];
    return slot.busy && slot.serial == channel.serial ? &slot : nullptr;
}

int AudioChannelPool::FreeSlot() {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i].busy) return static_cast<int>(i);
    return -1;
}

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
    int index = FreeSlot();
    if (index < 0) {
        CollectFinished();
        index = FreeSlot();
    }
    if (index < 0 && Grow()) index = FreeSlot();
    if (index < 0) {
        if (!fullReported_) {
            Log::Warning("audio: all " + std::to_string(channelCount()) + " mixer channels are busy; " +
                         clip->path() + " is not heard");
            fullReported_ = true;
        }
        return {};
    }
    Mix_Volume(index, MixerVolume(volume));
    if (Mix_PlayChannel(index, clip->chunk(), loop ? -1 : 0) != index) {
        Log::Error("audio: cannot play " + clip->path() + ": " + Mix_GetError());
        return {};
    }
    if (listenerPaused_) Mix_Pause(index);
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    slot.clip = std::move(clip);
    slot.serial = ++g_nextSerial;
    slot.busy = true;
    slot.ownerPaused = false;
    return {index, slot.serial};
}

void AudioChannelPool::SetVolume(AudioChannel channel, float volume) {
    if (Find(channel)) Mix_Volume(channel.index, MixerVolume(volume));
}

void AudioChannelPool::SetPaused(AudioChannel channel, bool paused) {
    Slot* slot = Find(channel);
    if (!slot || slot->ownerPaused == paused) return;
    slot->ownerPaused = paused;
    if (paused)
        Mix_Pause(channel.index);
    else if (!listenerPaused_)
        Mix_Resume(channel.index);
}

void AudioChannelPool::Halt(AudioChannel channel) {
    if (!Find(channel)) return;
    // The mixer reports the halt through the finished hook at once; collect it so the channel is
    // free again for the next play.
    Mix_HaltChannel(channel.index);
    CollectFinished();
}

void AudioChannelPool::SetListenerPaused(bool paused) {
    if (listenerPaused_ == paused) return;
    listenerPaused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].busy && !slots_[i].ownerPaused) Mix_Resume(static_cast<int>(i));
}

void AudioChannelPool::CollectFinished() {
    finished_.clear();
    {
        std::lock_guard lock(g_finishedMutex);
        if (g_finished.empty()) return;
        finished_.swap(g_finished);
    }
    for (int index : finished_) {
        if (index < 0 || index >= channelCount()) continue;
        Slot& slot = slots_[static_cast<std::size_t>(index)];
        slot.busy = false;
        slot.ownerPaused = false;
        slot.clip.reset();
    }
    fullReported_ = false;
}

int AudioChannelPool::busyCount() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.busy; }));
}

}  // namespace sk
