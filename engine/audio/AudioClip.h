#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace sk {

// A sound loaded by resource path: "Audio/button" reads Resources/Audio/button.wav, else
// Resources/Audio/button.ogg. Short sounds (Load, Find) are decoded whole into the device's format (see
// AudioDevice) and play at once, as often as wanted; long ones such as music (LoadStream, FindStream) read
// only the file's header here and are decoded bit by bit on the audio thread while they play, one at a
// time (see AudioChannelPool). Loads are cached per path and kind. Main thread only; the audio device
// must be open to load: while it is closed an existing clip comes back empty, with its path and kind and
// uncached (an audio source loads it on its first play once the device is open).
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
    // The same, streamed. A file whose length cannot be told from its header is decoded whole instead.
    static std::shared_ptr<const AudioClip> LoadStream(std::string_view resourcePath);
    static std::shared_ptr<const AudioClip> FindStream(std::string_view resourcePath);
    static void ClearCache();

    const std::string& path() const { return path_; }
    bool empty() const { return frames_ == 0; }
    std::size_t frames() const { return frames_; }
    double length() const { return length_; }

    // The mixer's view of the samples; null for an empty or streamed clip.
    Mix_Chunk* chunk() const { return chunk_; }
    bool streamed() const { return streamed_; }
    // The file a streamed clip plays from; empty otherwise.
    const std::filesystem::path& file() const { return file_; }

private:
    AudioClip(std::string path, Mix_Chunk* chunk);
    // Streamed, or an empty stand-in for one when the file is empty.
    AudioClip(std::string path, std::filesystem::path file, double seconds);

    std::string path_;
    Mix_Chunk* chunk_ = nullptr;
    std::filesystem::path file_;
    bool streamed_ = false;
    std::size_t frames_ = 0;
    double length_ = 0.0;

    friend struct AudioClipCache;
};

}  // namespace sk
