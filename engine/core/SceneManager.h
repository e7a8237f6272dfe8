#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace sk {

class Scene;

enum class LoadSceneMode { Single, Additive };

// A scene load under way: done at the end of the frame after it was asked for.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.f : progress_; }
    // While false the load stops at 0.9 and the new scene waits.
    bool allowSceneActivation = true;
    Event<> completed;

private:
    friend class SceneManager;
    bool done_ = false;
    float progress_ = 0.f;
};

// Scenes by name ("assets/Scenes/<Name>.json") or by index in "assets/Scenes/SceneList.json".
class SceneManager {
public:
    // Done at the end of this frame: a single load first destroys every object not kept across loads.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once (start-up, tests). False, with a log line, when the scene cannot be read.
    static bool LoadNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    static Scene* GetActiveScene();
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCountInBuildSettings();
    static std::string SceneNameAt(int buildIndex);  // "" when out of range
    static int BuildIndexOf(const std::string& name);  // -1 when not listed
    static const std::vector<std::string>& sceneList();
    static void ReloadSceneList();
    // Reads "Scenes/SceneList.json" into `scenes` (every well-formed name, once); false with a line
    // in `problems` (file, path, what is wrong) for each fault, a missing, unreadable or empty list too.
    static bool ReadSceneList(std::vector<std::string>& scenes, std::vector<std::string>& problems);

    static inline Event<Scene*, LoadSceneMode> sceneLoaded;
    static inline Event<Scene*> sceneUnloaded;

    // Frame loop: runs the loads that are due.
    static void ProcessPending();
    static void ClearPending();
};

}  // namespace sk
