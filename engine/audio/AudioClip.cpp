#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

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
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries;

    static AudioClipCache& Get() {
        // Never destroyed: clips may still be released by other statics at exit.
        static auto* cache = new AudioClipCache;
        return *cache;
    }

    static std::shared_ptr<const AudioClip> Make(std::string path, Mix_Chunk* chunk) {
        return std::shared_ptr<const AudioClip>(new AudioClip(std::move(path), chunk));
    }

    Entry& Resolve(std::string_view resourcePath);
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
std::shared_ptr<const AudioClip> Undecoded(std::string_view resourcePath) {
    if (AudioDevice::isOpen() || AudioClipCache::Get().entries.count(std::string(resourcePath)) ||
        !FileExists(resourcePath))
        return nullptr;
    return AudioClipCache::Make(std::string(resourcePath), nullptr);
}

}  // namespace

AudioClipCache::Entry& AudioClipCache::Resolve(std::string_view resourcePath) {
    if (auto it = entries.find(resourcePath); it != entries.end()) return it->second;
    std::string path(resourcePath);
    Entry& entry = entries[path];

    std::filesystem::path relative(path);
    if (!InsideResources(relative)) {
        Log::Error("audio clip path not allowed: \"" + path + "\" (it must name a file inside the resources folder)");
        entry.clip = Make(path, nullptr);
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
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1);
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
        entry.clip = Make(path, nullptr);
    }
    return entry;
}

AudioClip::AudioClip(std::string path, Mix_Chunk* chunk) : path_(std::move(path)), chunk_(chunk) {
    if (chunk_) {
        frames_ = chunk_->alen / AudioDevice::kBytesPerFrame;
        length_ = static_cast<double>(frames_) / AudioDevice::kSampleRate;
    }
}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resourcePath) {
    if (auto later = Undecoded(resourcePath)) return later;
    auto& entry = AudioClipCache::Get().Resolve(resourcePath);
    if (!entry.clip) {
        if (!entry.reportedMissing) {
            Log::Warning("audio clip not found: \"" + std::string(resourcePath) + "\" (no .wav or .ogg under " +
                         Application::resourcesPath().string() + ")");
            entry.reportedMissing = true;
        }
        // An empty stand-in, cached in the entry so repeated loads neither search nor log again.
        entry.clip = AudioClipCache::Make(std::string(resourcePath), nullptr);
    }
    return entry.clip;
}

std::shared_ptr<const AudioClip> AudioClip::Find(std::string_view resourcePath) {
    if (auto later = Undecoded(resourcePath)) return later;
    auto& entry = AudioClipCache::Get().Resolve(resourcePath);
    if (entry.reportedMissing) return nullptr;
    return entry.clip;
}

void AudioClip::ClearCache() { AudioClipCache::Get().entries.clear(); }

}  // namespace sk
