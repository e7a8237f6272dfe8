/*
 * Launches the game once per test and checks that an EU player's consent answer comes before any
 * level and governs analytics, attribution and adverts, while a player elsewhere reaches the first
 * level unasked. Boot picks the region through the device's advert consent and starts recording
 * tracking calls, so it has to run before the session launches. RunUntil then steps frames up to a
 * given window, and session taps drive the screens from there. Results are read back from
 * GameData, the desktop device and the recorded calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/native/DesktopNativeLibrary.h"
#include "engine/native/NativePlatform.h"
#include "game/autoplay/SessionAutoplay.h"
#include "game/data/GameData.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/services/TrackingHooks.h"
#include "game/services/UIGDPR.h"
#include "game/ui/UIManager.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

// A first launch of the real game on the desktop stand-in, as a player in the EU and as one elsewhere.
class ConsentPlaythrough : public GameWorld {
protected:
    void TearDown() override {
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
        GameWorld::TearDown();
        AudioDevice::Close();
    }
    void Boot(bool eu) {
        UseGameAssets();
        LevelSetting::ResetForTests();
        GameManager::ResetForTests();
        DesktopNativeSettings device;
        // The region is expressed only here: NotAsked leads to the consent window, while Yes
        // counts as already settled and skips it.
        device.advertConsent = eu ? DesktopNativeSettings::Consent::NotAsked : DesktopNativeSettings::Consent::Yes;
        NativePlatform::InstallDesktopDefaults(device);
        AudioDevice::Close();
        ASSERT_TRUE(AudioDevice::Open("dummy"));
        // Subscribed before the launch, so calls made during start-up are recorded too.
        TrackingHooks::reported.Add([this](const TrackingHooks::Call& c) { calls_.push_back(c); });
    }
    static DesktopNativeLibrary* Device() {
        // Null when the library registered under that name is not the desktop one.
        return dynamic_cast<DesktopNativeLibrary*>(NativePlatform::Find(DesktopNativeLibrary::kClassName));
    }
    static std::vector<std::string> OpenNames() {
        std::vector<std::string> names;
        for (auto& w : UIManager::Instance()->List_Window)
            if (w) names.push_back(w->sceneObject()->name());
        return names;
    }
    static std::string ActiveScene() {
        Scene* s = SceneManager::GetActiveScene();
        // With no active scene the empty name fails a comparison instead of dereferencing null.
        return s ? s->name() : "";
    }
    // Frames until the window opens, noting every other window that shows up before it.
    bool RunUntil(EUIName window, std::vector<std::string>& seen, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            // Names are noted before the check below, so the awaited window is itself the last new
            // entry: waiting for GDPR gives LaunchLoading, GDPR. Each name is kept once, in order
            // of first appearance.
            for (const std::string& n : OpenNames())
                if (std::find(seen.begin(), seen.end(), n) == seen.end()) seen.push_back(n);
            // Tested before stepping, so a window that is already open costs no frame here.
            if (UIManager::Instance()->FindOpenWindow(window)) return session_.WaitForWindow(window, 1);
            LevelAutoplay::Step();
        }
        return false;
    }
    // Kept in order of arrival and compared as a whole, so an extra, missing or reordered call
    // fails the test.
    std::vector<TrackingHooks::Call> calls_;
    SessionAutoplay session_{nullptr};
};

TEST_F(ConsentPlaythrough, AnEuFirstLaunchAsksBeforeAnythingElseAndKeepsToTheAnswer) {
    Boot(true);
    ASSERT_TRUE(session_.Launch()) << session_.error();
    std::vector<std::string> seen;
    ASSERT_TRUE(RunUntil(EUIName::GDPR, seen, 900)) << session_.error();
    EXPECT_EQ(seen, (std::vector<std::string>{"LaunchLoading", "GDPR"})) << "nothing before the consent window";
    EXPECT_EQ(ActiveScene(), "ApplicationScene") << "no level before the answer";
    EXPECT_FALSE(GameManager::Instance());
    // Until the player answers, nothing is allowed: the tracking client was told so at once, the
    // attribution SDK is off and the adverts are not personalised.
    EXPECT_EQ(calls_, (std::vector<TrackingHooks::Call>{{"AnalyticsConsent", "", {0}}}));
    EXPECT_FALSE(GameData::GetGDPR_Analytics());
    EXPECT_FALSE(NativePlatform::Attribution().IsEnabled());
    // Stops the test here if no advert was shown, since back() on an empty list is undefined.
    ASSERT_FALSE(Device()->advertsShown().empty());
    EXPECT_FALSE(Device()->advertsShown().back().personalised);
    EXPECT_FALSE(Device()->bannerShowing()) << "the window hides the banner";

    // The player reads on, allows analytics and leaves personalised adverts off.
    ASSERT_TRUE(session_.Tap(EUIName::GDPR, "Btn_Next_0")) << session_.error();
    ASSERT_TRUE(session_.Tap(EUIName::GDPR, "Btn_Next_1")) << session_.error();
    auto* consent = UIManager::Instance()->GetOpenWindow<UIGDPR>(EUIName::GDPR);
    ASSERT_TRUE(consent);
    EXPECT_EQ(consent->currentPage(), 2);
    // Both choices start off, so a player who touches nothing grants nothing.
    EXPECT_FALSE(consent->Toggle_Analytics->isOn());
    EXPECT_FALSE(consent->Toggle_Ads->isOn());
    ASSERT_TRUE(session_.Tap(EUIName::GDPR, "Toggle_Analytics")) << session_.error();
    ASSERT_TRUE(session_.Tap(EUIName::GDPR, "Btn_Accept_2")) << session_.error();
    // Accepting with adverts off leads to a further page rather than closing the window; the
    // answer is applied by the tap on that page.
    EXPECT_EQ(consent->currentPage(), 3) << "adverts refused: the window makes sure";
    // Drops the start-up call, so the list checked below holds just what the final tap reports.
    calls_.clear();
    ASSERT_TRUE(session_.Tap(EUIName::GDPR, "Btn_Next_3")) << session_.error();

    EXPECT_FALSE(UIManager::Instance()->FindOpenWindow(EUIName::GDPR));
    EXPECT_TRUE(GameData::GetGDPR_Verify());
    EXPECT_TRUE(GameData::GetGDPR_Analytics());
    EXPECT_FALSE(GameData::GetGDPR_ADS());
    EXPECT_EQ(calls_, (std::vector<TrackingHooks::Call>{{"Track", "gdpr", {1}}, {"AnalyticsConsent", "", {1}}}));
    EXPECT_TRUE(NativePlatform::Attribution().IsEnabled());
    // The refusal is written back to the device, which moves from NotAsked to No.
    EXPECT_EQ(Device()->settings().advertConsent, DesktopNativeSettings::Consent::No);

    // The first level comes after the answer, and the adverts shown stay unpersonalised.
    ASSERT_TRUE(session_.WaitForWindow(EUIName::GamePlay, 600)) << session_.error();
    EXPECT_TRUE(GameManager::Instance());
    ASSERT_TRUE(AdsManager::ShowRewardAds(ERewardVideoType::GamePlayHint, nullptr, [](bool) {}));
    EXPECT_EQ(Device()->advertsShown().back().kind, "rewardedVideo");
    // Covers the whole list since launch, so adverts shown before the answer count as well as the
    // rewarded one.
    for (const auto& a : Device()->advertsShown()) EXPECT_FALSE(a.personalised) << a.kind;
}

TEST_F(ConsentPlaythrough, AFirstLaunchOutsideTheEuGoesStraightToTheFirstLevel) {
    Boot(false);
    ASSERT_TRUE(session_.Launch()) << session_.error();
    std::vector<std::string> seen;
    ASSERT_TRUE(RunUntil(EUIName::GamePlay, seen, 900)) << session_.error();
    // The search reaching the end means the window was not open in any frame looked at on the way
    // to the level.
    EXPECT_EQ(std::find(seen.begin(), seen.end(), "GDPR"), seen.end());
    EXPECT_EQ(std::find(seen.begin(), seen.end(), "GDPRTips"), seen.end());
    EXPECT_FALSE(GameData::GetGDPR_EUUser());
    // Analytics and attribution are on without an answer, the reverse of the EU start.
    EXPECT_TRUE(GameData::GetGDPR_Analytics());
    EXPECT_TRUE(NativePlatform::Attribution().IsEnabled());
    EXPECT_TRUE(calls_.empty()) << "no consent to apply";
    ASSERT_FALSE(Device()->advertsShown().empty());
    EXPECT_TRUE(Device()->advertsShown().back().personalised);
}

}  // namespace
}  // namespace sk::test
