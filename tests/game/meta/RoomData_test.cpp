/*
 * Follows the room's saved record through the data manager: what is owned, who visits and at which
 * level, what is locked and what a purchase does to the coins. Start makes a new manager on the
 * current store and Saved returns the stored text, so a test can change something, launch again
 * and compare. The lock rules live in the item configs but depend on the manager's record and on
 * the saved level index, so those are set up before a config is asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "game/data/GameData.h"
#include "game/meta/RoomDataManager.h"
#include "game/meta/RoomSetting.h"
#include "support/GameWorld.h"
#include "support/SqliteFaults.h"

namespace sk::test {
namespace {

using Mode = GameData::GameModeType;

// The room's saved record over the game's own room tables: heroes "Mia" (default, 4 levels) and "Tom"
// (3 levels, opens the garden); items with a level lock ("Stove" after level 8), an item lock
// ("Bookshelf" needs "Lamp") and an area lock ("Swing" in the garden); "Window" is a default item.
class RoomData : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        UseGameAssets();
        RoomSetting::ResetForTests();
    }
    // The costume handler refers to a local of the test body, so it is removed here; a token of 0
    // means that none was added. The game mode is static and would otherwise carry over into the
    // next test.
    void TearDown() override {
        if (costumeToken_) RoomDataManager::OnDefaultHeroCostume.Remove(costumeToken_);
        GameData::ABGameType = Mode::Mode_Default;
        RoomSetting::ResetForTests();
        GameWorld::TearDown();
    }
    // A manager made and run to its first frame, as the start-up adds it.
    RoomDataManager* Start() {
        // Destroying the old object makes pointers from an earlier Start invalid. The store is
        // left alone, which is what lets a test play a second launch.
        if (object_) Object::DestroyImmediate(object_);
        object_ = SceneObject::Create("Application");
        auto* m = object_->AddComponent<RoomDataManager>();
        Frames(1);
        return m;
    }
    static std::string Saved() { return Prefs::GetString(RoomDataManager::DATE_KEY, ""); }
    SceneObject* object_ = nullptr;
    EventToken costumeToken_ = 0;
};

TEST_F(RoomData, AFreshInstallHoldsOnlyTheDefaultHeroAtLevelZero) {
    Start();
    // Level 0 is a visitor's first level. Someone who is not a visitor has -1.
    EXPECT_EQ(Saved(), R"({"OwnItem":[],"List_Visitor":[{"Key":"Mia","Level":0}]})");
}

TEST_F(RoomData, TheRecordRoundTripsInTheOrderThingsWereGot) {
    RoomDataManager* m = Start();
    m->AddItem("Rug");
    m->AddVisitor("Tom");
    m->AddItem("Lamp");
    // Tom joins at level 0, so adding 2 gives 2. The second AddVisitor must not set him back.
    m->AddVisitorLevel("Tom", 2);
    m->AddVisitor("Tom");  // an existing visitor keeps its level
    const std::string text = R"({"OwnItem":["Rug","Lamp"],"List_Visitor":[{"Key":"Mia","Level":0},{"Key":"Tom","Level":2}]})";
    EXPECT_EQ(Saved(), text);

    m = Start();  // read again from the store, as the next launch does
    EXPECT_TRUE(m->CheckItemOwn("Rug"));
    EXPECT_TRUE(m->CheckItemOwn("Lamp"));
    EXPECT_EQ(m->GetVisitorLevel("Tom"), 2);
    EXPECT_EQ(m->GetVisitorLevel("Mia"), 0);
    // Saving straight after loading has to give the same text, which shows that reading loses
    // neither entries nor their order.
    m->Save();
    EXPECT_EQ(Saved(), text);
}

TEST_F(RoomData, ADamagedRecordStartsAnEmptyRoomWithAWarningAndLosesNothingElse) {
    // The text breaks off in the middle of the list. The values set next share the store with it
    // and must come through untouched.
    Prefs::SetString(RoomDataManager::DATE_KEY, R"({"OwnItem":["Rug",)");
    Prefs::SetInt(GameData::KEY_COIN, 321);
    Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 7);
    Prefs::SetString(GameData::KEY_LEVEL_DATA, R"({"List_Data":[],"List_BonusLevel":[]})");
    Prefs::Save();
    RoomDataManager* m = Start();
    EXPECT_TRUE(log_.Contains(LogKind::Warning, "PlayerRoomData cannot be read")) << log_.Dump();
    // A damaged record counts as a warning and not as an error, because the game goes on.
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
    EXPECT_FALSE(m->CheckItemOwn("Rug"));
    EXPECT_EQ(m->GetVisitorLevel("Mia"), 0) << "the default hero is given again";
    EXPECT_EQ(Saved(), R"({"OwnItem":[],"List_Visitor":[{"Key":"Mia","Level":0}]})");
    EXPECT_EQ(GameData::GetCoin(), 321);
    EXPECT_EQ(GameData::GetLevelIndex(), 7);
    EXPECT_EQ(GameData::GetLevelData(), R"({"List_Data":[],"List_BonusLevel":[]})");
}

TEST_F(RoomData, ALaterDuplicateInTheRecordReplacesTheEarlierInItsPlace) {
    Prefs::SetString(RoomDataManager::DATE_KEY,
                     R"({"OwnItem":["Rug","Rug"],"List_Visitor":[{"Key":"Tom","Level":1},{"Key":"Mia","Level":0},{"Key":"Tom","Level":2}]})");
    RoomDataManager* m = Start();
    m->Save();
    // Tom stands first with level 1 and again last with level 2. The result keeps his first place
    // and takes the last level.
    EXPECT_EQ(Saved(), R"({"OwnItem":["Rug"],"List_Visitor":[{"Key":"Tom","Level":2},{"Key":"Mia","Level":0}]})");
}

TEST_F(RoomData, AddingWhatIsAlreadyThereSavesNothing) {
    RoomDataManager* m = Start();
    m->AddItem("Rug");
    // The first AddItem saves, so the counter is cleared after it. None of the three calls below
    // may write.
    Prefs::ResetSaveCount();
    m->AddItem("Rug");
    m->AddVisitor("Mia");
    m->AddVisitorLevel("Nobody", 1);
    EXPECT_EQ(Prefs::saveCount(), 0);
    // Adding a level to someone who is not a visitor does not make him one.
    EXPECT_EQ(m->GetVisitorLevel("Nobody"), -1);
    EXPECT_FALSE(m->CheckVisitorOwn("Nobody"));
}

// One situation to ask about: the saved level index, the items and heroes got beforehand, and the
// item whose lock is read. The name appears only in failure messages.
struct LockCase {
    const char* name;
    int levelIndex;
    std::vector<std::string> items;
    std::vector<std::string> heroes;
    const char* item;
    bool locked;
};

TEST_F(RoomData, LockRulesApplyLevelThenItemThenArea) {
    // The level rows sit right at the limits: the stove opens at index 8, while the trophy is
    // still locked at 8 and opens at 9. The rows at index 20 keep the level well out of the way,
    // so that the owned item or the visiting hero decides.
    const std::vector<LockCase> cases = {
        {"no rule", 0, {}, {}, "Rug", false},
        {"level 8 not yet won", 7, {}, {}, "Stove", true},
        {"level 8 won", 8, {}, {}, "Stove", false},
        {"needed item missing", 20, {}, {}, "Bookshelf", true},
        {"needed item owned", 20, {"Lamp"}, {}, "Bookshelf", false},
        {"area's hero away", 20, {}, {}, "Swing", true},
        {"area's hero visiting", 20, {}, {"Tom"}, "Swing", false},
        {"level award before its level", 8, {}, {}, "Trophy", true},
        {"level award after its level", 9, {}, {}, "Trophy", false},
    };
    RoomSetting* setting = RoomSetting::Instance();
    ASSERT_TRUE(setting);
    for (const auto& c : cases) {
        // The wipe comes first, or items and heroes of the row before would open locks in this
        // one. The level index is set after it and before the manager starts.
        Prefs::DeleteAll();
        Prefs::SetInt(GameData::KEY_LEVEL_INDEX, c.levelIndex);
        RoomDataManager* m = Start();
        for (auto& i : c.items) m->AddItem(i);
        for (auto& h : c.heroes) m->AddVisitor(h);
        auto item = Resources::Load<RoomItemConfig>("Room/Items/" + std::string(c.item));
        ASSERT_TRUE(item) << c.name;
        EXPECT_EQ(item->IsLocked(), c.locked) << c.name;
    }
}

TEST_F(RoomData, OwnershipIsStoredOrDefaultAndDoesNotDependOnTheLock) {
    Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 0);
    RoomDataManager* m = Start();
    EXPECT_TRUE(m->CheckItemOwn("Window")) << "a default item";
    EXPECT_FALSE(m->CheckItemOwn("Stove"));
    m->AddItem("Stove");  // got while its level lock still holds
    EXPECT_TRUE(m->CheckItemOwn("Stove"));
    EXPECT_TRUE(Resources::Load<RoomItemConfig>("Room/Items/Stove")->IsLocked());
    EXPECT_FALSE(m->CheckItemOwn("NoSuchItem"));
    EXPECT_EQ(Saved().find("Window"), std::string::npos) << "default items are never stored";
}

TEST_F(RoomData, TheDefaultHerosLevelsEarnTheirCostumesOnlyInModeC) {
    // The hero starts at level "from" and gains "by" in one call; costumes lists what that single
    // call must announce.
    struct Case {
        Mode mode;
        const char* hero;
        int from, by;
        std::vector<std::string> costumes;
    };
    // The costume follows the level reached: 1 gives cloth02, 2 gives cloth03, 3 gives cloth04 and
    // 4 gives nothing. Going from 0 to 2 in one step announces cloth03 alone, without the cloth02
    // passed on the way.
    const std::vector<Case> cases = {
        {Mode::Mode_C, "Mia", 0, 1, {"cloth02"}}, {Mode::Mode_C, "Mia", 1, 1, {"cloth03"}},
        {Mode::Mode_C, "Mia", 2, 1, {"cloth04"}}, {Mode::Mode_C, "Mia", 3, 1, {}},
        {Mode::Mode_C, "Mia", 0, 2, {"cloth03"}}, {Mode::Mode_C, "Tom", 0, 1, {}},
        {Mode::Mode_B, "Mia", 0, 1, {}},          {Mode::Mode_Default, "Mia", 1, 1, {}},
    };
    std::vector<std::string> got;
    costumeToken_ = RoomDataManager::OnDefaultHeroCostume.Add([&got](std::string skin) { got.push_back(skin); });
    for (const auto& c : cases) {
        Prefs::DeleteAll();
        RoomDataManager* m = Start();
        // This changes nothing for Mia, who is there from the start, but Tom has to join before he
        // can gain levels.
        m->AddVisitor(c.hero);
        m->AddVisitorLevel(c.hero, c.from);
        // Whatever was announced while the starting level was set up is dropped. The mode under
        // test is set just for the one call that is measured.
        got.clear();
        GameData::ABGameType = c.mode;
        m->AddVisitorLevel(c.hero, c.by);
        GameData::ABGameType = Mode::Mode_Default;
        EXPECT_EQ(got, c.costumes) << c.hero << " " << c.from << "+" << c.by << " in mode " << static_cast<int>(c.mode);
        EXPECT_EQ(m->GetVisitorLevel(c.hero), c.from + c.by);
    }
}

TEST_F(RoomData, EveryOpenNormalItemOwnedCountsAsAll) {
    Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 0);
    RoomDataManager* m = Start();
    RoomSetting* setting = RoomSetting::Instance();
    EXPECT_FALSE(setting->CheckNormalItemOwnAll());
    // The open items are listed before any is bought. Owning them opens more, such as the
    // bookshelf that needs the lamp, so the check must look at the locks as they stand at the time
    // of asking.
    std::vector<std::string> open;
    for (auto& item : setting->NormalConfigs)
        if (!item->IsLocked()) open.push_back(item->Key());
    for (auto& key : open) m->AddItem(key);
    EXPECT_FALSE(setting->CheckNormalItemOwnAll()) << "the lamp and the sofa opened the bookshelf and the big sofa";
    m->AddItem("Bookshelf");
    m->AddItem("SofaBig");
    EXPECT_TRUE(setting->CheckNormalItemOwnAll()) << "the stove and the garden, still locked, do not count";
}

TEST_F(RoomData, APurchaseTakesTheCoinsAndGivesTheItemInOneSaveOrDoesNothing) {
    RoomDataManager* m = Start();
    SqliteFaults faults;
    Prefs::Reopen();  // on the counting file layer
    int commits = 0;
    faults.afterCommit = [&commits] { ++commits; };
    Prefs::SetInt(GameData::KEY_COIN, 40);
    Prefs::Save();
    // The save that put the 40 coins there was itself a commit, so counting starts again from
    // here.
    commits = 0;
    EXPECT_FALSE(m->BuyItem("Lamp", 60)) << "one price too dear";
    EXPECT_EQ(commits, 0);
    EXPECT_FALSE(m->CheckItemOwn("Lamp"));
    EXPECT_TRUE(m->BuyItem("Rug", 40)) << "exactly the price";
    EXPECT_EQ(commits, 1) << "coins and item in one transaction";
    // Read from what is saved, not from the value in memory: 40 - 40 leaves 0.
    EXPECT_EQ(Prefs::store().ReadSavedInt(GameData::KEY_COIN), std::optional<int>(0));
    EXPECT_NE(Saved().find("\"Rug\""), std::string::npos);
    Prefs::SetInt(GameData::KEY_COIN, 100);
    // There are coins enough, so the refusal comes from the item being owned already, and all 100
    // must remain.
    EXPECT_FALSE(m->BuyItem("Rug", 40)) << "a second tap on a bought item";
    EXPECT_EQ(GameData::GetCoin(), 100);
    // A grant is free: the 100 coins are still there to pay for Mia's level below.
    EXPECT_TRUE(m->GrantItem("Lamp"));
    EXPECT_FALSE(m->GrantItem("Lamp")) << "a video that reports twice";
    EXPECT_FALSE(m->BuyVisitorLevel("Tom", 10)) << "not a visitor";
    // One coin short of the price; the next call, at exactly 100, goes through.
    EXPECT_FALSE(m->BuyVisitorLevel("Mia", 101));
    EXPECT_TRUE(m->BuyVisitorLevel("Mia", 100));
    EXPECT_EQ(GameData::GetCoin(), 0);
    EXPECT_EQ(m->GetVisitorLevel("Mia"), 1);
    // The hook refers to the local counter and the store is open on the layer of the local faults
    // object. Both end with this body, before TearDown runs, so the hook is cleared and the store
    // closed here.
    faults.afterCommit = nullptr;
    Prefs::Close();
}

}  // namespace
}  // namespace sk::test
