/*
 * Opens the settings window from the main menu and checks its switches, its market-dependent
 * entries and the ways out of it. Most steps are real taps on named buttons, with Mark() before a
 * tap so that clicks and vibrations can be counted for that tap alone. Switch states are compared
 * in three places: the visible button of a pair, the stored Prefs and the feedback given. Leaving
 * the window is judged by the list of open windows, which also shows a menu that opens too early
 * or not at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/core/Screen.h"
#include "game/core/NQUtils.h"
#include "game/data/GameData.h"
#include "game/sound/NQSound2D.h"
#include "game/services/UICertification.h"
#include "game/services/UIGDPR.h"
#include "game/ui/UISetting.h"
#include "tests/game/ui/WindowScene.h"

namespace sk::test {
namespace {

// An empty handle counts as not shown, so an entry absent from the window passes as hidden. The
// object's own active flag is read, not its parents'.
bool Shown(const Handle<ui::Button>& b) { return b && b->sceneObject()->activeSelf(); }
bool Shown(const Handle<SceneObject>& o) { return o && o->activeSelf(); }

// Which of a switch's two buttons shows: "on" (element 1), "off" (element 0), or what is wrong.
std::string Showing(const std::vector<Handle<ui::Button>>& pair) {
    // Anything but exactly one visible button gets a name of its own, so a failed comparison says
    // what is wrong. "none" is also the expected result where a switch is removed, as on a tablet.
    if (pair.size() != 2) return "not a pair";
    const bool off = Shown(pair[0]), on = Shown(pair[1]);
    return on && !off ? "on" : off && !on ? "off" : on ? "both" : "none";
}

class SettingsWindow : public WindowScene {
protected:
    // Mark comes after the menu is up, so the counts that follow belong to the tap on the settings
    // button. Returns null when the menu or the button cannot be reached, so callers assert the
    // result.
    UISetting* OpenFromMenu() {
        if (!EnterMenu()) return nullptr;
        Mark();
        if (!Tap(EUIName::MainMenu, "Btn_Setting")) return nullptr;
        return ui_->GetOpenWindow<UISetting>(EUIName::Setting);
    }
    // Counts error entries whose message does not contain the given text. The check for an empty
    // text is needed because find() reports an empty string as found in any message, which would
    // bring the count to 0.
    int Errors(const std::string& besides) const {
        int n = 0;
        for (auto& e : log_.entries())
            if (e.kind == LogKind::Error && (besides.empty() || e.message.find(besides) == std::string::npos)) ++n;
        return n;
    }
};

TEST_F(SettingsWindow, TheMenuButtonSwapsTheMenuForTheWindowWithOneClickAndOneVibration) {
    UISetting* w = OpenFromMenu();
    ASSERT_TRUE(w) << log_.Dump();
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Setting"}));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Vibrations(), 1);
    EXPECT_EQ(Showing(w->Btn_Audio), "on");
    EXPECT_EQ(Showing(w->Btn_BGM), "on");
    EXPECT_EQ(Showing(w->Btn_Vibrate), "on");
    EXPECT_FALSE(Shown(w->Btn_Privacy)) << "not an EU user";
    EXPECT_TRUE(Shown(w->Root_Kite));
    EXPECT_FALSE(Shown(w->Root_ContactUsCN));
    EXPECT_FALSE(Shown(w->Root_Velde));
    EXPECT_FALSE(Shown(w->Btn_Certification));
    EXPECT_FALSE(Shown(w->Btn_LogOut));

    // Starts the count again, so closing has to give its own single click and vibration.
    Mark();
    ASSERT_TRUE(Tap(EUIName::Setting, "Btn_Close"));
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MainMenu"})) << "closing brings the menu back";
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Vibrations(), 1);
    EXPECT_EQ(Errors(""), 0) << log_.Dump();
}

// Each tap saves at once, shows the other button of its pair, and is heard and felt as the new
// setting says: switching effects off is silent, switching vibration off gives no vibration.
TEST_F(SettingsWindow, EachSwitchSavesActsAtOnceAndFeelsLikeTheNewSetting) {
    // The window stays open through the table, and each row starts from the state the row before
    // left behind.
    UISetting* w = OpenFromMenu();
    ASSERT_TRUE(w) << log_.Dump();
    struct Case {
        const char* button;
        const char* audio;
        const char* bgm;
        const char* vibrate;
        int clicks, vibrations;
    };
    // A button is named after the state it shows, so tapping "Btn_Audio_On" turns effects off.
    // That row expects 0 clicks and 1 vibration, and "Btn_Vibrate_On" 1 click and 0 vibrations:
    // the new setting applies before the feedback is given. The last row leaves the music off for
    // the checks after the loop.
    const Case cases[] = {
        {"Btn_Audio_On", "off", "on", "on", 0, 1},   {"Btn_Audio_Off", "on", "on", "on", 1, 1},
        {"Btn_BGM_On", "on", "off", "on", 1, 1},     {"Btn_BGM_Off", "on", "on", "on", 1, 1},
        {"Btn_Vibrate_On", "on", "on", "off", 1, 0}, {"Btn_Vibrate_Off", "on", "on", "on", 1, 1},
        {"Btn_BGM_On", "on", "off", "on", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Mark();
        ASSERT_TRUE(Tap(EUIName::Setting, c.button));
        EXPECT_EQ(Showing(w->Btn_Audio), c.audio);
        EXPECT_EQ(Showing(w->Btn_BGM), c.bgm);
        EXPECT_EQ(Showing(w->Btn_Vibrate), c.vibrate);
        EXPECT_EQ(Clicks(), c.clicks);
        EXPECT_EQ(Vibrations(), c.vibrations);
        // Saved: what a new process would read.
        Prefs::Reopen();
        // Sound is stored as a mute flag, the reverse of what the button shows, so "off" is
        // expected as 1. The table holds char pointers, and std::string makes the comparison one
        // of text instead of addresses.
        EXPECT_EQ(Prefs::GetInt("isSound2DMuteSoundEffect", 0), std::string(c.audio) == "off" ? 1 : 0);
        EXPECT_EQ(Prefs::GetInt("isSound2DMuteBackground", 0), std::string(c.bgm) == "off" ? 1 : 0);
        EXPECT_EQ(GameData::GetVibrate(), std::string(c.vibrate) == "on");
    }
    ASSERT_TRUE(NQSound2D::BgAudioSource());
    EXPECT_TRUE(NQSound2D::BgAudioSource()->mute()) << "the music is muted at once";
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Setting"}));
    EXPECT_EQ(Errors(""), 0) << log_.Dump();
    EXPECT_EQ(log_.Count(LogKind::Warning), 0) << log_.Dump();
}

TEST_F(SettingsWindow, SwitchesSurviveARestartOfTheGame) {
    ASSERT_TRUE(OpenFromMenu()) << log_.Dump();
    for (const char* b : {"Btn_Audio_On", "Btn_BGM_On", "Btn_Vibrate_On"}) ASSERT_TRUE(Tap(EUIName::Setting, b));

    Restart();
    EXPECT_TRUE(NQSound2D::MuteSoundEffect());
    EXPECT_TRUE(NQSound2D::MuteBackground());
    EXPECT_FALSE(GameData::GetVibrate());
    // The window is fetched again, as the pointer from before the restart is of no use. The tap
    // that opens it is already silent and gives no vibration, so the saved settings hold before
    // the settings window is shown.
    UISetting* w = OpenFromMenu();
    ASSERT_TRUE(w) << log_.Dump();
    EXPECT_EQ(Clicks(), 0) << "effects stay off";
    EXPECT_EQ(Vibrations(), 0) << "vibration stays off";
    EXPECT_EQ(Showing(w->Btn_Audio), "off");
    EXPECT_EQ(Showing(w->Btn_BGM), "off");
    EXPECT_EQ(Showing(w->Btn_Vibrate), "off");
    ASSERT_TRUE(NQSound2D::BgAudioSource());
    EXPECT_TRUE(NQSound2D::BgAudioSource()->mute());

    Mark();
    // Effects were off until this tap, so the one click proves that the switch takes effect before
    // its own sound is played.
    ASSERT_TRUE(Tap(EUIName::Setting, "Btn_Audio_Off"));
    EXPECT_EQ(Clicks(), 1) << "switching effects on is heard";
    EXPECT_EQ(Errors(""), 0) << log_.Dump();
}

TEST_F(SettingsWindow, ATabletShowsNoVibrationSwitchWhateverTheSetting) {
    // The destructor restores the density however the test ends, including an early return from an
    // ASSERT, so later tests do not run on a tablet.
    struct Dpi {
        ~Dpi() { Screen::SetDpi(320.f); }
    } restore;
    // The old UI root goes before the density changes and a new one is made afterwards, so the new
    // UIManager sees the large screen. ui_ has to be fetched again because the old pointer
    // belonged to the destroyed root.
    Object::DestroyImmediate(root_);
    // The diagonal is about 1469 pixels, which is 14.7 inches at 100 dpi but 4.6 at the restored
    // 320.
    Screen::SetDpi(100.f);  // 720 x 1280 at 100 dpi: a 14.7 inch screen
    root_ = Resources::Load<ObjectTemplate>("UI/UIRoot")->Instantiate();
    ui_ = UIManager::Instance();
    ASSERT_TRUE(ui_ && ui_->IsPad());
    for (bool vibrate : {true, false}) {
        GameData::SetVibrate(vibrate);
        UISetting* w = OpenFromMenu();
        ASSERT_TRUE(w);
        EXPECT_EQ(Showing(w->Btn_Vibrate), "none") << vibrate;
        EXPECT_EQ(Showing(w->Btn_Audio), "on");
    }
}

TEST_F(SettingsWindow, TheMarketDecidesThePrivacyContactAndLinkEntries) {
    struct Case {
        PlatformVersion market;
        bool euUser;
        bool privacy, kite, contact;
    };
    // On the international and App Store markets the privacy entry follows the EU flag. The last
    // two rows show it without that flag and hide the kite entry; they differ in the contact entry
    // alone.
    const Case cases[] = {
        {PlatformVersion::International, false, false, true, false},
        {PlatformVersion::International, true, true, true, false},
        {PlatformVersion::AppstoreCN, false, false, true, false},
        {PlatformVersion::AppstoreCN, true, true, true, false},
        {PlatformVersion::ChineseAndroid, false, true, false, true},
        {PlatformVersion::ChineseAudit, false, true, false, false},
    };
    for (const Case& c : cases) {
        GameData::SetGDPR_EUUser(c.euUser ? 1 : 0);
        UISetting* w = OpenFromMenu();
        ASSERT_TRUE(w);
        // Applies the row's market to the open window, so one build can check all of these
        // layouts. The EU flag is set earlier, before the window opens.
        w->ShowMarketEntries(c.market);
        SCOPED_TRACE(std::to_string(static_cast<int>(c.market)) + (c.euUser ? " EU" : ""));
        EXPECT_EQ(Shown(w->Btn_Privacy), c.privacy);
        EXPECT_EQ(Shown(w->Root_Kite), c.kite);
        EXPECT_EQ(Shown(w->Root_ContactUsCN), c.contact);
        EXPECT_FALSE(Shown(w->Root_Velde));
    }
}

TEST_F(SettingsWindow, LinksOpenTheirPageInTheBrowserAndKeepTheWindow) {
    ASSERT_TRUE(OpenFromMenu());
    Mark();
    ASSERT_TRUE(Tap(EUIName::Setting, "Btn_Agreement"));
    auto urls = native_->CallsOf("android_callaction_void");
    std::vector<std::string> opened;
    // The bridge call serves many actions, so the list is filtered by action first; the page is
    // argument 1. Comparing the whole list also catches a page opened twice.
    for (auto& call : urls)
        if (call.action() == NQUtils::ACTION_VOID_OPENURL) opened.push_back(call.args.at(1).AsString());
    EXPECT_EQ(opened, (std::vector<std::string>{"https://storyknots.example/terms"}));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Vibrations(), 1);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Setting"}));
}

// The privacy entry hands over to the consent window on its choices page, which brings the menu back
// (once) when it closes.
TEST_F(SettingsWindow, PrivacyForAnEUUserLeavesWithoutTheCloseActionAndTheMenuComesBackOnce) {
    GameData::SetGDPR_EUUser(1);
    UISetting* w = OpenFromMenu();
    ASSERT_TRUE(w);
    ASSERT_TRUE(Shown(w->Btn_Privacy));
    Mark();
    ASSERT_TRUE(Tap(EUIName::Setting, "Btn_Privacy"));
    Frames(2);
    // Had the normal closing action run, the menu would be in this list beside the consent window.
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"GDPR"}));
    auto* consent = ui_->GetOpenWindow<UIGDPR>(EUIName::GDPR);
    ASSERT_TRUE(consent);
    EXPECT_EQ(consent->currentPage(), 2);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Vibrations(), 1);
    // Calls the consent window's handler directly. The exact list afterwards shows that the menu
    // is there once and that the consent window has gone.
    consent->ButtonEvent_Accept(0);
    Frames(2);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_EQ(Errors(""), 0) << log_.Dump();
}

TEST_F(SettingsWindow, RealNameAndLogoutEntriesLeaveByTheirOwnWay) {
    UISetting* w = OpenFromMenu();
    ASSERT_TRUE(w);
    // The handler is called directly because this entry is hidden in the window as opened here, so
    // there is no button to tap; the same goes for logout below.
    w->ButtonEvent_Certification();
    Frames(2);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MainMenu"})) << "the menu opens once, before the authentication";

    w = OpenFromMenu();
    ASSERT_TRUE(w);
    // From here on the error count covers the logout path alone.
    log_.Clear();
    w->ButtonEvent_Logout();
    Frames(2);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Certification"})) << "no menu: the account window takes over";
    auto* account = ui_->GetOpenWindow<UICertification>(EUIName::Certification);
    ASSERT_TRUE(account);
    // The same account window serves several purposes, so its type is checked as well as its
    // presence.
    EXPECT_EQ(account->type(), UICertification::EType::Logout);
    EXPECT_EQ(Errors(""), 0) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
