/*
 * Covers the level tables and the per-level play statistics. The first fixture writes small level,
 * chapter and table assets, which LevelSetting loads and flattens into one list; the AB mode
 * decides which table is loaded. The second fixture creates LevelDataManager components, which
 * read their records from the level data in GameData and write them back as JSON. A new manager
 * therefore plays the part of a restarted game.
 */
#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "game/data/GameData.h"
#include "game/data/LevelDataManager.h"
#include "game/data/LevelSetting.h"
#include "support/GameWorld.h"

namespace {

class Levels : public sk::test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        // The numbered levels carry their own position as Index, so the order of the flat list can
        // be checked against it.
        for (int i = 0; i < 5; ++i)
            WriteAsset("Resources/Levels/L" + std::to_string(i) + ".json",
                       R"({"type": "LevelConfig", "Index": )" + std::to_string(i) + "}");
        WriteAsset("Resources/Levels/Forced.json", R"({"type": "LevelConfig", "ForceSceneName": "Elsewhere"})");
        WriteAsset("Resources/Levels/C0.json", R"({"type": "LevelChapterConfig", "ChapterIndex": 0,
            "Levels": ["Levels/L0", "Levels/L1", "Levels/L2"], "BonusLevel": "Levels/Forced"})");
        WriteAsset("Resources/Levels/C1.json", R"({"type": "LevelChapterConfig", "ChapterIndex": 1,
            "Levels": ["Levels/L3", "Levels/L4"]})");
        WriteAsset("Resources/Level Setting.json", R"({"type": "LevelSetting", "Chapters": ["Levels/C0", "Levels/C1"]})");
        // The B table has only the second chapter, so the number of levels alone, 2 against 5,
        // tells which table was loaded.
        WriteAsset("Resources/Level Setting_B.json", R"({"type": "LevelSetting", "Chapters": ["Levels/C1"]})");
    }
    void TearDown() override {
        // The loaded table and the AB mode are static and outlive the test, so both are put back
        // here; otherwise the next test would start with this one's table or mode.
        LevelSetting::ResetForTests();
        GameData::ABGameType = GameData::GameModeType::Mode_Default;
        GameWorld::TearDown();
    }
};

TEST_F(Levels, TheFlatListAndChapters) {
    LevelSetting* s = LevelSetting::Instance();
    ASSERT_TRUE(s);
    // Three levels and two levels make five: the bonus level of the first chapter is not part of
    // the flat list.
    ASSERT_EQ(s->Levels().size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s->Levels()[static_cast<std::size_t>(i)]->Index, i);
    // An index outside the list, whether too high or negative, gives the first level.
    EXPECT_EQ(s->GetLevelByIndex(7), s->Levels()[0].get());
    EXPECT_EQ(s->GetLevelByIndex(-1), s->Levels()[0].get());
    EXPECT_EQ(s->GetLevelByIndex(3)->SceneName(), "L3");
    // Although it is missing from the flat list, a bonus level still finds its chapter. Its scene
    // name comes from ForceSceneName, while an ordinary level uses its asset name.
    auto* forced = s->Chapters[0]->BonusLevel.get();
    EXPECT_EQ(forced->SceneName(), "Elsewhere");
    EXPECT_EQ(s->GetLevelChapter(forced), s->Chapters[0].get());
    EXPECT_EQ(s->GetLevelChapter(s->GetLevelByIndex(4)), s->Chapters[1].get());
    EXPECT_EQ(s->GetLevelChapter(nullptr), nullptr);
    // The last chapter is followed by the first one again.
    EXPECT_EQ(s->GetNextChapter(s->Chapters[1].get()), s->Chapters[0].get());
    EXPECT_EQ(s->GetNextChapter(s->Chapters[0].get()), s->Chapters[1].get());
}

TEST_F(Levels, TheTableFollowsTheAbMode) {
    const std::pair<GameData::GameModeType, std::size_t> cases[] = {
        {GameData::GameModeType::Mode_Default, 5}, {GameData::GameModeType::Mode_OldUser, 5}, {GameData::GameModeType::Mode_B, 2}};
    for (auto [mode, count] : cases) {
        GameData::ABGameType = mode;
        // Init has to come after the mode is set, since it picks the table by the mode at that
        // moment.
        LevelSetting::Init();
        ASSERT_TRUE(LevelSetting::Instance());
        EXPECT_EQ(LevelSetting::Instance()->Levels().size(), count);
    }
    GameData::ABGameType = GameData::GameModeType::Mode_C;  // no such table here
    LevelSetting::Init();
    EXPECT_EQ(LevelSetting::Instance(), nullptr);
    // The count covers both the Init call and the Instance call after it; a failed load leaves a
    // null instance and no older table in its place.
    EXPECT_EQ(log_.Count(sk::LogKind::Error, {"Level Setting_C"}), 2);
}

class Statistics : public sk::test::GameWorld {
protected:
    LevelDataManager* Make() { return sk::SceneObject::Create("app")->AddComponent<LevelDataManager>(); }
};

TEST_F(Statistics, CountersUntilTheFirstWin) {
    auto* m = Make();
    m->AddPlayTimes(4);
    m->AddPlayTimes(4);
    m->AddHintTimes(4);
    // The first-clear count stays at 0 until there is a win, even though two plays are already
    // recorded.
    EXPECT_EQ(m->GetFirstClearTimes(4), 0);
    m->SetLevelClear(4);
    m->AddPlayTimes(4);
    m->AddHintTimes(4);  // after the win: no change
    EXPECT_EQ(m->GetTotalTimes(4), 3);
    // The win fixes this count at the two plays made so far. The third play only raises the total
    // to 3, and the later hint is not counted.
    EXPECT_EQ(m->GetFirstClearTimes(4), 2);
    EXPECT_EQ(m->GetFirstClearHintTimes(4), 1);
    m->SetLevelClear(9);  // no entry: nothing made
    EXPECT_EQ(m->GetTotalTimes(9), 0);
    // The third play is in the saved text although the test never calls Save.
    EXPECT_EQ(GameData::GetLevelData(),
              R"({"List_Data":[{"Key":4,"TotalTimes":3,"FirstClearTimes":2,"FirstClearReviveTimes":0,"FirstClearHintTimes":1,"IsClear":true}],"List_BonusLevel":[]})");
}

TEST_F(Statistics, AWinIsSavedAtOnce) {
    auto* m = Make();
    m->AddPlayTimes(2);
    m->SetLevelClear(2);
    // Reopening keeps only what was saved, so the win is found again only because SetLevelClear
    // saved it itself.
    sk::Prefs::Reopen();
    auto* again = Make();
    EXPECT_EQ(again->GetFirstClearTimes(2), 1);
}

TEST_F(Statistics, RecordsReadBackInTheirOrderAndBadTextStartsOver) {
    GameData::SetLevelData(R"({"List_Data":[{"Key":7,"TotalTimes":1},{"Key":3,"TotalTimes":2},{"Key":7,"TotalTimes":5}],
        "List_BonusLevel":["b1"],"Extra":1})");
    auto* m = Make();
    // Key 7 appears twice. The later entry supplies the numbers, but the record keeps the place of
    // the first, so 7 is still written before 3 below.
    EXPECT_EQ(m->GetTotalTimes(7), 5);  // the later duplicate answers
    EXPECT_TRUE(m->GetBonusLevelPlayed("b1"));
    m->AddBonusLevelPlayed("b1");
    m->Save();
    // Fields absent from the input are written as 0 or false, the unknown "Extra" is dropped, and
    // a bonus level that was already listed is not added twice.
    EXPECT_EQ(GameData::GetLevelData(),
              R"({"List_Data":[{"Key":7,"TotalTimes":5,"FirstClearTimes":0,"FirstClearReviveTimes":0,"FirstClearHintTimes":0,"IsClear":false},{"Key":3,"TotalTimes":2,"FirstClearTimes":0,"FirstClearReviveTimes":0,"FirstClearHintTimes":0,"IsClear":false}],"List_BonusLevel":["b1"]})");
    GameData::SetLevelData("{broken");
    auto* fresh = Make();
    EXPECT_EQ(fresh->GetTotalTimes(7), 0);
    fresh->Save();
    EXPECT_EQ(GameData::GetLevelData(), R"({"List_Data":[],"List_BonusLevel":[]})");
}

}  // namespace
