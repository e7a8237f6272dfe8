/*
 * Runs the consent window and its reminder in the real menu scene for an EU player, and checks how
 * an answer travels from the buttons to its effects. SetUp records what TrackingHooks reports in
 * calls_, while the fake native layer records what the advert side is told. Closing the window
 * applies the answer, so tests open a page, set switches or tap, step frames, and then compare the
 * store, the recorded calls and the open windows. Loops over cases share one scene and clear
 * stored values and recorded calls at the start of each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/native/NativePlatform.h"
#include "game/core/ApplicationScene.h"
#include "game/data/GameData.h"
#include "game/services/TrackingHooks.h"
#include "game/services/UIGDPR.h"
#include "game/services/UIGDPRTips.h"
#include "tests/game/ui/WindowScene.h"

namespace sk::test {
namespace {

using Call = TrackingHooks::Call;

// The consent windows in the menu scene of the real game, for a player the native layer marked as EU.
class ConsentWindows : public WindowScene {
protected:
    void SetUp() override {
        WindowScene::SetUp();
        // Each report is copied into calls_ in order, so tests can compare names, values and
        // sequence, and clear the list between steps.
        token_ = TrackingHooks::reported.Add([this](const Call& c) { calls_.push_back(c); });
        GameData::SetGDPR_EUUser(1);
        ApplicationSceneTestAccess::Finish();
    }
    // Returns null when the window is not open, which the tests use as their check that it has
    // closed.
    UIGDPR* Consent() const { return ui_->GetOpenWindow<UIGDPR>(EUIName::GDPR); }
    UIGDPR* OpenConsent(int page) {
        ui_->OpenGDPRWin(page, [this] { ++closed_; });
        Frames(2);
        return Consent();
    }
    std::vector<Call> Reports(const std::string& name) const {
        std::vector<Call> out;
        for (const Call& c : calls_)
            if (c.name == name) out.push_back(c);
        return out;
    }
    // The answers sent to the native advert layer (132), in order.
    std::vector<std::string> NativeAnswers() const {
        std::vector<std::string> out;
        // This native entry point serves many actions, so calls are filtered by action first. The
        // answer itself is the second argument, as text.
        for (auto& c : native_->CallsOf("android_callaction_void"))
            if (c.action() == NQUtils::_ACTION_VOID_SET_GDPR_CONSENT) out.push_back(c.args[1].AsString());
        return out;
    }
    std::vector<Call> calls_;
    EventToken token_ = 0;
    int closed_ = 0;
};

TEST_F(ConsentWindows, AnEuPlayerWhoHasNotAnsweredHasGivenNoConsentAndIsAskedAtLaunch) {
    // Both getters must already say no here, although nothing is stored: for an EU player, a
    // missing answer counts as a refusal.
    EXPECT_FALSE(GameData::GetGDPR_Analytics());
    EXPECT_FALSE(GameData::GetGDPR_ADS());
    int continued = 0;
    // The lambda runs when the waiting sequence ends, so continued shows whether the launch is
    // still held back by the window.
    root_->GetComponent<UIManager>()->StartSequence(ui_->GDPRWaitOpen([&] { ++continued; }));
    Frames(2);
    ASSERT_TRUE(Consent());
    EXPECT_EQ(continued, 0) << "the launch waits for the answer";
    EXPECT_EQ(Consent()->currentPage(), 0);
    // Game time stands still while the question is open. Frames() still steps, so the window can
    // be answered, and the scale must return to 1 afterwards.
    EXPECT_EQ(Time::timeScale(), 0.f);
    ASSERT_TRUE(Tap(EUIName::GDPR, "Btn_Accept_0"));
    Frames(2);
    EXPECT_FALSE(Consent());
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(GameData::GetGDPR_Verify());
    EXPECT_TRUE(GameData::GetGDPR_Analytics());
    EXPECT_TRUE(GameData::GetGDPR_ADS());
    EXPECT_EQ(Reports("Track"), (std::vector<Call>{{"Track", "gdpr", {2}}}));
}

TEST_F(ConsentWindows, APlayerOutsideTheEuGoesOnWithoutAWindow) {
    // Overrides the EU mark from SetUp. Without that mark, both permissions count as given though
    // no answer was stored.
    GameData::SetGDPR_EUUser(0);
    int continued = 0;
    root_->GetComponent<UIManager>()->StartSequence(ui_->GDPRWaitOpen([&] { ++continued; }));
    Frames(2);
    EXPECT_FALSE(Consent());
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(GameData::GetGDPR_Analytics());
}

// Every button on every page, from a window opened on that page with both switches on (a player who
// answered yes before), then with both off (one who has not answered).
TEST_F(ConsentWindows, PagesAndButtons) {
    // A case ends in one of two ways: with nextPage at 0 or more, the window stays and analytics,
    // ads and gdpr are not looked at; with nextPage at -1, it closes and they are compared.
    struct Case {
        bool answeredYes;
        int page;
        const char* button;  // "", or the button tapped after the switches below
        int switchOff;       // 0 none, 1 analytics, 2 adverts (on page 2, before the button)
        int nextPage;        // -1: closed
        int analytics, ads;  // stored after closing (-1: still open)
        std::vector<int> gdpr;
    };
    // On page 2, accepting closes the window just when both switches are on. In {true, 2,
    // "Btn_Accept_2", 2, 3, ...} the adverts are switched off, analytics stays on, and page 3
    // still comes up.
    const Case cases[] = {
        {false, 0, "Btn_Accept_0", 0, -1, 1, 1, {2}},
        {false, 0, "Btn_Next_0", 0, 1, -1, -1, {}},
        {false, 1, "Btn_Accept_1", 0, -1, 1, 1, {2}},
        {false, 1, "Btn_Next_1", 0, 2, -1, -1, {}},
        {false, 2, "Btn_Accept_2", 0, 3, -1, -1, {}},  // nothing allowed yet: the "are you sure" page
        {false, 2, "Btn_Next_2", 0, 1, -1, -1, {}},
        {false, 3, "Btn_Accept_3", 0, 2, -1, -1, {}},
        {false, 3, "Btn_Next_3", 0, -1, 0, 0, {}},  // refused both: nothing reported
        {true, 2, "Btn_Accept_2", 0, -1, 1, 1, {2}},
        {true, 2, "Btn_Accept_2", 2, 3, -1, -1, {}},
        {true, 2, "Btn_Accept_2", 1, 3, -1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " on page " + std::to_string(c.page) + (c.answeredYes ? " (yes before)" : ""));
        // Wipes the previous case's answers and the EU mark with them, so the mark has to be set
        // again on the next line.
        Prefs::DeleteAll();
        GameData::SetGDPR_EUUser(1);
        // Marking the question as answered is enough to turn both switches on: permissions that
        // were never stored read as yes once the player has answered.
        if (c.answeredYes) GameData::SetGDPR_Verify(true);
        calls_.clear();
        UIGDPR* w = OpenConsent(c.page);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->currentPage(), c.page);
        if (c.page == 2) {
            // The switches show what is stored.
            EXPECT_EQ(w->Toggle_Analytics->isOn(), c.answeredYes);
            // Each switch has two pictures: index 1 is active when it is on, index 0 when it is
            // off. One of each is checked here.
            EXPECT_EQ(w->Btn_Switch_Analytics[1]->activeSelf(), c.answeredYes);
            EXPECT_EQ(w->Btn_Switch_Ads[0]->activeSelf(), !c.answeredYes);
        }
        if (c.switchOff) ASSERT_TRUE(Tap(EUIName::GDPR, c.switchOff == 1 ? "Toggle_Analytics" : "Toggle_Ads"));
        ASSERT_TRUE(Tap(EUIName::GDPR, c.button));
        Frames(2);
        if (c.nextPage >= 0) {
            ASSERT_TRUE(Consent());
            EXPECT_EQ(Consent()->currentPage(), c.nextPage);
            for (int i = 0; i < 4; ++i) EXPECT_EQ(Consent()->Root_Page[i]->activeSelf(), i == c.nextPage);
            // For a player who had not answered, this demands that Verify is still false. For one
            // who had, Verify was set above and the condition cannot fail.
            EXPECT_FALSE(GameData::GetGDPR_Verify() && !c.answeredYes) << "nothing is stored before the answer";
            // Put it away for the next case.
            Consent()->CloseTrue();
            Frames(2);
            continue;
        }
        EXPECT_FALSE(Consent());
        // The default of -1 tells a refusal stored as 0 from an answer that was never stored.
        EXPECT_EQ(Prefs::GetInt(GameData::KEY_GDPR_ANALYTICS, -1), c.analytics);
        EXPECT_EQ(Prefs::GetInt(GameData::KEY_GDPR_ADS, -1), c.ads);
        std::vector<int> reported;
        for (const Call& r : Reports("Track")) reported.push_back(r.values.at(0));
        EXPECT_EQ(reported, c.gdpr);
    }
}

// What the player answers is in force at once: the store, the native advert layer, the attribution
// SDK and the tracking client (through its one hook), and the reminder for what is still refused.
TEST_F(ConsentWindows, TheAnswerIsAppliedEverywhereAtOnce) {
    // nativeAnswer follows ads alone and attributionOn follows analytics alone, so the mixed rows
    // show the two are not swapped. The reminder is due unless both are allowed.
    struct Case {
        bool analytics, ads;
        const char* nativeAnswer;
        bool attributionOn;
        bool reminder;
    };
    const Case cases[] = {
        {true, true, "1", true, false},
        {true, false, "0", true, true},
        {false, true, "1", false, true},
        {false, false, "0", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.analytics) + std::to_string(c.ads));
        Prefs::DeleteAll();
        GameData::SetGDPR_EUUser(1);
        // A refusal switches the SDK off, and that would carry over into the next case.
        NativePlatform::Attribution().Reset();
        native_->ClearCalls();
        calls_.clear();
        // The reminder left by the previous case would otherwise be taken for one opened by this
        // case.
        ui_->CloseWindow(EUIName::GDPRTips);
        UIGDPR* w = OpenConsent(2);
        ASSERT_TRUE(w);
        // Setting both switches directly gives each combination whatever state the page opened
        // with. Nothing is applied until CloseTrue().
        w->OnToggle_Analytics(c.analytics);
        w->OnToggle_Ads(c.ads);
        w->CloseTrue();
        Frames(2);
        EXPECT_EQ(GameData::GetGDPR_Analytics(), c.analytics);
        EXPECT_EQ(GameData::GetGDPR_ADS(), c.ads);
        // Comparing the whole list also checks that the answer is sent exactly once.
        EXPECT_EQ(NativeAnswers(), std::vector<std::string>{c.nativeAnswer});
        EXPECT_EQ(NativePlatform::Attribution().IsEnabled(), c.attributionOn);
        EXPECT_EQ(Reports("AnalyticsConsent"), (std::vector<Call>{{"AnalyticsConsent", "", {c.analytics ? 1 : 0}}}));
        EXPECT_EQ(closed_ > 0, true);
        EXPECT_EQ(ui_->FindOpenWindow(EUIName::GDPRTips) != nullptr, c.reminder);
    }
    // A later yes switches the attribution SDK back on.
    ui_->CloseWindow(EUIName::GDPRTips);
    UIGDPR* w = OpenConsent(0);
    ASSERT_TRUE(w);
    // The last case refused everything, so the SDK is off at this point. It is checked with no
    // frame in between: accepting must switch it on within the call.
    w->ButtonEvent_Accept(0);
    EXPECT_TRUE(NativePlatform::Attribution().IsEnabled());
}

TEST_F(ConsentWindows, LosingFocusWhileTheWindowIsOpenIsReported) {
    ASSERT_TRUE(OpenConsent(0));
    Engine::NotifyFocus(false);
    Engine::NotifyFocus(true);
    // Losing and regaining focus gives one report, not two.
    EXPECT_EQ(Reports("Track"), (std::vector<Call>{{"Track", "gdpr", {3}}}));
    Consent()->CloseTrue();
    Frames(2);
    calls_.clear();
    Engine::NotifyFocus(false);
    Engine::NotifyFocus(true);
    EXPECT_TRUE(Reports("Track").empty()) << "only while the window is open";
}

TEST_F(ConsentWindows, TheReminderDuringALevelEndsItAsFailedBeforeTheWindowOpens) {
    GameData::SetGDPR_Verify(true);
    GameData::SetGDPR_ADS(false);
    // An open GamePlay window is what makes this a reminder during a level. The next test has none
    // and expects no level reports.
    ASSERT_TRUE(ui_->OpenWindowBase(EUIName::GamePlay));
    ASSERT_TRUE(ui_->OpenWindowBase(EUIName::GDPRTips));
    Frames(2);
    ASSERT_TRUE(Tap(EUIName::GDPRTips, "Btn_Privacy"));
    Frames(2);
    std::vector<std::string> order;
    for (const Call& c : calls_) order.push_back(c.name);
    // The whole list is compared, so the level must be ended as failed before it is closed, and
    // nothing else may be reported.
    EXPECT_EQ(order, (std::vector<std::string>{"LevelEndFail", "LevelClose"}));
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"GDPR"}));
    ASSERT_TRUE(Consent());
    EXPECT_EQ(Consent()->currentPage(), 2);
}

TEST_F(ConsentWindows, TheReminderInTheMenuLeadsBackToTheMenu) {
    ASSERT_TRUE(EnterMenu());
    GameData::SetGDPR_Verify(true);
    // One refused permission is enough for GDPRTipsCheckShow() to open the reminder.
    GameData::SetGDPR_Analytics(false);
    ASSERT_TRUE(ui_->GDPRTipsCheckShow());
    Frames(2);
    ASSERT_TRUE(Tap(EUIName::GDPRTips, "Btn_Privacy"));
    Frames(2);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"GDPR"}));
    EXPECT_TRUE(calls_.empty()) << "no level to end";
    // Calls page 0's accept directly though the reminder led elsewhere. It closes the window from
    // there, and the menu comes back.
    Consent()->ButtonEvent_Accept(0);
    Frames(2);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MainMenu"}));
}

}  // namespace
}  // namespace sk::test
