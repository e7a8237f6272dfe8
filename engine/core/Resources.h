#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Resource.h"

namespace sk {

// Loads resources by path under assets/Resources ("UI/UIRoot", "Game Setting"), cached for the process.
// Each resource type T provides
//   static std::shared_ptr<Resource> LoadResource(const std::string& path, const std::type_info& requested);
// A missing resource is not remembered: the next load tries again.
class Resources {
public:
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path) {
        std::type_index key(typeid(T));
        if (auto cached = Cached(key, path)) return std::dynamic_pointer_cast<T>(cached);
        std::shared_ptr<Resource> loaded = T::LoadResource(path, typeid(T));
        auto typed = std::dynamic_pointer_cast<T>(loaded);
        if (typed) {
            if (typed->path().empty()) typed->SetPath(path);
            Store(key, path, typed);
        }
        return typed;
    }

    // The file for `path` with the first of `extensions` that exists; empty when none.
    static std::filesystem::path Locate(const std::string& path, std::initializer_list<const char*> extensions);
    // Every resource path (without extension) of files with one of `extensions`, sorted.
    static std::vector<std::string> List(std::initializer_list<const char*> extensions);
    static void ClearCache();
    // Forgets the cached resources of type T that nothing outside the cache holds: the next load reads
    // them again. Returns how many were forgotten.
    template <typename T>
    static std::size_t UnloadUnused() {
        return UnloadUnused(std::type_index(typeid(T)));
    }
    static std::size_t cachedCount();

private:
    static std::size_t UnloadUnused(std::type_index type);
    static std::shared_ptr<Resource> Cached(std::type_index type, const std::string& path);
    static void Store(std::type_index type, const std::string& path, std::shared_ptr<Resource> resource);
};

}  // namespace sk
