/*
 * Gives each test an engine with its static state reset and its files read from folders the
 * fixture owns. The same resets run before and after the test, because that state belongs to the
 * process and would otherwise carry over into the next one.
 */
#include "support/TestWorld.h"

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/native/NativePlatform.h"

namespace sk::test {

void TestWorld::SetUp() {
    World::Reset();
    Resources::ClearCache();
    SceneManager::ClearPending();
    Application::SetAssetsPath(assets_.path());
    Application::SetDataDir(data_.path());
    Application::ResetQuit();
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    std::filesystem::create_directories(assets_ / "Scenes");
    std::filesystem::create_directories(assets_ / "Resources");
    SceneManager::ReloadSceneList();
    Prefs::Reopen();
    NativePlatform::Reset();
}

void TestWorld::TearDown() {
    World::Reset();
    Resources::ClearCache();
    SceneManager::ClearPending();
    Prefs::Close();
    NativePlatform::Reset();
    // The fixture's folders are deleted after TearDown, so the static path must stop naming one of
    // them first.
    Application::SetAssetsPath(SK_ASSETS_DIR);
    SceneManager::ReloadSceneList();
}

void TestWorld::WriteAsset(const std::string& relativePath, const std::string& text) {
    auto path = assets_ / relativePath;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the whole text has been handed
    // over before returning.
    std::ofstream(path, std::ios::binary) << text;
}

void TestWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) Engine::Frame(1.f / 60.f);
}

}  // namespace sk::test
