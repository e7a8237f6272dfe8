/*
 * Prepares the assets, scenes and speech texts that level tests need and records the trace lines
 * the level writes. SetUp runs the base class first, because the files are copied into the asset
 * folder that GameWorld provides, and TearDown undoes the steps in the opposite order.
 */
#include "LevelsTestSupport.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "game/levels/LevelTrace.h"

namespace sk::test {

void LevelsWorld::SetUp() {
    GameWorld::SetUp();
    GameManager::ResetForTests();
    CopyGameAsset("Resources/UI/UIBranchChoice.json");
    CopyGameAsset("Resources/UI/BranchChoice");
    CopyGameAsset("Resources/Levels/Art");
    CopyGameAsset("Resources/SettingAsset.json");
    trace_.clear();
    // The listener captures this fixture, so TearDown must remove it by its token before the
    // fixture is destroyed.
    traceToken_ = LevelTrace::OnLine.Add([this](const std::string& l) { trace_.push_back(l); });
}

void LevelsWorld::TearDown() {
    LevelTrace::OnLine.Remove(traceToken_);
    GameManager::ResetForTests();
    GameWorld::TearDown();
}

// Copying does not create missing parent folders, so they are made first. The recursive option
// lets one call serve both files and whole folders.
void LevelsWorld::CopyGameAsset(const std::string& relativePath) {
    const auto from = std::filesystem::path(SK_ASSETS_DIR) / relativePath;
    const auto to = assets_.path() / relativePath;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// The list is replaced by one that names just this scene, and it must be read again before the
// scene can be loaded by name.
bool LevelsWorld::LoadLevelScene(const std::string& name, const std::string& json) {
    WriteAsset("Scenes/SceneList.json", R"({"scenes": [")" + name + R"("]})");
    WriteAsset("Scenes/" + name + ".json", json);
    SceneManager::ReloadSceneList();
    return SceneManager::LoadNow(name);
}

// The text goes into the JSON unescaped, so it must not contain quotes or backslashes.
void LevelsWorld::WriteText(const std::string& key, const std::string& english) {
    WriteAsset("Resources/Texts/" + key + ".json",
               R"({"type": "LocalizatoinConfig", "English": ")" + english + R"(", "Chinese": "中)" + english +
                   R"(", "ChineseTraditional": "繁)" + english + R"(", "Korean": "한)" + english + R"(", "Japanese": "日)" +
                   english + R"(", "German": "de )" + english + R"(", "Portuguese": "pt )" + english + R"("})");
}

void LevelsWorld::Tap(Vector2 p) {
    Input::QueuePointer(0, Input::PointerAction::Down, InputScript::ToScreen(p));
    Frames(1);
    Input::QueuePointer(0, Input::PointerAction::Up, InputScript::ToScreen(p));
    Frames(1);
}

std::string LevelsWorld::NodeOf(const DialogueTreeController* c) {
    return c && c->isRunning() && c->currentNode() ? c->currentNode()->id() : std::string();
}

}  // namespace sk::test
