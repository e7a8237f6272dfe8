/*
 * Checks the message box in its two forms, a dialog with a button and a floating note that fades
 * by itself, and the window shown while there is no network. Each test starts with the menu open,
 * so a closed window leaves exactly the menu in the list. Times are counted in frames, 60 to the
 * second. Network state is global and is set by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/ui/RectTransform.h"
#include "game/data/LocalizationSetting.h"
#include "game/ui/UIMessageBox.h"
#include "game/ui/UINetWarning.h"
#include "tests/game/ui/WindowScene.h"

namespace sk::test {
namespace {

class MessageBoxes : public WindowScene {
protected:
    void SetUp() override {
        WindowScene::SetUp();
        ASSERT_TRUE(EnterMenu());
    }
    void TearDown() override {
        // Reachability is shared by the whole process, so a test that ended offline would
        // otherwise hand that state to the next one.
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        WindowScene::TearDown();
    }
    // Null once the window has closed, which the fading test uses as its end condition.
    UIMessageBox* Box() const { return ui_->GetOpenWindow<UIMessageBox>(EUIName::MessageBox); }
};

TEST_F(MessageBoxes, ADialogShowsItsTextAndCaptionAndTheButtonClosesIt) {
    const std::string ok = LocalizationSetting::Instance()->GetString("1016");
    ASSERT_FALSE(ok.empty());
    // An empty text or the bare key would make the comparison with the default caption below
    // meaningless.
    ASSERT_NE(ok, "1016") << "the caption has a text in every language";
    struct Case {
        std::string caption, shown;
    };
    // An empty caption falls back to the localized text 1016; any other caption is shown as given.
    const Case cases[] = {{"", ok}, {"Fine", "Fine"}};
    for (const Case& c : cases) {
        auto* box = ui_->OpenWindow<UIMessageBox>(EUIName::MessageBox, [&](UIMessageBox* w) { w->Open("The kettle is on.", c.caption); });
        ASSERT_TRUE(box);
        Frames(1);
        EXPECT_EQ(box->Text_Info->text, "The kettle is on.");
        EXPECT_EQ(box->Text_Btn->text, c.shown);
        EXPECT_TRUE(box->Btn_Sure->sceneObject()->activeInHierarchy());
        EXPECT_TRUE(box->Im_mask->sceneObject()->activeInHierarchy());
        Mark();
        ASSERT_TRUE(Tap(EUIName::MessageBox, "Btn_Sure"));
        EXPECT_EQ(Clicks(), 1);
        EXPECT_EQ(Vibrations(), 1);
        EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MainMenu"}));
    }
}

// Two notes 0.8 s apart share one window: the second replaces the first and holds the window fully
// visible for a whole second before it fades out over half a second and closes.
TEST_F(MessageBoxes, AFloatingNoteIsReusedHeldForASecondThenFadesAndCloses) {
    UIMessageBox::CreatFloat("Saved.");
    UIMessageBox* box = Box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Text_Info->text, "Saved.");
    EXPECT_FALSE(box->Im_mask->sceneObject()->activeSelf());
    EXPECT_FALSE(box->Btn_Sure->sceneObject()->activeSelf());
    EXPECT_EQ(ui::RectTransform::Of(box->Text_Info->sceneObject())->anchoredPosition(), (Vector2{0, 0}));
    // 48 frames are 0.8 s, so the second note arrives while the first is still in its one-second
    // hold.
    Frames(48);
    UIMessageBox::CreatFloat("Saved again.");
    EXPECT_EQ(Box(), box) << "one window";
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MainMenu", "MessageBox"}));
    EXPECT_EQ(box->Text_Info->text, "Saved again.");
    std::vector<float> alphas;
    int closedAfter = 0;
    // The limit of 120 frames ends the loop even if the note never closes; the assertion after it
    // then reports that.
    for (int f = 1; f <= 120 && Box(); ++f) {
        Frames(1);
        // Asked again because the frame just run may have closed the window, and its alpha must
        // not be read after that.
        if (Box()) alphas.push_back(box->m_CanvasGroup->alpha);
        closedAfter = f;
    }
    ASSERT_FALSE(Box());
    // 1 s held (60 frames), then 0.5 s of fading (about 30 frames).
    ASSERT_GE(alphas.size(), 80u);
    // Entry f belongs to frame f + 1. Only 59 of the 60 held frames are checked, which leaves the
    // frame on the boundary free to go either way.
    for (int f = 0; f < 59; ++f) EXPECT_FLOAT_EQ(alphas[f], 1.f) << "frame " << f + 1;
    // 60 held frames and 30 fading ones make 90, and the window is gone on the next.
    EXPECT_NEAR(closedAfter, 91, 2);
    for (std::size_t f = 61; f < alphas.size(); ++f) EXPECT_LT(alphas[f], alphas[f - 1]) << "frame " << f + 1;
    EXPECT_LT(alphas.back(), 0.1f);
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

TEST_F(MessageBoxes, TheNoNetworkWindowGoesAsSoonAsTheInternetIsBack) {
    for (NetworkReachability back : {NetworkReachability::ReachableViaCarrierDataNetwork, NetworkReachability::ReachableViaLocalAreaNetwork}) {
        Application::SetInternetReachability(NetworkReachability::NotReachable);
        ASSERT_TRUE(ui_->OpenWindow<UINetWarning>(EUIName::NetWarning));
        Frames(30);
        EXPECT_TRUE(ui_->FindOpenWindow(EUIName::NetWarning)) << "still offline";
        Application::SetInternetReachability(back);
        Frames(1);
        EXPECT_FALSE(ui_->FindOpenWindow(EUIName::NetWarning));
        EXPECT_EQ(OpenNames(), (std::vector<std::string>{"MainMenu"}));
    }
    // The last round of the loop left the network reachable, so the window opens online here.
    ASSERT_TRUE(ui_->OpenWindow<UINetWarning>(EUIName::NetWarning));
    Frames(1);
    EXPECT_FALSE(ui_->FindOpenWindow(EUIName::NetWarning)) << "opened online, it closes on its first frame";
}

}  // namespace
}  // namespace sk::test
