/*
 * Drives the speech bubble and the choice buttons of UIBranchChoice through its static calls and
 * reads back what is on screen as frames pass. Both share one overlay, reached through Instance(),
 * which stays null until something is first shown. ShowDialog puts up the first character within
 * the call, types the rest on game time, waits its delay, then calls back. CreatChoice builds a
 * row of buttons and reports the index of the one pressed. The tests therefore start a speech or
 * choice, step the clock with Frames, and compare label, visibility and callback counts.
 */
#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/UIBranchChoice.h"

namespace sk::test {
namespace {

// The helpers look the overlay up anew on each call and dereference it unchecked, so a test may
// use them only after a ShowDialog or CreatChoice has created it.
class SpeechAndChoice : public LevelsWorld {
protected:
    void SetUp() override {
        // The base goes first, since the scene is loaded into the world it prepares. A fatal
        // failure in SetUp keeps the test body from running.
        LevelsWorld::SetUp();
        // The overlay's buttons take clicks through an event system and the screen of the reference size.
        ASSERT_TRUE(LoadLevelScene("Level", R"({"objects": [{"name": "EventSystem", "components": [{"type": "EventSystem"}]}]})"));
    }
    std::string Label() { return UIBranchChoice::Instance()->Label_DialogNormal->text; }
    bool NormalShown() { return UIBranchChoice::Instance()->Root_DialogNormal->activeSelf(); }
    bool ChoiceShown() { return UIBranchChoice::Instance()->Root_DialogChoice->activeSelf(); }
    std::shared_ptr<SpriteAsset> Icon(const char* name) { return Resources::Load<SpriteAsset>(std::string("Levels/Art/") + name); }
};

// One delay and its expected outcome for the text "abc". Three characters at 0.05 s make 0.15 s,
// and the delay is added to that: 2 gives 2.15, 0.5 gives 0.65.
struct TypeCase {
    float delay;
    double doneAt;       // seconds after the call when the callback comes (to within a frame)
    bool hiddenAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TypeCase.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << "delay " << c.delay; }

class SpeechTiming : public SpeechAndChoice, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(SpeechTiming, TypesACharacterEveryTwentiethSecondThenWaitsItsDelay) {
    const TypeCase c = GetParam();
    // Negative means the callback has not come yet; the waiting loop further down depends on it.
    double doneTime = -1;
    const double start = Time::time();
    UIBranchChoice::ShowDialog("abc", false, c.delay, [&] { doneTime = Time::time() - start; });
    auto* overlay = UIBranchChoice::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->transform()->position(), (Vector3{0, 200, 0}));
    EXPECT_TRUE(NormalShown());
    EXPECT_FALSE(ChoiceShown());
    // The second argument of ShowDialog picks the arrow: true lights index 0, false index 1.
    EXPECT_FALSE(overlay->DialogNormalArrow[0]->activeSelf());
    EXPECT_TRUE(overlay->DialogNormalArrow[1]->activeSelf()) << "the right arrow";
    // The first character at once, then one every 0.05 s of game time.
    EXPECT_EQ(Label(), "a");
    // Holds a text only when it differs from the last one, so the list shows the typing steps
    // however many frames each lasts. It starts with "a", which is there before any frame.
    std::vector<std::string> seen{Label()};
    while (Time::time() - start < 0.2) {
        Frames(1);
        if (seen.back() != Label()) seen.push_back(Label());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "ab", "abc"}));
    while (doneTime < 0 && Time::time() - start < 5) Frames(1);
    // Callbacks come on frame boundaries, so a frame and a half (0.025 s) is allowed.
    EXPECT_NEAR(doneTime, c.doneAt, 1.5 / 60);
    // Only the zero delay leaves the bubble up; the text itself stays in the label either way.
    EXPECT_EQ(NormalShown(), !c.hiddenAfter);
    EXPECT_EQ(Label(), "abc");
}

INSTANTIATE_TEST_SUITE_P(Delays, SpeechTiming,
                         ::testing::Values(TypeCase{2.f, 2.15, true},    // waits, then hides right after
                                           TypeCase{0.f, 0.15, false},   // at once, and stays up
                                           TypeCase{0.5f, 0.65, true}));

TEST_F(SpeechAndChoice, AnEmptySpeechStillCallsBackAfterItsDelay) {
    int calls = 0;
    UIBranchChoice::ShowDialog("", true, 1.f, [&] { ++calls; });
    EXPECT_EQ(Label(), "");
    EXPECT_TRUE(UIBranchChoice::Instance()->DialogNormalArrow[0]->activeSelf());
    // With nothing to type only the delay of 1 s counts: 55 frames are 0.92 s, and ten more make
    // 1.08 s.
    Frames(55);
    EXPECT_EQ(calls, 0);
    Frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(NormalShown());
}

TEST_F(SpeechAndChoice, ASpeechStillBeingTypedKeepsItsCallbackWhenANewOneTakesTheBubble) {
    int first = 0, second = 0;
    UIBranchChoice::ShowDialog("hello there", true, 0.f, [&] { ++first; });
    // Six frames are 0.1 s, while the eleven characters need 0.55 s, so the second speech arrives
    // in mid-typing.
    Frames(6);
    UIBranchChoice::ShowDialog("yo", true, 0.f, [&] { ++second; });
    std::vector<std::string> seen{Label()};
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        if (seen.back() != Label()) seen.push_back(Label());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"y", "yo"})) << "no letters of the first speech mixed in";
    EXPECT_EQ(first, 1) << "the earlier typewriter runs on to its end";
    EXPECT_EQ(second, 1);
}

TEST_F(SpeechAndChoice, AnEarlierSpeechEndingDoesNotHideTheBubbleOfALaterOne) {
    int first = 0;
    UIBranchChoice::ShowDialog("ab", true, 0.2f, [&] { ++first; });
    // The first speech ends at 0.1 + 0.2 = 0.3 s. The second starts at 0.1 s and types for 0.65 s,
    // so at 0.6 s, when the checks run, it is still being typed. The first has a delay, so its end
    // would normally hide the bubble.
    Frames(6);
    UIBranchChoice::ShowDialog("a longer line", true, 2.f, nullptr);
    Frames(30);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(NormalShown()) << "the later speech is still on screen";
}

TEST_F(SpeechAndChoice, CharactersOfAnyScriptAppearWholeOneAtATime) {
    // These take two, three and four bytes in UTF-8. Typing by bytes would put broken sequences in
    // the label and add entries to the list.
    UIBranchChoice::ShowDialog("é中😀", true, 0.f, nullptr);
    std::vector<std::string> seen{Label()};
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        if (seen.back() != Label()) seen.push_back(Label());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"é", "é中", "é中😀"}));
}

TEST_F(SpeechAndChoice, HidingBeforeTheOverlayExistsDoesNothing) {
    UIBranchChoice::HideDialog();
    EXPECT_EQ(UIBranchChoice::Instance(), nullptr);
    UIBranchChoice::ShowDialog("x", true, 0.f, nullptr);
    // A speech with no delay never hides itself, so the hidden bubble can only come from this
    // call.
    UIBranchChoice::HideDialog();
    EXPECT_FALSE(NormalShown());
}

TEST_F(SpeechAndChoice, ChoiceButtonsShowTheIconsInOrderAndReportTheClickedOneOnce) {
    std::vector<int> picked;
    UIBranchChoice::CreatChoice("Which?", true, {Icon("icon_fish"), Icon("icon_chili"), Icon("icon_drum")},
                                [&](int i) { picked.push_back(i); });
    auto* overlay = UIBranchChoice::Instance();
    // Fatal, because the loop below indexes three buttons.
    ASSERT_EQ(overlay->List_Choice.size(), 3u);
    EXPECT_TRUE(ChoiceShown());
    EXPECT_FALSE(NormalShown());
    const char* names[] = {"icon_fish", "icon_chili", "icon_drum"};
    for (int i = 0; i < 3; ++i) {
        auto& b = overlay->List_Choice[i];
        ASSERT_TRUE(b);
        EXPECT_EQ(b->transform()->parent(), overlay->Root_Choice.get());
        auto* icon = b->transform()->Find("Icon")->sceneObject()->GetComponent<ui::Image>();
        EXPECT_EQ(icon->sprite->name(), names[i]);
        EXPECT_EQ(icon->rectTransform()->sizeDelta(), (Vector2{128, 128})) << "the icon at its native size";
    }
    Frames(2);
    // The second of three sits in the middle of the row, at the height the solution scripts tap.
    Tap({360, 890});
    EXPECT_EQ(picked, std::vector<int>{1});
    EXPECT_FALSE(ChoiceShown());
    // The list empties within the click, while the button objects are counted as gone only after
    // another frame.
    EXPECT_TRUE(overlay->List_Choice.empty());
    Frames(1);
    EXPECT_EQ(overlay->Root_Choice->childCount(), 0) << "the buttons are gone";
    Tap({360, 890});
    EXPECT_EQ(picked, std::vector<int>{1});
    EXPECT_EQ(trace_.back(), "picked: 1");
}

TEST_F(SpeechAndChoice, TwoButtonsPressedInOneFrameReportOnlyTheFirst) {
    std::vector<int> picked;
    UIBranchChoice::CreatChoice("", false, {Icon("icon_fish"), Icon("icon_chili")}, [&](int i) { picked.push_back(i); });
    // A copy, since the first press empties the overlay's own list.
    auto buttons = UIBranchChoice::Instance()->List_Choice;
    EXPECT_TRUE(UIBranchChoice::Instance()->DialogChoiceArrow[1]->activeSelf());
    buttons[1]->Press();
    buttons[0]->Press();
    EXPECT_EQ(picked, std::vector<int>{1});
}

TEST_F(SpeechAndChoice, ANewChoiceReplacesTheButtonsOfAnEarlierOne) {
    std::vector<std::string> picked;
    UIBranchChoice::CreatChoice("Fish or chili?", true, {Icon("icon_fish"), Icon("icon_chili")},
                                [&](int i) { picked.push_back("old " + std::to_string(i)); });
    Frames(3);
    // The copied handles let the test press a button of the replaced choice and later see that it
    // was destroyed.
    auto old = UIBranchChoice::Instance()->List_Choice;
    UIBranchChoice::CreatChoice("Drum?", true, {Icon("icon_drum")}, [&](int i) { picked.push_back("new " + std::to_string(i)); });
    EXPECT_EQ(UIBranchChoice::Instance()->List_Choice.size(), 1u);
    ASSERT_TRUE(old[1]) << "still there until the end of the frame";
    old[1]->Press();
    EXPECT_TRUE(picked.empty()) << "an old button reports nothing";
    // Half a second gives a leftover typewriter of the old question time to spoil the label.
    Frames(30);
    EXPECT_FALSE(old[0]);
    EXPECT_EQ(UIBranchChoice::Instance()->Label_DialogChoice->text, "Drum?") << "only the new question is typed";
    UIBranchChoice::Instance()->List_Choice[0]->Press();
    EXPECT_EQ(picked, std::vector<std::string>{"new 0"});
}

TEST_F(SpeechAndChoice, WithoutItsTemplateTheStoryGoesOnAndSaysWhy) {
    // Must come before the first show, which is when the overlay is built from this template.
    std::filesystem::remove(assets_.path() / "Resources/UI/UIBranchChoice.json");
    int over = 0;
    UIBranchChoice::ShowDialog("x", true, 2.f, [&] { ++over; });
    // No frame has passed: the callback runs inside the call and the 2 s delay is skipped, so a
    // story waiting on it is not left hanging.
    EXPECT_EQ(over, 1);
    EXPECT_TRUE(log_.Contains(LogKind::Error, "UI/UIBranchChoice")) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
