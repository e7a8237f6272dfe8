/*
 * Runs the in-level window against real scene loads, queued touches and native callbacks, then
 * checks what it shows, saves and opens next. The fixture builds an asset folder per test, with
 * copied game files first and small test levels written over them, and then starts the UI root and
 * the level records. A typical test loads a level by its list position, waits until a mode has
 * begun, ends that mode or taps a button, and reads the outcome from the open windows, the saved
 * progress and the log. Much of the state sits in statics that outlive a scene, so it is reset on
 * both sides of each test, and values such as the start type must be set before the level is
 * loaded.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Json.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/input/InputPlayback.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Graphic.h"
#include "game/core/NQUtils.h"
#include "game/core/SettingReader.h"
#include "game/data/GameData.h"
#include "game/data/LevelDataManager.h"
#include "game/data/LevelSetting.h"
#include "game/data/LocalizationSetting.h"
#include "game/levels/GModeBase.h"
#include "game/levels/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/PlayerInfoItem.h"
#include "game/autoplay/SessionAutoplay.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIGameStop.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPreloading.h"
#include "game/ui/UIGameOver.h"
#include "support/GameWorld.h"
#include "support/SqliteFaults.h"
#include "support/TempDir.h"

namespace sk::test {
namespace {

using StartType = QuillhollowHelper::LevelStartType;
// What a game-over window was opened with: 1 for a win, plus 2 when the saved progress moved on.
constexpr int kWin = 1;
// A separate bit from kWin, so a win that moved progress reads 3, a win on an already passed level
// reads 1 and a loss reads 0.
constexpr int kUpdate = 2;

// Button centres in the 720x1280 reference space (origin bottom-left).
const Vector2 kReplay{70, 62}, kHint{535, 62}, kSkip{650, 62};

// A level of two stages, each a mode with tips: stage 1's mode wins with "done" and loses with "fail";
// stage 2's is the level's last mode. "Hint" is the level's hint objects.
const char* kTipsLevel = R"({"objects": [
  {"id": 1, "name": "Lever", "components": [{"id": 2, "type": "GModeBase", "enabled": false}]},
  {"id": 3, "name": "Crank", "components": [{"id": 4, "type": "GModeBase", "enabled": false}]},
  {"id": 5, "name": "Hint", "active": false},
  {"name": "GameManager", "components": [{"type": "GameManager", "Trees": [{"ref": 11}, {"ref": 21}], "HintRoot": {"ref": 5}}],
   "children": [
    {"name": "Stage1", "components": [{"id": 11, "type": "DialogueTreeController", "tree": {"nodes": [
      {"id": "pull", "type": "ModePlayNode", "targetMode": {"ref": 2}, "branchChoices": ["done", "fail"], "outputs": ["won", "lost"]},
      {"id": "won", "type": "GameOver", "win": true},
      {"id": "lost", "type": "GameOver", "win": false}]}}]},
    {"name": "Stage2", "components": [{"id": 21, "type": "DialogueTreeController", "tree": {"nodes": [
      {"id": "turn", "type": "ModePlayNode", "targetMode": {"ref": 4}, "levelModeOver": true, "branchChoices": ["done"], "outputs": ["won"]},
      {"id": "won", "type": "GameOver", "win": true}]}}]}]}]})";

// Tests name levels by their position in TestChapter, counted from 0: Level02_Kitten is 1,
// Level03_Door is 2, TipsLevel is 6 and AfterTips is 7.
class GamePlay : public GameWorld {
protected:
    // The game-over windows on screen, each as kWin | kUpdate of what it was opened with.
    std::vector<int> GameOverOpens() const {
        // One entry per window, so {0} means a single window opened for a loss, while an empty
        // list means the level is not decided yet. Tests wait on that difference.
        std::vector<int> opens;
        if (!UIManager::Instance()) return opens;
        for (auto& window : UIManager::Instance()->List_Window)
            if (auto* over = dynamic_cast<UIGameOver*>(window.get()))
                opens.push_back((over->b_IsWin ? kWin : 0) | (over->Is_UpdateLevelIndex ? kUpdate : 0));
        return opens;
    }
    // The null check matters because SetUp calls this before the UI root, and with it the manager,
    // has been created.
    void ClearGameOvers() {
        if (UIManager::Instance()) UIManager::Instance()->CloseWindow(EUIName::GameOver);
    }
    void SetUp() override {
        GameWorld::SetUp();
        // Levels, texts and the start type are held in statics, so values left by an earlier test
        // in the same process would otherwise reach this one.
        ResetLevelStatics();
        ClearGameOvers();
        // The copy must come before the writes below. It overwrites files that exist, so in the
        // reverse order it would replace the test's own scene list and settings wherever the game
        // has a file of the same name.
        for (const char* p : {"Resources/UI", "Resources/Localization", "Resources/Font", "Resources/Levels",
                              "Resources/SettingAsset.json", "Resources/Game Setting.json", "Scenes", "Autoplay"})
            CopyGameAsset(p);
        WriteTextTable();
        // A bare stand-alone template, written only when the game's assets hold no coin bar, so
        // that the window still finds a PlayerInfoItem among its children.
        if (!std::filesystem::exists(std::filesystem::path(SK_ASSETS_DIR) / "Resources/UI/Unit/PlayerInfo.json"))
            WriteAsset("Resources/UI/Unit/PlayerInfo.json",
                       R"({"template": {"name": "PlayerInfo", "transform": {"type": "RectTransform"}, "components": [{"type": "PlayerInfoItem"}]}})");
        // The demo chapter, then a level whose modes show tips, then one more level after it.
        WriteAsset("Scenes/TipsLevel.json", kTipsLevel);
        // Index counts from 0 and the title adds one, so this level shows as "Level 7". Mode 9
        // also picks the tip icon, tips_icon_9.
        WriteAsset("Resources/Levels/TipsLevel.json", R"({"type": "LevelConfig", "Index": 6, "Mode": 9})");
        // Borrows another level's scene through ForceSceneName, so a test that reaches this level
        // sees the scene Level03_Door but the title "Level 8".
        WriteAsset("Resources/Levels/AfterTips.json",
                   R"({"type": "LevelConfig", "Index": 7, "Mode": 1, "ForceSceneName": "Level03_Door"})");
        WriteAsset("Resources/Levels/TestChapter.json", R"({"type": "LevelChapterConfig", "Levels": [
          "Levels/Level01_Rain", "Levels/Level02_Kitten", "Levels/Level03_Door", "Levels/Level04_Garden",
          "Levels/Level05_Taps", "Levels/Level06_Boat", "Levels/TipsLevel", "Levels/AfterTips"]})");
        WriteAsset("Resources/Level Setting.json", R"({"type": "LevelSetting", "Chapters": ["Levels/TestChapter"]})");
        WriteAsset("Scenes/SceneList.json", R"({"scenes": ["Level01_Rain", "Level02_Kitten", "Level03_Door", "TipsLevel"]})");
        // The scene manager has to read the list again once the file above is in place, or the
        // load of TipsLevel would go by the list it had before.
        SceneManager::ReloadSceneList();

        root_ = Resources::Load<ObjectTemplate>("UI/UIRoot")->Instantiate();
        // A failed assertion here leaves SetUp at once and the test body is not run, but TearDown
        // still is. That is why the pointers start as null and TearDown checks root_.
        ASSERT_TRUE(UIManager::Instance()) << log_.Dump();
        ui_ = UIManager::Instance();
        stats_ = SceneObject::Create("Stats");
        // Each Load changes the scene. The level records must outlive that, since tests prepare
        // them before a load and read them after the level is decided.
        SceneObject::DontDestroyOnLoad(stats_);
        stats_->AddComponent<LevelDataManager>();
        AdsManager::Init();
        // Start-up makes native calls and log lines of its own. Dropping them lets a test count
        // only what it caused itself, such as zero errors.
        native_->ClearCalls();
        log_.Clear();
    }
    void TearDown() override {
        // A test that stops at a failed assertion can leave a script running, so playback ends
        // before the objects it would touch are destroyed.
        InputPlayback::Stop();
        if (root_) Object::DestroyImmediate(root_);
        ResetLevelStatics();
        GameWorld::TearDown();
    }
    static void ResetLevelStatics() {
        GameManager::ResetForTests();
        LevelSetting::ResetForTests();
        LocalizationSetting::ResetForTests();
        UIGamePlay::ResetForTests();
    }
    // Takes a single file or a whole folder. The parent is created first because
    // std::filesystem::copy does not make missing parent folders.
    void CopyGameAsset(const std::string& relativePath) {
        const auto from = std::filesystem::path(SK_ASSETS_DIR) / relativePath;
        const auto to = assets_.path() / relativePath;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    // The game's text table, with this window's texts listed in it.
    void WriteTextTable() {
        // Adds "Localization/2004" and "Localization/3001" to "Localization/3015" to the game's
        // own table. A key already listed is left alone, so none of them ends up in the table
        // twice.
        std::ifstream in(std::filesystem::path(SK_ASSETS_DIR) / "Resources/Localization Setting.json");
        Json table = Json::parse(in);
        std::vector<std::string> keys = {"Localization/2004"};
        for (int k = 3001; k <= 3015; ++k) keys.push_back("Localization/" + std::to_string(k));
        for (auto& k : keys)
            if (std::find(table["m_Configs"].begin(), table["m_Configs"].end(), Json(k)) == table["m_Configs"].end())
                table["m_Configs"].push_back(k);
        WriteAsset("Resources/Localization Setting.json", table.dump());
    }

    // The position is not range checked, so it must be below the size of the current list: 8
    // levels by default, 50 in the test that writes its own chapter.
    std::shared_ptr<LevelConfig> Level(int position) { return LevelSetting::Instance()->Levels()[static_cast<std::size_t>(position)]; }
    // Loads the level as the loading window does; the in-level window is open but not yet started.
    UIGamePlay* Load(int position) {
        // The request is carried out during the next frame, which is why one frame runs before the
        // window is looked up. The result is null when no such window opened, so callers assert
        // it.
        GameManager::SetConfigToLoadScene(Level(position), false);
        Frames(1);
        return ui_->GetOpenWindow<UIGamePlay>(EUIName::GamePlay);
    }
    // Runs one frame more than Load, the one in which the window sets itself up and the level
    // starts. A test that wants to listen to the level start has to use Load and add its listener
    // before that frame.
    UIGamePlay* Play(int position) {
        UIGamePlay* w = Load(position);
        Frames(1);
        return w;
    }
    // Looks in the scene by object name and uses the result unchecked, so the level that owns the
    // mode ("Lever" or "Crank" in TipsLevel) must be loaded.
    GModeBase* Mode(const char* name) { return SceneObject::Find(name)->GetComponent<GModeBase>(); }
    // Frames until the mode has begun.
    void UntilBegun(const char* name) {
        // The modes are saved disabled in the scene and become enabled when they begin, so
        // enabled() is the sign to wait for. The wait is capped at 30 frames. A failed assertion
        // returns from this helper only, and the calling test goes on.
        for (int i = 0; i < 30 && !Mode(name)->enabled(); ++i) Frames(1);
        ASSERT_TRUE(Mode(name)->enabled()) << name;
    }
    // Takes a point in the 720x1280 reference space. Down and up go into separate frames so the
    // press is handled before the release, and a tap therefore costs two frames, which counts in
    // the tests that measure delays.
    void Tap(Vector2 p) {
        Input::QueuePointer(0, Input::PointerAction::Down, InputScript::ToScreen(p));
        Frames(1);
        Input::QueuePointer(0, Input::PointerAction::Up, InputScript::ToScreen(p));
        Frames(1);
    }
    // Looks at the button's own active flag and not at its parents; an empty handle counts as not
    // shown.
    static bool Shown(const Handle<ui::Button>& b) { return b && b->sceneObject()->activeSelf(); }
    // Stages count from 0. The first child of a stage's point is the mark that is switched on once
    // that stage has been reached.
    static bool StageMarked(UIGamePlay* w, int stage) {
        return w->Root_LevelPoint->GetChild(static_cast<std::size_t>(stage))->GetChild(0)->sceneObject()->activeSelf();
    }
    // Counts every feedback call since the last ClearCalls, so tests clear the record just before
    // the tap they want to measure.
    int Vibrations() {
        int n = 0;
        for (auto& c : native_->CallsOf("android_callaction_void"))
            n += c.action() == NQUtils::_ACTION_VOID_UI_IMPACT_FEEDBACK ? 1 : 0;
        return n;
    }
    void VideoReady(bool ready) {
        // Sets the reply to the question whether a video is ready, so it has to be called before
        // the button is pressed.
        native_->Answer("android_callaction_retstring", NQUtils::ACTION_RETSTR_ADCOLONY_IS_READY, NativeValue(ready ? "1" : "0"));
    }
    // The native side plays the video to its end, with or without the reward.
    static void PlayVideo(bool rewarded) {
        // The reward is a callback of its own between start and stop. Leaving it out plays a video
        // that ran but earned nothing, which the window must tell apart from a rewarded one.
        NQUtils::HandleActionCallback(0, "", NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_START);
        if (rewarded) NQUtils::HandleActionCallback(1, "", NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_REWARD);
        NQUtils::HandleActionCallback(0, "", NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_STOP);
    }
    void Frames(int n) { GameWorld::Frames(n); }

    SceneObject* root_ = nullptr;
    SceneObject* stats_ = nullptr;
    UIManager* ui_ = nullptr;
};

TEST_F(GamePlay, FirstFrameSetsUpTheLevelInOrder) {
    UIGamePlay::GameLevelStartType = StartType::MainStart;
    UIGamePlay* w = Load(2);  // Level03_Door: list position 2, a drag level of one stage
    ASSERT_TRUE(w) << log_.Dump();
    EXPECT_EQ(UIGamePlay::Instance(), w);
    GameManager* manager = GameManager::Instance();
    ASSERT_TRUE(manager);
    // What the window has done by the time the level starts (this listener runs before the window's).
    std::vector<std::string> atStart;
    // Added after Load and before the next frame, in the gap where the window is open but has not
    // subscribed. The listener writes to a local by reference, which is sound because the event is
    // raised inside the Frames call below.
    manager->OnLevelStart.Add([&] {
        atStart = {w->Label_Level->text, std::to_string(w->Root_LevelPoint->childCount()), w->Label_Tips->text,
                   std::to_string(static_cast<int>(UIGamePlay::GameLevelStartType))};
    });
    Frames(1);
    // Position 2 gives "Level 3" and the single stage gives one point. The tip is still empty,
    // which shows that its text is filled in only in answer to the level start, while the title
    // and the points are ready before it.
    EXPECT_EQ(atStart, (std::vector<std::string>{"Level 3", "1", "", "1"}));
    EXPECT_TRUE(StageMarked(w, 0));
    EXPECT_EQ(w->Label_Tips->text, "Drag things to where they belong.");
    ASSERT_TRUE(w->Im_Tips->sprite);
    EXPECT_EQ(w->Im_Tips->sprite, w->m_Atlas->GetSprite("tips_icon_1"));
    EXPECT_EQ(w->Im_Tips->sprite->file().filename(), "tips_icon_1.svg");
    // The panel and the three buttons stay hidden until a mode begins and asks for its tip.
    EXPECT_FALSE(w->TipsPanel()->activeSelf());
    EXPECT_FALSE(Shown(w->Btn_Replay) || Shown(w->Btn_Hint) || Shown(w->Btn_Skip));
    // The first frame consumes the start type: it moves to lastStartType, and the static returns
    // to None so the next level does not inherit it.
    EXPECT_EQ(UIGamePlay::lastStartType, StartType::MainStart);
    EXPECT_EQ(UIGamePlay::GameLevelStartType, StartType::None);
    EXPECT_FALSE(w->b_IsShowHint);
    EXPECT_TRUE(w->GetComponentInChildren<PlayerInfoItem>());
    EXPECT_TRUE(manager->Trees[0]->isRunning());
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

TEST_F(GamePlay, TitleAndTipFollowTheInterfaceLanguage) {
    struct Case {
        LanguageId language;
        const char* title;
        const char* tip;
        const char* skip;
    };
    const Case cases[] = {
        {LanguageId::English, "Level 7", "Turn it with your finger.", "Skip"},
        {LanguageId::Chinese, "第7关", "用手指把它转过来。", "跳过"},
        {LanguageId::German, "Level 7", "Dreh es mit dem Finger.", "Überspringen"},
    };
    for (const Case& c : cases) {
        // Set before the level is played because the window fills in its texts while it starts.
        // Each case loads the level anew to get them in its own language.
        SettingReader::SettingsAsset()->Language = c.language;
        UIGamePlay* w = Play(6);  // TipsLevel: Index 6, DragRotate
        ASSERT_TRUE(w);
        EXPECT_EQ(w->Label_Level->text, c.title);
        EXPECT_EQ(w->Label_Tips->text, c.tip);
        EXPECT_EQ(w->Im_Tips->sprite->file().filename(), "tips_icon_9.svg");
        EXPECT_EQ(w->Root_LevelPoint->childCount(), 2u);
        // The argument true includes inactive objects, since the Skip button may still be hidden
        // at this point.
        auto* caption = w->Btn_Skip->sceneObject()->GetComponentInChildren<ui::Text>(true);
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->text, c.skip);
    }
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

TEST_F(GamePlay, OnlyTheButtonsCatchTouches) {
    UIGamePlay* w = Play(6);
    ASSERT_TRUE(w);
    int buttons = 0;
    // The search takes in inactive graphics too, as the panel and buttons start hidden. A picture
    // or text with raycastTarget on would swallow touches meant for the level objects beneath the
    // window.
    for (auto* g : w->sceneObject()->GetComponentsInChildren<ui::Graphic>(true)) {
        if (g->sceneObject()->GetComponentInParent<PlayerInfoItem>()) continue;  // the coin bar is its own
        const bool isButton = g->sceneObject()->GetComponent<ui::Button>() != nullptr;
        buttons += isButton ? 1 : 0;
        EXPECT_EQ(g->raycastTarget, isButton) << g->sceneObject()->name();
    }
    // Replay, Hint and Skip. Without this count the loop would also pass for a window that had
    // lost a button.
    EXPECT_EQ(buttons, 3);
    // The stage point template sits outside the row, so the row holds exactly one point per stage.
    EXPECT_NE(w->Obj_LevelPoint->transform()->parent(), w->Root_LevelPoint.get());
    EXPECT_FALSE(w->Obj_LevelPoint->activeSelf());
}

// Level02_Kitten (two stages of choices) played by its own scripts, through the window: the choices
// sit under the window and must still take the taps.
TEST_F(GamePlay, ATwoStageLevelKeepsTheWindowUntilItIsDecided) {
    for (bool win : {true, false}) {
        ClearGameOvers();
        Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 1);
        Prefs::SetInt(GameData::KEY_LEVEL_LAST_PLAY, 1);
        // Fresh records for each round. The winning round runs first, and its first clear of level
        // 1 would otherwise still be there when the losing round expects none.
        LevelDataManager::Instance()->m_Data = std::make_unique<PlayerLevelData>();
        LevelDataManager::Instance()->AddPlayTimes(1);
        UIGamePlay* w = Load(1);
        ASSERT_TRUE(w);
        // The handle turns false once the window is destroyed, so it can be tested after the level
        // is over, when the raw pointer may no longer be used.
        Handle<UIGamePlay> window(w);
        GameManager* manager = GameManager::Instance();
        std::vector<std::string> events;
        // Raised at the end of each stage and not just of the level. The stage number is read at
        // that moment, so a win gives "start 0", "win 0", "start 1", "win 1".
        manager->OnGameOver.Add([&](bool won) {
            events.push_back(std::string(won ? "win " : "lose ") + std::to_string(manager->NowIndex()));
        });
        manager->OnLevelStart.Add([&] { events.push_back("start " + std::to_string(manager->NowIndex())); });
        std::string why;
        auto script = InputScript::Load(std::filesystem::path(SK_ASSETS_DIR) / "Autoplay" /
                                            (std::string("Level02_Kitten.") + (win ? "win" : "lose") + ".json"),
                                        why);
        ASSERT_TRUE(script) << why;
        InputPlayback::Start(std::move(*script));
        bool sawStage2Open = false;
        // The cap turns a script that gets stuck into a failed check instead of an endless loop.
        for (int i = 0; i < 1500 && GameOverOpens().empty(); ++i) {
            Frames(1);
            if (manager->NowIndex() == 1 && window && !window->isClosing()) {
                sawStage2Open = true;
                EXPECT_TRUE(StageMarked(w, 1));
                EXPECT_EQ(GameData::GetLevelIndex(), 1);  // the won first stage records nothing
            }
        }
        EXPECT_TRUE(sawStage2Open) << win;
        EXPECT_EQ(events, (std::vector<std::string>{"start 0", "win 0", "start 1", win ? "win 1" : "lose 1"})) << win;
        EXPECT_EQ(GameOverOpens(), std::vector<int>{win ? kWin | kUpdate : 0}) << win;
        EXPECT_FALSE(ui_->GetOpenWindow<UIGamePlay>(EUIName::GamePlay));
        EXPECT_EQ(GameData::GetLevelIndex(), win ? 2 : 1);
        // A win moves the last played level on to the next one, from 1 to 2, and a loss leaves it
        // at 1, so the same level is offered again.
        EXPECT_EQ(GameData::GetLevelLastPlay(), win ? 2 : 1);
        EXPECT_EQ(LevelDataManager::Instance()->GetFirstClearTimes(1) > 0, win);
        InputPlayback::Stop();
        Frames(1);
        EXPECT_FALSE(window);
    }
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

// "level/coins" as a restart would read them from a copy of the store's file and its log, taken as a
// process killed at this moment leaves them.
std::string SavedProgressIfKilledNow() {
    // Reads a copy through its own connection, so values that the running game holds only in
    // memory do not show up. A key without a row reads "-", and a store with index 1 and 30 coins
    // reads "1/30".
    TempDir dir;
    const auto from = Prefs::path();
    const auto to = dir / "prefs.sqlite";
    // In write-ahead mode a fresh commit can sit in the "-wal" file until a checkpoint moves it,
    // so the main file alone could show an older state. The log is copied only if it exists.
    for (const char* suffix : {"", "-wal"})
        if (std::filesystem::exists(from.string() + suffix)) std::filesystem::copy_file(from.string() + suffix, to.string() + suffix);
    sqlite3* db = nullptr;
    std::string seen;
    if (sqlite3_open(to.c_str(), &db) == SQLITE_OK) {
        for (const char* key : {"LevelIndex", "Coin"}) {
            sqlite3_stmt* stmt = nullptr;
            std::string value = "-";
            if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
                if (sqlite3_step(stmt) == SQLITE_ROW) value = std::to_string(sqlite3_column_int(stmt, 0));
            }
            // Also reached when the prepare failed; finalizing a null statement does nothing. Each
            // statement has to be finalized before the close below, or SQLite refuses to close the
            // connection.
            sqlite3_finalize(stmt);
            seen += (seen.empty() ? "" : "/") + value;
        }
    }
    // Outside the branch on purpose: SQLite usually hands back a connection to be closed even when
    // opening fails.
    sqlite3_close(db);
    return seen;
}

// A won level and the coins it pays are one save: every moment a kill could hit, from the level's
// start to the coins' flight on the game-over window (each commit, and each frame from the win on),
// leaves a store that holds neither or both.
TEST_F(GamePlay, AWonLevelAndItsCoinsAreSavedTogether) {
    SqliteFaults faults;
    Prefs::Reopen();  // on the fault layer, which tells each commit
    Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 1);
    Prefs::SetInt(GameData::KEY_LEVEL_LAST_PLAY, 1);
    Prefs::SetInt(GameData::KEY_COIN, 30);
    // The starting state has to be in the file before the first copy is taken, so that the set
    // begins with "1/30".
    ASSERT_TRUE(Prefs::Save());
    LevelDataManager::Instance()->m_Data = std::make_unique<PlayerLevelData>();
    const int money = Level(1)->Money;
    ASSERT_GT(money, 0);

    std::set<std::string> seen = {SavedProgressIfKilledNow()};
    int commits = 0;
    // Opening the copy can commit through the same fault layer and so call the hook again. The
    // flag stops that recursion, and the frame loop below sets it as well so its copies are not
    // counted as the game's commits.
    bool copying = false;
    faults.afterCommit = [&] {
        if (copying) return;  // the copy's own opening
        copying = true;
        ++commits;
        seen.insert(SavedProgressIfKilledNow());
        copying = false;
    };
    bool flown = false;
    // The event is static and the listener refers to locals of this test, so the token is kept and
    // the listener removed before the test ends. The commit hook is cleared for the same reason.
    const EventToken token = GameData::OnCoinUpdate.Add([&](int, std::optional<Vector3>) { flown = true; });
    ASSERT_TRUE(Load(1));
    bool decided = false;
    // This event also follows the first stage, so IsEnd() is asked to tell the end of the level
    // from the end of a stage.
    GameManager::Instance()->OnGameOver.Add([&](bool) { decided = GameManager::Instance()->IsEnd(); });
    std::string why;
    auto script = InputScript::Load(std::filesystem::path(SK_ASSETS_DIR) / "Autoplay" / "Level02_Kitten.win.json", why);
    ASSERT_TRUE(script) << why;
    InputPlayback::Start(std::move(*script));
    int framesCopied = 0;
    // Copies after each frame from the decision until the coins fly. This catches a state left
    // standing between frames, in addition to the one seen right after each commit.
    for (int i = 0; i < 1500 && !flown; ++i) {
        Frames(1);
        if (!decided) continue;
        copying = true;
        seen.insert(SavedProgressIfKilledNow());
        copying = false;
        ++framesCopied;
    }
    GameData::OnCoinUpdate.Remove(token);
    faults.afterCommit = nullptr;
    InputPlayback::Stop();
    EXPECT_TRUE(flown);
    EXPECT_GT(commits, 0);
    EXPECT_GT(framesCopied, 0);
    // A set keeps each distinct state once, so exactly two may appear. For a level paying 20 coins
    // those are "1/30" and "2/50"; a "2/30" would mean that a kill could keep the progress and
    // lose the coins.
    EXPECT_EQ(seen, (std::set<std::string>{"1/30", "2/" + std::to_string(30 + money)}));
    EXPECT_EQ(GameData::GetCoin(), 30 + money);
    Prefs::Reopen();  // off the fault layer before it goes
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

// The autoplay's game-over line tells what a restart would find: coins that a full disk kept from
// the file are not "saved", though the game plays on with them.
TEST_F(GamePlay, TheAutoplaySaysWhatTheStoreHoldsNotWhatMemoryHolds) {
    SqliteFaults faults;
    Prefs::Reopen();
    Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 1);
    Prefs::SetInt(GameData::KEY_LEVEL_LAST_PLAY, 1);
    Prefs::SetInt(GameData::KEY_COIN, 30);
    ASSERT_TRUE(Prefs::Save());
    LevelDataManager::Instance()->m_Data = std::make_unique<PlayerLevelData>();
    const int money = Level(1)->Money;
    ASSERT_TRUE(Load(1));
    // Switched on only after the starting 30 coins are in the file, so the win is the first thing
    // that cannot be written.
    faults.SetDiskFull(true);
    std::vector<std::string> lines;
    SessionAutoplay autoplay([&](const std::string& line) { lines.push_back(line); });
    const auto result = autoplay.PlayLevel(Level(1), "win");
    faults.SetDiskFull(false);
    EXPECT_TRUE(result.decided && result.won) << result.error;
    // Memory already holds the reward while the file still has 30, and the game-over line below
    // must report the file.
    EXPECT_EQ(GameData::GetCoin(), 30 + money);
    std::string over;
    // rfind with position 0 tests for a prefix. The last matching line is kept, and if there is
    // none the text stays empty and the check below fails.
    for (const auto& line : lines)
        if (line.rfind("game over: won", 0) == 0) over = line;
    EXPECT_NE(over.find("(saved 30)"), std::string::npos) << over;
    EXPECT_GE(log_.Count(LogKind::Error, {"cannot save", "no space left on the disk"}), 1) << log_.Dump();
    Prefs::Reopen();  // off the fault layer before it goes
    // Reopening reads the values from the file again, so this shows that the write that failed
    // earlier was made up for and not dropped.
    EXPECT_EQ(GameData::GetCoin(), 30 + money) << "written once the disk had room";
}

// Progress recorded when a level is won, over a list of 50 one-stage levels.
TEST_F(GamePlay, WinningRecordsProgressAsTheListPositionSays) {
    // Builds the chapter text by hand: the first entry gets no comma and the later ones do. Each
    // Index equals its list position, and all fifty levels share one scene to keep the loads
    // simple.
    std::string chapter = R"({"type": "LevelChapterConfig", "Levels": [)";
    for (int i = 0; i < 50; ++i) {
        WriteAsset("Resources/Levels/L" + std::to_string(i) + ".json",
                   R"({"type": "LevelConfig", "Index": )" + std::to_string(i) + R"(, "ForceSceneName": "Level03_Door"})");
        chapter += (i ? ", \"Levels/L" : "\"Levels/L") + std::to_string(i) + "\"";
    }
    WriteAsset("Resources/Levels/Fifty.json", chapter + "]}");
    WriteAsset("Resources/Level Setting.json", R"({"type": "LevelSetting", "Chapters": ["Levels/Fifty"]})");
    // The list of the default chapter may already have been read, so it is dropped after the new
    // files are written.
    LevelSetting::ResetForTests();
    ASSERT_EQ(LevelSetting::Instance()->Levels().size(), 50u);

    // On a win the saved index becomes position + 1 unless it is already further, and last play
    // becomes position + 1, or 0 after the last level. Position 4 with index 10 keeps 10 and sets
    // last play to 5. Position 49 with index 49 gives 50, 0 and one more full clear; with index 50
    // the clear is not counted again. A loss changes nothing.
    struct Case {
        const char* what;
        int position, savedIndex;
        StartType start;
        bool win;
        int gameOver, indexAfter, lastPlayAfter, clearTimesAdded;
        bool cleared;
    };
    const Case cases[] = {
        {"first win", 4, 4, StartType::MainStart, true, kWin | kUpdate, 5, 5, 0, true},
        {"replayed later", 4, 10, StartType::WinReplay, true, kWin, 10, 5, 0, true},
        {"lost", 4, 4, StartType::MainStart, false, 0, 4, 3, 0, false},
        {"last level", 49, 49, StartType::WinContinue, true, kWin | kUpdate, 50, 0, 1, true},
        {"last level replayed", 49, 50, StartType::WinReplay, true, kWin, 50, 0, 0, true},
    };
    for (const Case& c : cases) {
        Prefs::DeleteAll();
        Prefs::SetInt(GameData::KEY_LEVEL_INDEX, c.savedIndex);
        // 3 is a value no winning case leads to, so the losing case can show that last play was
        // not written at all.
        Prefs::SetInt(GameData::KEY_LEVEL_LAST_PLAY, 3);
        Prefs::SetInt(GameData::KEY_LEVEL_CLEAR_TIMES, 7);
        // Reads the records again after the store was emptied, so first clears from the previous
        // case are gone.
        LevelDataManager::Instance()->Load();
        LevelDataManager::Instance()->AddPlayTimes(c.position);
        ClearGameOvers();
        UIGamePlay::GameLevelStartType = c.start;
        ASSERT_TRUE(Play(c.position)) << c.what;
        GameManager::Instance()->GameOver(c.win);
        EXPECT_EQ(GameOverOpens(), std::vector<int>{c.gameOver}) << c.what;
        EXPECT_EQ(GameData::GetLevelIndex(), c.indexAfter) << c.what;
        EXPECT_EQ(GameData::GetLevelLastPlay(), c.lastPlayAfter) << c.what;
        EXPECT_EQ(GameData::GetLevelClearTimes(), 7 + c.clearTimesAdded) << c.what;
        EXPECT_EQ(LevelDataManager::Instance()->GetFirstClearTimes(c.position) > 0, c.cleared) << c.what;
        EXPECT_FALSE(ui_->GetOpenWindow<UIGamePlay>(EUIName::GamePlay)) << c.what;
        ui_->CloseAllWindow();
    }
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

TEST_F(GamePlay, AModeShowsItsTipUntilOneSecondAfterTheFirstTouch) {
    UIGamePlay* w = Play(6);
    ASSERT_TRUE(w);
    UntilBegun("Lever");
    EXPECT_TRUE(w->b_IsShowTips);
    EXPECT_TRUE(w->TipsPanel()->activeSelf());
    EXPECT_TRUE(Shown(w->Btn_Replay) && Shown(w->Btn_Hint) && Shown(w->Btn_Skip));
    // Time alone never takes the tip away; the delay is counted from a touch.
    Frames(120);  // untouched, it stays
    EXPECT_TRUE(w->TipsPanel()->activeSelf());
    // A point well above the button row, as any touch counts. The flag drops at once, while the
    // panel follows later: it is still up 50 frames on and gone after 10 more.
    Tap({360, 500});
    EXPECT_FALSE(w->b_IsShowTips);
    Frames(50);
    EXPECT_TRUE(w->TipsPanel()->activeSelf());
    Frames(10);
    EXPECT_FALSE(w->TipsPanel()->activeSelf());
    EXPECT_TRUE(Shown(w->Btn_Replay) && Shown(w->Btn_Hint) && Shown(w->Btn_Skip));  // the buttons stay
}

TEST_F(GamePlay, TheNextModesTipIsNotTakenByAnEarlierTouch) {
    UIGamePlay* w = Play(6);
    ASSERT_TRUE(w);
    UntilBegun("Lever");
    Tap({360, 500});
    // The hide started by the tap is still pending here. If it were not cancelled it would close
    // the tip of the second mode, so the 120 frames below wait until well after it would have
    // fired.
    Mode("Lever")->End("done");  // within the second: stage 2 starts and its mode shows its tip
    UntilBegun("Crank");
    EXPECT_TRUE(StageMarked(w, 1));
    Frames(120);
    EXPECT_TRUE(w->TipsPanel()->activeSelf());
    EXPECT_TRUE(w->b_IsShowTips);
    // The last mode over: Hint and Skip go, Replay stays; its win ends the level.
    Mode("Crank")->End("done");
    Frames(1);
    EXPECT_EQ(GameOverOpens(), std::vector<int>{kWin | kUpdate});
}

TEST_F(GamePlay, TheLastModeOverHidesHintAndSkip) {
    UIGamePlay* w = Play(6);
    ASSERT_TRUE(w);
    GameManager* manager = GameManager::Instance();
    UntilBegun("Lever");
    Mode("Lever")->End("done");
    UntilBegun("Crank");
    EXPECT_TRUE(Shown(w->Btn_Hint) && Shown(w->Btn_Skip));
    // Raised directly instead of ending the mode, because a real end would also win the level and
    // close the window, leaving no buttons to look at.
    manager->OnLevelModeOver.Raise();
    EXPECT_FALSE(Shown(w->Btn_Hint) || Shown(w->Btn_Skip));
    EXPECT_TRUE(Shown(w->Btn_Replay));
}

TEST_F(GamePlay, HintIsGrantedOnlyForARewardedVideo) {
    enum class Video { Rewarded, NotRewarded, Refused };
    for (Video v : {Video::Rewarded, Video::NotRewarded, Video::Refused}) {
        UIGamePlay* w = Play(6);
        ASSERT_TRUE(w);
        // Held by handle since every round loads the level again and gets a new object.
        Handle<SceneObject> hintRoot(GameManager::Instance()->HintRoot);
        UntilBegun("Lever");
        VideoReady(v != Video::Refused);
        native_->ClearCalls();
        Tap(kHint);
        EXPECT_EQ(Vibrations(), 1);
        // A refused video never starts, so no callbacks are sent for it.
        if (v != Video::Refused) PlayVideo(v == Video::Rewarded);
        const bool granted = v == Video::Rewarded;
        EXPECT_EQ(w->b_IsShowHint, granted);
        EXPECT_EQ(Shown(w->Btn_Hint), !granted);
        EXPECT_EQ(hintRoot->activeSelf(), granted);
        EXPECT_TRUE(Shown(w->Btn_Skip));
        // A later mode shows the hint objects again and no Hint button; Skip stays as it was.
        hintRoot->SetActive(false);
        // The hint objects were just switched off by hand, so if they are on again after this, the
        // second mode's start has done it.
        Mode("Lever")->End("done");
        UntilBegun("Crank");
        EXPECT_EQ(hintRoot->activeSelf(), granted);
        EXPECT_EQ(Shown(w->Btn_Hint), !granted);
        EXPECT_TRUE(Shown(w->Btn_Skip) && Shown(w->Btn_Replay));
    }
}

TEST_F(GamePlay, ALevelStartedFromTheGameOverHintShowsTheHintObjects) {
    // Must be set before the level loads, as the window reads it in its first frame. Unlike a hint
    // granted during play, which leaves Skip in place, this start hides both Hint and Skip.
    UIGamePlay::GameLevelStartType = StartType::GameOverHintReplay;
    UIGamePlay* w = Play(6);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->b_IsShowHint);
    UntilBegun("Lever");
    EXPECT_TRUE(GameManager::Instance()->HintRoot->activeSelf());
    EXPECT_FALSE(Shown(w->Btn_Hint) || Shown(w->Btn_Skip));
    EXPECT_TRUE(Shown(w->Btn_Replay) && w->TipsPanel()->activeSelf());
    EXPECT_EQ(UIGamePlay::lastStartType, StartType::GameOverHintReplay);
}

TEST_F(GamePlay, SkipIsGrantedOnlyForARewardedVideoAndLoadsTheNextLevel) {
    enum class Video { Rewarded, NotRewarded, Refused };
    // The rewarded case comes last because it moves on to another level, while the other two stay
    // at position 6.
    for (Video v : {Video::NotRewarded, Video::Refused, Video::Rewarded}) {
        Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 6);
        LevelDataManager::Instance()->m_Data = std::make_unique<PlayerLevelData>();
        LevelDataManager::Instance()->AddPlayTimes(6);
        UIGamePlay* w = Play(6);
        ASSERT_TRUE(w);
        UntilBegun("Lever");
        VideoReady(v != Video::Refused);
        native_->ClearCalls();
        Tap(kSkip);
        EXPECT_EQ(Vibrations(), 1);
        if (v != Video::Refused) PlayVideo(v == Video::Rewarded);
        const bool granted = v == Video::Rewarded;
        // Skipping counts as clearing: the index goes from 6 to 7 and a first clear is recorded,
        // though the level was not won.
        EXPECT_EQ(GameData::GetLevelIndex(), granted ? 7 : 6);
        EXPECT_EQ(LevelDataManager::Instance()->GetFirstClearTimes(6) > 0, granted);
        EXPECT_EQ(ui_->GetOpenWindow<UIPreloading>(EUIName::Preloading) != nullptr, granted);
        if (!granted) {
            ui_->CloseAllWindow();
            continue;
        }
        EXPECT_EQ(UIGamePlay::GameLevelStartType, StartType::GamePlaySkip);
        Frames(40);  // the loading window starts the load half a second later
        // Level 7 in the list borrows this scene, so the scene name alone does not prove which
        // level was loaded; the checks on CurrentLevel and the title do.
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level03_Door");
        EXPECT_EQ(GameManager::CurrentLevel, Level(7));
        auto* next = ui_->GetOpenWindow<UIGamePlay>(EUIName::GamePlay);
        ASSERT_TRUE(next);
        EXPECT_NE(next, w);
        EXPECT_EQ(next->Label_Level->text, "Level 8");
        EXPECT_EQ(UIGamePlay::lastStartType, StartType::GamePlaySkip);
    }
    // The refusal tip's text is not in the text table yet.
    EXPECT_EQ(log_.Count(LogKind::Error), log_.Count(LogKind::Error, {"Localization Lost: : 1032"})) << log_.Dump();
}

TEST_F(GamePlay, AVideoEndingAfterTheWindowIsGoneGrantsNothing) {
    Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 6);
    UIGamePlay* w = Play(6);
    ASSERT_TRUE(w);
    UntilBegun("Lever");
    VideoReady(true);
    // Called directly, so no frame passes between the press and the loss that follows.
    w->ButtonEvent_Skip();
    Mode("Lever")->End("fail");  // the level is lost while the video plays
    Frames(2);
    EXPECT_FALSE(ui_->GetOpenWindow<UIGamePlay>(EUIName::GamePlay));
    // The reward arrives when the window that asked for it has been destroyed, so its callback
    // must neither touch the window nor skip the level.
    PlayVideo(true);
    EXPECT_EQ(GameData::GetLevelIndex(), 6);
    EXPECT_FALSE(ui_->GetOpenWindow<UIPreloading>(EUIName::Preloading));
    // One window, opened for a loss; the late reward did not turn it into a win.
    EXPECT_EQ(GameOverOpens(), std::vector<int>{0});
}

TEST_F(GamePlay, ReplayReloadsTheLevelAndAsksForAnInterstitial) {
    Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 6);
    GameData::SetGDPR_ADS(true);
    GameData::SetGDPR_Analytics(true);
    const std::time_t later = WallClock::Now() + 60;  // past the interstitial cooldown
    WallClock::SetForTests([later] { return later; });
    native_->Answer("android_callaction_retstring", NQUtils::ACTION_RETSTR_INTERSTITIAL_READY, NativeValue("1"));
    UIGamePlay* w = Play(6);
    ASSERT_TRUE(w);
    GameManager* first = GameManager::Instance();
    UntilBegun("Lever");
    native_->ClearCalls();
    Tap(kReplay);
    EXPECT_EQ(Vibrations(), 1);
    // Set by the tap itself and still pending, since the new level has not loaded. After the load
    // it is found in lastStartType.
    EXPECT_EQ(UIGamePlay::GameLevelStartType, StartType::GamePlayReplay);
    int interstitials = 0;
    for (int a : native_->ActionsOf("android_callaction_void")) interstitials += a == NQUtils::ACTION_VOID_CHARTBOOST ? 1 : 0;
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(AdsManager::InterstitialType, EInterstitialType::GamePlayReplay);
    ASSERT_TRUE(ui_->GetOpenWindow<UIPreloading>(EUIName::Preloading));
    Frames(40);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "TipsLevel");
    EXPECT_EQ(GameManager::CurrentLevel, Level(6));
    EXPECT_NE(GameManager::Instance(), first);
    auto* again = ui_->GetOpenWindow<UIGamePlay>(EUIName::GamePlay);
    ASSERT_TRUE(again);
    EXPECT_NE(again, w);
    EXPECT_EQ(UIGamePlay::lastStartType, StartType::GamePlayReplay);
    EXPECT_EQ(GameData::GetLevelIndex(), 6);  // a replay records nothing
    // The old window goes after the new one opened; the modes' tips still reach the new window.
    UntilBegun("Lever");
    Frames(2);
    // Two windows overlap during a reload, and the one that closes must not clear the tip hook
    // that the newer one has set.
    EXPECT_TRUE(GModeBase::ShowTipsHandler);
    // Switched off by hand, so seeing the panel active after the next mode begins proves that its
    // tip reached this window.
    again->TipsPanel()->SetActive(false);
    Mode("Lever")->End("done");
    UntilBegun("Crank");
    EXPECT_TRUE(again->TipsPanel()->activeSelf());
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

TEST_F(GamePlay, ClosingLetsGoOfTheLevelManagerAndTheTipHook) {
    UIGamePlay* w = Play(6);
    ASSERT_TRUE(w);
    GameManager* manager = GameManager::Instance();
    // The window is the one listener of each event, so a count of 1 falling to 0 shows exactly its
    // own subscriptions going.
    EXPECT_EQ(manager->OnGameOver.Count(), 1u);
    EXPECT_EQ(manager->OnLevelStart.Count(), 1u);
    EXPECT_EQ(manager->OnLevelModeOver.Count(), 1u);
    EXPECT_TRUE(GModeBase::ShowTipsHandler);
    w->Close();
    // The level events are let go within Close itself, while the tip hook is checked a frame
    // later, once the window is gone. The manager lives on with the scene, so a listener left
    // behind would call into a destroyed window.
    EXPECT_EQ(manager->OnGameOver.Count() + manager->OnLevelStart.Count() + manager->OnLevelModeOver.Count(), 0u);
    Frames(1);
    EXPECT_FALSE(GModeBase::ShowTipsHandler);
    Mode("Lever")->Begin(nullptr);  // a mode begun after the window went shows nothing and fails nothing
    EXPECT_TRUE(Mode("Lever")->enabled());
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

TEST_F(GamePlay, PauseWindowFreezesGameTimeUntilItCloses) {
    auto* stop = ui_->OpenWindow<UIGameStop>(EUIName::GameStop);
    ASSERT_TRUE(stop);
    // Opening does not stop time yet; the window's first frame does. Closing sets the scale back
    // at once, without waiting for a frame.
    EXPECT_EQ(Time::timeScale(), 1.f);
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 0.f);
    ui_->CloseWindow(EUIName::GameStop);
    EXPECT_EQ(Time::timeScale(), 1.f);
    // Closed before its first frame: the game is never frozen.
    ui_->OpenWindow<UIGameStop>(EUIName::GameStop);
    ui_->CloseWindow(EUIName::GameStop);
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(GamePlay, PauseWindowClosedBeforeItsFirstFrameDuringACloseClipFreezesNothing) {
    // A close clip of 0.3 seconds keeps the window alive after Close. Both files have to be
    // written before the window is opened, since it is built from them.
    WriteAsset("Resources/Anim/Stop_Close.json", R"({"type": "AnimationClip", "length": 0.3, "curves": []})");
    WriteAsset("Resources/UI/GameStop.json", R"({"template": {"id": 1, "name": "GameStop", "transform": {"type": "RectTransform"},
      "components": [{"id": 2, "type": "Canvas"}, {"id": 3, "type": "CanvasGroup"}, {"type": "Animation", "clips": ["Anim/Stop_Close"]},
                     {"type": "UIGameStop", "m_Canvas": {"ref": 2}, "m_CanvasGroup": {"ref": 3}, "m_CloseClipName": "Stop_Close"}]}})");
    Handle<UIGameStop> stop(ui_->OpenWindow<UIGameStop>(EUIName::GameStop));
    ASSERT_TRUE(stop) << log_.Dump();
    stop->Close();
    // This is the window's first frame, the one that would normally freeze time, and it now comes
    // after the close was asked for. Freezing here would leave the game stopped, as the close has
    // already been through.
    Frames(1);
    EXPECT_TRUE(stop);  // still playing its close clip, past its first frame
    EXPECT_EQ(Time::timeScale(), 1.f);
    // Long enough for the clip to finish, after which the window is destroyed and the handle turns
    // false.
    Frames(30);
    EXPECT_FALSE(stop);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
