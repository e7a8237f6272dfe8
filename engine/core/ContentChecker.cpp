/*
 * Builds scene and template files in scratch scenes and reads settings assets, collecting the
 * problems found on the way. Run takes the scenes first, then the scene list, the resources and
 * the content rules, all adding to one Report. A file that cannot be read costs an error line and
 * the check goes on. Rules have to be added before Run to take part.
 */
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
namespace {
// Created on first use, so a rule can be added during static initialisation, whatever the order of
// the source files.
std::vector<ContentChecker::SceneRule>& SceneRules() {
    static std::vector<ContentChecker::SceneRule> rules;
    return rules;
}
std::vector<ContentChecker::ContentRule>& ContentRules() {
    static std::vector<ContentChecker::ContentRule> rules;
    return rules;
}
}  // namespace

void ContentChecker::AddSceneRule(SceneRule rule) { SceneRules().push_back(std::move(rule)); }
void ContentChecker::AddContentRule(ContentRule rule) { ContentRules().push_back(std::move(rule)); }

void ContentChecker::CheckSceneFile(const std::string& name, Report& report) {
    std::string file = "Scenes/" + name + ".json";
    std::string error;
    Json j = SceneIO::ReadJsonFile((Application::scenesPath() / (name + ".json")).string(), error);
    // Counted before the error test, so unreadable scenes are included; templates and assets count
    // only once their file has been read.
    ++report.scenes;
    if (!error.empty()) {
        report.errors.push_back(error);
        return;
    }
    Scene* scratch = World::CreateDetachedScene(name);
    ReadContext ctx(file);
    std::vector<SceneObject*> roots = SceneIO::BuildScene(j, scratch, ctx);
    // Waits until the whole scene is built, since a reference may point to an object further down
    // the file.
    ctx.ResolveRefs();
    report.errors.insert(report.errors.end(), ctx.errors().begin(), ctx.errors().end());
    for (auto& rule : SceneRules()) rule(file, roots, report.errors);
    // The roots handed to the rules end here, so a rule must not keep those pointers.
    World::DestroyDetachedScene(scratch);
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
    // Tested first, so a file with both keys is taken as a template.
    if (j.is_object() && j.contains("template")) {
        ++report.templates;
        Scene* scratch = World::CreateDetachedScene(path);
        SceneIO::BuildObject(j["template"], scratch, nullptr, ctx);
        ctx.ResolveRefs();
        World::DestroyDetachedScene(scratch);
    } else if (j.is_object() && j.contains("type")) {
        ++report.assets;
        // The result is dropped; only the errors gathered in ctx matter.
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
    // With ec, a folder that cannot be opened gives an empty loop instead of an exception, and is
    // reported below.
    for (auto& entry : std::filesystem::directory_iterator(scenes, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string stem = entry.path().stem().string();
        if (stem != "SceneList") names.push_back(stem);
    }
    if (ec) report.errors.push_back("cannot list " + scenes.string() + ": " + ec.message());
    // Directory order is unspecified; sorting keeps the report in the same order from run to run.
    std::sort(names.begin(), names.end());
    for (auto& n : names) CheckSceneFile(n, report);
    std::vector<std::string> listed;
    SceneManager::ReadSceneList(listed, report.errors);
    SceneManager::ReloadSceneList();
    // Only this direction is an error: a scene file missing from the list is checked above without
    // complaint.
    for (auto& name : listed)
        if (std::find(names.begin(), names.end(), name) == names.end())
            report.errors.push_back("Scenes/SceneList.json: scene \"" + name + "\" has no file");
    // Paths come without their extension, so "Door.svg.meta.json" arrives ending in ".meta".
    for (auto& path : Resources::List({".json"}))
        if (!path.ends_with(".meta")) CheckResourceFile(path, report);  // sprite sidecars: their reader's rule
    for (auto& rule : ContentRules()) rule(report.errors);
    return report;
}

}  // namespace sk
