#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace sk {

class AudioClip;

// One play on one mixer channel. The serial tells a later play on the same channel apart, so a
// stale handle never touches someone else's sound.
struct AudioChannel {
    int index = -1;
    std::uint64_t serial = 0;
    bool valid() const { return index >= 0; }
};

// The mixer's channels, handed out one per play and grown on demand. A channel stays taken until
// the mixer reports it finished; that report comes on the audio thread and is only queued there.
// Everything else runs on the main thread.
class AudioChannelPool {
public:
    static constexpr int kInitialChannels = 16;
    static constexpr int kMaxChannels = 256;

    AudioChannelPool();
    ~AudioChannelPool();
    AudioChannelPool(const AudioChannelPool&) = delete;
    AudioChannelPool& operator=(const AudioChannelPool&) = delete;

    // Starts the clip at once (volume 0..1). Invalid when the clip is empty or every channel is taken.
    AudioChannel Start(std::shared_ptr<const AudioClip> clip, bool loop, float volume);
    void SetVolume(AudioChannel channel, float volume);
    // Pause by the channel's owner; the listener's pause is kept apart so either can hold the sound.
    void SetPaused(AudioChannel channel, bool paused);
    void Halt(AudioChannel channel);

    void SetListenerPaused(bool paused);

    // Frees the channels the mixer has finished with since the last call.
    void CollectFinished();

    int channelCount() const { return static_cast<int>(slots_.size()); }
    int busyCount() const;

private:
    struct Slot {
        std::shared_ptr<const AudioClip> clip;  // kept alive while the mixer reads it
        std::uint64_t serial = 0;
        bool busy = false;
        bool ownerPaused = false;
    };

    Slot* Find(AudioChannel channel);
    int FreeSlot();
    bool Grow();

    std::vector<Slot> slots_;
    std::vector<int> finished_;  // swapped with the audio thread's queue
    bool listenerPaused_ = false;
    bool fullReported_ = false;
};

}  // namespace sk
