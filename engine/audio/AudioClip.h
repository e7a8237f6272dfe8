#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace sk {

// A sound decoded whole into the device's format (see AudioDevice), loaded by resource path:
// "Audio/button" reads Resources/Audio/button.wav, else Resources/Audio/button.ogg.
// Loads are cached per path. Main thread only; the audio device must be open to decode: while it is
// closed an existing clip comes back empty, with its path and uncached (an audio source decodes it on
// its first play once the device is open).
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Never null. A missing or unreadable clip is logged once per path and comes back empty.
    static std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);
    // Null, without a log line, when no file exists for the path: for probing optional copies such
    // as a language folder. A file that exists but cannot be read is logged as by Load.
    static std::shared_ptr<const AudioClip> Find(std::string_view resourcePath);
    static void ClearCache();

    const std::string& path() const { return path_; }
    bool empty() const { return frames_ == 0; }
    std::size_t frames() const { return frames_; }
    double length() const { return length_; }

    // The mixer's view of the samples; null for an empty clip.
    Mix_Chunk* chunk() const { return chunk_; }

private:
    AudioClip(std::string path, Mix_Chunk* chunk);

    std::string path_;
    Mix_Chunk* chunk_ = nullptr;
    std::size_t frames_ = 0;
    double length_ = 0.0;

    friend struct AudioClipCache;
};

}  // namespace sk
