/*
 * Runs the NQUtils wrappers against a fake native class that records each call's method and
 * arguments and returns scripted answers. Outgoing calls are checked for their action number and
 * for how the parameter text is joined, escaped or refused. Incoming data arrives in two ways: as
 * the answer of android_callaction_retstring, or as an event text given to Native_Callback, which
 * updates unlocks or runs a stored handler. Some results live in preferences or are kept by
 * NQUtils itself, so the order of steps inside a test matters. The text parsers are tested without
 * the fixture.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Prefs.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "game/core/NQUtils.h"
#include "support/GameWorld.h"

namespace {

using sk::NativeArgs;
using sk::NativeValue;

// Adds shorthands to GameWorld, which supplies the fake native class as native_ and the captured
// log as log_.
class Actions : public sk::test::GameWorld {
protected:
    // Scripts the reply to one action number. A later call for the same number replaces the reply,
    // which the caching tests depend on.
    void Answer(int action, const char* answer) { native_->Answer("android_callaction_retstring", action, NativeValue(answer)); }
    // Returns a copy, so a list taken earlier is not changed by a later ClearCalls.
    std::vector<sk::FakeNativeClass::Call> Calls() const { return native_->calls(); }
};

// Full-width look-alikes that stand in for separators inside texts for people.
const std::string kComma = "\xEF\xBC\x8C";
const std::string kBar = "\xEF\xBD\x9C";

// A call carries the action number, then a tag if it goes through the callback method, then one
// text with the parameters joined. The separator belongs to the action: a bar, a comma or three
// bars. A separator inside a text for people is replaced by its full-width look-alike, and inside
// a web address by its percent code, so the number of fields stays the same. The overloads taking
// one joined text pass it on unchanged.
TEST_F(Actions, EveryWrapperSendsItsActionWithItsParameterText) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* method;
        // In the order sent: the action, the tag for callback calls (-1 for a plain message box),
        // then the parameter text.
        NativeArgs args;
    };
    const char* kVoid = "android_callaction_void";
    const char* kCallback = "android_callaction_void_callback";
    const std::string longUrl = "https://example.org/a?x=1";
    // Some rows pin down details. The last text of ShowARCamera keeps its bar, as no field follows
    // it. RichSharePhoto sends neither its address nor its tag. Floats get two decimals with
    // halves rounded away from zero: 0.125 gives 0.13, while -1.005f is stored slightly nearer to
    // zero than -1.005 and gives -1.00. The score 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, so a detour through floating point would show.
    const Case cases[] = {
        {"OpenURL", [] { NQUtils::OpenURL("https://example.org/a?x=1", false); }, kVoid, {1, "https://example.org/a?x=1"}},
        {"OpenURL in app", [] { NQUtils::OpenURL("https://example.org", true); }, kVoid, {1, "https://example.org|||1"}},
        {"OpenURL with a bar", [] { NQUtils::OpenURL("https://e.org/a|b", true); }, kVoid, {1, "https://e.org/a%7Cb|||1"}},
        {"SendEMail", [] { NQUtils::SendEMail("a@b.c", "Hi", "Body", "/tmp/x.png"); }, kVoid, {2, "a@b.c|Hi|Body|/tmp/x.png"}},
        {"SendEMail texts", [] { NQUtils::SendEMail("a@b.c", "A|B", "C|D", ""); }, kVoid,
         {2, "a@b.c|A" + kBar + "B|C" + kBar + "D|"}},
        {"SendEMail joined", [] { NQUtils::SendEMail("x@y.z|Subject V"); }, kVoid, {2, "x@y.z|Subject V"}},
        {"ShowMessageBox", [] { NQUtils::ShowMessageBox("Title", "Message"); }, kCallback, {7, -1, "Title|Message"}},
        {"ShowMessageBox joined", [] { NQUtils::ShowMessageBox("T|M"); }, kCallback, {7, -1, "T|M"}},
        {"ShowMessageBoxYesNo", [] { NQUtils::ShowMessageBoxYesNo("Quit?", "Really|sure", 4, nullptr); }, kCallback,
         {3, 4, "Quit?|Really" + kBar + "sure"}},
        {"SharePhoto", [] { NQUtils::SharePhoto("/tmp/p.png", "Look", "fb1"); }, kVoid, {8, "fb1|/tmp/p.png|Look"}},
        {"FacebookUploadPhoto", [] { NQUtils::FacebookUploadPhoto("/tmp/p.png", "a|b", ""); }, kVoid,
         {8, "|/tmp/p.png|a" + kBar + "b"}},
        {"RichSharePhoto", [] { NQUtils::RichSharePhoto("/tmp/p.png", "Look", "https://x", "#tag"); }, kVoid,
         {8, "|/tmp/p.png|Look"}},
        {"ShowARCamera", [] { NQUtils::ShowARCamera(9, "top.png", true, false, true, false, nullptr, true, "a|b"); },
         kCallback, {30, 9, "top.png|1|0|1|0|1|a|b"}},
        {"ShowAds", [] { NQUtils::ShowAds("main", '1', -2, -2); }, kVoid, {12, "1,-2,-2,0,0,main,0,0"}},
        {"HideAds", [] { NQUtils::HideAds(); }, kVoid, {13, ""}},
        {"StartBanner", [] { NQUtils::StartBanner(); }, kVoid, {7010, ""}},
        {"PrepareAdsFullScreen", [] { NQUtils::PrepareAdsFullScreen("inter"); }, kVoid, {41, "inter"}},
        {"ShowAdsFullScreen", [] { NQUtils::ShowAdsFullScreen(); }, kVoid, {42, ""}},
        {"ShowChartboost", [] { NQUtils::ShowChartboost(NQUtils::ChartboostLocation::LevelComplete); }, kVoid, {31, "3"}},
        {"ChartboostParentControlPass", [] { NQUtils::ChartboostParentControlPass(true); }, kVoid, {82, "1"}},
        {"ShowOrvexCrossInterstitial", [] { NQUtils::ShowOrvexCrossInterstitial(); }, kVoid, {135, ""}},
        {"ShowFeedList", [] { NQUtils::ShowFeedList(10.f, 20.5f, 300.f, 50.f); }, kVoid,
         {139, "10.00|||20.50|||300.00|||50.00"}},
        {"ShowFeedList rounding", [] { NQUtils::ShowFeedList(-1.005f, 0.125f, 1e6f, -0.375f); }, kVoid,
         {139, "-1.00|||0.13|||1000000.00|||-0.38"}},
        {"HideFeedList", [] { NQUtils::HideFeedList(); }, kVoid, {140, ""}},
        {"StartFeedList", [] { NQUtils::StartFeedList(); }, kVoid, {7004, ""}},
        {"ShowFloatAds", [] { NQUtils::ShowFloatAds(1.5f, -2.f); }, kVoid, {7021, "1.50,-2.00"}},
        {"HideFloaterAds", [] { NQUtils::HideFloaterAds(); }, kVoid, {7022, ""}},
        {"SetMaxUserID", [] { NQUtils::SetMaxUserID("user-7"); }, kVoid, {7031, "user-7"}},
        {"PlayGetFreeRewardVideo", [] { NQUtils::PlayGetFreeRewardVideo("HeroUnlock", false); }, kVoid, {51, "HeroUnlock"}},
        {"CheckRatingOnStartup", [] { NQUtils::CheckRatingOnStartup("T", "M", "https://r", true); }, kVoid,
         {22, "T,M,https://r,1"}},
        {"PromptForRating", [] { NQUtils::PromptForRating("Rate, please", "Like it, rate it", "https://r?a=1,2", false); },
         kVoid, {23, "Rate" + kComma + " please,Like it" + kComma + " rate it,https://r?a=1%2C2,0"}},
        {"FirstTimeRating", [] { NQUtils::FirstTimeRating("", "Thanks!", "https://r"); }, kVoid, {124, ",Thanks!,https://r"}},
        {"SetRateClickCallbackEnabled", [] { NQUtils::SetRateClickCallbackEnabled(false); }, kVoid, {86, "0"}},
        {"RateDoRating", [] { NQUtils::RateDoRating("https://r"); }, kVoid, {88, ",,https://r"}},
        {"ShowAwardDialog", [] { NQUtils::ShowAwardDialog("id1", "https://a|b"); }, kVoid, {29, "id1|https://a%7Cb"}},
        {"ShowForParentDialog", [] { NQUtils::ShowForParentDialog("id1", "https://p"); }, kVoid, {63, "id1|https://p"}},
        {"GameCenterLogin", [] { NQUtils::GameCenterLogin(); }, kVoid, {58, ""}},
        {"GameCenterShowLeaderBoard", [] { NQUtils::GameCenterShowLeaderBoard(); }, kVoid, {59, ""}},
        {"GameCenterShowAchievement", [] { NQUtils::GameCenterShowAchievement(); }, kVoid, {60, ""}},
        {"GameCenterSubmitScore", [] { NQUtils::GameCenterSubmitScore(9007199254740993LL, "best"); }, kVoid,
         {61, "9007199254740993,best"}},
        {"GameCenterSubmitAchievement", [] { NQUtils::GameCenterSubmitAchievement(12.345f, "ach"); }, kVoid,
         {62, "12.35,ach"}},
        {"setGDPRAdsConsent", [] { NQUtils::setGDPRAdsConsent(false); }, kVoid, {132, "0"}},
        {"RegisterNotification", [] { NQUtils::RegisterNotification(); }, kVoid, {123, ""}},
        {"ClearAllLocalNotifications", [] { NQUtils::ClearAllLocalNotifications(); }, kVoid, {49, ""}},
        {"UmengEvent", [] { NQUtils::UmengEvent("level", {"3", "win, fast"}); }, kVoid, {43, "level,3,win" + kComma + " fast"}},
        {"UmengEvent bare", [] { NQUtils::UmengEvent("start", {}); }, kVoid, {43, "start"}},
        {"OpenHuaWeiGiftCode", [] { NQUtils::OpenHuaWeiGiftCode(); }, kVoid, {108, ""}},
        {"ShowHuaweiSignInButton", [] { NQUtils::ShowHuaweiSignInButton(); }, kVoid, {115, ""}},
        {"HideHuaweiSignInButton", [] { NQUtils::HideHuaweiSignInButton(); }, kVoid, {116, ""}},
        {"ShowOfferwall", [] { NQUtils::ShowOfferwall(); }, kVoid, {92, ""}},
        {"CheckOfferwallRewardOnStartup", [] { NQUtils::CheckOfferwallRewardOnStartup(); }, kVoid, {96, ""}},
        {"PlayUIImpactFeedback", [] { NQUtils::PlayUIImpactFeedback(2); }, kVoid, {133, "2"}},
    };
    for (const auto& c : cases) {
        native_->ClearCalls();
        c.call();
        auto calls = Calls();
        // This is an ASSERT because calls[0] is read next; without a recorded call that would be
        // out of bounds.
        ASSERT_EQ(calls.size(), 1u) << c.name;
        EXPECT_EQ(calls[0].method, c.method) << c.name;
        EXPECT_EQ(calls[0].args, c.args) << c.name;
    }
}

// An id or a file path cannot be escaped like a text, since a changed one would name something
// else. The wrapper therefore sends nothing and logs one warning that quotes the value. What
// counts as a separator depends on the action: a comma for ShowAds, the scores and UmengEvent, a
// bar for the sharing, mail, camera and dialog calls.
TEST_F(Actions, IdsAndFilePathsHoldingASeparatorAreNotSent) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* warning;
    };
    const Case cases[] = {
        {"ShowAds", [] { NQUtils::ShowAds("a,b", '5', -2, -2); }, "NQUtils.ShowAds: not sent, the advert id \"a,b\""},
        {"SharePhoto", [] { NQUtils::SharePhoto("/tmp/a|b.png", "x", ""); }, "the photo file \"/tmp/a|b.png\""},
        {"SharePhoto id", [] { NQUtils::SharePhoto("/tmp/p.png", "x", "f|b"); }, "the social-network id \"f|b\""},
        {"SendEMail", [] { NQUtils::SendEMail("a|b@c", "s", "c", ""); }, "the address \"a|b@c\""},
        {"SendEMail attachment", [] { NQUtils::SendEMail("a@c", "s", "c", "/x|y"); }, "the attachment \"/x|y\""},
        {"ShowARCamera", [] { NQUtils::ShowARCamera(1, "a|b", true, true, true, true, nullptr, true, ""); },
         "the top file \"a|b\""},
        {"ShowAwardDialog", [] { NQUtils::ShowAwardDialog("a|b", "u"); }, "the app id \"a|b\""},
        {"ShowForParentDialog", [] { NQUtils::ShowForParentDialog("a|b", "u"); }, "the app id \"a|b\""},
        {"GameCenterSubmitScore", [] { NQUtils::GameCenterSubmitScore(1, "a,b"); }, "the category \"a,b\""},
        {"GameCenterSubmitAchievement", [] { NQUtils::GameCenterSubmitAchievement(1.f, "a,b"); }, "the achievement \"a,b\""},
        {"UmengEvent", [] { NQUtils::UmengEvent("a,b", {"1"}); }, "the event id \"a,b\""},
    };
    for (const auto& c : cases) {
        native_->ClearCalls();
        // The log is emptied for each case, so the count of 1 below cannot include a warning from
        // an earlier one.
        log_.Clear();
        c.call();
        EXPECT_TRUE(Calls().empty()) << c.name;
        EXPECT_EQ(log_.Count(sk::LogKind::Warning, {c.warning}), 1) << c.name << "\n" << log_.Dump();
    }
}

// The native side has two ways of saying yes. Actions 36, 57, 64 and 104 answer "Y", while 52, 93
// and 118 answer "1". The comparison is exact, so "y" is a no for 36 and "Y" is a no for 118, and
// an empty answer also reads as false.
TEST_F(Actions, AnswersAreReadAsTheNativeLibraryMeansThem) {
    struct Case {
        const char* name;
        int action;
        const char* answer;
        std::function<bool()> read;
        bool expected;
    };
    const Case cases[] = {
        {"visible Y", 36, "Y", [] { return NQUtils::IsAdsVisible(); }, true},
        {"visible y", 36, "y", [] { return NQUtils::IsAdsVisible(); }, false},
        {"really visible", 57, "Y", [] { return NQUtils::IsAdsReallyVisible(); }, true},
        {"really visible N", 57, "N", [] { return NQUtils::IsAdsReallyVisible(); }, false},
        {"interstitial 1", 118, "1", [] { return NQUtils::IsInterstitialReady(); }, true},
        {"interstitial Y", 118, "Y", [] { return NQUtils::IsInterstitialReady(); }, false},
        {"video 1", 52, "1", [] { return NQUtils::IsGetFreeRewardVideoReady(false, "k"); }, true},
        {"video 0", 52, "0", [] { return NQUtils::IsGetFreeRewardVideoReady(true, "k"); }, false},
        {"offerwall", 93, "1", [] { return NQUtils::IsOfferwallReady(); }, true},
        {"offerwall empty", 93, "", [] { return NQUtils::IsOfferwallReady(); }, false},
        {"network", 64, "Y", [] { return NQUtils::IsNetworkAvailable(); }, true},
        {"network empty", 64, "", [] { return NQUtils::IsNetworkAvailable(); }, false},
        {"wifi", 104, "Y", [] { return NQUtils::IsWifiNetworkAvailable(); }, true},
        {"wifi N", 104, "N", [] { return NQUtils::IsWifiNetworkAvailable(); }, false},
    };
    for (const auto& c : cases) {
        Answer(c.action, c.answer);
        EXPECT_EQ(c.read(), c.expected) << c.name;
    }
    Answer(52, "1");
    native_->ClearCalls();
    NQUtils::IsGetFreeRewardVideoReady(true, "HeroUnlock");
    // The lock key travels as the parameter text; the bool argument is not part of the call.
    EXPECT_EQ(Calls()[0].args, (NativeArgs{52, "HeroUnlock"}));

    // The first digit tells whether the SDK is initialised and the second whether consent was
    // given, so "00" and "01" end alike. An answer outside this form, such as "" or "x", reads as
    // HAS_USER_CONSENT.
    const std::pair<const char*, NQUtils::GDPRConsentStatus> consent[] = {
        {"00", NQUtils::GDPRConsentStatus::SDK_NOT_INITIALIZED}, {"01", NQUtils::GDPRConsentStatus::SDK_NOT_INITIALIZED},
        {"10", NQUtils::GDPRConsentStatus::NO_USER_CONSENT},     {"11", NQUtils::GDPRConsentStatus::HAS_USER_CONSENT},
        {"", NQUtils::GDPRConsentStatus::HAS_USER_CONSENT},      {"x", NQUtils::GDPRConsentStatus::HAS_USER_CONSENT},
    };
    for (const auto& [answer, status] : consent) {
        Answer(138, answer);
        EXPECT_EQ(NQUtils::GetGDPRAdsConsent(), status) << answer;
    }
}

TEST_F(Actions, TextAnswersArePassedOnAndSomeAreKeptForTheProcess) {
    // These getters hold nothing back: a changed answer shows at the next read.
    const std::pair<int, std::function<std::string()>> plain[] = {
        {18, [] { return NQUtils::GetThisAppVerName(); }},       {73, [] { return NQUtils::GetPackageName(); }},
        {40, [] { return NQUtils::GetTemporaryFolderPath(); }},  {107, [] { return NQUtils::GetOrbitBIStyleDeviceType(); }},
        {106, [] { return NQUtils::GetDeviceOSFullname(); }},    {134, [] { return NQUtils::GetLocaleCountryCode(); }},
    };
    for (const auto& [action, read] : plain) {
        Answer(action, "first");
        EXPECT_EQ(read(), "first") << action;
        Answer(action, "second");
        EXPECT_EQ(read(), "second") << action;  // asked every time
    }

    // These getters keep their first answer that is not empty.
    const std::pair<int, std::function<std::string()>> cached[] = {
        {33, [] { return NQUtils::GetDeviceType(); }},
        {78, [] { return NQUtils::GetPlatformStoreName(); }},
        {126, [] { return NQUtils::GetChannelName(); }},
    };
    // The first read must still find nothing kept, so a value cached before this test would break
    // it. The trace is: "" is asked and not kept, "phone" is asked and kept, "tablet" is never
    // fetched. That makes two native calls for three reads.
    for (const auto& [action, read] : cached) {
        native_->ClearCalls();
        Answer(action, "");
        EXPECT_EQ(read(), "") << action;
        Answer(action, "phone");
        EXPECT_EQ(read(), "phone") << action;  // an empty answer was asked again
        Answer(action, "tablet");
        EXPECT_EQ(read(), "phone") << action;
        EXPECT_EQ(native_->ActionsOf("android_callaction_retstring").size(), 2u) << action;
    }
}

// Action 112 is asked only after 105 has come back empty, as the recorded action lists show. The
// id is not kept between calls: once 105 answers with an empty text, the next read moves on to the
// vendor id.
TEST_F(Actions, TheDeviceIdIsTheAdvertisingIdElseTheVendorId) {
    Answer(105, "ad-id");
    Answer(112, "vendor-id");
    EXPECT_EQ(NQUtils::GetDeviceUID(), "ad-id");
    EXPECT_EQ(native_->ActionsOf("android_callaction_retstring"), (std::vector<int>{105}));
    Answer(105, "");
    native_->ClearCalls();
    EXPECT_EQ(NQUtils::GetDeviceUID(), "vendor-id");
    EXPECT_EQ(native_->ActionsOf("android_callaction_retstring"), (std::vector<int>{105, 112}));
}

// The setter asks the native side and stores a "Y", whereas the getter reads what was stored.
// Before any answer, and after "N", the getter returns false.
TEST_F(Actions, TheNativeAdRuleVersionIsRememberedOnYes) {
    EXPECT_FALSE(NQUtils::IsUseNewAndroidAdRule());
    Answer(136, "N");
    NQUtils::SetOrvexNativeAndroidVersion(2);
    EXPECT_FALSE(NQUtils::IsUseNewAndroidAdRule());
    Answer(136, "Y");
    NQUtils::SetOrvexNativeAndroidVersion(2);
    EXPECT_TRUE(NQUtils::IsUseNewAndroidAdRule());
    // After reopening, the flag can come only from the saved preferences.
    sk::Prefs::Reopen();
    EXPECT_TRUE(NQUtils::IsUseNewAndroidAdRule());
    // The version number is sent as text, so 2 arrives as "2".
    EXPECT_EQ(native_->CallsOf("android_callaction_retstring").back().args, (NativeArgs{136, "2"}));
}

TEST_F(Actions, ARewardVideoRemembersItsKeyAndMayClearItsUnlock) {
    NQUtils::SetGetFreeUnlocked("Skip", true);
    // With false the existing unlock of Skip stays; the call with true further down removes it
    // before the video plays. Either way the key is remembered for the reward.
    NQUtils::PlayGetFreeRewardVideo("Skip", false);
    EXPECT_EQ(NQUtils::GetLastRewardVideoLockKey(), "Skip");
    EXPECT_TRUE(NQUtils::IsGetFreeUnlocked("Skip"));
    NQUtils::PlayGetFreeRewardVideo("Skip", true);
    EXPECT_FALSE(NQUtils::IsGetFreeUnlocked("Skip"));
    // Fields are separated by "#$#", so this reads as "1", an empty text and "53". The event names
    // no key, which is why the one remembered by PlayGetFreeRewardVideo is used.
    NQUtils::Native_Callback("1#$##$#53");  // the reward: the last key is unlocked
    EXPECT_TRUE(NQUtils::IsGetFreeUnlocked("Skip"));
    // No key is passed. Here Skip is both the last key played and the one this test unlocked.
    NQUtils::ClearGetFreeUnlocked();
    EXPECT_FALSE(NQUtils::IsGetFreeUnlocked("Skip"));
}

TEST_F(Actions, AMessageBoxDropsThePendingHandler) {
    std::vector<int> answers;
    // The handler refers to the local list answers, so it must not be called once this test has
    // returned.
    NQUtils::ShowMessageBoxYesNo("Q", "?", 5, [&](int tag, std::string) { answers.push_back(tag); });
    // The three fields are the tag 5, the answer "Y" and 3, the action number that
    // ShowMessageBoxYesNo sends.
    NQUtils::Native_Callback("5#$#Y#$#3");
    EXPECT_EQ(answers, (std::vector<int>{5}));
    NQUtils::ShowMessageBox("Note", "Hello");
    // The same answer comes in again, but ShowMessageBox has dropped the handler in between, so
    // the list still holds a single 5.
    NQUtils::Native_Callback("5#$#Y#$#3");
    EXPECT_EQ(answers, (std::vector<int>{5}));
}

// The kind of bracket does not matter, and blanks, signs and exponents are accepted. A part that
// is not a decimal number becomes 0 without spoiling the other: "(a,5)" gives 0 and 5, and
// "(0x10,1)" gives 0 and 1. In "(1,2,3)" everything after the first comma counts as the second
// part, and "2,3" is no number, so y is 0. Without a comma, as in "320x50", both are 0.
TEST(ActionAnswers, PositionTextsReadTheirTwoNumbers) {
    const std::pair<const char*, sk::Vector2> cases[] = {
        {"(320,50)", {320.f, 50.f}}, {"{1.5,-2}", {1.5f, -2.f}}, {"( 3 , 4 )", {3.f, 4.f}}, {"[+7,8e1]", {7.f, 80.f}},
        {"320x50", {0.f, 0.f}},      {",5)", {0.f, 0.f}},        {"(a,5)", {0.f, 5.f}},     {"(5,)", {5.f, 0.f}},
        {"(5,", {5.f, 0.f}},         {"", {0.f, 0.f}},           {"(1,2,3)", {1.f, 0.f}},   {"(0x10,1)", {0.f, 1.f}},
    };
    for (const auto& [text, v] : cases) EXPECT_EQ(NQUtils::ParsePositionString(text), v) << text;
}

// The separator here is a comma followed by a blank, unlike in ParsePositionString, so "(1,2)"
// yields zeros. A missing third number reads as 0, and one unreadable part leaves the others
// intact.
TEST(ActionAnswers, VectorTextsReadTheEnginesForm) {
    EXPECT_EQ(NQUtils::ParseVector2String("(1.5, -2)"), sk::Vector2(1.5f, -2.f));
    EXPECT_EQ(NQUtils::ParseVector3String("(1, 2, 3.25)"), sk::Vector3(1.f, 2.f, 3.25f));
    EXPECT_EQ(NQUtils::ParseVector3String("(1, 2)"), sk::Vector3(1.f, 2.f, 0.f));
    EXPECT_EQ(NQUtils::ParseVector2String("(1,2)"), sk::Vector2(0.f, 0.f));  // not the engine's separator
    EXPECT_EQ(NQUtils::ParseVector2String("(x, 2)"), sk::Vector2(0.f, 2.f));
    EXPECT_EQ(NQUtils::ParseVector2String(""), sk::Vector2(0.f, 0.f));
    EXPECT_EQ(NQUtils::ParseVector2String("()"), sk::Vector2(0.f, 0.f));
}

TEST_F(Actions, FixedAnswersNeedNoCall) {
    // Joined with || so that a single true among these answers fails the check.
    EXPECT_FALSE(NQUtils::IsIPhone() || NQUtils::IsIPad() || NQUtils::IsIphoneXSeries() || NQUtils::IsIPhone5() ||
                 NQUtils::IsIosLowPerformanceDevice() || NQUtils::IsIosLowPerformanceDeviceIPad2() ||
                 NQUtils::IsIosLowPerformanceDeviceIPad2Mini1() || NQUtils::IsIosRetina() || NQUtils::HasIDFA());
    EXPECT_EQ(NQUtils::getIOSDisplayScaleTimes(), 1.f);
    EXPECT_EQ(NQUtils::GetDeviceOSVersion(), 0);
    EXPECT_TRUE(Calls().empty());

    // The limit is a height of more than 16/9 of the width. For 720 that is exactly 1280, which
    // does not count yet, while 1281 does. A landscape screen stays below it.
    const std::tuple<int, int, bool> screens[] = {{720, 1280, false}, {1080, 2340, true}, {720, 1281, true}, {1280, 720, false}};
    for (const auto& [w, h, notch] : screens) {
        sk::Screen::SetSize(w, h);
        EXPECT_EQ(NQUtils::IsAndroidNotchSupport(), notch) << w << "x" << h;
    }
    // The size is set through a static call, so the reference size is put back for whatever runs
    // next.
    sk::Screen::SetSize(sk::Screen::kReferenceWidth, sk::Screen::kReferenceHeight);

    // The event is static, so this 0 also requires that no earlier code has left a handler on it.
    EXPECT_EQ(NQUtils::GetOnOfferwallCallbackInvokeListCount(), 0);
    auto t1 = NQUtils::OnOfferwallCallback.Add([](int) {});
    NQUtils::OnOfferwallCallback.Add([](int) {});
    EXPECT_EQ(NQUtils::GetOnOfferwallCallbackInvokeListCount(), 2);
    NQUtils::OnOfferwallCallback.Remove(t1);
    EXPECT_EQ(NQUtils::GetOnOfferwallCallbackInvokeListCount(), 1);
}

// The presses come at 100, 102 and 103.5 seconds. The second is ignored, being 2 seconds after the
// first. The third works because it is 3.5 seconds after the first; counted from the ignored press
// it would be just 1.5, so an ignored press does not restart the wait.
TEST_F(Actions, ThePlayButtonSpendsTheFirstPlayFlagAtMostEveryThreeSeconds) {
    double now = 100.0;
    // The clock reads the local variable now by reference, so it has to be removed again before
    // the test returns.
    sk::Time::SetRealtimeSourceForTests([&] { return now; });
    NQUtils::ShowChartboostOnPlayButton();
    // The default is 1, so reading 0 proves that the flag was written and is not merely unset.
    EXPECT_EQ(sk::Prefs::GetInt("isFirstPlay", 1), 0);
    // Sets the flag again so that the next two presses have something to spend.
    sk::Prefs::SetInt("isFirstPlay", 1);
    now += 2.0;
    NQUtils::ShowChartboostOnPlayButton();  // too soon
    EXPECT_EQ(sk::Prefs::GetInt("isFirstPlay", 1), 1);
    now += 1.5;
    NQUtils::ShowChartboostOnPlayButton();
    EXPECT_EQ(sk::Prefs::GetInt("isFirstPlay", 1), 0);
    EXPECT_TRUE(Calls().empty());  // it shows nothing
    sk::Time::SetRealtimeSourceForTests(nullptr);
}

}  // namespace
