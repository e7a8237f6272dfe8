/*
 * Drives the account window and the account service's notices in a windowed scene, and checks what
 * the player sees, what reaches the store and when the game quits. SetUp installs a
 * DesktopAccountService that answers through the shared message queue, then creates
 * AntiAddictSystem. Some tests put a FakeNativeClass in the service's place, so that they can read
 * the calls made to it and post its notices by hand. Notices take effect after a delay in game
 * time, so a test opens a window, taps, steps frames, and then reads the tip, the open windows,
 * Prefs or the quit flag.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/native/DesktopAccountService.h"
#include "engine/native/NativePlatform.h"
#include "game/services/AntiAddictSystem.h"
#include "game/services/RealNameAuthentication.h"
#include "game/services/UICertification.h"
#include "game/services/UIFloatingTips.h"
#include "game/ui/UISetting.h"
#include "tests/game/ui/WindowScene.h"

namespace sk::test {
namespace {

// The account window and the notices of the account service, over the desktop's stand-in service.
class RealName : public WindowScene {
protected:
    void SetUp() override {
        WindowScene::SetUp();
        // Installed before Create(), so the system finds this service under its class name from
        // its first call. The service is given the same message queue that the tests post to.
        NativePlatform::Install(DesktopAccountService::kClassName,
                                std::make_unique<DesktopAccountService>(DesktopNativeSettings{}, NativePlatform::Messages()));
        AntiAddictSystem::Create();
    }
    void TearDown() override {
        // The quit flag is static and two tests here set it. Without the reset, the next test
        // would begin with isQuitting() already true.
        Application::ResetQuit();
        WindowScene::TearDown();
    }
    UICertification* OpenAccount(UICertification::EType type) {
        // The mode is passed inside the callback, where Open(type) runs on the window itself. The
        // two frames after it let the window settle before a test reads or taps it.
        auto* w = ui_->OpenWindow<UICertification>(EUIName::Certification, [type](UICertification* c) { c->Open(type); });
        Frames(2);
        return w;
    }
    std::string Tip() const {
        // A missing tip window and a missing label both give an empty string, so comparing Tip()
        // with "" means that no tip is showing.
        auto* tip = ui_->GetOpenWindow<UIFloatingTips>(EUIName::FloatingTips);
        return tip && tip->Label_Info ? tip->Label_Info->text : std::string();
    }
    // Seconds of game time, as frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f) + 1); }
    static std::string StoreBytes() {
        // Saving first puts pending values into the file. The raw bytes are then searched as a
        // whole, so a leaked text is found whatever key it was stored under.
        Prefs::Save();
        std::ifstream in(Prefs::path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(RealName, EachModeShowsItsOwnGroupAndTitle) {
    struct Case {
        UICertification::EType type;
        const char* title;
        bool closeButton;
    };
    // Timeout has to stay last. The loop closes a window by its close button, which Timeout lacks,
    // so a case placed after it would start with that window still open.
    const Case cases[] = {{UICertification::EType::RealName, "实名认证", true},
                          {UICertification::EType::Logout, "注销账号", true},
                          {UICertification::EType::Timeout, "防沉迷", false}};
    for (const Case& c : cases) {
        UICertification* w = OpenAccount(c.type);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->Label_Title->text, c.title);
        EXPECT_EQ(w->Root_RealName->activeSelf(), c.type == UICertification::EType::RealName);
        EXPECT_EQ(w->Root_Logout->activeSelf(), c.type == UICertification::EType::Logout);
        EXPECT_EQ(w->Root_Timeout->activeSelf(), c.type == UICertification::EType::Timeout);
        EXPECT_EQ(w->Btn_Close->sceneObject()->activeSelf(), c.closeButton);
        if (c.closeButton) {
            ASSERT_TRUE(Tap(EUIName::Certification, "Btn_Close"));
            EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MainMenu"})) << "closing opens the menu";
            // Closing the account window has just opened the menu, so that is cleared too and the
            // next case starts with no window.
            ui_->CloseAllWindow();
            Frames(1);
        }
    }
}

// The name and number go to the account service and nowhere else: not to the log, not to the store.
TEST_F(RealName, AVerifiedNameIsStoredAsAFlagOnlyAndNeverLogged) {
    // Quotes, a backslash and non-ASCII letters make the JSON escaping below do real work. The
    // searches look for "Zhang" because escaping leaves plain letters unchanged.
    const std::string name = "Zhang \"Wei\" \\ 张伟";
    const std::string number = "11010519491231002X";
    UICertification* w = OpenAccount(UICertification::EType::RealName);
    ASSERT_TRUE(w);
    w->Input_Name->setText(name);
    w->Input_Identity->setText(number);
    ASSERT_TRUE(Tap(EUIName::Certification, "Btn_ConfirmRealName"));
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MainMenu"})) << "the window closes at once";
    EXPECT_FALSE(AntiAddictSystem::IsAuthentication()) << "not before the service answers";
    // Seconds() steps one frame more than the delay holds, so the service's answer is due by the
    // end of this call. The flag was still false just before it.
    Seconds(DesktopAccountService::kNoticeDelay);
    EXPECT_TRUE(AntiAddictSystem::IsAuthentication());
    EXPECT_EQ(Tip(), "实名认证成功");
    for (const auto& e : log_.entries()) {
        EXPECT_EQ(e.message.find("Zhang"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find(number), std::string::npos) << e.message;
    }
    const std::string stored = StoreBytes();
    // Guards the two searches that follow: they would also succeed on an empty file and prove
    // nothing.
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("Zhang"), std::string::npos);
    EXPECT_EQ(stored.find(number), std::string::npos);
    // The service gets both, as one JSON object it can read back whatever the name holds.
    EXPECT_EQ(AntiAddictSystem::IdAuthJson(name, number),
              "{\"name\":\"Zhang \\\"Wei\\\" \\\\ 张伟\",\"idNum\":\"11010519491231002X\"}");

    // The settings' real-name entry now only says so.
    ui_->CloseAllWindow();
    auto* settings = ui_->OpenWindow<UISetting>(EUIName::Setting);
    Frames(2);
    ASSERT_TRUE(settings);
    // With the flag stored, the entry shows a tip and leaves the settings open instead of leading
    // to the account window.
    settings->ButtonEvent_Certification();
    EXPECT_EQ(Tip(), "已实名认证");
    EXPECT_TRUE(ui_->FindOpenWindow(EUIName::Setting));
}

TEST_F(RealName, EmptyFieldsAreRefusedBeforeTheServiceIsAsked) {
    // The fake takes over the class name from the desktop service and records calls, so an empty
    // doIdAuth list proves that the check happens before any request.
    auto& service = FakeNativeClass::Install(DesktopAccountService::kClassName);
    for (auto [name, number] : {std::pair{"", "110105194912310021"}, std::pair{"Li", ""}, std::pair{"", ""}}) {
        UICertification* w = OpenAccount(UICertification::EType::RealName);
        ASSERT_TRUE(w);
        w->Input_Name->setText(name);
        w->Input_Identity->setText(number);
        ASSERT_TRUE(Tap(EUIName::Certification, "Btn_ConfirmRealName"));
        EXPECT_EQ(Tip(), "请输入真实姓名和身份证号");
        EXPECT_TRUE(ui_->FindOpenWindow(EUIName::Certification)) << "the window stays";
        EXPECT_TRUE(service.CallsOf("doIdAuth").empty()) << "nothing was sent";
        // A refused entry leaves the window open, so the test has to close it before the next pair
        // of values.
        ui_->CloseAllWindow();
        Frames(2);
    }
}

TEST_F(RealName, AFailedVerificationRunsItsActionOnceAndStoresNothing) {
    // A service that refuses: it takes the request and answers with the refusal notice.
    auto& service = FakeNativeClass::Install(DesktopAccountService::kClassName);
    int success = 0, failed = 0;
    // Passes its own callbacks and no window, so the counters show which of the two ran and how
    // often.
    AntiAddictSystem::DoAuthentication("Li", "1", [&] { ++success; }, [&] { ++failed; });
    ASSERT_EQ(service.CallsOf("doIdAuth").size(), 1u);
    EXPECT_EQ(service.CallsOf("doIdAuth")[0].args[0].AsString(), "{\"name\":\"Li\",\"idNum\":\"1\"}");
    service.Post(DesktopAccountService::kNoticeObject, DesktopAccountService::kRefusedNotice);
    // The same refusal a second time: the callbacks are used up by the first notice, so failed
    // stays at 1.
    service.Post(DesktopAccountService::kNoticeObject, DesktopAccountService::kRefusedNotice);
    Frames(2);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(success, 0);
    EXPECT_FALSE(AntiAddictSystem::IsAuthentication());
    // The window's own failure tip.
    UICertification* w = OpenAccount(UICertification::EType::RealName);
    ASSERT_TRUE(w);
    w->Input_Name->setText("Li");
    w->Input_Identity->setText("1");
    // Starts a new request, so the next refusal meets the window's own handlers and not the two
    // lambdas above, which are already spent.
    w->ButtonEvent_ConfirmRealName();
    service.Post(DesktopAccountService::kNoticeObject, DesktopAccountService::kRefusedNotice);
    Frames(2);
    EXPECT_EQ(Tip(), "实名认证失败");
}

TEST_F(RealName, UsedUpPlayTimeShowsTheTimeUpScreenLaterWhoseButtonQuits) {
    ASSERT_TRUE(EnterMenu());
    NativePlatform::Messages().Post("AntiAddictSystem", "PlayRestricted");
    // Stops 0.2 s, or 12 frames, short of the delay. Seconds() adds one extra frame per call, so
    // the margin must stay larger than that.
    Seconds(AntiAddictSystem::kNoticeDelay - 0.2f);
    EXPECT_FALSE(ui_->FindOpenWindow(EUIName::Certification));
    // 0.3 s is 18 frames plus one, which carries the total past the delay.
    Seconds(0.3f);
    auto* w = ui_->GetOpenWindow<UICertification>(EUIName::Certification);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->type(), UICertification::EType::Timeout);
    EXPECT_FALSE(w->Btn_Close->sceneObject()->activeSelf());
    // CloseAllWindow() is expected to leave a Timeout window standing, unlike the other modes, so
    // the player cannot get behind it.
    ui_->CloseAllWindow();
    EXPECT_TRUE(ui_->FindOpenWindow(EUIName::Certification)) << "no way out but quitting";
    EXPECT_FALSE(Application::isQuitting());
    ASSERT_TRUE(Tap(EUIName::Certification, "Btn_Quit"));
    EXPECT_TRUE(Application::isQuitting());
}

TEST_F(RealName, AMinorIsToldOfTheLimitLater) {
    NativePlatform::Messages().Post("AntiAddictSystem", "JuvenilesAntiAddictNotify");
    Seconds(AntiAddictSystem::kNoticeDelay - 0.2f);
    EXPECT_EQ(Tip(), "");
    Seconds(0.3f);
    EXPECT_EQ(Tip(), "您是未成年人，已纳入防沉迷系统，每日时长不超过1.5小时");
}

TEST_F(RealName, DeletingTheAccountWipesTheWholeStoreThenQuits) {
    // Fills the store with the game's own keys as well as the real-name flag, to show that the
    // whole store goes and not just the account's part.
    Prefs::SetInt(GameData::KEY_COIN, 500);
    Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 4);
    Prefs::SetString("LevelData", "{\"levels\":[1,2,3]}");
    Prefs::SetInt(AntiAddictSystem::IsAuthenticationName, 1);
    Prefs::Save();
    ASSERT_TRUE(OpenAccount(UICertification::EType::Logout));
    ASSERT_TRUE(Tap(EUIName::Certification, "Btn_ConfirmLogout"));
    // The deletion has two stages: the confirm button clears the flag at once, while coins and
    // levels stay until the service has answered.
    EXPECT_FALSE(AntiAddictSystem::IsAuthentication());
    EXPECT_TRUE(Prefs::HasKey(GameData::KEY_COIN)) << "nothing else goes before the service answers";
    EXPECT_TRUE(ui_->FindOpenWindow(EUIName::Certification)) << "the window waits for the answer";
    Seconds(DesktopAccountService::kNoticeDelay);
    EXPECT_TRUE(Application::isQuitting());
    for (const char* key : {"Coin", "LevelIndex", "LevelData", "IsAuthenticationName"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
    EXPECT_FALSE(Prefs::HasKey(GameData::KEY_COIN));
    // Closing and reopening reads the store from disk again, so a wipe that reached just the
    // memory would show up here.
    Prefs::Close();
    Prefs::Reopen();
    EXPECT_FALSE(Prefs::HasKey(GameData::KEY_COIN)) << "gone from the file too";
    EXPECT_FALSE(Prefs::HasKey("LevelData"));
}


// The first menu of a run asks the service's own screen for a player who must verify and has not.
TEST_F(RealName, TheFirstMenuOpensTheServicesScreenWhenVerificationIsRequired) {
    auto& service = FakeNativeClass::Install(DesktopAccountService::kClassName);
    // Makes the fake report that verification is required. The flag is not stored in this test, so
    // both conditions for the service's own screen hold.
    service.Answer("isAllowIdAuth", NativeValue(true));
    ASSERT_TRUE(EnterMenu());
    EXPECT_EQ(service.CallsOf("medDoIdAuth").size(), 1u);
    ASSERT_TRUE(EnterMenu());
    EXPECT_EQ(service.CallsOf("medDoIdAuth").size(), 1u) << "only the first menu of the run";
}

TEST_F(RealName, TheRewardBadgeTakesItselfAway) {
    SceneObject* badge = SceneObject::Create("Badge");
    badge->AddComponent<RealNameAuthentication>();
    // The handle turns false once the object is destroyed, whereas the raw pointer must not be
    // touched after the frames below.
    Handle<SceneObject> kept(badge);
    Frames(2);
    EXPECT_FALSE(kept);
    // Both events are static and outlive the badge, so a handler left behind would later be called
    // for a destroyed component.
    EXPECT_EQ(NQUtils::realNameAuthenticationSuceess.Count(), 0u) << "its handlers went with it";
    EXPECT_EQ(NQUtils::realNameAuthenticationUIClose.Count(), 0u);
}

}  // namespace
}  // namespace sk::test
