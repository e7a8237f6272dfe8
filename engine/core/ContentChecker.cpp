#include "engine/core/ContentChecker.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneIO.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SettingsAsset.h"
#include "engine/core/World.h"

namespace sk {

void ContentChecker::CheckSceneFile(const std::string& name, Report& report) {
    std::string file = "Scenes/" + name + ".json";
    std::string error;
    Json j = SceneIO::ReadJsonFile((Application::scenesPath() / (name + ".json")).string(), error);
    ++report.scenes;
    if (!error.empty()) {
        report.errors.push_back(error);
        return;
    }
    Scene* scratch = World::CreateDetachedScene(name);
    ReadContext ctx(file);
    SceneIO::BuildScene(j, scratch, ctx);
    ctx.ResolveRefs();
    World::DestroyDetachedScene(scratch);
    report.errors.insert(report.errors.end(), ctx.errors().begin(), ctx.errors().end());
}

void ContentChecker::CheckResourceFile(const std::string& path, Report& report) {
    std::string file = "Resources/" + path + ".json";
    std::string error;
    Json j = SceneIO::ReadJsonFile((Application::resourcesPath() / (path + ".json")).string(), error);
    if (!error.empty()) {
        report.errors.push_back(error);
        return;
    }
    ReadContext ctx(file);
    if (j.is_object() && j.contains("template")) {
        ++report.templates;
        Scene* scratch = World::CreateDetachedScene(path);
        SceneIO::BuildObject(j["template"], scratch, nullptr, ctx);
        ctx.ResolveRefs();
        World::DestroyDetachedScene(scratch);
    } else if (j.is_object() && j.contains("type")) {
        ++report.assets;
        SettingsAsset::FromJson(j, nullptr, ctx);
        ctx.ResolveRefs();
    } else {
        // Other JSON under Resources is text content (read as text assets); nothing to resolve.
        return;
    }
    report.errors.insert(report.errors.end(), ctx.errors().begin(), ctx.errors().end());
}

ContentChecker::Report ContentChecker::Run() {
    Report report;
    std::error_code ec;
    std::filesystem::path scenes = Application::scenesPath();
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(scenes, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string stem = entry.path().stem().string();
        if (stem != "SceneList") names.push_back(stem);
    }
    if (ec) report.errors.push_back("cannot list " + scenes.string() + ": " + ec.message());
    std::sort(names.begin(), names.end());
    for (auto& n : names) CheckSceneFile(n, report);
    SceneManager::ReloadSceneList();
    for (auto& listed : SceneManager::sceneList())
        if (std::find(names.begin(), names.end(), listed) == names.end())
            report.errors.push_back("Scenes/SceneList.json: scene \"" + listed + "\" has no file");
    for (auto& path : Resources::List({".json"})) CheckResourceFile(path, report);
    return report;
}

}  // namespace sk
