/*
 * Tests the window manager with small templates and empty scenes that the fixtures write
 * themselves, so that depths and flags are known exactly. The first fixture covers stacking,
 * closing, scene loads, tablet detection and the wait for consent. The second adds a table of 40
 * levels and a real preloading window to follow start-up into a level or the menu. Both act
 * through UIManager and mostly judge by its list of open windows, in opening order. Level,
 * settings and saved values are static or stored, so they are reset or set again where a case
 * depends on them.
 */
#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/core/ApplicationScene.h"
#include "game/data/GameData.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UILaunchLoading.h"
#include "game/ui/UIPreloading.h"
#include "support/GameWorld.h"

namespace {

// A window template: a canvas, a canvas group and the window component, with optional flags.
std::string WindowTemplate(const std::string& name, const std::string& extra = "", const std::string& type = "UIWindowBase") {
    // The extra text is pasted right after the last field of the window component, so it must be
    // empty or begin with a comma. The canvas order of 500 is the depth a static window is
    // expected to keep.
    return R"({"template": {"id": 1, "name": ")" + name + R"(", "transform": {"type": "RectTransform"},
      "components": [{"id": 2, "type": "Canvas", "sortingOrder": 500}, {"id": 3, "type": "CanvasGroup"},
                     {"type": ")" + type + R"(", "m_Canvas": {"ref": 2}, "m_CanvasGroup": {"ref": 3})" +
           extra + "}]}}";
}

class Windows : public sk::test::GameWorld {
protected:
    // Assets must be written before the scene list is reloaded and before the root is created. The
    // root comes after GameScene has loaded, so that load opens no menu and each test starts with
    // an empty window list.
    void SetUp() override {
        GameWorld::SetUp();
        WriteAsset("Resources/UI/UIRoot.json", R"({"template": {"id": 1, "name": "UIRoot", "transform": {"type": "RectTransform"},
          "components": [{"type": "Canvas"}, {"type": "UIManager", "m_RootWindow": {"ref": 10}}],
          "children": [{"id": 10, "name": "RootWindow", "transform": {"type": "RectTransform"}}]}})");
        for (const char* n : {"MainMenu", "GamePlay", "Setting", "GameOver", "MessageBox", "Preloading"})
            WriteAsset(std::string("Resources/UI/") + n + ".json", WindowTemplate(n));
        // Carries no flag, yet the test of CloseAllWindow expects it to stay open, unlike Skin,
        // which is kept by its flag.
        WriteAsset("Resources/UI/GDPRTips.json", WindowTemplate("GDPRTips"));
        WriteAsset("Resources/UI/Skin.json", WindowTemplate("Skin", R"(, "m_IsOnlySelfClose": true)"));
        WriteAsset("Resources/UI/Test.json", WindowTemplate("Test", R"(, "m_IsStaticDepth": true)"));
        WriteAsset("Resources/UI/Hero.json", WindowTemplate("Hero", R"(, "m_IsIncludeStaticDepth": true)"));
        for (const char* scene : {"GameScene", "HouseScene", "Level1"})
            WriteAsset(std::string("Scenes/") + scene + ".json", R"({"objects": []})");
        WriteAsset("Scenes/SceneList.json", R"({"scenes": ["GameScene", "HouseScene", "Level1"]})");
        sk::SceneManager::ReloadSceneList();
        sk::SceneManager::LoadNow("GameScene");
        root_ = sk::Resources::Load<sk::ObjectTemplate>("UI/UIRoot")->Instantiate();
        ASSERT_TRUE(UIManager::Instance());
        ui_ = UIManager::Instance();
        // Drops what set-up logged, so tests count only their own errors.
        log_.Clear();
    }
    void TearDown() override {
        // The root is missing if set-up stopped before creating it.
        if (root_) sk::Object::DestroyImmediate(root_);
        GameWorld::TearDown();
    }
    UIWindowBase* Open(EUIName n) { return ui_->OpenWindow<UIWindowBase>(n); }
    // Names of the open windows, in the order of the manager's list.
    std::vector<std::string> Open() const {
        std::vector<std::string> names;
        for (auto& w : ui_->List_Window) names.push_back(w->sceneObject()->name());
        return names;
    }

    sk::SceneObject* root_ = nullptr;
    UIManager* ui_ = nullptr;
};

// An ordinary window takes the highest depth among the non-static ones plus 10, starting at 50.
// With 70 on top and Test at 500, MessageBox gets 70 + 10 = 80. Hero counts static depths as well
// and gets 500 + 10 = 510.
TEST_F(Windows, DepthsStackAndStaticWindowsStandAside) {
    EXPECT_EQ(Open(EUIName::MainMenu)->Depth(), 50);
    EXPECT_EQ(Open(EUIName::Setting)->Depth(), 60);
    EXPECT_EQ(Open(EUIName::GameOver)->Depth(), 70);
    auto* test = Open(EUIName::Test);
    EXPECT_EQ(test->Depth(), 500);  // keeps its authored order
    EXPECT_EQ(Open(EUIName::MessageBox)->Depth(), 80);
    EXPECT_EQ(Open(EUIName::Hero)->Depth(), 510);  // stacks above static depths too
    EXPECT_EQ(Open(), (std::vector<std::string>{"MainMenu", "Setting", "GameOver", "Test", "MessageBox", "Hero"}));
    EXPECT_TRUE(ui_->CheckTopWindow(EUIName::Hero));
    EXPECT_EQ(ui_->GetOpenWindow<UIWindowBase>(EUIName::Test), test);
}

// With just a static window open the current depth counts as 0, so the next window starts at 50 as
// if it were the first.
TEST_F(Windows, OnlyStaticWindowsOpenGiveTheBaseDepth) {
    Open(EUIName::Test);
    EXPECT_EQ(ui_->GetCurrentWindowDepth(false), 0);
    EXPECT_EQ(Open(EUIName::Setting)->Depth(), 50);
}

TEST_F(Windows, OpenEventRunsBeforeTheFirstFrameAndAMissingTemplateIsReported) {
    bool started = false;
    ui_->OpenWindow<UIWindowBase>(EUIName::Setting, [&](UIWindowBase* w) {
        started = w->sceneObject()->name() == "Setting";
    });
    EXPECT_TRUE(started);
    // No template was written for this window. The result is null, one error is logged and the
    // list stays as it was.
    EXPECT_EQ(ui_->OpenWindow<UIWindowBase>(EUIName::NetWarning), nullptr);
    EXPECT_EQ(log_.Count(sk::LogKind::Error, {"UI/NetWarning"}), 1);
    EXPECT_EQ(Open(), (std::vector<std::string>{"Setting"}));
}

TEST_F(Windows, ClosingTwiceRunsTheFollowUpOnce) {
    auto* w = Open(EUIName::Setting);
    // A handle notices when its object is destroyed, which a plain pointer cannot.
    sk::Handle<UIWindowBase> window(w);
    int followUps = 0;
    w->OnCloseOpen = [&] { ++followUps; };
    w->Close();
    // Still allowed, because the object lives until the next frame although the window has already
    // left the list.
    w->Close();
    ui_->CloseWindow(EUIName::Setting);
    EXPECT_EQ(followUps, 1);
    EXPECT_TRUE(Open().empty());
    Frames(1);
    EXPECT_FALSE(window);
}

TEST_F(Windows, CloseAllKeepsProtectedWindowsAndRunsFollowUps) {
    Open(EUIName::GDPRTips);
    Open(EUIName::Skin);
    auto* setting = Open(EUIName::Setting);
    // The follow-up adds to the window list while CloseAllWindow is working on it. MessageBox has
    // no protecting flag, so only windows open at the start may be closed.
    setting->OnCloseOpen = [this] { Open(EUIName::MessageBox); };  // opened during the close: it stays
    ui_->CloseAllWindow();
    EXPECT_EQ(Open(), (std::vector<std::string>{"GDPRTips", "Skin", "MessageBox"}));
}

TEST_F(Windows, EachSceneLoadOpensItsFirstWindow) {
    struct Case {
        const char* scene;
        std::vector<std::string> after;
    };
    // The cases run in sequence, each starting with the windows the one before left. HouseScene
    // therefore has to follow Level1 to show that GamePlay is kept.
    const Case cases[] = {
        {"GameScene", {"MainMenu"}},
        {"Level1", {"GamePlay"}},
        {"HouseScene", {"GamePlay"}},  // the room keeps what is open and opens nothing
        {"GameScene", {"MainMenu"}},
    };
    for (auto& c : cases) {
        sk::SceneManager::LoadScene(c.scene);
        Frames(1);
        EXPECT_EQ(Open(), c.after) << c.scene;
    }
    int ran = 0;
    ui_->OnGameSceneLoaded = [&] { ++ran; };
    sk::SceneManager::LoadScene("GameScene");
    Frames(1);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(Open().empty());  // the action opened nothing in place of the menu
}

TEST_F(Windows, TabletsByDiagonal) {
    // The diagonal is 2203 pixels, at 320 per inch about 6.9 inches, and counts as a phone. The
    // next is 2560 / 264, about 9.7 inches, a tablet. A density of 0 is expected to count as a
    // tablet too.
    EXPECT_FALSE(UIManager::ComputeIsPad(1920, 1080, 320));
    EXPECT_TRUE(UIManager::ComputeIsPad(2048, 1536, 264));
    EXPECT_TRUE(UIManager::ComputeIsPad(1080, 1920, 0));
}

TEST_F(Windows, ConsentWaitContinuesAtOnceWhenNothingIsNeeded) {
    int continued = 0;
    // The wait is a sequence and needs a behaviour to run on.
    auto* host = sk::SceneObject::Create("host")->AddComponent<sk::Behaviour>();
    host->StartSequence(ui_->GDPRWaitOpen([&] { ++continued; }));
    Frames(3);
    EXPECT_EQ(continued, 0);  // the start-up poll has not ended
    ApplicationSceneTestAccess::Finish();
    Frames(2);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(Open().empty());
}

// Adds levels with indices 0 to 39 in one chapter, all naming Level1 as their scene.
class Loading : public Windows {
protected:
    void SetUp() override {
        Windows::SetUp();
        for (int i = 0; i < 40; ++i)
            WriteAsset("Resources/Levels/L" + std::to_string(i) + ".json",
                       R"({"type": "LevelConfig", "ForceSceneName": "Level1", "Index": )" + std::to_string(i) + "}");
        std::string levels;
        for (int i = 0; i < 40; ++i) levels += std::string(i ? "," : "") + "\"Levels/L" + std::to_string(i) + "\"";
        WriteAsset("Resources/Levels/C.json", R"({"type": "LevelChapterConfig", "Levels": [)" + levels + "]}");
        WriteAsset("Resources/Level Setting.json", R"({"type": "LevelSetting", "Chapters": ["Levels/C"]})");
        // Replaces the plain window the base fixture wrote under this name, as the tests need the
        // real preloading component.
        WriteAsset("Resources/UI/Preloading.json", WindowTemplate("Preloading", "", "UIPreloading"));
        // Makes later loads read the assets just written instead of anything cached before.
        sk::Resources::ClearCache();
    }
    void TearDown() override {
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
        Windows::TearDown();
    }
};

TEST_F(Loading, TheSavedLevelIsRepairedAndLoadedAfterHalfASecond) {
    struct Case {
        int index, lastPlay, expectLevel, expectLastPlay;
    };
    // The last level is 39, so a saved index of 40 is out of range. 12 is valid and becomes the
    // last played too; 40 with last played 7 falls back to 7; 40 with 40 leaves nothing usable and
    // starts at 0; 55 with 2 gives 2.
    const Case cases[] = {{12, 3, 12, 12}, {40, 7, 7, 7}, {40, 40, 0, 0}, {55, 2, 2, 2}};
    for (auto& c : cases) {
        sk::Prefs::SetInt("LevelIndex", c.index);
        sk::Prefs::SetInt("LevelLastPlay", c.lastPlay);
        // No level is handed over, so the window has to work it out from the two saved values.
        auto* w = ui_->OpenWindow<UIPreloading>(EUIName::Preloading, [](UIPreloading* p) { p->OpenLevel(nullptr); });
        ASSERT_TRUE(w);
        // 29 frames at 60 a second are just under 0.5 s; the three after them go past it.
        Frames(29);
        EXPECT_FALSE(GameManager::CurrentLevel) << "nothing loads before 0.5 s";
        Frames(3);
        ASSERT_TRUE(GameManager::CurrentLevel);
        EXPECT_EQ(GameManager::CurrentLevel->Index, c.expectLevel) << c.index << "/" << c.lastPlay;
        EXPECT_EQ(GameData::GetLevelLastPlay(), c.expectLastPlay);
        // The index is brought into range as well: 55 may not remain.
        EXPECT_LE(GameData::GetLevelIndex(), 40);
        // Without this the next case would find a level already set and fail its check that
        // nothing loads early.
        GameManager::CurrentLevel.reset();
        Frames(1);
    }
}

}  // namespace

namespace {

TEST_F(Loading, TheFirstStartGoesStraightIntoTheFirstLevelTheNextToTheMenu) {
    // Set to a different value first, so that MainStart below can only come from the launch
    // decision.
    UIGamePlay::GameLevelStartType = QuillhollowHelper::LevelStartType::None;
    UILaunchLoading::LaunchDecision();
    ASSERT_TRUE(GameManager::CurrentLevel);
    EXPECT_EQ(GameManager::CurrentLevel->Index, 0);
    EXPECT_EQ(UIGamePlay::GameLevelStartType, QuillhollowHelper::LevelStartType::MainStart);
    EXPECT_EQ(sk::Prefs::GetInt("_FirstPlay_", 0), 1);
    // Cleared so that the second decision can be seen to choose no level. It takes the other path
    // because the first one stored the first-play mark.
    GameManager::CurrentLevel.reset();
    Frames(1);
    UILaunchLoading::LaunchDecision();
    EXPECT_FALSE(GameManager::CurrentLevel);
    auto* loading = ui_->GetOpenWindow<UIPreloading>(EUIName::Preloading);
    ASSERT_TRUE(loading);
    EXPECT_FLOAT_EQ(loading->m_CanvasGroup->alpha, 0.f);  // the splash stays in sight
    Frames(32);
    // The first launch went into a level whose scene is Level1, so GameScene here means that the
    // menu scene was loaded again.
    EXPECT_EQ(sk::SceneManager::GetActiveScene()->name(), "GameScene");
}

}  // namespace
