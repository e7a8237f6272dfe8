/*
 * Drives the real game from launch to a second launch by tapping named buttons and waiting for
 * windows, and checks coins, saved records and room objects along the way. The fixture boots a
 * world with assets, reset settings and a device configuration; SessionAutoplay then plays and
 * taps, while the small helpers read what is on screen. The steps build on one another: coins from
 * the levels pay for the item, later levels bring the heroes, and the restart must find all of it
 * again. A failed step therefore mostly ends the test through ASSERT.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/native/DesktopNativeSettings.h"
#include "engine/native/NativePlatform.h"
#include "engine/ui/Button.h"
#include "game/autoplay/SessionAutoplay.h"
#include "game/data/GameData.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/meta/RoomDataManager.h"
#include "game/meta/RoomItemUnit.h"
#include "game/meta/RoomSceneManager.h"
#include "game/meta/RoomSetting.h"
#include "game/ui/PartHeroItem.h"
#include "game/ui/PartRoomItem.h"
#include "game/ui/UIHero.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIRoom.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

using Mode = GameData::GameModeType;

// A player in A/B mode C through the real screens: the levels up to the one that opens the room, the
// room from the menu, an item bought, a hero invited after its level and another levelled up; then
// the game started again on the same data folder.
class RoomPlaythrough : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        Boot();
    }
    void TearDown() override {
        Reset();
        GameWorld::TearDown();
    }
    // Drops the state these three keep between uses, so that a boot does not see levels, a game
    // manager or room settings left by an earlier test or by the run before a restart.
    static void Reset() {
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
        RoomSetting::ResetForTests();
    }
    // Shared by SetUp and Restart, so both runs start from the same assets and device. It must
    // come before Launch, and after GameWorld::SetUp.
    void Boot() {
        UseGameAssets();
        Reset();
        // The remote configuration the device fetched puts the player in mode C, as --remote-value does.
        DesktopNativeSettings device;
        device.remoteConfig = {{"confversion", "1072"}};
        NativePlatform::InstallDesktopDefaults(device);
    }
    // Calls the base class's TearDown and SetUp by name, since the fixture's own would reset and
    // boot a second time. What the test expects to find afterwards has to come from the saved
    // data, because the singletons are reset before the old world goes.
    void Restart() {
        Reset();
        GameWorld::TearDown();
        GameWorld::SetUp();
        Boot();
    }
    // Gives null for an index past the end of the level table, where plain indexing would be
    // undefined.
    std::shared_ptr<LevelConfig> Level(std::size_t i) {
        auto levels = LevelSetting::Instance()->Levels();
        return i < levels.size() ? levels[i] : nullptr;
    }
    // Searches inactive children too, and the first button of that name decides. A null window or
    // a missing button also answers false, so an expected false does not prove that the button
    // exists.
    static bool ButtonShown(UIWindowBase* w, const std::string& name) {
        if (!w) return false;
        for (auto* b : w->sceneObject()->GetComponentsInChildren<ui::Button>(true))
            if (b->sceneObject()->name() == name) return b->sceneObject()->activeInHierarchy();
        return false;
    }
    // Tells whether the unit with this config key is active in the room. It answers false as well
    // when there is no room scene or no such unit; units without a config are passed over.
    static bool Shown(const std::string& unitName) {
        RoomSceneManager* m = RoomSceneManager::Instance();
        if (!m) return false;
        for (auto& u : m->Units())
            if (u && u->m_Config && u->m_Config->Key() == unitName) return u->sceneObject()->activeInHierarchy();
        return false;
    }
    // Wins level i and then taps the button named by `then` on the result window; with null the
    // result stays open for the caller. Only an unexpected play records a failure here. A failed
    // tap just returns false, so the caller has to assert the return value.
    bool Play(std::size_t i, const char* then) {
        auto r = session_.PlayLevel(Level(i), "win");
        if (!r.asExpected()) {
            ADD_FAILURE() << "level " << i << ": " << r.error << session_.error();
            return false;
        }
        // A completed outfit offers itself over the result: declined, as the autoplay does.
        if (UIManager::Instance()->FindOpenWindow(EUIName::SkinUnlock) && !session_.Tap(EUIName::SkinUnlock, "Btn_NoThanks"))
            return false;
        return then == nullptr || session_.Tap(EUIName::GameOver, then);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) LevelAutoplay::Step();
    }
    // Declared before session_, whose callback appends to it: members are destroyed in reverse
    // order, so the list outlives the session that writes to it.
    std::vector<std::string> lines_;
    SessionAutoplay session_{[this](const std::string& l) { lines_.push_back(l); }};
};

TEST_F(RoomPlaythrough, TheRoomOpensBuysAnItemWelcomesHeroesAndKeepsItAllAfterARestart) {
    Prefs::SetInt("_FirstPlay_", 1);
    Prefs::Save();
    ASSERT_TRUE(session_.Launch());
    ASSERT_TRUE(session_.WaitForWindow(EUIName::MainMenu, 900)) << session_.error();
    UIWindowBase* menu = UIManager::Instance()->FindOpenWindow(EUIName::MainMenu);
    EXPECT_FALSE(ButtonShown(menu, "Btn_Room")) << "the room is not open yet";
    ASSERT_TRUE(session_.Tap(EUIName::MainMenu, "Btn_Play")) << session_.error();
    // Indices 0 to 4 go on with Continue and index 5 returns to the menu, so six levels are won
    // before the room button is looked for again.
    for (std::size_t i = 0; i < 5; ++i) ASSERT_TRUE(Play(i, "Btn_Continue")) << session_.error();
    ASSERT_TRUE(Play(5, "Btn_Main")) << session_.error();  // the level that opens the room
    ASSERT_TRUE(session_.WaitForWindow(EUIName::MainMenu, 240)) << session_.error();
    menu = UIManager::Instance()->FindOpenWindow(EUIName::MainMenu);
    ASSERT_TRUE(ButtonShown(menu, "Btn_Room")) << "level index " << GameData::GetLevelIndex() << "\n" << [&] { std::string all; for (auto& l : lines_) all += l + "\n"; return all; }();

    // The first visit's camera tour, then the room window.
    const int coins = GameData::GetCoin();
    // The first item costs 40, as the check after the purchase shows; with fewer coins the tap
    // could not test a purchase.
    ASSERT_GE(coins, 40);
    ASSERT_TRUE(session_.Tap(EUIName::MainMenu, "Btn_Room")) << session_.error();
    ASSERT_TRUE(session_.WaitForWindow(EUIName::Room, 900)) << session_.error();
    EXPECT_EQ(Prefs::GetInt("_FirstShowMuseum_", 0), 1);
    UIRoom* room = UIManager::Instance()->GetOpenWindow<UIRoom>(EUIName::Room);
    ASSERT_TRUE(room);
    ASSERT_EQ(room->List_Item.size(), 3u);
    EXPECT_EQ(room->List_Item[0]->m_Unit->m_Config->Key(), "Rug");
    EXPECT_FALSE(Shown("Rug"));
    EXPECT_TRUE(Shown("Window")) << "a default item";

    // The tap names no particular item. The checks around it show that it reaches the first card,
    // the Rug.
    ASSERT_TRUE(session_.Tap(EUIName::Room, "Obj_Item(Clone)")) << session_.error();
    EXPECT_EQ(GameData::GetCoin(), coins - 40);
    EXPECT_TRUE(RoomDataManager::Instance()->CheckItemOwn("Rug"));
    ASSERT_TRUE(session_.Tap(EUIName::Room, "Obj_Item(Clone)")) << session_.error();
    EXPECT_EQ(GameData::GetCoin(), coins - 40) << "a second tap while the cards move buys nothing";
    // Gives the cards time to finish moving. The Rug then stands in the room, and the list is back
    // at three cards with the Lamp in first place.
    Frames(180);
    EXPECT_TRUE(Shown("Rug"));
    EXPECT_EQ(room->List_Item.size(), 3u);
    EXPECT_EQ(room->List_Item[0]->m_Unit->m_Config->Key(), "Lamp");

    // Back to the levels: the letter brings Tom, who is invited for a video.
    ASSERT_TRUE(session_.Tap(EUIName::Room, "Btn_Main")) << session_.error();
    ASSERT_TRUE(session_.WaitForWindow(EUIName::MainMenu, 240)) << session_.error();
    ASSERT_TRUE(session_.Tap(EUIName::MainMenu, "Btn_Play")) << session_.error();
    ASSERT_TRUE(Play(6, "Btn_Continue")) << session_.error();
    // Calls PlayLevel directly because the coins must be read after the win is paid but before
    // Continue leads on to the invitation. EXPECT is used since ASSERT cannot return from a lambda
    // that yields a value. With 500 coins read here, 900 are expected after the video.
    const int beforeInvite = [&] { auto r = session_.PlayLevel(Level(7), "win"); EXPECT_TRUE(r.asExpected()) << r.error; return GameData::GetCoin(); }();
    ASSERT_TRUE(session_.Tap(EUIName::GameOver, "Btn_Continue")) << session_.error();
    ASSERT_TRUE(session_.WaitForWindow(EUIName::RoomMoney, 600)) << session_.error();
    Frames(130);
    ASSERT_TRUE(session_.Tap(EUIName::RoomMoney, "Btn_VideoUnlcok")) << session_.error();
    ASSERT_TRUE(session_.WaitForWindow(EUIName::Room, 900)) << session_.error();
    // Level 0 means invited but not yet raised; Mia's level-up further down gives 1.
    EXPECT_EQ(RoomDataManager::Instance()->GetVisitorLevel("Tom"), 0);
    EXPECT_EQ(GameData::GetCoin(), beforeInvite + 400);
    // Fetched again, because the earlier pointer belongs to the visit that ended with Btn_Main.
    room = UIManager::Instance()->GetOpenWindow<UIRoom>(EUIName::Room);
    ASSERT_TRUE(room);
    EXPECT_TRUE(ButtonShown(room, "Btn_NextLevel")) << "entered from a level's end";
    EXPECT_FALSE(ButtonShown(room, "Btn_Main"));

    // The night level offers an item (declined); the pumpkin brings Mia, who rises a level.
    ASSERT_TRUE(session_.Tap(EUIName::Room, "Btn_NextLevel")) << session_.error();
    // The result must stay open here: the upgrade offer comes first, and Continue is tapped only
    // once that has been declined.
    ASSERT_TRUE(Play(8, nullptr));
    ASSERT_TRUE(session_.WaitForWindow(EUIName::RoomUpgrade, 240)) << session_.error();
    ASSERT_TRUE(session_.Tap(EUIName::RoomUpgrade, "Btn_NoThanks")) << session_.error();
    ASSERT_TRUE(session_.Tap(EUIName::GameOver, "Btn_Continue")) << session_.error();
    ASSERT_TRUE(Play(9, "Btn_Continue"));
    ASSERT_TRUE(session_.WaitForWindow(EUIName::RoomMoney, 600)) << session_.error();
    Frames(130);
    ASSERT_TRUE(session_.Tap(EUIName::RoomMoney, "Btn_VideoLevelUp")) << session_.error();
    ASSERT_TRUE(session_.WaitForWindow(EUIName::Room, 900)) << session_.error();
    EXPECT_EQ(RoomDataManager::Instance()->GetVisitorLevel("Mia"), 1);
    // Both values are taken before the restart, as the second run is compared with them.
    const int coinsAtEnd = GameData::GetCoin();
    const std::string record = Prefs::GetString(RoomDataManager::DATE_KEY);

    Restart();
    // Compared before the second launch, so that nothing the new run writes can hide a lost or
    // changed record.
    EXPECT_EQ(Prefs::GetString(RoomDataManager::DATE_KEY), record);
    // The second run gets a session of its own, while session_ has been through the world that was
    // torn down. Both write to the same lines.
    SessionAutoplay again([this](const std::string& l) { lines_.push_back(l); });
    ASSERT_TRUE(again.Launch());
    ASSERT_TRUE(again.WaitForWindow(EUIName::MainMenu, 900)) << again.error();
    EXPECT_EQ(again.CoinsShown(EUIName::MainMenu), coinsAtEnd);
    menu = UIManager::Instance()->FindOpenWindow(EUIName::MainMenu);
    EXPECT_TRUE(ButtonShown(menu, "Btn_Hero"));
    ASSERT_TRUE(again.Tap(EUIName::MainMenu, "Btn_Room")) << again.error();
    ASSERT_TRUE(again.WaitForWindow(EUIName::Room, 600)) << again.error();
    EXPECT_TRUE(Shown("Rug")) << "the bought item is in the room";
    EXPECT_FALSE(RoomSetting::Instance()->RoomAreas.back()->IsLocked()) << "Tom's garden is open";
    ASSERT_TRUE(again.Tap(EUIName::Room, "Btn_Main")) << again.error();
    ASSERT_TRUE(again.WaitForWindow(EUIName::MainMenu, 240)) << again.error();
    ASSERT_TRUE(again.Tap(EUIName::MainMenu, "Btn_Hero")) << again.error();
    ASSERT_TRUE(again.WaitForWindow(EUIName::Hero, 120)) << again.error();
    UIHero* heroes = UIManager::Instance()->GetOpenWindow<UIHero>(EUIName::Hero);
    ASSERT_TRUE(heroes);
    ASSERT_EQ(heroes->rows.size(), 2u);
    // Mia comes first although Tom was invited before her, so the rows do not follow the order of
    // invitation.
    EXPECT_EQ(heroes->rows[0]->nowLevel, 1) << "Mia";
    EXPECT_EQ(heroes->rows[1]->nowLevel, 0) << "Tom";
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
