#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

namespace {

// A text file the "Localization Setting" does not list can never be looked up by its key
// (tools/content/list_localization.py writes the list).
TEST(Content, EveryLocalizedTextIsListed) {
    const auto folder = std::filesystem::path(SK_ASSETS_DIR) / "Resources" / "Localization";
    std::ifstream in(std::filesystem::path(SK_ASSETS_DIR) / "Resources" / "Localization Setting.json");
    const std::string setting((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        const std::string key = "\"Localization/" + entry.path().stem().string() + "\"";
        EXPECT_NE(setting.find(key), std::string::npos) << key << " is not listed";
    }
    EXPECT_GT(files, 0);
}

}  // namespace
