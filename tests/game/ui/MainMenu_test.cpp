/*
 * Drives the main menu window through the real menu scene and checks what it shows and what its
 * buttons do. A test sets the A/B mode if it needs one, stores a level index, loads the scene and
 * runs a few frames, then reads the window's widgets, the list of open windows, the log and the
 * recorded native calls. Mode and level index are global state that the menu reads as it starts,
 * so both must be set before the scene loads. The window manager is fetched once in the set-up and
 * outlives the scene loads, which is how a test can visit the menu many times.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Json.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputPlayback.h"
#include "engine/input/InputScript.h"
#include "game/core/NQUtils.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/data/LevelSetting.h"
#include "game/data/LocalizationSetting.h"
#include "game/levels/GameManager.h"
#include "game/sound/Common.h"
#include "game/sound/NQSound2D.h"
#include "game/ui/MainSceneManager.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPreloading.h"
#include "support/GameWorld.h"

namespace {

using Mode = GameData::GameModeType;

// An unbound handle reads as hidden. Only the button's own flag is looked at, so a hidden parent
// would go unnoticed.
bool Shown(const sk::Handle<sk::ui::Button>& b) { return b && b->sceneObject()->activeSelf(); }

// The result is the file name without folder or extension, which is the form of the point names it
// is compared with. A null image or an image without a sprite gives an empty string.
std::string SpriteName(const sk::ui::Image* image) {
    return image && image->sprite ? image->sprite->file().stem().string() : "";
}

// The menu scene with the game's own content: the UI root, the level table and the menu template.
class MainMenu : public sk::test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        UseGameAssets();
        // The tables are singletons, so whatever an earlier test loaded or changed has to go
        // before the first Instance() call below.
        ResetTables();
        GameData::ABGameType = Mode::Mode_Default;
        table_ = LevelSetting::Instance();  // loaded before any mode switch, as the start-up does
        ASSERT_TRUE(table_);
        GameSetting* setting = GameSetting::Instance();
        ASSERT_TRUE(setting);
        // Fixed opening levels, room at 6 and hero at 9, keep the expected values in the cases
        // apart from the numbers in the setting's own content. The change lasts until ResetTables
        // in TearDown.
        setting->m_RoomOpenLevel = 6;
        setting->m_HeroOpenLevel_B = 9;
        root_ = sk::Resources::Load<sk::ObjectTemplate>("UI/UIRoot")->Instantiate();
        ui_ = UIManager::Instance();
        ASSERT_TRUE(ui_);
        // Messages from the set-up must not count in the tests' error checks.
        log_.Clear();
    }
    // Runs even when an assertion in SetUp stopped it early, hence the check for a null root. The
    // UI root is destroyed at once, so its windows are gone before the statics and tables they
    // work with are reset.
    void TearDown() override {
        if (root_) sk::Object::DestroyImmediate(root_);
        GameData::ABGameType = Mode::Mode_Default;
        UIGamePlay::ResetForTests();
        GameManager::ResetForTests();
        ResetTables();
        GameWorld::TearDown();
    }
    static void ResetTables() {
        LevelSetting::ResetForTests();
        GameSetting::ResetForTests();
        LocalizationSetting::ResetForTests();
    }

    // Loads the menu scene at a saved level index; the manager opens the menu, which starts a frame later.
    UIMainMenu* EnterMenu(int levelIndex) {
        // The index has to be in the store before the load, because the menu builds its labels,
        // points and buttons from it. The result is null when no menu opened, so callers assert on
        // it first.
        sk::Prefs::SetInt(GameData::KEY_LEVEL_INDEX, levelIndex);
        sk::SceneManager::LoadScene("GameScene");
        Frames(2);
        return ui_->GetOpenWindow<UIMainMenu>(EUIName::MainMenu);
    }
    // Keeps the manager's order and skips emptied handles. Tests compare the whole list, so an
    // extra window fails them as surely as a missing one.
    std::vector<std::string> OpenNames() const {
        std::vector<std::string> names;
        for (auto& w : ui_->List_Window)
            if (w) names.push_back(w->sceneObject()->name());
        return names;
    }
    // The sprites of the level points made beside the template, in order.
    static std::vector<std::string> Points(UIMainMenu* menu) {
        std::vector<std::string> out;
        sk::Transform* row = menu->Obj_LevelPoint->transform()->parent();
        for (std::size_t i = 0; i < row->childCount(); ++i) {
            sk::SceneObject* o = row->GetChild(i)->sceneObject();
            // The template sits in the same row as the points copied from it and would otherwise
            // add one entry to the list.
            if (o == menu->Obj_LevelPoint->sceneObject()) continue;
            EXPECT_TRUE(o->activeSelf());
            out.push_back(SpriteName(o->GetComponent<sk::ui::Image>()));
        }
        return out;
    }
    // The current level counts as open, not as passed: passed 2 of total 6 gives two passed points
    // followed by four open ones.
    static std::vector<std::string> ExpectedPoints(int passed, int total) {
        std::vector<std::string> out;
        for (int i = 0; i < total; ++i) out.push_back(i < passed ? UIMainMenu::kPassedPoint : UIMainMenu::kOpenPoint);
        return out;
    }
    // Errors but the in-level window's, whose template is not part of this window's content.
    int OtherErrors() const {
        int n = 0;
        for (auto& e : log_.entries())
            if (e.kind == sk::LogKind::Error && e.message.find("UI/GamePlay") == std::string::npos) ++n;
        return n;
    }
    // Counts the calls with one action number and ignores the rest, so a test can ask for exactly
    // one banner or one vibration among other native calls.
    int NativeActions(int action) const {
        int n = 0;
        for (int a : native_->ActionsOf("android_callaction_void")) n += a == action ? 1 : 0;
        return n;
    }
    // Plays a script holding a single tap event. std::to_string writes 360 as 360.000000, which is
    // still a valid JSON number. A failed parse ends only this helper and not the calling test,
    // though the test is marked as failed.
    void Tap(float x, float y, int frame) {
        std::string error;
        auto script = sk::InputScript::Parse(
            sk::Json::parse(R"({"events": [{"frame": )" + std::to_string(frame) + R"(, "type": "tap", "x": )" +
                            std::to_string(x) + R"(, "y": )" + std::to_string(y) + "}]}"),
            error);
        ASSERT_TRUE(script) << error;
        sk::InputPlayback::Start(*script);
    }

    LevelSetting* table_ = nullptr;
    // Owned by the fixture, which destroys it in TearDown; the other two pointers are borrowed
    // from their singletons.
    sk::SceneObject* root_ = nullptr;
    UIManager* ui_ = nullptr;
};

TEST_F(MainMenu, TheMenuSceneOpensOneMenuWithBannerCoinBarAndChapter) {
    // Cleared before the menu exists, so that the one banner call counted below is the one made
    // while the menu is created.
    native_->ClearCalls();
    UIMainMenu* menu = EnterMenu(2);
    ASSERT_TRUE(menu) << log_.Dump();
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_EQ(UIMainMenu::Instance(), menu);
    EXPECT_EQ(NativeActions(NQUtils::_ACTION_VOID_SHOW_ADS), 1) << "the banner at creation";
    ASSERT_EQ(menu->Root_PlayerInfo->childCount(), 1u);
    EXPECT_TRUE(menu->Root_PlayerInfo->GetChild(0)->sceneObject()->GetComponent<PlayerInfoItem>());
    // Level index 2 lies in the first chapter. Chapter numbers are stored from 0 and shown from 1,
    // so the pair reads 1 and 2.
    EXPECT_EQ(menu->Label_ChapterIndex[0]->text, "1");
    EXPECT_EQ(menu->Label_ChapterIndex[1]->text, "2");
    for (auto* red : {&menu->RedPoint_Skin, &menu->RedPoint_Hero, &menu->RedPoint_Room, &menu->RedPoint_Mission}) {
        // The handle must be bound first, so that a red point missing from the template cannot
        // pass as a hidden one.
        ASSERT_TRUE(*red);
        EXPECT_FALSE((*red)->activeInHierarchy());
    }
    EXPECT_EQ(log_.Count(sk::LogKind::Error), 0) << log_.Dump();

    sk::SceneManager::LoadScene("GameScene");  // a new visit replaces the menu
    Frames(2);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_NE(UIMainMenu::Instance(), nullptr);
    // The static pointer and the manager's list must lead to the same new window. An old menu that
    // cleared the static pointer after the new one had set it would fail here.
    EXPECT_EQ(ui_->GetOpenWindow<UIMainMenu>(EUIName::MainMenu), UIMainMenu::Instance());
}

TEST_F(MainMenu, ButtonsFollowTheABModeAndTheOpenedLevels) {
    struct Case {
        Mode mode;
        int index;
        bool room, hero;
    };
    // In Mode_C the indices stand on both sides of each opening level: 5 and 6 for the room, 8 and
    // 9 for the hero, with 30 far beyond. In the other modes both buttons stay hidden, even at
    // indices past the opening levels.
    const Case cases[] = {
        {Mode::Mode_C, 0, false, false},       {Mode::Mode_C, 5, false, false},      {Mode::Mode_C, 6, true, false},
        {Mode::Mode_C, 8, true, false},        {Mode::Mode_C, 9, true, true},        {Mode::Mode_C, 30, true, true},
        {Mode::Mode_Default, 9, false, false}, {Mode::Mode_B, 12, false, false},     {Mode::Mode_OldUser, 30, false, false},
    };
    for (const Case& c : cases) {
        // The mode goes first, since the visit that follows decides which buttons to show from it.
        GameData::ABGameType = c.mode;
        UIMainMenu* menu = EnterMenu(c.index);
        ASSERT_TRUE(menu) << log_.Dump();
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)) + ", level index " + std::to_string(c.index));
        EXPECT_EQ(Shown(menu->Btn_Room), c.room);
        EXPECT_EQ(Shown(menu->Btn_Hero), c.hero);
        // The missions open at the game setting's level, in every mode; the skins from the start.
        EXPECT_EQ(Shown(menu->Btn_Mission), GameSetting::MissionOpenLevel() <= static_cast<float>(c.index));
        EXPECT_FALSE(Shown(menu->Btn_OppoMore));
        EXPECT_EQ(Shown(menu->Btn_Debug), GameSetting::Test_ShowGMTools);
        EXPECT_TRUE(Shown(menu->Btn_Skin));
        EXPECT_TRUE(menu->transform()->Find("BottomBar/Btn_Share")->sceneObject()->activeSelf());
        EXPECT_TRUE(menu->transform()->Find("BottomBar/Btn_GameCenter")->sceneObject()->activeSelf());
        EXPECT_TRUE(menu->transform()->Find("Btn_Setting")->sceneObject()->activeSelf());
    }
    EXPECT_EQ(log_.Count(sk::LogKind::Error), 0) << log_.Dump();
}

TEST_F(MainMenu, PointsShowThePassedAndOpenLevelsOfTheCurrentChapter) {
    const int count = static_cast<int>(table_->Levels().size());
    const int first = static_cast<int>(table_->Chapters[0]->Levels.size());
    // Index 5 is used below as a level of the first chapter, so that chapter needs at least six
    // levels.
    ASSERT_GE(first, 6);
    struct Case {
        // Inside the first chapter the number of passed points equals the index: index 2 gives
        // two. A negative index gives none, and so does an index equal to the level count.
        int index, passed;
    };
    // With every level passed the lookup answers the first level: its chapter shows all open.
    const Case cases[] = {{0, 0}, {2, 2}, {5, 5}, {count, 0}, {-3, 0}};
    for (const Case& c : cases) {
        UIMainMenu* menu = EnterMenu(c.index);
        ASSERT_TRUE(menu) << log_.Dump();
        SCOPED_TRACE("level index " + std::to_string(c.index));
        EXPECT_EQ(Points(menu), ExpectedPoints(c.passed, first));
        EXPECT_EQ(menu->Label_ChapterIndex[0]->text, "1");
        EXPECT_EQ(menu->Label_ChapterIndex[1]->text, "2");
        EXPECT_FALSE(menu->Obj_LevelPoint->sceneObject()->activeSelf()) << "the template stays as it was";
        // The points get their sprites on the copies. A template that had been changed itself
        // would hand the wrong sprite to later copies.
        EXPECT_EQ(SpriteName(menu->Obj_LevelPoint.get()), UIMainMenu::kOpenPoint);
    }
    EXPECT_EQ(log_.Count(sk::LogKind::Error), 0) << log_.Dump();
}

TEST_F(MainMenu, EachChapterShowsItsNumberTheNextOneAndItsOwnPoints) {
    // Saved index of the current chapter's first level; the index runs through all chapters
    // without a gap.
    int start = 0;
    for (auto& chapter : table_->Chapters) {
        const int size = static_cast<int>(chapter->Levels.size());
        // The first and last level of the chapter are its two edges: offset 0 expects no passed
        // point, and size - 1 expects every point but the last to be passed.
        for (int offset : {0, size - 1}) {
            UIMainMenu* menu = EnterMenu(start + offset);
            ASSERT_TRUE(menu) << log_.Dump();
            EXPECT_EQ(menu->Label_ChapterIndex[0]->text, std::to_string(chapter->ChapterIndex + 1));
            // The last chapter is no exception: it too shows the number after its own.
            EXPECT_EQ(menu->Label_ChapterIndex[1]->text, std::to_string(chapter->ChapterIndex + 2));
            EXPECT_EQ(Points(menu), ExpectedPoints(offset, size)) << "chapter " << chapter->ChapterIndex;
        }
        start += size;
    }
}

TEST_F(MainMenu, StartGameOpensOneLoadingWindowOnADoubleTapAndLoadsTheSavedLevel) {
    UIMainMenu* menu = EnterMenu(3);
    ASSERT_TRUE(menu);
    // The handle turns empty once the window is destroyed, which a raw pointer could not tell.
    sk::Handle<UIMainMenu> gone(menu);
    native_->ClearCalls();
    menu->ButtonEvent_StartGame();
    menu->ButtonEvent_StartGame();  // the second tap of the same frame
    // The closed menu has already left the manager's list, although the object itself lives until
    // the frame ends. That is why the second call above still reaches a live window.
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Preloading"}));
    EXPECT_EQ(UIGamePlay::GameLevelStartType, QuillhollowHelper::LevelStartType::MainStart);
    // A single vibration shows that the second call returned before doing anything.
    EXPECT_EQ(NativeActions(NQUtils::_ACTION_VOID_UI_IMPACT_FEEDBACK), 1);
    Frames(1);
    EXPECT_FALSE(gone);
    // The loading window takes its own run of frames before it sets the current level and loads
    // that level's scene.
    Frames(31);
    // The saved index counts from 0 through the flat list of all levels, so index 3 is the fourth
    // level.
    const auto& saved = table_->Levels()[3];
    ASSERT_TRUE(GameManager::CurrentLevel);
    EXPECT_EQ(GameManager::CurrentLevel, saved);
    EXPECT_EQ(sk::SceneManager::GetActiveScene()->name(), saved->SceneName());
    EXPECT_EQ(GameData::GetLevelLastPlay(), 3);
    // Entering a level also asks for the in-level window, so errors that name its template are
    // left out of the count.
    EXPECT_EQ(OtherErrors(), 0) << log_.Dump();
}

TEST_F(MainMenu, ThePlayButtonAnswersATapAtItsCentre) {
    UIMainMenu* menu = EnterMenu(1);
    ASSERT_TRUE(menu);
    // This is the centre of Btn_Play, as the layout test below measures it. The tap goes through
    // the input system, so it also proves that nothing lies over the button.
    Tap(360, 290, 1);
    Frames(3);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Preloading"}));
    Tap(360, 290, 1);  // the menu is gone: a second tap starts nothing more
    Frames(3);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Preloading"}));
    Frames(30);
    ASSERT_TRUE(GameManager::CurrentLevel);
    // The saved index 1 arrives unchanged, so neither tap moved the player on to another level.
    EXPECT_EQ(GameManager::CurrentLevel->Index, 1);
    EXPECT_EQ(OtherErrors(), 0) << log_.Dump();
}

// Where an autoplay script taps (reference space, origin bottom-left).
TEST_F(MainMenu, ControlsSitWhereScriptsTapThem) {
    struct Case {
        Mode mode;
        int index;
        std::vector<std::pair<const char*, sk::Vector2>> centres;
    };
    // The bottom row centres itself on its visible buttons, 114 units apart. Three stand at 246,
    // 360 and 474, four run from 189 to 531 and six from 75 to 645, each time with the middle at
    // 360. A button that opens therefore moves all the others, and a script must know mode and
    // level to hit one.
    const Case cases[] = {
        {Mode::Mode_Default, 0,
         {{"Root_PlayerInfo", {592, 1228}}, {"Btn_Play", {360, 290}}, {"BottomBar/Btn_Share", {246, 110}},
          {"BottomBar/Btn_GameCenter", {360, 110}}, {"BottomBar/Btn_Skin", {474, 110}}}},
        {Mode::Mode_C, 6,
         {{"BottomBar/Btn_Share", {189, 110}}, {"BottomBar/Btn_GameCenter", {303, 110}}, {"BottomBar/Btn_Skin", {417, 110}},
          {"BottomBar/Btn_Room", {531, 110}}}},
        {Mode::Mode_C, 9,
         {{"BottomBar/Btn_Share", {75, 110}}, {"BottomBar/Btn_GameCenter", {189, 110}}, {"BottomBar/Btn_Skin", {303, 110}},
          {"BottomBar/Btn_Room", {417, 110}}, {"BottomBar/Btn_Hero", {531, 110}}, {"BottomBar/Btn_Mission", {645, 110}}}},
    };
    for (const Case& c : cases) {
        GameData::ABGameType = c.mode;
        UIMainMenu* menu = EnterMenu(c.index);
        ASSERT_TRUE(menu);
        for (auto& [path, centre] : c.centres) {
            sk::Transform* t = menu->transform()->Find(path);
            ASSERT_TRUE(t) << path;
            sk::Vector3 corners[4];
            sk::ui::RectTransform::Of(t->sceneObject())->GetWorldCorners(corners);
            // Corners 0 and 2 are opposite each other, so their midpoint is the centre whatever
            // the pivot. One unit of tolerance absorbs rounding in the layout.
            EXPECT_NEAR((corners[0].x + corners[2].x) / 2, centre.x, 1) << path << " at " << c.index;
            EXPECT_NEAR((corners[0].y + corners[2].y) / 2, centre.y, 1) << path << " at " << c.index;
        }
    }
    ASSERT_EQ(UIMainMenu::Instance()->Root_PlayerInfo->childCount(), 1u);
    sk::Vector3 bar[4];
    sk::ui::RectTransform::Of(UIMainMenu::Instance()->Root_PlayerInfo->GetChild(0)->sceneObject())->GetWorldCorners(bar);
    // The bar has a centre of its own, 3 right of and 6 above that of the holder it is placed in,
    // which the first case puts at 592, 1228.
    EXPECT_NEAR((bar[0].x + bar[2].x) / 2, 595, 1);
    EXPECT_NEAR((bar[0].y + bar[2].y) / 2, 1234, 1);
}

// Each small handler gives a light vibration and calls its own service, and none leaves the menu (the
// button's sound comes from its sound component: tests/play/ButtonFeedback_test.cpp taps them). The
// leaderboard has no screen on this platform: feedback is all it gives.
TEST_F(MainMenu, SmallHandlersGiveFeedbackAndCallTheirService) {
    UIMainMenu* menu = EnterMenu(0);
    ASSERT_TRUE(menu);
    const int vibrate = NQUtils::_ACTION_VOID_UI_IMPACT_FEEDBACK;
    struct Case {
        void (UIMainMenu::*handler)();
        // The complete list of native actions in call order; one call too many or a swapped pair
        // fails the comparison.
        std::vector<int> actions;
        // Compared from the first call on and may be shorter than actions. For sharing it covers
        // only the vibration, as the picture's parameter has its own test.
        std::vector<std::string> firstParameters;
        const char* info;
    };
    const Case cases[] = {
        {&UIMainMenu::ButtonEvent_OppoMore, {7000, vibrate}, {"", "1"}, "Oppo More Button Clicked."},
        {&UIMainMenu::ButtonEvent_GameCenter, {vibrate}, {"1"}, nullptr},
        {&UIMainMenu::ButtonEvent_Share, {vibrate, NQUtils::ACTION_VOID_UPLOAD_PHOTO_FACEBOOK}, {"1"}, nullptr},
    };
    for (const Case& c : cases) {
        native_->ClearCalls();
        log_.Clear();
        (menu->*c.handler)();
        EXPECT_EQ(native_->ActionsOf("android_callaction_void"), c.actions);
        auto calls = native_->CallsOf("android_callaction_void");
        // Bounded by the recorded calls as well, so that a handler that called too little fails on
        // the action list above instead of reading past the end here.
        for (std::size_t i = 0; i < c.firstParameters.size() && i < calls.size(); ++i)
            EXPECT_EQ(calls[i].args.at(1).AsString(), c.firstParameters[i]);
        if (c.info) {
            EXPECT_EQ(log_.Count(sk::LogKind::Info, {c.info}), 1) << log_.Dump();
        }
        EXPECT_EQ(OtherErrors(), 0) << log_.Dump();
    }
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MainMenu"})) << "none of them leaves the menu";
}

// Sharing hands the native share sheet the game's picture, copied into the data folder, with its text.
TEST_F(MainMenu, ShareSendsTheGamesPictureFromTheDataFolder) {
    UIMainMenu* menu = EnterMenu(0);
    ASSERT_TRUE(menu);
    native_->ClearCalls();
    log_.Clear();
    menu->ButtonEvent_Share();
    const auto picture = sk::Application::persistentDataPath() / "_ShareIcon.png";
    // file_size throws when the file is missing, which also fails the test, so the copy has to be
    // complete when the handler returns. The lower bound rules out an empty file.
    EXPECT_GT(std::filesystem::file_size(picture), 1000u);
    auto shares = native_->CallsOf("android_callaction_void");
    ASSERT_FALSE(shares.empty());
    // The vibration comes first and the share last, so the last call carries the picture's path.
    const std::string param = shares.back().args.at(1).AsString();
    EXPECT_NE(param.find(picture.string()), std::string::npos) << param;
    EXPECT_EQ(log_.Count(sk::LogKind::Error), 0) << log_.Dump();
}

TEST_F(MainMenu, ClearingDataEmptiesTheStoreWithoutFeedback) {
    UIMainMenu* menu = EnterMenu(4);
    ASSERT_TRUE(menu);
    // Gives the store a second key to lose; EnterMenu has already written the level index.
    GameData::SetCoin(250);
    native_->ClearCalls();
    menu->ButtonEvent_GM_ClearData();
    // Not one native call is allowed, so this handler skips even the vibration that the others
    // give.
    EXPECT_TRUE(native_->calls().empty());
    sk::Prefs::Reopen();  // what a new process would read
    EXPECT_FALSE(sk::Prefs::HasKey(GameData::KEY_LEVEL_INDEX));
    EXPECT_FALSE(sk::Prefs::HasKey(GameData::KEY_COIN));
}

TEST_F(MainMenu, TheMenuSceneShowsOneBackdropByTheRoomOpening) {
    struct Case {
        Mode mode;
        int index;
        bool after;
    };
    // The room's opening level 6 alone decides the backdrop. Unlike the room button, it does not
    // depend on the mode: Mode_Default changes between 5 and 6 just as the button does in Mode_C.
    const Case cases[] = {{Mode::Mode_Default, 0, false}, {Mode::Mode_Default, 5, false}, {Mode::Mode_Default, 6, true},
                          {Mode::Mode_C, 5, false},       {Mode::Mode_B, 6, true},        {Mode::Mode_C, 40, true}};
    for (const Case& c : cases) {
        GameData::ABGameType = c.mode;
        ASSERT_TRUE(EnterMenu(c.index));
        MainSceneManager* manager = MainSceneManager::Instance();
        ASSERT_TRUE(manager);
        // The manager has to belong to the scene just loaded; one left from the previous case
        // would still show the old backdrop.
        EXPECT_EQ(manager->sceneObject()->scene(), sk::SceneManager::GetActiveScene());
        EXPECT_EQ(manager->Root_Pre->activeSelf(), !c.after) << c.index;
        EXPECT_EQ(manager->Root_After->activeSelf(), c.after) << c.index;
    }
    EXPECT_EQ(log_.Count(sk::LogKind::Error), 0) << log_.Dump();
}

}  // namespace
