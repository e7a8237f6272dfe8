#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/ContentChecker.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace {

// The game's own content: every scene, template and settings asset resolves.
TEST(Content, EverythingResolves) {
    sk::Application::SetAssetsPath(SK_ASSETS_DIR);
    sk::SceneManager::ReloadSceneList();
    auto report = sk::ContentChecker::Run();
    EXPECT_TRUE(report.errors.empty()) << testing::PrintToString(report.errors);
    EXPECT_GE(report.scenes, 1);
    EXPECT_GE(report.assets, 1);
    EXPECT_EQ(sk::SceneManager::SceneNameAt(0), "ApplicationScene");
    sk::World::Reset();
    sk::Resources::ClearCache();
}

}  // namespace
