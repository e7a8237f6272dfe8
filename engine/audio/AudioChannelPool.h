#pragma once
#include <cstdint>
#include <memory>
#include <vector>

typedef struct _Mix_Music Mix_Music;  // as SDL_mixer declares it
struct SDL_RWops;

namespace sk {

class AudioClip;

// One play on one mixer channel. The serial tells a later play on the same channel apart, so a
// stale handle never touches someone else's sound.
struct AudioChannel {
    int index = -1;
    std::uint64_t serial = 0;
    bool valid() const { return index >= 0; }
};

// The mixer's channels, handed out one per play and grown on demand, and its one music stream, which
// plays a streamed clip while decoding it bit by bit. A channel stays taken until the mixer reports it
// finished; that report comes on the audio thread and is only queued there. Everything else runs on the
// main thread.
class AudioChannelPool {
public:
    static constexpr int kInitialChannels = 16;
    static constexpr int kMaxChannels = 256;
    // The index of the music stream, past every mixer channel.
    static constexpr int kMusicChannel = kMaxChannels;

    AudioChannelPool();
    ~AudioChannelPool();
    AudioChannelPool(const AudioChannelPool&) = delete;
    AudioChannelPool& operator=(const AudioChannelPool&) = delete;

    // Starts the clip at once (volume 0..1). Invalid when the clip is empty or every channel is taken.
    // A streamed clip takes the music stream; while another holds it, the clip is decoded whole and
    // takes a channel like any other.
    AudioChannel Start(std::shared_ptr<const AudioClip> clip, bool loop, float volume);
    void SetVolume(AudioChannel channel, float volume);
    // Pause by the channel's owner; the listener's pause is kept apart so either can hold the sound.
    void SetPaused(AudioChannel channel, bool paused);
    void Halt(AudioChannel channel);
    // The owner is done with the play: the mixer sounds what is left of it, and a streamed clip that
    // wants the music stream may cut that short.
    void Release(AudioChannel channel);

    void SetListenerPaused(bool paused);
    // The listener's volume (0..1): the mixer applies it to the channels itself, the music stream is
    // scaled here.
    void SetMasterVolume(float volume);

    // Frees the channels the mixer has finished with since the last call.
    void CollectFinished();

    int channelCount() const { return static_cast<int>(slots_.size()); }
    // Channels and the music stream taken.
    int busyCount() const;
    bool musicBusy() const { return music_.busy; }

private:
    struct Slot {
        std::shared_ptr<const AudioClip> clip;  // kept alive while the mixer reads it
        std::uint64_t serial = 0;
        bool busy = false;
        bool ownerPaused = false;
        bool released = false;
        float volume = 1.f;                 // the music stream's own, before the listener's
        Mix_Music* music = nullptr;    // the music stream's decoder, opened for this play
        SDL_RWops* source = nullptr;  // the file it reads
    };

    Slot* Find(AudioChannel channel);
    int FreeSlot();
    bool Grow();
    AudioChannel StartMusic(std::shared_ptr<const AudioClip> clip, bool loop, float volume);
    void ApplyMusicVolume();
    void FreeMusic();

    std::vector<Slot> slots_;
    Slot music_;
    std::vector<int> finished_;  // swapped with the audio thread's queue
    float masterVolume_ = 1.f;
    bool listenerPaused_ = false;
    bool fullReported_ = false;
};

}  // namespace sk
