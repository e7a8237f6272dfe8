/*
 * Queues scene loads and runs them when the frame loop calls ProcessPending, so the code asking
 * for a load does not have its scene torn down in the middle of its own call. Plain and
 * asynchronous requests share one queue and end in LoadNow, which reads the file, unloads the old
 * scenes for a single load, builds the new one and raises the events. Loads by index first turn
 * the index into a name through the scene list, which is read on first use and kept until
 * ReloadSceneList.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneIO.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace sk {
namespace {

struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
    std::int64_t askedFrame;
};

std::vector<PendingLoad>& Pending() {
    static std::vector<PendingLoad> p;
    return p;
}

struct ListState {
    std::vector<std::string> list;
    // Kept apart from the list being empty: a list that failed to read would otherwise be read
    // again, and its problems logged again, at every call.
    bool loaded = false;
};
ListState& L() {
    static ListState l;
    return l;
}

// A name becomes a file name in the scenes folder, so separators and the dot names, which would
// lead to another folder, are refused.
bool SafeSceneName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}

std::vector<std::string>& List() {
    auto& list = L().list;
    if (!L().loaded) {
        L().loaded = true;
        std::vector<std::string> problems;
        SceneManager::ReadSceneList(list, problems);
        for (auto& p : problems) Log::Error(p);
    }
    return list;
}

}  // namespace

// Faulty entries are passed over, and a build index is a position in what remains: from ["A", "A",
// "B"] the list becomes A, B with B at index 1, one problem is added and the answer is false. Only
// problems added by this call count, so the vector may arrive with others in it.
bool SceneManager::ReadSceneList(std::vector<std::string>& scenes, std::vector<std::string>& problems) {
    const std::string file = "Scenes/SceneList.json";
    const std::size_t before = problems.size();
    scenes.clear();
    std::string error;
    Json j = SceneIO::ReadJsonFile((Application::scenesPath() / "SceneList.json").string(), error);
    if (!error.empty()) {
        problems.push_back(file + ": " + error);
        return false;
    }
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        problems.push_back(file + ": expected {\"scenes\": [names]}");
        return false;
    }
    const Json& names = j["scenes"];
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string where = file + ": scenes/" + std::to_string(i) + ": ";
        if (!names[i].is_string() || !SafeSceneName(names[i].get<std::string>())) {
            problems.push_back(where + "expected a scene name, found " + names[i].dump());
            continue;
        }
        const std::string name = names[i].get<std::string>();
        if (std::find(scenes.begin(), scenes.end(), name) != scenes.end()) {
            problems.push_back(where + "scene \"" + name + "\" is listed twice");
            continue;
        }
        scenes.push_back(name);
    }
    // The game starts with the first scene: a list without one cannot start anything.
    if (scenes.empty()) problems.push_back(file + ": lists no scene; the first one listed is where the game starts");
    return problems.size() == before;
}

const std::vector<std::string>& SceneManager::sceneList() { return List(); }

void SceneManager::ReloadSceneList() {
    L().list.clear();
    L().loaded = false;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(List().size()); }

std::string SceneManager::SceneNameAt(int buildIndex) {
    auto& l = List();
    return buildIndex >= 0 && buildIndex < static_cast<int>(l.size()) ? l[static_cast<std::size_t>(buildIndex)] : "";
}

int SceneManager::BuildIndexOf(const std::string& name) {
    auto& l = List();
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    Pending().push_back({name, mode, nullptr, Time::frameCount()});
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    std::string name = SceneNameAt(buildIndex);
    if (name.empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: not in the scene list");
        return;
    }
    LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    Pending().push_back({name, mode, op, Time::frameCount()});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    std::string name = SceneNameAt(buildIndex);
    if (name.empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: not in the scene list");
        return nullptr;
    }
    return LoadSceneAsync(name, mode);
}

bool SceneManager::LoadNow(const std::string& name, LoadSceneMode mode) {
    if (!SafeSceneName(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded: not a scene name");
        return false;
    }
    std::filesystem::path file = Application::scenesPath() / (name + ".json");
    std::string error;
    // Read and parsed before any scene is unloaded, so a missing or broken file leaves the running
    // scenes as they are.
    Json j = SceneIO::ReadJsonFile(file.string(), error);
    if (!error.empty()) {
        Log::Error("Scene '" + name + "' couldn't be loaded: " + error);
        return false;
    }
    if (mode == LoadSceneMode::Single) {
        std::vector<Scene*> old;
        // Asked first: the first call makes the scene, which must not happen while listing.
        Scene* persistent = World::persistentScene();
        for (auto& s : World::scenes())
            if (s.get() != persistent) old.push_back(s.get());
        for (Scene* s : old) {
            World::UnloadScene(s);
            Guarded("sceneUnloaded", nullptr, [s] { sceneUnloaded.Raise(s); });
        }
    }
    Scene* scene = World::CreateScene(name, BuildIndexOf(name));
    if (mode == LoadSceneMode::Single) World::SetActiveScene(scene);
    ReadContext ctx("Scenes/" + name + ".json");
    {
        // The deferral spans both steps, so components are not activated while references between
        // objects are still unresolved. Faults found in the content are logged below, yet the load
        // counts as done and answers true.
        World::DeferActivation defer;
        SceneIO::BuildScene(j, scene, ctx);
        ctx.ResolveRefs();
    }
    for (auto& e : ctx.errors()) Log::Error(e);
    if (mode == LoadSceneMode::Single) Time::MarkLevelLoaded();
    Guarded("sceneLoaded", nullptr, [&] { sceneLoaded.Raise(scene, mode); });
    return true;
}

Scene* SceneManager::GetActiveScene() { return World::activeScene(); }

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : World::scenes())
        if (s->name() == name) return s.get();
    return nullptr;
}

void SceneManager::ProcessPending() {
    auto& pending = Pending();
    if (pending.empty()) return;
    std::vector<PendingLoad> due;
    std::vector<PendingLoad> later;
    for (auto& p : pending) {
        // An asynchronous load waits for a later frame than the one it was asked in: asked in
        // frame 10, it stays at 0.9 through frame 10 and is due from frame 11, if activation is
        // allowed.
        bool ready = !p.op || (p.op->allowSceneActivation && Time::frameCount() > p.askedFrame);
        if (p.op && !ready) p.op->progress_ = 0.9f;
        (ready ? due : later).push_back(p);
    }
    // The queue is replaced before the first load runs, so a load asked for by a callback during
    // LoadNow joins the new queue and waits for the next call rather than changing the list being
    // walked.
    pending = std::move(later);
    for (auto& p : due) {
        LoadNow(p.name, p.mode);
        if (p.op) {
            p.op->done_ = true;
            auto op = p.op;
            Guarded("load completed", nullptr, [op] { op->completed.Raise(); });
        }
    }
}

// An AsyncOperation already handed out is not completed by this: its isDone() stays false.
void SceneManager::ClearPending() { Pending().clear(); }

}  // namespace sk
