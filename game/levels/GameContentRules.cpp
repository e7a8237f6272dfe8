/*
 * Checks scenes for content the game cannot do without and adds two rules to the engine's content
 * checker. Each rule gathers the components it cares about from the scene's roots and appends a
 * message to the caller's error list for each fault it finds. A scene without such components
 * passes, so both rules can be run on every kind of scene.
 */
#include "game/levels/GameContentRules.h"

#include "engine/core/ContentChecker.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/ApplicationScene.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"

namespace {

// Joins the matches under each root into one list, in the order of the roots. The pointers still
// belong to the scene and must not be kept beyond it.
template <typename T>
std::vector<T*> ComponentsIn(const std::vector<sk::SceneObject*>& roots) {
    std::vector<T*> out;
    for (sk::SceneObject* root : roots)
        for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
    return out;
}

// Asked without loading: a broken file is the resource check's to report, not this one's.
bool HasResource(const std::string& path) { return !sk::Resources::Locate(path, {".json"}).empty(); }

}  // namespace

void GameContentRules::CheckStartScene(const std::string& file, const std::vector<sk::SceneObject*>& roots,
                                       std::vector<std::string>& errors) {
    // Only a scene that starts the game is held to these needs; in others a missing file would be
    // reported again and again.
    if (ComponentsIn<ApplicationScene>(roots).empty()) return;
    struct Need {
        std::string path;
        const char* what;
    };
    // Paths are given without "Resources/" and the extension, which the lookup and the message
    // add. The level table's name comes from LevelSetting, so a change of naming there is followed
    // here.
    const Need needs[] = {
        {"UI/UIRoot", "the template of the user interface's root"},
        {"UI/GameOver", "the template of the game-over window"},
        {LevelSetting::AssetNameFor(GameData::GameModeType::Mode_Default), "the level table"},
    };
    for (const Need& need : needs)
        if (!HasResource(need.path))
            errors.push_back(file + ": the game's start needs " + need.what + " \"Resources/" + need.path +
                             ".json\", which is missing");
}

void GameContentRules::CheckLevelManagers(const std::string& file, const std::vector<sk::SceneObject*>& roots,
                                          std::vector<std::string>& errors) {
    for (GameManager* manager : ComponentsIn<GameManager>(roots)) {
        const std::string where = file + ": GameManager on \"" + manager->sceneObject()->name() + "\": Trees";
        const auto count = manager->Trees.size();
        if (count == 0) {
            errors.push_back(where + " lists no stage tree; a level plays at least one");
        } else if (count > static_cast<std::size_t>(GameManager::kMaxStages)) {
            // With the limit at 100, a list of 100 passes on to the entry check, while 101 gives
            // this one message and its entries are not looked at.
            errors.push_back(where + " lists " + std::to_string(count) + " stage trees; a level plays at most " +
                             std::to_string(GameManager::kMaxStages));
        } else {
            // Entries are counted from 0: if the second of three trees is unset, the message reads
            // "Trees/1: no stage tree".
            for (std::size_t i = 0; i < count; ++i)
                if (!manager->Trees[i]) errors.push_back(where + "/" + std::to_string(i) + ": no stage tree");
        }
    }
}

SK_REGISTER(GameContentRules) {
    sk::ContentChecker::AddSceneRule(&GameContentRules::CheckStartScene);
    sk::ContentChecker::AddSceneRule(&GameContentRules::CheckLevelManagers);
}
