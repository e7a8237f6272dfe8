#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// One row of the built-in sound-key table: which clip(s) a key such as "Common:door" plays and how.
class SoundTemplate {
public:
    std::string key;
    // Keys (',' between them) that keep this sound from starting while one of them plays.
    std::string MutexSoundID;
    // Keys (',' between them) stopped before this sound starts.
    std::string MutexAndStopSoundID;
    // Clip names (':' between them); one is picked at random on each play.
    std::string Name;
    float Delay = 0.f;
    bool IsLoop = false;
    float Volume = 1.f;

    // Every row, in table order (filled on first use).
    static const std::vector<SoundTemplate>& Dic();
    // The row of exactly this key, or null.
    static const SoundTemplate* Find(std::string_view key);

    // The row whose key is the keys' texts joined by ':', or null: Tem("Common", "BG").
    template <typename... Keys>
    static const SoundTemplate* Tem(const Keys&... keys) {
        std::string joined;
        bool first = true;
        ((joined += first ? "" : ":", joined += Text(keys), first = false), ...);
        return Find(joined);
    }
    // In table order, every row whose key followed by ':' begins with each key's text followed by ':'.
    template <typename... Keys>
    static std::vector<const SoundTemplate*> Lis(const Keys&... keys) {
        std::string prefix;
        ((prefix += Text(keys), prefix += ':'), ...);
        return WithPrefix(prefix);
    }

private:
    static std::vector<const SoundTemplate*> WithPrefix(const std::string& prefix);
    template <typename K>
    static std::string Text(const K& key) {
        if constexpr (std::is_integral_v<K>) return std::to_string(key);
        else return std::string(std::string_view(key));
    }
};
