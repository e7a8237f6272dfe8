/*
 * Drives the room, hero, visitor and menu windows over the game's own assets, calling the button
 * handlers directly and then checking stored coins, ownership and what the windows show. Coins
 * live in Prefs and ownership in RoomDataManager, and the fixture keeps that manager and the UI
 * root alive across scene loads, so a test can leave the room and return with the same data. Time
 * passes through Frames(), which lets a test look before and after a timed step. Videos are played
 * by answering the native bridge and sending its notices by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/meta/RoomDataManager.h"
#include "game/meta/RoomItemUnit.h"
#include "game/meta/RoomSceneManager.h"
#include "game/meta/RoomSetting.h"
#include "game/meta/RoomText.h"
#include "game/ui/PartHeroItem.h"
#include "game/ui/PartRoomItem.h"
#include "game/ui/UIHero.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIRoom.h"
#include "game/ui/UIRoomMoney.h"
#include "game/ui/UIRoomRandom.h"
#include "game/ui/UIRoomUpgrade.h"
#include "game/meta/RoomAreaUnit.h"
#include "game/core/NQUtils.h"
#include "game/services/AdsManager.h"
#include "support/FakeNativeClass.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

using OpenMode = RoomSceneManager::EOpenMode;

// The room and hero windows over the game's room: the unowned normal items in order are Rug 40, Lamp 60,
// Sofa 100, SofaBig (needs Sofa), Bookshelf (needs Lamp), Table, Stove (after level 8), Plant, Swing
// and Flowers (the garden, Tom's).
class RoomWindows : public GameWorld {
protected:
    // The static state is reset before anything is created, and the Prefs are written before the
    // data manager and the UI root exist, so both start from these values. Level index 6 keeps the
    // Stove, which opens after level 8, locked. The application object and the UI root must
    // outlive scene loads: data_ is a component of the first and would dangle after the first
    // LoadNow otherwise.
    void SetUp() override {
        GameWorld::SetUp();
        UseGameAssets();
        Reset();
        Prefs::SetInt("_FirstShowMuseum_", 1);
        Prefs::SetInt("_Guide_UIRoom", 1);
        Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 6);
        app_ = SceneObject::Create("Application");
        SceneObject::DontDestroyOnLoad(app_);
        data_ = app_->AddComponent<RoomDataManager>();
        SceneObject* root = Resources::Load<ObjectTemplate>("UI/UIRoot")->Instantiate();
        SceneObject::DontDestroyOnLoad(root);
        Frames(1);
    }
    // The static managers are reset first, while the world that GameWorld::TearDown takes down
    // still exists.
    void TearDown() override {
        Reset();
        GameWorld::TearDown();
    }
    static void Reset() {
        RoomSetting::ResetForTests();
        LevelSetting::ResetForTests();
        GameSetting::ResetForTests();
        GameManager::ResetForTests();
    }
    // The open mode is set before the load, so the scene finds it when it starts. EXPECT is used
    // because the ASSERT macros need a function returning void; a failed load therefore goes on
    // and may return null, which the caller has to check before using the window.
    UIRoom* EnterRoom() {
        RoomSceneManager::CurrentOpenMode = OpenMode::Normal;
        EXPECT_TRUE(SceneManager::LoadNow("HouseScene"));
        Frames(2);
        return UIManager::Instance()->GetOpenWindow<UIRoom>(EUIName::Room);
    }
    // Gives one string per card in list order: the item's key, "-" for a card without an item, and
    // "gone" for an empty handle. Comparing the whole list checks number, order and content at
    // once.
    static std::vector<std::string> Cards(UIRoom* room) {
        std::vector<std::string> keys;
        for (auto& c : room->List_Item)
            keys.push_back(!c ? "gone" : c->m_Unit && c->m_Unit->m_Config ? c->m_Unit->m_Config->Key() : "-");
        return keys;
    }
    // An empty handle gives -9999, which keeps the later positions at their own index and cannot
    // be taken for a real slot.
    static std::vector<float> Xs(UIRoom* room) {
        std::vector<float> xs;
        for (auto& c : room->List_Item) xs.push_back(c ? c->transform()->localPosition().x : -9999.f);
        return xs;
    }
    // Writes the balance straight into the store, so a test can set an exact amount even while a
    // window is open.
    static void SetCoins(int n) {
        Prefs::SetInt(GameData::KEY_COIN, n);
        Prefs::Save();
    }
    SceneObject* app_ = nullptr;
    RoomDataManager* data_ = nullptr;
};

// Buying the Lamp takes out card 1: the Sofa moves from index 2 to index 1, and the next item in
// the queue, SofaBig, takes the last place. The list changes within the tap, while the movement on
// screen takes some two seconds more.
TEST_F(RoomWindows, BuyingTheMiddleCardSlidesTheNextOnesInFromTheRight) {
    SetCoins(500);
    UIRoom* room = EnterRoom();
    ASSERT_TRUE(room);
    EXPECT_EQ(Cards(room), (std::vector<std::string>{"Rug", "Lamp", "Sofa"}));
    EXPECT_EQ(Xs(room), (std::vector<float>{-345, 0, 345}));
    EXPECT_FALSE(room->List_Item[0]->IsVideo()) << "no video card in a new process";
    room->List_Item[1]->ButtonEvent_Click();
    EXPECT_EQ(GameData::GetCoin(), 440);
    EXPECT_TRUE(data_->CheckItemOwn("Lamp"));
    EXPECT_EQ(Cards(room), (std::vector<std::string>{"Rug", "Sofa", "SofaBig"}));
    // The new last card starts far right of its slot at 345. No frame has run since the tap, so it
    // still stands at its starting point.
    EXPECT_FLOAT_EQ(room->List_Item[2]->transform()->localPosition().x, 1000.f);
    // The index is an optional that may be empty, so it is asserted before the lines below
    // dereference it.
    ASSERT_TRUE(UIRoom::VideoItemIndex) << "the first purchase lets a card carry the video mark";
    EXPECT_LT(*UIRoom::VideoItemIndex, 2) << "SofaBig is locked until the sofa is owned";
    EXPECT_TRUE(room->List_Item[static_cast<std::size_t>(*UIRoom::VideoItemIndex)]->IsVideo());

    room->List_Item[0]->ButtonEvent_Click();  // during the replacement
    EXPECT_EQ(GameData::GetCoin(), 440) << "taps wait until both moves have ended";
    // At 60 frames a second this is about 1.7 s after the tap, and the next check comes at about
    // 2.2 s. The end of the replacement has to fall between the two, so changing the length of
    // either animation can break this pair.
    Frames(100);
    EXPECT_FALSE(room->IsAddOver()) << "the item is still coming into the room";
    Frames(30);
    EXPECT_TRUE(room->IsAddOver());
    EXPECT_EQ(Xs(room), (std::vector<float>{-345, 0, 345}));
    // With Rug, Sofa and SofaBig on the cards, the queue's front is the next item to be shown, not
    // one already visible.
    EXPECT_EQ(room->Queue_Show.front()->m_Config->Key(), "Bookshelf");
    EXPECT_TRUE(RoomSceneManager::Instance()->Units()[1]->sceneObject()->activeSelf() ||
                data_->CheckItemOwn("Lamp"));
    // One purchase, one count: the tap made during the replacement did not add to it.
    EXPECT_EQ(PartRoomItem::TotalGetTimes(), 1);
}

// Checks the price limit from both sides on one open window: 39 coins leave the Rug unsold and its
// button grey, 40 buy it and leave 0. The second tap succeeds without reopening the window, so the
// handler goes by the balance at the time of the tap and not by the one the card was drawn with.
TEST_F(RoomWindows, ACardPaysExactlyItsPriceAndRefusesOneCoinLess) {
    SetCoins(39);
    UIRoom* room = EnterRoom();
    room->List_Item[0]->ButtonEvent_Click();
    EXPECT_EQ(GameData::GetCoin(), 39);
    EXPECT_FALSE(data_->CheckItemOwn("Rug"));
    EXPECT_EQ(Cards(room).size(), 3u);
    EXPECT_TRUE(room->List_Item[0]->Im_GrayBG->sceneObject()->activeSelf());
    SetCoins(40);
    room->List_Item[0]->ButtonEvent_Click();
    EXPECT_EQ(GameData::GetCoin(), 0);
    EXPECT_TRUE(data_->CheckItemOwn("Rug"));
}

// With two items left for three cards, the third card stays in the list as a placeholder. Its
// handler must cope with having no item, as the direct call below shows.
TEST_F(RoomWindows, FewerItemsThanCardsLeavePlaceholdersThatIgnoreTaps) {
    SetCoins(1000);
    // Adding the items straight to the data costs nothing, so the balance is still 1000 when the
    // window opens.
    for (auto& item : RoomSetting::Instance()->NormalConfigs)
        if (item->Key() != "Swing" && item->Key() != "Flowers") data_->AddItem(item->Key());
    UIRoom* room = EnterRoom();
    EXPECT_EQ(Cards(room), (std::vector<std::string>{"Swing", "Flowers", "-"}));
    PartRoomItem* placeholder = room->List_Item[2].get();
    EXPECT_TRUE(placeholder->Im_StayTuned->sceneObject()->activeSelf());
    EXPECT_FALSE(placeholder->Im_Lock->sceneObject()->activeSelf());
    EXPECT_FALSE(placeholder->Im_Video->sceneObject()->activeSelf());
    EXPECT_FALSE(placeholder->Label_Price->transform()->parent()->sceneObject()->activeSelf());
    placeholder->ButtonEvent_Click();
    EXPECT_EQ(GameData::GetCoin(), 1000);
    EXPECT_TRUE(room->List_Item[0]->IsLockShown()) << "the garden waits for Tom";
    room->List_Item[0]->ButtonEvent_Click();
    EXPECT_EQ(GameData::GetCoin(), 1000) << "a locked card only tells why";
    EXPECT_FALSE(data_->CheckItemOwn("Swing"));
}

// Both buttons are checked on both entries, since one takes the other's place: first without a
// next level, then coming from the game scene with NextLevelConfig set.
TEST_F(RoomWindows, TheNextLevelButtonShowsOnlyWhenTheRoomWasEnteredFromALevel) {
    UIRoom* room = EnterRoom();
    EXPECT_TRUE(room->Btn_Main->sceneObject()->activeSelf());
    EXPECT_FALSE(room->Btn_NextLevel->sceneObject()->activeSelf());
    ASSERT_TRUE(SceneManager::LoadNow("GameScene"));
    RoomSceneManager::NextLevelConfig = Resources::Load<LevelConfig>("Levels/Level07_Snowman");
    room = EnterRoom();
    EXPECT_FALSE(room->Btn_Main->sceneObject()->activeSelf());
    EXPECT_TRUE(room->Btn_NextLevel->sceneObject()->activeSelf());
}

// The window finds nothing to offer and closes by itself within two frames. The follow-up still
// has to run, or whatever was to open next would be lost; it is counted so that a second run would
// show as well.
TEST_F(RoomWindows, TheUpgradeOfferClosesAtOnceWhenEveryOpenItemIsOwnedAndRunsItsFollowUp) {
    for (auto& item : RoomSetting::Instance()->NormalConfigs) data_->AddItem(item->Key());
    int followUp = 0;
    UIManager::Instance()->OpenWindow<UIRoomUpgrade>(EUIName::RoomUpgrade, [&followUp](UIRoomUpgrade* w) {
        w->OnCloseOpen = [&followUp] { ++followUp; };
    });
    Frames(2);
    EXPECT_EQ(followUp, 1);
    EXPECT_FALSE(UIManager::Instance()->FindOpenWindow(EUIName::RoomUpgrade));
}

// The visitor corner after the letter level, which brings Tom (not yet a visitor; his garden locked).
class VisitorWindow : public RoomWindows {
protected:
    // Level index 8 replaces the 6 written by SetUp. The native side is told to report a video as
    // ready before the scene loads, so the corner can offer one as soon as it opens. As in
    // EnterRoom, the result can be null.
    UIRoomMoney* EnterCorner() {
        AdsManager::Init();
        native_->Answer("android_callaction_retstring", NQUtils::ACTION_RETSTR_ADCOLONY_IS_READY, NativeValue("1"));
        GameManager::CurrentLevel = Resources::Load<LevelConfig>("Levels/Level08_Letter");
        Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 8);
        RoomSceneManager::CurrentOpenMode = OpenMode::Money;
        EXPECT_TRUE(SceneManager::LoadNow("HouseScene"));
        Frames(2);
        return UIManager::Instance()->GetOpenWindow<UIRoomMoney>(EUIName::RoomMoney);
    }
    static void Notice(int tag, int action) { NQUtils::HandleActionCallback(tag, "", action); }
    // The native side plays the video through and reports its reward `rewards` times.
    static void VideoEnds(int rewards) {
        // Start, rewards and stop arrive in this order, within one call and with no frame between
        // them. The reward notice carries tag 1, the other two tag 0.
        Notice(0, NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_START);
        for (int i = 0; i < rewards; ++i) Notice(1, NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_REWARD);
        Notice(0, NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_STOP);
    }
    // Skips empty handles and areas without a config. Returns null when no garden is found, while
    // the tests use the result unchecked, so they rely on the house scene being loaded.
    RoomAreaUnit* Garden() {
        for (auto& a : RoomSceneManager::Instance()->List_Area)
            if (a && a->Config && a->Config->Key() == "AreaGarden") return a.get();
        return nullptr;
    }
};

TEST_F(VisitorWindow, DecliningAnInvitationLeavesTheHerosAreaLocked) {
    UIRoomMoney* w = EnterCorner();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->Dialog->sceneObject()->activeSelf());
    // 125 frames are just over 2 s at 60 frames a second, enough for the bubble and its invitation
    // to appear.
    Frames(125);
    EXPECT_TRUE(w->Dialog->sceneObject()->activeSelf()) << "the bubble after 2 s";
    EXPECT_TRUE(w->Btn_VideoUnlcok->sceneObject()->activeSelf());
    EXPECT_FALSE(w->Btn_VideoLevelUp->sceneObject()->activeSelf());
    EXPECT_EQ(w->Label_Dialog->text, RoomText::Get(RoomText::VisitorInvite));
    w->ButtonEvent_NoThanks();
    // Ten seconds give the camera time to arrive. The lock is looked at after that, so a late
    // opening would be caught too.
    Frames(600);
    EXPECT_TRUE(UIManager::Instance()->FindOpenWindow(EUIName::Room)) << "the room window when the camera arrives";
    EXPECT_FALSE(data_->CheckVisitorOwn("Tom"));
    EXPECT_TRUE(Garden()->LockRoot->activeSelf()) << "no one came: the lock stays";
}

// The counterpart of declining: the same invitation, accepted and watched. The balance goes from
// 10 to 410, which is a single reward of 400 although three reward notices are sent.
TEST_F(VisitorWindow, AnInvitationWatchedToItsEndBringsTheHeroFourHundredCoinsAndOpensTheArea) {
    SetCoins(10);
    UIRoomMoney* w = EnterCorner();
    ASSERT_TRUE(w);
    Frames(125);
    w->ButtonEvent_VideoUnlock();
    VideoEnds(2);  // a video that reports twice pays once
    // A whole further video after the first must not pay again either.
    VideoEnds(1);
    Frames(300);  // the 1 s close, the camera's way to the garden, the lock
    // Level 0 already means that Tom is a visitor, since levels count from 0.
    EXPECT_EQ(data_->GetVisitorLevel("Tom"), 0);
    EXPECT_EQ(GameData::GetCoin(), 410);
    EXPECT_TRUE(Garden()->modelObj) << "Tom stands in his garden";
    // The lock goes after Tom has arrived, so it is checked later than his model.
    Frames(600);
    EXPECT_FALSE(Garden()->LockRoot->activeSelf());
    EXPECT_TRUE(UIManager::Instance()->FindOpenWindow(EUIName::Room));
}

TEST_F(VisitorWindow, APickedBallRevealsAnItemWonByVideoAndTheAwardHandsOnTheFollowUp) {
    // This test opens the pick window without entering the corner, so it has to prepare the video
    // itself.
    AdsManager::Init();
    native_->Answer("android_callaction_retstring", NQUtils::ACTION_RETSTR_ADCOLONY_IS_READY, NativeValue("1"));
    int followUp = 0;
    UIRoomRandom* w = UIManager::Instance()->OpenWindow<UIRoomRandom>(EUIName::RoomRandom, [&followUp](UIRoomRandom* r) {
        r->OnCloseOpen = [&followUp] { ++followUp; };
    });
    Frames(2);
    ASSERT_TRUE(w && w->awardConfig);
    EXPECT_EQ(w->List_Award.size(), 2u) << "the teddy and the clock";
    EXPECT_EQ(w->List_Guide.size(), 3u) << "a hand on each ball the first time";
    // Ball 1 is picked but the hand at index 0 is checked: a pick also removes a hand that was not
    // touched.
    w->ButtonEvent_SelectBall(1);
    EXPECT_FALSE(w->List_Guide[0]->activeSelf());
    // The reveal has two stages. After one second the award has replaced the balls but the video
    // button is still hidden; after another second it can be used.
    Frames(60);
    EXPECT_FALSE(w->Root_Ball->activeSelf());
    EXPECT_TRUE(w->Root_Award->activeSelf());
    EXPECT_FALSE(w->Btn_Video->sceneObject()->activeSelf());
    Frames(60);
    ASSERT_TRUE(w->Btn_Video->sceneObject()->activeSelf()) << "after the award clip";
    // Copied before the video, so the ownership check below does not need the pick window to be
    // open still.
    const std::string key = w->awardConfig->Key();
    w->ButtonEvent_Video();
    VideoEnds(2);
    Frames(2);
    EXPECT_TRUE(data_->CheckItemOwn(key));
    EXPECT_TRUE(UIManager::Instance()->FindOpenWindow(EUIName::NewAward));
    EXPECT_EQ(followUp, 0) << "the follow-up waits for the award";
    // The award window closes by itself in about two seconds, and the follow-up handed to the pick
    // window runs then, once, although the reward was reported twice.
    Frames(125);
    EXPECT_FALSE(UIManager::Instance()->FindOpenWindow(EUIName::NewAward));
    EXPECT_EQ(followUp, 1);
}

// The teddy and the clock are the whole prize list, so owning both leaves nothing to draw. The
// follow-up must run here too, without a pick or an award.
TEST_F(VisitorWindow, WithNothingLeftToWinThePickWindowClosesAtOnce) {
    data_->AddItem("Teddy");
    data_->AddItem("Clock");
    int followUp = 0;
    UIManager::Instance()->OpenWindow<UIRoomRandom>(EUIName::RoomRandom, [&followUp](UIRoomRandom* r) {
        r->OnCloseOpen = [&followUp] { ++followUp; };
    });
    Frames(2);
    EXPECT_EQ(followUp, 1);
    EXPECT_FALSE(UIManager::Instance()->FindOpenWindow(EUIName::RoomRandom));
}

// Both limits are met exactly: 40 coins equal the rug's price and light the room's point alone,
// while 120 equal the cost of Mia's next level and light both. Having just enough therefore counts
// as affordable.
TEST_F(RoomWindows, TheMenusRedPointsTellWhatTheCoinsCanBuyInModeC) {
    struct Case {
        int coins;
        bool room, hero;
    };
    GameData::SetTestModeABType(GameData::GameModeType::Mode_C);
    data_->AddVisitor("Mia");
    for (const Case& c : {Case{0, false, false}, Case{40, true, false}, Case{120, true, true}}) {
        // The coins are set before the scene loads, so the new menu works out its points from
        // them.
        SetCoins(c.coins);
        ASSERT_TRUE(SceneManager::LoadNow("GameScene"));
        Frames(2);
        auto* menu = UIManager::Instance()->GetOpenWindow<UIMainMenu>(EUIName::MainMenu);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->RedPoint_Room->activeSelf(), c.room) << c.coins << " coins: the rug costs 40";
        EXPECT_EQ(menu->RedPoint_Hero->activeSelf(), c.hero) << c.coins << " coins: Mia's next level costs 120";
    }
    // Puts the default mode back for whatever runs next.
    GameData::SetTestModeABType(GameData::GameModeType::Mode_Default);
}

// The hand is found by the name an instantiated template gets, under the button it points at. The
// second row is checked as well, so a hand placed on more than one hero would fail.
TEST_F(RoomWindows, TheMissionsLevelUpGuideSitsOnTheDefaultHeroUntilTheFirstChange) {
    Prefs::SetInt("_Guide_Mission2_LevelUp", 1);
    SetCoins(500);
    data_->AddVisitor("Mia");
    UIHero* hero = UIManager::Instance()->OpenWindow<UIHero>(EUIName::Hero);
    Frames(2);
    PartHeroItem* mia = hero->rows[0].get();
    EXPECT_TRUE(mia->Btn_LevelUpMoney->transform()->Find("GuideHand(Clone)"));
    EXPECT_FALSE(hero->rows[1]->Btn_LevelUpMoney->transform()->Find("GuideHand(Clone)"));
    mia->ButtonEvent_LevelUpMoney();
    Frames(1);
    EXPECT_FALSE(mia->Btn_LevelUpMoney->transform()->Find("GuideHand(Clone)"));
}

// One expected row layout. lockShown and maxShown are compared when the level-up part is hidden,
// price and moneyButton when it is shown; the other pair's values in a case are not looked at.
struct HeroRow {
    int level;  // -1: not a visitor
    int coins;
    float height;
    bool levelUpShown, lockShown, maxShown, moneyButton;
    std::string price;
};

TEST_F(RoomWindows, HeroRowsShowTheirLayoutByLevelAndCoins) {
    // Mia's table: 4 levels costing 0, 120, 240, 400.
    const std::vector<HeroRow> cases = {
        {-1, 0, 336, false, true, false, false, ""},
        {0, 120, 456, true, false, false, true, "120"},
        {1, 239, 456, true, false, false, false, "240"},
        {3, 0, 336, false, false, true, false, ""},
    };
    for (const auto& c : cases) {
        // Order matters: wiping Prefs after SetCoins would lose the coins, and without Load the
        // data manager would keep the Mia of the previous case. The wipe also removes the keys
        // written by SetUp.
        Prefs::DeleteAll();
        SetCoins(c.coins);
        data_->Load();
        if (c.level >= 0) {
            data_->AddVisitor("Mia");
            // Adds to the level AddVisitor gives, which is 0, so c.level is also the level
            // reached. Level 3 is the last of the four and shows the maximum.
            data_->AddVisitorLevel("Mia", c.level);
        }
        UIHero* hero = UIManager::Instance()->OpenWindow<UIHero>(EUIName::Hero);
        Frames(2);
        ASSERT_TRUE(hero && !hero->rows.empty());
        PartHeroItem* row = hero->rows[0].get();
        EXPECT_FLOAT_EQ(row->m_RectTrans->sizeDelta().y, c.height) << c.level;
        EXPECT_EQ(row->Root_LevelUp->activeSelf(), c.levelUpShown) << c.level;
        EXPECT_EQ(row->Root_State->activeSelf(), !c.levelUpShown) << c.level;
        if (!c.levelUpShown) {
            EXPECT_EQ(row->Root_State_Lock->activeSelf(), c.lockShown) << c.level;
            EXPECT_EQ(row->Root_State_Max->activeSelf(), c.maxShown) << c.level;
        } else {
            EXPECT_EQ(row->Label_LvUpMoney->text, c.price) << c.level;
            EXPECT_EQ(row->Btn_LevelUpMoney->interactable(), c.moneyButton) << c.level;
            EXPECT_EQ(row->Im_MoneyGray->sceneObject()->activeSelf(), !c.moneyButton) << c.level;
        }
        hero->Close();
        Frames(1);
    }
}

// Climbs from level 0 to 3 on one open window: 500 - 120 = 380, 380 - 240 = 140, then 400 is
// refused until the balance is raised.
TEST_F(RoomWindows, CoinLevelUpsClimbToTheTopAndNeverOverspend) {
    SetCoins(500);
    UIHero* hero = UIManager::Instance()->OpenWindow<UIHero>(EUIName::Hero);
    Frames(2);
    PartHeroItem* mia = hero->rows[0].get();
    int raised = 0;
    hero->OnUpdateHeroState.Add([&raised] { ++raised; });
    // The labels count from 1 while the stored level counts from 0, so level 0 reads as "1" going
    // to "2".
    EXPECT_EQ(mia->Label_LvUpLevel1->text, "1");
    EXPECT_EQ(mia->Label_LvUpLevel2->text, "2");
    mia->ButtonEvent_LevelUpMoney();  // 120
    EXPECT_EQ(GameData::GetCoin(), 380);
    EXPECT_EQ(mia->Label_LvUpLevel1->text, "2");
    EXPECT_EQ(mia->Label_LvUpLevel2->text, "3");
    mia->ButtonEvent_LevelUpMoney();  // 240
    EXPECT_EQ(GameData::GetCoin(), 140);
    EXPECT_FALSE(mia->Btn_LevelUpMoney->interactable()) << "400 is out of reach";
    // A greyed button is not enough protection for the balance: the handler has to compare price
    // and coins itself, as this direct call shows.
    mia->ButtonEvent_LevelUpMoney();  // a tap that reaches the handler anyway
    EXPECT_EQ(GameData::GetCoin(), 140) << "never below what was there";
    EXPECT_EQ(data_->GetVisitorLevel("Mia"), 2);
    // The refused tap raised no event, so listeners hear of real level changes.
    EXPECT_EQ(raised, 2);
    SetCoins(400);
    mia->ButtonEvent_LevelUpMoney();
    EXPECT_EQ(data_->GetVisitorLevel("Mia"), 3);
    EXPECT_TRUE(mia->Root_State_Max->activeSelf());
    EXPECT_EQ(GameData::GetCoin(), 0);
}

}  // namespace
}  // namespace sk::test
