#pragma once
#include <string>
#include <vector>

namespace sk {
class SceneObject;
}

// Rules of the game's content that only the game knows: what its start-up loads by name, and what
// a level scene must hold. Added to the engine's content checker, so `--check-content` reports them
// and the game refuses to start on them.
class GameContentRules {
public:
    // The scene whose ApplicationScene component starts the game needs the user interface's root,
    // the game-over window and the level table.
    static void CheckStartScene(const std::string& file, const std::vector<sk::SceneObject*>& roots,
                                std::vector<std::string>& errors);
    // Every level manager plays 1 to GameManager::kMaxStages stage trees, none of them missing.
    static void CheckLevelManagers(const std::string& file, const std::vector<sk::SceneObject*>& roots,
                                   std::vector<std::string>& errors);
};
