#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace sk {

struct AudioClipCache {
    struct Entry {
        std::shared_ptr<const AudioClip> clip;  // null when no file exists
        bool reportedMissing = false;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Entries = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;
    Entries entries;  // decoded
    Entries streams;

    Entries& Of(bool stream) { return stream ? streams : entries; }

    static AudioClipCache& Get() {
        // Never destroyed: clips may still be released by other statics at exit.
        static auto* cache = new AudioClipCache;
        return *cache;
    }

    static std::shared_ptr<const AudioClip> Make(std::string path, Mix_Chunk* chunk) {
        return std::shared_ptr<const AudioClip>(new AudioClip(std::move(path), chunk));
    }
    static std::shared_ptr<const AudioClip> MakeStream(std::string path, std::filesystem::path file, double seconds) {
        return std::shared_ptr<const AudioClip>(new AudioClip(std::move(path), std::move(file), seconds));
    }
    // An empty clip of the kind asked for.
    static std::shared_ptr<const AudioClip> Empty(std::string path, bool stream) {
        return stream ? MakeStream(std::move(path), {}, 0.0) : Make(std::move(path), nullptr);
    }

    Entry& Resolve(std::string_view resourcePath, bool stream);
};

namespace {

bool InsideResources(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

// A clip file exists for the path (whether or not it can be decoded).
bool FileExists(std::string_view resourcePath) {
    std::filesystem::path relative{std::string(resourcePath)};
    if (!InsideResources(relative)) return false;
    const std::filesystem::path base = Application::resourcesPath() / relative;
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path file = base;
        file += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return true;
    }
    return false;
}

// While the device is closed a clip that exists cannot be decoded yet: it comes back empty, with its
// path, and is not cached, so the first load after the device opens decodes it.
std::shared_ptr<const AudioClip> Undecoded(std::string_view resourcePath, bool stream) {
    if (AudioDevice::isOpen() || AudioClipCache::Get().Of(stream).count(std::string(resourcePath)) ||
        !FileExists(resourcePath))
        return nullptr;
    return AudioClipCache::Empty(std::string(resourcePath), stream);
}

// Only the header is read; the length must be known, for the game's clock times every clip. Null when the
// file cannot be streamed so (it is then decoded whole), with the reason.
std::shared_ptr<const AudioClip> OpenStream(const std::string& path, const std::filesystem::path& file,
                                            std::string& failure) {
    // The source stays ours: SDL_mixer does not always close it when it refuses a file.
    SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
    Mix_Music* music = source ? Mix_LoadMUS_RW(source, 0) : nullptr;
    if (!music) {
        failure = file.string() + ": " + Mix_GetError();
        if (source) SDL_RWclose(source);
        return nullptr;
    }
    const double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    SDL_RWclose(source);
    auto clip = AudioClipCache::MakeStream(path, file, seconds > 0.0 ? seconds : 0.0);
    if (clip->empty()) {
        failure = file.string() + ": no length in its header";
        return nullptr;
    }
    return clip;
}

}  // namespace

AudioClipCache::Entry& AudioClipCache::Resolve(std::string_view resourcePath, bool stream) {
    Entries& kind = Of(stream);
    if (auto it = kind.find(resourcePath); it != kind.end()) return it->second;
    std::string path(resourcePath);
    Entry& entry = kind[path];

    std::filesystem::path relative(path);
    if (!InsideResources(relative)) {
        Log::Error("audio clip path not allowed: \"" + path + "\" (it must name a file inside the resources folder)");
        entry.clip = Empty(path, stream);
        return entry;
    }
    const std::filesystem::path base = Application::resourcesPath() / relative;
    std::string failure;
    bool anyFile = false;
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path file = base;
        file += ext;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        anyFile = true;
        if (stream) {
            if (auto clip = OpenStream(path, file, failure)) {
                entry.clip = std::move(clip);
                return entry;
            }
        }
        // The source stays ours: SDL_mixer does not always close it when it refuses a file.
        SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
        Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 0) : nullptr;
        if (source) SDL_RWclose(source);
        if (!chunk) {
            failure = file.string() + ": " + Mix_GetError();
            continue;
        }
        if (chunk->alen == 0) {
            Mix_FreeChunk(chunk);
            failure = file.string() + ": no samples";
            continue;
        }
        entry.clip = Make(path, chunk);
        return entry;
    }
    if (anyFile) {
        Log::Error("audio clip unreadable: " + failure);
        entry.clip = Empty(path, stream);
    }
    return entry;
}

AudioClip::AudioClip(std::string path, Mix_Chunk* chunk) : path_(std::move(path)), chunk_(chunk) {
    if (chunk_) {
        frames_ = chunk_->alen / AudioDevice::kBytesPerFrame;
        length_ = static_cast<double>(frames_) / AudioDevice::kSampleRate;
    }
}

AudioClip::AudioClip(std::string path, std::filesystem::path file, double seconds)
    : path_(std::move(path)), file_(std::move(file)), streamed_(true) {
    if (!(seconds > 0.0) || file_.empty()) return;
    frames_ = static_cast<std::size_t>(std::llround(seconds * AudioDevice::kSampleRate));
    length_ = static_cast<double>(frames_) / AudioDevice::kSampleRate;
}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

namespace {

std::shared_ptr<const AudioClip> LoadKind(std::string_view resourcePath, bool stream) {
    if (auto later = Undecoded(resourcePath, stream)) return later;
    auto& entry = AudioClipCache::Get().Resolve(resourcePath, stream);
    if (!entry.clip) {
        if (!entry.reportedMissing) {
            Log::Warning("audio clip not found: \"" + std::string(resourcePath) + "\" (no .wav or .ogg under " +
                         Application::resourcesPath().string() + ")");
            entry.reportedMissing = true;
        }
        // An empty stand-in, cached in the entry so repeated loads neither search nor log again.
        entry.clip = AudioClipCache::Empty(std::string(resourcePath), stream);
    }
    return entry.clip;
}

std::shared_ptr<const AudioClip> FindKind(std::string_view resourcePath, bool stream) {
    if (auto later = Undecoded(resourcePath, stream)) return later;
    auto& entry = AudioClipCache::Get().Resolve(resourcePath, stream);
    if (entry.reportedMissing) return nullptr;
    return entry.clip;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resourcePath) { return LoadKind(resourcePath, false); }

std::shared_ptr<const AudioClip> AudioClip::Find(std::string_view resourcePath) { return FindKind(resourcePath, false); }

std::shared_ptr<const AudioClip> AudioClip::LoadStream(std::string_view resourcePath) {
    return LoadKind(resourcePath, true);
}

std::shared_ptr<const AudioClip> AudioClip::FindStream(std::string_view resourcePath) {
    return FindKind(resourcePath, true);
}

void AudioClip::ClearCache() {
    AudioClipCache::Get().entries.clear();
    AudioClipCache::Get().streams.clear();
}

}  // namespace sk
