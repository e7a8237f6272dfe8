#pragma once
#include <string>
#include <vector>

#include "engine/dialogue/DialogueTreeController.h"
#include "game/levels/GModeBase.h"
#include "game/levels/GameManager.h"
#include "support/GameWorld.h"

namespace sk::test {

// A GameWorld with the game's real speech overlay (and its art) copied into the test's assets, the
// level statics cleared, and a trace of what the level did.
class LevelsWorld : public GameWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies a file or folder of the game's assets into the test's assets.
    void CopyGameAsset(const std::string& relativePath);
    // Writes `json` as the scene `name` (listed in the scene list) and loads it now.
    bool LoadLevelScene(const std::string& name, const std::string& json);
    // A speech text asset under "Resources/Texts/<key>" with `english` and the other six languages.
    void WriteText(const std::string& key, const std::string& english);
    // Presses the screen at `p` (reference pixels, bottom-left origin) for a frame and releases it.
    void Tap(Vector2 p);
    // The objects' current node ids of the tree of controller `c` ("" when it is not running).
    static std::string NodeOf(const DialogueTreeController* c);

    std::vector<std::string> trace_;
    EventToken traceToken_ = 0;
};

}  // namespace sk::test
