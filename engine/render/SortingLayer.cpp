/*
 * Maps sorting layer names to ids and ids to drawing positions, using one table shared by the
 * whole process. Name lookups first call EnsureLoaded, which reads the assets file when the table
 * is not loaded or the assets path has changed. SetLayers pins the table so the file is ignored,
 * and Reload lifts that. Both sources end in Build, which sets the ids and values.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneIO.h"

namespace sk {
namespace {

// Both vectors are indexed by id and have the same length. They start out holding Default, so a
// lookup before any load still finds one layer.
struct Table {
    std::vector<std::string> names{"Default"};  // by id
    std::vector<int> values{0};                 // by id
    std::filesystem::path loadedFrom;
    bool loaded = false;
    bool fixed = false;
};

Table& T() {
    static Table t;
    return t;
}

// For Background, Default, Foreground the ids are Default 0, Background 1, Foreground 2, and the
// values by id are 1, 0, 2. Empty names are dropped, and a repeated name counts only at its first
// place.
void Build(Table& t, std::vector<std::string> order) {
    order.erase(std::remove(order.begin(), order.end(), std::string()), order.end());
    if (std::find(order.begin(), order.end(), "Default") == order.end()) order.insert(order.begin(), "Default");
    // Ids: Default keeps 0, the others follow in table order.
    t.names = {"Default"};
    for (const auto& n : order)
        if (std::find(t.names.begin(), t.names.end(), n) == t.names.end()) t.names.push_back(n);
    t.values.assign(t.names.size(), 0);
    int value = 0;
    std::vector<std::string> seen;
    for (const auto& n : order) {
        if (std::find(seen.begin(), seen.end(), n) != seen.end()) continue;
        seen.push_back(n);
        const auto id = std::find(t.names.begin(), t.names.end(), n) - t.names.begin();
        t.values[static_cast<std::size_t>(id)] = value++;
    }
}

}  // namespace

void SortingLayer::EnsureLoaded() {
    Table& t = T();
    if (t.fixed) return;
    const std::filesystem::path file = Application::assetsPath() / "SortingLayers.json";
    if (t.loaded && t.loadedFrom == file) return;
    // Marked as loaded before reading, so a missing or malformed file is not read and logged again
    // on every lookup.
    t.loaded = true;
    t.loadedFrom = file;
    std::vector<std::string> order;
    std::error_code ec;
    // The error_code overload reports a failed file check as false instead of throwing. The order
    // then stays empty and Build makes a table of Default alone.
    if (std::filesystem::is_regular_file(file, ec)) {
        std::string error;
        Json j = SceneIO::ReadJsonFile(file.string(), error);
        if (!error.empty()) {
            Log::Error(error);
        } else if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
            Log::Error(file.string() + ": expected {\"layers\": [\"Name\", ...]}");
        } else {
            for (const auto& n : j["layers"]) {
                if (n.is_string()) order.push_back(n.get<std::string>());
                else Log::Error(file.string() + ": a sorting layer name must be text");
            }
        }
    }
    Build(t, order);
}

int SortingLayer::NameToID(const std::string& name) {
    EnsureLoaded();
    const auto& names = T().names;
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

std::string SortingLayer::IDToName(int id) {
    EnsureLoaded();
    const auto& names = T().names;
    return id >= 0 && static_cast<std::size_t>(id) < names.size() ? names[static_cast<std::size_t>(id)] : std::string();
}

int SortingLayer::GetLayerValueFromID(int id) {
    // Per-frame path: no look at the assets folder here; ids come from NameToID, which loads.
    const Table& t = T();
    if (id < 0 || static_cast<std::size_t>(id) >= t.values.size()) return t.values[kDefaultId];
    return t.values[static_cast<std::size_t>(id)];
}

std::vector<std::string> SortingLayer::layerNames() {
    EnsureLoaded();
    const Table& t = T();
    std::vector<std::string> out(t.names.size());
    // The values are a permutation of 0 to size - 1, so each slot of the result is filled exactly
    // once.
    for (std::size_t id = 0; id < t.names.size(); ++id) out[static_cast<std::size_t>(t.values[id])] = t.names[id];
    return out;
}

void SortingLayer::SetLayers(const std::vector<std::string>& backToFront) {
    Table& t = T();
    t.fixed = true;
    Build(t, backToFront);
}

void SortingLayer::Reload() {
    Table& t = T();
    // Both flags have to be cleared: either one alone would make EnsureLoaded return without
    // reading.
    t.fixed = false;
    t.loaded = false;
    EnsureLoaded();
}

}  // namespace sk
