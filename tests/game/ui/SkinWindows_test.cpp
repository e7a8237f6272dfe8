/*
 * Checks the outfit list and the unlock window by calling their button handlers and then reading
 * cards, coins, the worn skin and the body region drawn on the character. The fixture puts a
 * SkinManager of its own beside the menu, and windows and tests share that one as the record of
 * what is owned and worn. Purchases are paid from the saved coin count, while video outfits depend
 * on native callbacks that the fixture plays back in order. Most checks come after some frames
 * have run, because windows and timers advance only with them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Button.h"
#include "game/meta/SkeletonAutoAttach.h"
#include "game/meta/SkeletonUIAutoOrder.h"
#include "game/meta/SkinManager.h"
#include "game/meta/SkinSetting.h"
#include "game/services/AdsManager.h"
#include "game/ui/PartSkinItem.h"
#include "game/ui/UISkin.h"
#include "game/ui/UISkinUnlock.h"
#include "WindowScene.h"

namespace sk::test {
namespace {

// The skin windows from the game's own templates, with the game's skin table and outfits.
class SkinWindows : public WindowScene {
protected:
    // The base class must boot first, since EnterMenu needs the UI root it creates. The skin table
    // and game mode are static, so they are put back to a known state before the menu opens.
    void SetUp() override {
        WindowScene::SetUp();
        SkinSetting::ResetForTests();
        GameData::ABGameType = GameData::GameModeType::Mode_Default;
        AdsManager::Init();
        EnterMenu();
        holder_ = SceneObject::Create("Skins");
        // Kept across scene loads, which is why TearDown destroys this object itself.
        SceneObject::DontDestroyOnLoad(holder_);
        skins_ = holder_->AddComponent<SkinManager>();
    }
    // The holder goes before the base class shuts the world down. The mode is reset because the
    // Mode_C test would otherwise leave its value to the next test.
    void TearDown() override {
        Object::DestroyImmediate(holder_);
        GameData::ABGameType = GameData::GameModeType::Mode_Default;
        SkinSetting::ResetForTests();
        WindowScene::TearDown();
    }
    // Closes what is open first, so each call gives a newly built list and a tips window from an
    // earlier case cannot be mistaken for a new one. Pointers to cards of an earlier list must not
    // be used after this.
    UISkin* OpenList() {
        ui_->CloseAllWindow();
        auto* w = ui_->OpenWindow<UISkin>(EUIName::Skin);
        Frames(2);
        return w;
    }
    // Collects the cards below the scroll content in hierarchy order; the first test relies on
    // that being the order of display.
    std::vector<PartSkinItem*> Cards(UISkin* w) {
        std::vector<PartSkinItem*> cards;
        for (auto* card : w->m_Scroll->content->sceneObject()->GetComponentsInChildren<PartSkinItem>()) cards.push_back(card);
        return cards;
    }
    // Looks a card up by its config key. An unknown key records a failure and yields null.
    PartSkinItem* Card(UISkin* w, const std::string& key) {
        for (auto* card : Cards(w))
            if (card->m_Config->Key() == key) return card;
        ADD_FAILURE() << "no card " << key;
        return nullptr;
    }
    // Names the region in the "body" slot, which tells the outfits apart: cloth02 gives
    // "cloth02_body". An empty slot or an attachment without a region gives "-". The skeleton must
    // have a slot of that name.
    static std::string Shirt(SkeletonRenderer* r) {
        const Attachment* a = r->skeleton()->FindSlot("body")->attachment().get();
        return a && a->region ? a->region->name : "-";
    }
    // An empty handle counts as not shown, so a false result does not prove that the object
    // exists.
    static bool Shown(const Handle<SceneObject>& o) { return o && o->activeSelf(); }
    // Sets the native answer to the question whether a video is ready; it has to be given before
    // the button that offers the video is pressed.
    void VideosReady(bool ready) {
        native_->Answer("android_callaction_retstring", NQUtils::ACTION_RETSTR_ADCOLONY_IS_READY, NativeValue(ready ? "1" : "0"));
    }
    // Plays the callbacks of one video in their order: start, then the reward if there is one,
    // then stop. Without the reward the video still ends normally, which is the case where nothing
    // may be given.
    static void VideoEnds(bool rewarded) {
        NQUtils::HandleActionCallback(0, "", NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_START);
        if (rewarded) NQUtils::HandleActionCallback(1, "", NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_REWARD);
        NQUtils::HandleActionCallback(0, "", NQUtils::_ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_STOP);
    }
    SceneObject* holder_ = nullptr;
    SkinManager* skins_ = nullptr;
};

TEST_F(SkinWindows, TheListShowsEveryOutfitInOrderOnTheDressedCharacterAboveTheWindow) {
    UISkin* w = OpenList();
    ASSERT_TRUE(w);
    std::vector<std::string> keys;
    for (auto* card : Cards(w)) keys.push_back(card->m_Config->Key());
    EXPECT_EQ(keys, (std::vector<std::string>{"cloth01", "cloth02", "cloth03", "cloth04", "cloth05"}));
    EXPECT_TRUE(Card(w, "cloth01")->IsSelect());
    EXPECT_EQ(w->m_CurrentItem.get(), Card(w, "cloth01"));
    EXPECT_TRUE(Shown(Card(w, "cloth02")->Root_Price));
    EXPECT_EQ(Card(w, "cloth02")->Label_Price->text, "200");
    EXPECT_TRUE(Shown(Card(w, "cloth03")->Root_Video));
    EXPECT_FALSE(Shown(Card(w, "cloth01")->Root_Price));
    // One above the window's own depth puts the character in front of its window.
    EXPECT_EQ(w->m_Skeleton->sortingOrder, w->Depth() + 1);
    EXPECT_TRUE(w->m_Skeleton->drawsInCanvas());
    EXPECT_EQ(Shirt(w->m_Skeleton.get()), "cloth01_body");
}

TEST_F(SkinWindows, ACoinOutfitIsBoughtOnceAtItsPriceAndWornAtOnce) {
    // The price is 200, so 200 is just enough and leaves 0, 199 is one short and stays 199, and
    // 1000 leaves 800. A second charge would show as 600 in the last case.
    const std::pair<int, bool> cases[] = {{200, true}, {199, false}, {1000, true}};
    for (auto [coins, bought] : cases) {
        SCOPED_TRACE(coins);
        // Skin data is written and loaded anew for each case: the 199 case expects cloth02 unowned
        // right after the 200 case bought it.
        Prefs::SetString("PlayerSkinData", "");
        skins_->Load();
        Prefs::SetInt(GameData::KEY_COIN, coins);
        UISkin* w = OpenList();
        PartSkinItem* card = Card(w, "cloth02");
        card->ButtonEvent_Click();
        card->ButtonEvent_Click();  // a second tap of the same card
        Frames(1);
        EXPECT_EQ(GameData::GetCoin(), bought ? coins - 200 : coins);
        EXPECT_EQ(skins_->CheckSkinOwn("cloth02"), bought);
        EXPECT_EQ(skins_->UseSkin(), bought ? "cloth02" : "cloth01");
        EXPECT_EQ(card->IsSelect(), bought);
        EXPECT_EQ(Card(w, "cloth01")->IsSelect(), !bought);
        EXPECT_EQ(Shown(card->Root_Price), !bought);
        EXPECT_EQ(Shirt(w->m_Skeleton.get()), bought ? "cloth02_body" : "cloth01_body");
        // Only the refused purchase opens the floating tip.
        EXPECT_EQ(ui_->GetOpenWindow<UIWindowBase>(EUIName::FloatingTips) != nullptr, !bought);
    }
}

TEST_F(SkinWindows, AVideoOutfitIsWonOnlyWhenTheVideoPays) {
    // The unpaid video comes first, as cloth03 stays owned once the paid one has given it.
    for (bool rewarded : {false, true}) {
        UISkin* w = OpenList();
        VideosReady(true);
        Card(w, "cloth03")->ButtonEvent_Click();
        VideoEnds(rewarded);
        Frames(2);
        EXPECT_EQ(skins_->CheckSkinOwn("cloth03"), rewarded);
        EXPECT_EQ(Shirt(w->m_Skeleton.get()), rewarded ? "cloth03_body" : "cloth01_body");
    }
    // Owned now: tapping another owned card wears it, tapping the worn one does nothing.
    UISkin* w = OpenList();
    EXPECT_TRUE(Card(w, "cloth03")->IsSelect());
    Card(w, "cloth01")->ButtonEvent_Click();
    EXPECT_EQ(skins_->UseSkin(), "cloth01");
    int changes = 0;
    // Subscribed after cloth01 was put on, so the counter sees just the tap on the outfit already
    // worn.
    skins_->OnUseSkinChange.Add([&] { ++changes; });
    Card(w, "cloth01")->ButtonEvent_Click();
    EXPECT_EQ(changes, 0);
}

TEST_F(SkinWindows, InModeCTheHeroCostumesAreLockedUntilOwned) {
    GameData::ABGameType = GameData::GameModeType::Mode_C;
    // With 5000 coins at hand, a lack of money cannot be what stops the tap on the locked card.
    Prefs::SetInt(GameData::KEY_COIN, 5000);
    UISkin* w = OpenList();
    for (const char* key : {"cloth02", "cloth03", "cloth04"}) EXPECT_TRUE(Shown(Card(w, key)->Root_Lock)) << key;
    EXPECT_FALSE(Shown(Card(w, "cloth05")->Root_Lock));
    Card(w, "cloth04")->ButtonEvent_Click();
    EXPECT_FALSE(skins_->CheckSkinOwn("cloth04"));
    EXPECT_EQ(GameData::GetCoin(), 5000);
    skins_->AddSkin("cloth03");
    w = OpenList();
    EXPECT_FALSE(Shown(Card(w, "cloth03")->Root_Lock));
}

TEST_F(SkinWindows, ASkeletonInAWindowSortsJustAboveItsDepth) {
    UISkin* w = OpenList();
    // Moves the canvas by hand to a known order, so the expected values are 20 + 1 = 21 and 20 + 3
    // = 23.
    w->m_Canvas->setSortingOrder(20);
    for (int offset : {1, 3}) {
        SceneObject* hero = SceneObject::Create("Extra");
        hero->transform()->SetParent(w->transform(), false);
        auto* renderer = hero->AddComponent<SkeletonRenderer>();
        hero->AddComponent<SkeletonUIAutoOrder>()->offsetOrder = offset;
        Frames(1);
        EXPECT_EQ(renderer->sortingOrder, 20 + offset);
        EXPECT_TRUE(renderer->drawsInCanvas());
    }
}

TEST_F(SkinWindows, ClosingTheListGoesBackToTheMenu) {
    UISkin* w = OpenList();
    w->ButtonEvent_Close();
    // The second press comes before any frame has run and must not open a second menu.
    w->ButtonEvent_Close();
    Frames(2);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MainMenu"}));
}

TEST_F(SkinWindows, TheUnlockWindowShowsTheOfferedOutfitAndGivesItForAVideo) {
    auto offered = Resources::Load<SkinConfig>("Skin/cloth04");
    int followUps = 0;
    // The callback fills the window in while OpenWindow is still running, so the offer is set
    // before the first frame.
    auto* w = ui_->OpenWindow<UISkinUnlock>(EUIName::SkinUnlock, [&](UISkinUnlock* u) {
        u->OnCloseOpen = [&] { ++followUps; };
        u->Open(offered, false);
    });
    ASSERT_TRUE(w);
    Frames(2);
    // Shown whatever is worn, and unchanged by a change of the skin worn.
    EXPECT_EQ(Shirt(w->m_Skeleton.get()), "cloth04_body");
    skins_->SetUseSkin("cloth01");
    EXPECT_EQ(Shirt(w->m_Skeleton.get()), "cloth04_body");
    EXPECT_EQ(w->m_Skeleton->sortingOrder, w->Depth() + 1);
    EXPECT_FALSE(w->Btn_Close->interactable());
    VideosReady(true);
    w->ButtonEvent_VideoGet();
    VideoEnds(true);
    Frames(1);
    EXPECT_TRUE(skins_->CheckSkinOwn("cloth04"));
    EXPECT_EQ(skins_->UseSkin(), "cloth04");
    EXPECT_TRUE(w->Btn_Close->interactable());
    // "2009" is typed a character at a time, 0.05 s apart.
    const std::string full = LocalizationSetting::Instance()->GetString("2009");
    // Three frames are about 0.05 s at 60 frames a second, so the text must still be incomplete,
    // and what is there must be a prefix of the full string.
    Frames(3);
    EXPECT_LT(w->Label_Dialog->text.size(), full.size());
    EXPECT_EQ(full.compare(0, w->Label_Dialog->text.size(), w->Label_Dialog->text), 0);
    // By now 1 + 3 + 170 = 174 frames, or 2.9 s, have passed since the reward. The text has to be
    // finished while the window is still open, so a much longer string for "2009" would break this
    // check.
    Frames(170);
    EXPECT_EQ(w->Label_Dialog->text, full);
    EXPECT_EQ(followUps, 0);
    // 174 + 20 = 194 frames, past the 180 that make three seconds.
    Frames(20);  // three seconds after the reward it closes by itself
    EXPECT_EQ(followUps, 1);
    EXPECT_FALSE(ui_->GetOpenWindow<UISkinUnlock>(EUIName::SkinUnlock));
}

TEST_F(SkinWindows, ClosingTheUnlockWindowByHandBeforeItsTimerRunsTheFollowUpOnce) {
    int followUps = 0;
    auto* w = ui_->OpenWindow<UISkinUnlock>(EUIName::SkinUnlock, [&](UISkinUnlock* u) {
        u->OnCloseOpen = [&] { ++followUps; };
        u->Open(Resources::Load<SkinConfig>("Skin/cloth05"), false);
    });
    Frames(1);
    VideosReady(true);
    w->ButtonEvent_VideoGet();
    VideoEnds(true);
    Frames(30);
    w->Close();
    // Four seconds more, well past the three-second timer: had closing by hand left it running, a
    // second follow-up would be counted. The window is not touched again after Close.
    Frames(240);
    EXPECT_EQ(followUps, 1);
    EXPECT_TRUE(skins_->CheckSkinOwn("cloth05"));
}

}  // namespace
}  // namespace sk::test
