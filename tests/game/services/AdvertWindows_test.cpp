/*
 * Checks adverts where they meet the windows: the tip for a refused video, the cross-promotion
 * view over its placeholder, and a contact page closed by its button. The tests call AdsManager or
 * tap a button, then look at the open windows, at the calls a fake native class recorded and at
 * the TrackADS reports collected by the fixture. Windows and the native view move on as frames are
 * run, so several checks depend on the number of frames before them.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "game/services/AdsManager.h"
#include "game/services/CrossPromoView.h"
#include "game/services/TrackingHooks.h"
#include "game/services/UIFloatingTips.h"
#include "tests/game/ui/WindowScene.h"

namespace sk::test {
namespace {

class AdvertWindows : public WindowScene {
protected:
    void SetUp() override {
        WindowScene::SetUp();
        AdsManager::Init();
        TrackingHooks::reported.Add([this](const TrackingHooks::Call& c) {
            if (c.name == "TrackADS") reports_.push_back(c);
        });
    }
    void TearDown() override {
        // Reachability is static and the tests here end offline or change it, so it is put back
        // for whatever runs next.
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        WindowScene::TearDown();
    }
    std::string Tip() const {
        auto* tip = ui_->GetOpenWindow<UIFloatingTips>(EUIName::FloatingTips);
        // A missing window or label gives a text of its own, so the comparison fails readably and
        // no null pointer is followed.
        return tip && tip->Label_Info ? tip->Label_Info->text : std::string("(no tip)");
    }
    std::vector<TrackingHooks::Call> reports_;
};

TEST_F(AdvertWindows, ARefusedVideoShowsItsTipWhichClosesWhenItsClipEnds) {
    LocalizationSetting* texts = LocalizationSetting::Instance();
    ASSERT_TRUE(texts);
    struct Case {
        bool online;
        const char* key;
    };
    // The tip depends on the reason: text 1030 when offline, 1032 when online without a video
    // ready.
    for (Case c : {Case{false, "1030"}, Case{true, "1032"}}) {
        Application::SetInternetReachability(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                      : NetworkReachability::NotReachable);
        native_->Answer("android_callaction_retstring", NQUtils::ACTION_RETSTR_ADCOLONY_IS_READY, NativeValue("0"));
        EXPECT_FALSE(AdsManager::ShowRewardAds(ERewardVideoType::GameOverHint, nullptr, nullptr));
        EXPECT_EQ(Tip(), texts->GetString(c.key));
        auto* tip = ui_->GetOpenWindow<UIFloatingTips>(EUIName::FloatingTips);
        ASSERT_TRUE(tip && tip->m_Animation && tip->m_Animation->clip);
        const float clip = tip->m_Animation->clip->length();
        EXPECT_GT(clip, 0.5f);
        // The clip length is in seconds, at 60 frames each. A clip of 1 second is checked after 54
        // frames, still open, and after 66, closed. The length check above keeps this count
        // positive.
        Frames(static_cast<int>(clip * 60) - 6);
        EXPECT_TRUE(ui_->FindOpenWindow(EUIName::FloatingTips)) << "still showing before its clip ends";
        Frames(12);
        EXPECT_FALSE(ui_->FindOpenWindow(EUIName::FloatingTips)) << "gone when its clip has ended";
    }
    EXPECT_EQ(reports_.size(), 2u);
}

// The cross-promotion view over a native view that is ready: it goes where the window manager's
// placeholder is, in viewport units and screen pixels, and each show and refusal is reported.
TEST_F(AdvertWindows, TheCrossPromotionViewGoesWhereItsPlaceholderIs) {
    // Installed before Init, so that the view finds the fake class when it is created.
    auto& view = FakeNativeClass::Install(CrossPromoView::CrossPromoViewAndroid::kClassName);
    view.Answer("isReady", NativeValue(true));
    CrossPromoView::Init();
    EXPECT_FALSE(CrossPromoView::Instance()->IsReady()) << "no native view before the handle first runs";
    Frames(1);
    ASSERT_TRUE(CrossPromoView::Instance()->IsReady());
    // The expected sizes are in screen pixels and hold only at this width.
    ASSERT_EQ(Screen::width(), 720);
    AdsManager::ShowCross(ECrossType::Over);
    auto shows = view.CallsOf("showCrossPromo");
    ASSERT_EQ(shows.size(), 1u);
    // In the order x, y, width, height, rotation: the position as a share of the screen, the size
    // in pixels.
    const float expected[] = {0.5f, 300.f / 1280.f, 600.f, 240.f, 0.f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(shows[0].args[i].AsFloat(), expected[i], 1e-4) << i;
    EXPECT_TRUE(AdsManager::b_CrossIsOpening);
    AdsManager::HideCross();
    EXPECT_EQ(view.CallsOf("hideCrossPromo").size(), 1u);
    EXPECT_FALSE(AdsManager::b_CrossIsOpening);

    view.Answer("isReady", NativeValue(false));
    AdsManager::ShowCross(ECrossType::Main);
    // The native view is still not ready here, yet the report gives the network as the reason, so
    // the network is checked first.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    AdsManager::ShowCross(ECrossType::Main);
    using F = TrackingHooks::ADS_FAILED;
    // Action 1 is the show and 3 a refusal; the second number is the placement, 2 for Over and 1
    // for Main. Hiding the view adds no report.
    EXPECT_EQ(reports_, (std::vector<TrackingHooks::Call>{{"TrackADS", "showCross", {1, 2, static_cast<int>(F::None)}},
                                                          {"TrackADS", "showCross", {3, 1, static_cast<int>(F::NotReady)}},
                                                          {"TrackADS", "showCross", {3, 1, static_cast<int>(F::NetworkNotReachable)}}}));
    // Still the one call from the first show: a refused one does not reach the native view.
    EXPECT_EQ(view.CallsOf("showCrossPromo").size(), 1u);
}


TEST_F(AdvertWindows, TheContactPageClosesWithItsButtonWithOneClickAndOneVibration) {
    ASSERT_TRUE(ui_->OpenWindowBase(EUIName::ContactUs));
    Frames(2);
    // Stands between the opening and the tap, so that the counts below are those of the tap.
    Mark();
    ASSERT_TRUE(Tap(EUIName::ContactUs, "Btn_Done"));
    // No window at all is left open, so the button did not open another in its place.
    EXPECT_TRUE(OpenNames().empty());
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Vibrations(), 1);
}

}  // namespace
}  // namespace sk::test
