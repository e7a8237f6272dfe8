/*
 * Runs the start-up scene from the shipped assets once per language and compares its 60th frame
 * with a stored picture. The scene leaves process-wide state behind, so that state is reset
 * between languages and again in TearDown. The order matters: old state goes first, then the
 * language is set, and the scene is loaded last, so that start-up runs in the new language from
 * its first frame.
 */
#include <gtest/gtest.h>

#include "ScreenshotMatch.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/native/NativePlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRasterizer.h"
#include "game/core/ApplicationScene.h"
#include "game/core/SettingReader.h"
#include "game/data/LocalizationSetting.h"
#include "support/RenderWorld.h"

namespace sk::test {
namespace {

// The game's own start-up: the launch window as the player sees it, in three scripts.
class LaunchWindow : public RenderWorld {
protected:
    void SetUp() override {
        RenderWorld::SetUp();
        if (IsSkipped()) return;
        SetFrameSize(360, 640);
        Application::SetAssetsPath(SK_ASSETS_DIR);
        SceneManager::ReloadSceneList();
        NativePlatform::InstallDesktopDefaults();
    }
    void TearDown() override {
        World::Reset();
        NQApplication::ResetForTests();
        ApplicationScene::ResetForTests();
        SettingReader::ResetForTests();
        LocalizationSetting::ResetForTests();
        // The language outlives the test: without this line, tests that run later would start in
        // Korean, the last case.
        Application::SetSystemLanguage(LanguageId::English);
        RenderWorld::TearDown();
    }
};

TEST_F(LaunchWindow, TitleInEnglishChineseAndKorean) {
    const std::pair<LanguageId, const char*> cases[] = {
        {LanguageId::English, "launch_english"}, {LanguageId::ChineseSimplified, "launch_chinese"},
        {LanguageId::Korean, "launch_korean"}};
    for (auto [language, name] : cases) {
        World::Reset();
        NQApplication::ResetForTests();
        SettingReader::ResetForTests();
        LocalizationSetting::ResetForTests();
        Resources::ClearCache();
        Application::SetSystemLanguage(language);
        ASSERT_TRUE(SceneManager::LoadNow("ApplicationScene"));
        // 59 frames here and one more for the picture make 60.
        for (int i = 0; i < 59; ++i) Frame();  // the bar a third full
        EXPECT_TRUE(MatchesScreenshot(Frame(), name)) << name;
    }
}

}  // namespace
}  // namespace sk::test
