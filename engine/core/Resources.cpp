/*
 * Finds resource files under the resources folder and keeps the loaded objects in one process-wide
 * cache. The Load template asks Cached first and calls Store only after a successful load. Locate
 * and List work on the disk alone and do not touch the cache.
 */
#include "engine/core/Resources.h"

#include <algorithm>

#include "engine/core/Application.h"

namespace sk {
namespace {
// Keyed by type and path, so one path loaded as two types has two entries. The type comes first in
// the order, which keeps a type's entries together; UnloadUnused relies on that.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Resource>>& Cache() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Resource>> cache;
    return cache;
}

bool SafeRelative(const std::string& path) {
    // Resource paths come from content: they stay inside the resources folder.
    std::filesystem::path p(path);
    if (p.is_absolute()) return false;
    // Whole parts are compared: "UI/../x" is refused, while a name like "a..b" passes.
    for (auto& part : p)
        if (part == "..") return false;
    return !path.empty();
}
}  // namespace

std::shared_ptr<Resource> Resources::Cached(std::type_index type, const std::string& path) {
    auto it = Cache().find({type, path});
    return it == Cache().end() ? nullptr : it->second;
}

void Resources::Store(std::type_index type, const std::string& path, std::shared_ptr<Resource> resource) {
    Cache()[{type, path}] = std::move(resource);
}

std::filesystem::path Resources::Locate(const std::string& path, std::initializer_list<const char*> extensions) {
    if (!SafeRelative(path)) return {};
    std::filesystem::path base = Application::resourcesPath() / path;
    for (const char* ext : extensions) {
        std::filesystem::path candidate = base;
        // Appends plain text, where / would start a new path part. The order of the extensions is
        // their priority.
        candidate += ext;
        std::error_code ec;
        // With the error code, a failed lookup counts as absent and does not throw.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

std::vector<std::string> Resources::List(std::initializer_list<const char*> extensions) {
    std::vector<std::string> out;
    std::filesystem::path root = Application::resourcesPath();
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) return out;
    for (auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string rel = std::filesystem::relative(entry.path(), root).generic_string();
        for (const char* ext : extensions) {
            std::string e(ext);
            // The strict size test skips a file whose whole relative path is the extension, which
            // would leave an empty resource path.
            if (rel.size() > e.size() && rel.compare(rel.size() - e.size(), e.size(), e) == 0) {
                out.push_back(rel.substr(0, rel.size() - e.size()));
                // Lists a file once even if several extensions match; two files differing only in
                // extension still give the same path twice.
                break;
            }
        }
    }
    // Directory iteration has no fixed order, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Only the cache's references go: a resource held elsewhere lives on, and the next load makes a
// second object for its path.
void Resources::ClearCache() { Cache().clear(); }

std::size_t Resources::UnloadUnused(std::type_index type) {
    std::size_t forgotten = 0;
    auto& cache = Cache();
    for (auto it = cache.lower_bound({type, std::string()}); it != cache.end() && it->first.first == type;) {
        // A count of 1 means the cache is the sole owner. A Handle shares only the life record and
        // does not count, so a resource known just through handles is dropped and those handles
        // test false.
        if (it->second.use_count() == 1) {
            it = cache.erase(it);
            ++forgotten;
        } else {
            ++it;
        }
    }
    return forgotten;
}

std::size_t Resources::cachedCount() { return Cache().size(); }

}  // namespace sk
