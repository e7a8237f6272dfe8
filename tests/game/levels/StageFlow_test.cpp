/*
 * Plays a small two-stage level from scene data to its end, with the real manager, dialogue trees
 * and overlay working together. GameManager runs its Trees in order; a tree's nodes speak, ask or
 * hand over to a mode, and the output taken leads to a GameOver node. A win starts the next tree
 * or ends the level after the last one, and a loss stops it there. The tests compare two logs:
 * events_, filled from the manager's callbacks, and trace_, which lists speeches and choices in
 * order.
 */
#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/core/SettingReader.h"
#include "game/levels/UIBranchChoice.h"

namespace sk::test {
namespace {

// Stage 1 speaks twice, then asks; the left icon wins, the right one loses. Stage 2 plays a mode
// whose "done" key wins.
const char* kLevel = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"id": 1, "name": "Lever", "components": [{"id": 2, "type": "GModeBase", "enabled": false, "showTips": false}]},
  {"name": "GameManager", "components": [{"type": "GameManager", "Trees": [{"ref": 11}, {"ref": 21}]}],
   "children": [
    {"name": "Stage1", "components": [{"id": 11, "type": "DialogueTreeController", "tree": {"start": "talk", "nodes": [
      {"id": "talk", "type": "ActionNode", "outputs": ["ask"], "actions": [
        {"type": "Dialog", "dialogText": "Texts/hi", "overDelay": 0.5},
        {"type": "Dialog", "dialogText": "Texts/bye", "dialogArrowLeft": false, "overDelay": 0.5}]},
      {"id": "ask", "type": "BranchChoiceNode", "dialogText": "Texts/ask",
       "branchChoices": [{"Icon": "Levels/Art/icon_fish"}, {"Icon": "Levels/Art/icon_chili"}], "outputs": ["won", "lost"]},
      {"id": "won", "type": "GameOver", "win": true},
      {"id": "lost", "type": "GameOver", "win": false}]}}]},
    {"name": "Stage2", "components": [{"id": 21, "type": "DialogueTreeController", "tree": {"nodes": [
      {"id": "pull", "type": "ModePlayNode", "targetMode": {"ref": 2}, "branchChoices": ["done"], "outputs": ["won"]},
      {"id": "won", "type": "GameOver", "win": true}]}}]}]}]})";

// Leaves each test just after GameStart, with no frame run since, so a test can still change
// settings before the first line is spoken.
class StageFlow : public LevelsWorld {
protected:
    void SetUp() override {
        LevelsWorld::SetUp();
        // The nodes refer to these as Texts/hi, Texts/bye and Texts/ask.
        WriteText("hi", "Hi");
        WriteText("bye", "Bye");
        WriteText("ask", "Fish?");
        ASSERT_TRUE(LoadLevelScene("Level", kLevel)) << log_.Dump();
        Frames(1);
        manager_ = GameManager::Instance();
        ASSERT_NE(manager_, nullptr);
        // Both listeners are added before GameStart, or "start 0" would be missed.
        manager_->OnLevelStart.Add([this] { events_.push_back("start " + std::to_string(manager_->NowIndex())); });
        manager_->OnGameOver.Add([this](bool win) {
            // The index still belongs to the stage that has just ended, so a win of the first
            // stage reads "win 0" before "start 1". " last" marks the end of the final stage;
            // losing stage 0 gives plain "lose 0".
            events_.push_back(std::string(win ? "win " : "lose ") + std::to_string(manager_->NowIndex()) +
                              (manager_->IsEnd() ? " last" : ""));
        });
        manager_->GameStart();
    }
    // Frames until the choice is up (the two speeches take about 1.3 s).
    void UntilChoice() {
        // Instance() is null until the first speech, hence the test before the dereference.
        auto up = [] { return UIBranchChoice::Instance() && UIBranchChoice::Instance()->Root_DialogChoice->activeSelf(); };
        // At most 300 frames, or 5 s, so a stuck tree fails the check instead of looping for good.
        for (int i = 0; i < 300 && !up(); ++i) Frames(1);
        // A fatal failure leaves only this helper; the calling test still goes on.
        ASSERT_TRUE(up());
    }
    GameManager* manager_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(StageFlow, SpeechOneBubbleAfterAnotherThenTheChoice) {
    Frames(1);
    auto* overlay = UIBranchChoice::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Label_DialogNormal->text, "H");
    Frames(50);  // "Hi" typed (0.1 s) and shown for 0.5 s: the next bubble is up and visible
    // The end of "Hi" both hides its bubble and leads to "Bye". Hiding after the new speech had
    // begun would leave "Bye" invisible.
    EXPECT_TRUE(overlay->Root_DialogNormal->activeSelf());
    EXPECT_EQ(overlay->Label_DialogNormal->text, "Bye");
    EXPECT_TRUE(overlay->DialogNormalArrow[1]->activeSelf());
    UntilChoice();
    EXPECT_FALSE(overlay->Root_DialogNormal->activeSelf());
    // The tree waits on its question node until a button is pressed.
    EXPECT_EQ(NodeOf(manager_->Trees[0].get()), "ask");
    EXPECT_EQ(trace_, (std::vector<std::string>{"speech: Hi", "speech: Bye",
                                                "choice: \"Fish?\" offers Levels/Art/icon_fish Levels/Art/icon_chili"}));
}

TEST_F(StageFlow, AWonStageStartsTheNextTreeAndItsWinEndsTheLevel) {
    UntilChoice();
    EXPECT_FALSE(manager_->Trees[1]->isRunning());
    // Two buttons sit 110 to either side of the middle at 360: 250 is the left one, index 0, which
    // takes the first output, "won".
    Tap({250, 890});
    Frames(2);
    EXPECT_EQ(events_, (std::vector<std::string>{"start 0", "win 0", "start 1"}));
    // The second tree names no start node and begins at the first in its list.
    EXPECT_EQ(NodeOf(manager_->Trees[1].get()), "pull");
    auto* lever = SceneObject::Find("Lever")->GetComponent<GModeBase>();
    // The scene has the mode disabled, so it was the node that switched it on.
    EXPECT_TRUE(lever->enabled());
    // "done" is the first entry of the node's branchChoices and so takes its first output.
    lever->End("done");
    Frames(2);
    EXPECT_EQ(events_, (std::vector<std::string>{"start 0", "win 0", "start 1", "win 1 last"}));
    EXPECT_EQ(manager_->NowIndex(), 1);
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

TEST_F(StageFlow, ALostStageEndsTheLevelThere) {
    UntilChoice();
    // The right button, index 1, takes the second output, "lost".
    Tap({470, 890});
    Frames(30);
    EXPECT_EQ(events_, (std::vector<std::string>{"start 0", "lose 0"}));
    EXPECT_FALSE(manager_->Trees[1]->isRunning());
    // Still as the scene has it, since the node that enables the mode was never entered.
    EXPECT_FALSE(SceneObject::Find("Lever")->GetComponent<GModeBase>()->enabled());
    EXPECT_EQ(NodeOf(manager_->Trees[0].get()), "lost");
}

TEST_F(StageFlow, ASpeechCutShortEndsNothingWhenItsBubbleFinishes) {
    // Five frames are 0.08 s, well inside the 0.6 s that "Hi" takes.
    Frames(5);
    manager_->Trees[0]->StopDialogue();
    // Two seconds let the bubble run past its own end. Were its callback still tied to the stopped
    // tree, "Bye" would appear in the trace.
    Frames(120);
    EXPECT_FALSE(manager_->Trees[0]->isRunning());
    EXPECT_EQ(trace_, std::vector<std::string>{"speech: Hi"});
    // A choice made after its node was left moves nothing either.
    manager_->Trees[0]->StartDialogue();
    UntilChoice();
    // Copied so that a button can be pressed once the tree has stopped.
    auto buttons = UIBranchChoice::Instance()->List_Choice;
    manager_->Trees[0]->StopDialogue();
    buttons[0]->Press();
    Frames(2);
    EXPECT_FALSE(manager_->Trees[0]->isRunning());
    // Starting the tree directly bypasses the manager, so there is no second "start 0".
    EXPECT_EQ(events_, std::vector<std::string>{"start 0"});
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

TEST_F(StageFlow, SpeechIsInTheInterfaceLanguage) {
    // Set after GameStart and still in time for the first speech, which shows that texts are
    // looked up when spoken and not when the level starts.
    SettingReader::SettingsAsset()->Language = LanguageId::Korean;
    UntilChoice();
    EXPECT_EQ(trace_, (std::vector<std::string>{"speech: 한Hi", "speech: 한Bye",
                                                "choice: \"한Fish?\" offers Levels/Art/icon_fish Levels/Art/icon_chili"}));
    // The character takes three bytes in UTF-8, so the cut falls right behind it.
    EXPECT_EQ(UIBranchChoice::Instance()->Label_DialogChoice->text.substr(0, 3), "한");
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

// Two speeches started together by one parallel step: the step ends when both have, and the tree
// goes on to its end.
TEST_F(LevelsWorld, TwoSpeechesOfOneParallelStepBothEndAndTheTreeGoesOn) {
    WriteText("hi", "Hi");
    WriteText("bye", "Bye");
    ASSERT_TRUE(LoadLevelScene("Level", R"({"objects": [
      {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
      {"name": "GameManager", "components": [{"type": "GameManager", "Trees": [{"ref": 11}]}], "children": [
        {"name": "Stage1", "components": [{"id": 11, "type": "DialogueTreeController", "tree": {"start": "talk", "nodes": [
          {"id": "talk", "type": "ActionNode", "executionMode": "Parallel", "outputs": ["won"], "actions": [
            {"type": "Dialog", "dialogText": "Texts/hi", "overDelay": 0.5},
            {"type": "Dialog", "dialogText": "Texts/bye", "overDelay": 1}]},
          {"id": "won", "type": "GameOver", "win": true}]}}]}]}]})")) << log_.Dump();
    Frames(1);
    auto* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    std::vector<bool> results;
    // Collects each game over, so a tree that went on once per finished speech would show up as
    // two entries.
    manager->OnGameOver.Add([&](bool win) { results.push_back(win); });
    manager->GameStart();
    // "Hi" ends at 0.1 + 0.5 = 0.6 s and "Bye" at 1.15 s; 120 frames are 2 s. Though "Bye" takes
    // over the bubble, "Hi" must still report its end, or the parallel step would never finish.
    Frames(120);  // the longer speech: 0.15 s typed and 1 s shown
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(UIBranchChoice::Instance()->Label_DialogNormal->text, "Bye") << "the later speech holds the bubble";
}

}  // namespace
}  // namespace sk::test
