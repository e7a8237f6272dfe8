/*
 * Checks how the nodes of a stage's tree begin game modes, turn a mode's result into the next
 * node, and end the level. A table first tests the choice of output on its own, without a scene.
 * The ModeNodes fixture then loads a level whose tree starts with the node a test supplies,
 * attaches listeners to the manager and starts the game. Tests finish modes by hand with End and a
 * key, step a frame, and read the tree's current node, the recorded results and the trace.
 */
#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "engine/core/SceneObject.h"
#include "game/levels/ModePlayNode.h"

namespace sk::test {
namespace {

struct SelectCase {
    std::vector<std::string> choices;
    std::string key;
    int output;
};

// GoogleTest finds this function by the type of its argument and uses it to describe a case, which
// it would otherwise print as raw bytes.
void PrintTo(const SelectCase& c, std::ostream* os) {
    *os << "key \"" << c.key << "\" over " << c.choices.size() << " outputs";
}

class OutputSelection : public ::testing::TestWithParam<SelectCase> {};

TEST_P(OutputSelection, PicksTheOutputOfTheResultKey) {
    const auto& c = GetParam();
    EXPECT_EQ(ModePlayNode::SelectOutput(c.choices, c.key), c.output);
}

// The rows fix the order of the rules: an empty key gives 0 at once, then the first exact match
// counts, then the first empty entry, and otherwise the result is -1. In the last row "win" gives
// 2 although the empty entry at 1 comes earlier.
INSTANTIATE_TEST_SUITE_P(Keys, OutputSelection,
                         ::testing::Values(SelectCase{{"a", "b"}, "b", 1},           // the equal key
                                           SelectCase{{"a", "", "b"}, "c", 1},       // else the first default
                                           SelectCase{{"", "x"}, "x", 1},            // a match beats an earlier default
                                           SelectCase{{"a", "b"}, "", 0},            // an empty key takes output 0
                                           SelectCase{{}, "", 0},                    // ... even without outputs
                                           SelectCase{{"a", "b"}, "c", -1},          // nothing: the tree waits
                                           SelectCase{{"a"}, "A", -1},               // keys compare exactly
                                           SelectCase{{"win", "win"}, "win", 0},     // the first equal entry
                                           SelectCase{{"", ""}, "z", 0},             // the first empty entry
                                           SelectCase{{"lose", "", "win"}, "win", 2}));

// A level scene: two modes (the contract's own component), hint objects, a stage tree whose first
// node is written by each test, then game-over nodes for each outcome.
std::string Scene(const std::string& firstNode, const std::string& more = "") {
    // firstNode is pasted in at the head of the node list, where the tree starts, and more goes
    // after the last node, so it has to begin with a comma. Output out0 leads to a lost game, out1
    // and out2 to a won one, so the final node shows which way the tree went. The modes are ids 2,
    // 4 and 6 and start disabled, so an enabled mode is one that a node has begun.
    return R"({"objects": [
      {"id": 1, "name": "ModeA", "components": [{"id": 2, "type": "GModeBase", "enabled": false, "showTips": false}]},
      {"id": 3, "name": "ModeB", "components": [{"id": 4, "type": "GModeBase", "enabled": false, "showTips": false}]},
      {"id": 5, "name": "ModeC", "components": [{"id": 6, "type": "GModeBase", "enabled": false, "showTips": false}]},
      {"id": 7, "name": "Hints"},
      {"id": 8, "name": "GameManager", "components": [{"type": "GameManager", "Trees": [{"ref": 11}], "HintRoot": {"ref": 7}}],
       "children": [{"id": 10, "name": "Stage", "components": [{"id": 11, "type": "DialogueTreeController", "tree": {
         "nodes": [)" + firstNode + R"(,
           {"id": "out0", "type": "ActionNode", "outputs": ["lose"]},
           {"id": "out1", "type": "ActionNode", "outputs": ["win"]},
           {"id": "out2", "type": "ActionNode", "outputs": ["win"]},
           {"id": "win", "type": "GameOver", "win": true},
           {"id": "lose", "type": "GameOver", "win": false})" + more + R"(]}}]}]}
    ]})";
}

class ModeNodes : public LevelsWorld {
protected:
    // The listeners are added before GameStart, so a result reported while the game starts is not
    // missed. The frame after it lets the tree reach its first node before the test looks.
    bool Load(const std::string& firstNode, const std::string& more = "") {
        if (!LoadLevelScene("Level", Scene(firstNode, more))) return false;
        Frames(1);
        manager_ = GameManager::Instance();
        if (!manager_) return false;
        manager_->OnGameOver.Add([this](bool win) { results_.push_back(win); });
        manager_->OnLevelModeOver.Add([this] { ++modeOvers_; });
        manager_->GameStart();
        Frames(1);
        return true;
    }
    // Does not check for null, so the name must be that of a mode object in the scene.
    GModeBase* Mode(const char* name) { return SceneObject::Find(name)->GetComponent<GModeBase>(); }
    std::string Node() { return NodeOf(manager_->Trees[0].get()); }

    GameManager* manager_ = nullptr;
    std::vector<bool> results_;
    int modeOvers_ = 0;
};

TEST_F(ModeNodes, AModeNodeBeginsItsModeAndFollowsTheKeyItReports) {
    ASSERT_TRUE(Load(R"({"id": "play", "type": "ModePlayNode", "targetMode": {"ref": 2},
                        "branchChoices": ["lost", "found"], "outputs": ["out0", "out1"]})"));
    EXPECT_EQ(Node(), "play");
    EXPECT_TRUE(Mode("ModeA")->enabled()) << "begun";
    EXPECT_EQ(manager_->Trees[0]->currentNode()->status(), Status::Running);
    // The key "found" is entry 1 of branchChoices, which leads to out1 and on to the won game. End
    // also disables the mode.
    Mode("ModeA")->End("found");
    EXPECT_FALSE(Mode("ModeA")->enabled());
    Frames(1);
    EXPECT_EQ(Node(), "win");
    EXPECT_EQ(results_, std::vector<bool>{true});
    EXPECT_EQ(modeOvers_, 0) << "not the level's last mode";
    EXPECT_EQ(trace_, (std::vector<std::string>{"mode begun: ModeA", "mode ended: ModeA key \"found\"", "stage 1/1 won"}));
}

TEST_F(ModeNodes, WithoutAMatchTheTreeWaitsButTheLastModeIsStillOver) {
    ASSERT_TRUE(Load(R"({"id": "play", "type": "ModePlayNode", "targetMode": {"ref": 2}, "levelModeOver": true,
                        "branchChoices": ["a", "b"], "outputs": ["out0", "out1"]})"));
    Handle<SceneObject> hints(SceneObject::Find("Hints"));
    ASSERT_TRUE(hints && hints->activeSelf());
    // The key is neither "a" nor "b" and there is no empty entry, so no output is chosen. The node
    // still counts as finished, and because levelModeOver is set, the hints are hidden and the
    // event is raised all the same.
    Mode("ModeA")->End("c");
    Frames(3);
    EXPECT_EQ(Node(), "play") << "no output taken, the tree did not stop";
    EXPECT_EQ(manager_->Trees[0]->currentNode()->status(), Status::Success);
    EXPECT_FALSE(hints->activeSelf());
    EXPECT_EQ(modeOvers_, 1);
    EXPECT_TRUE(results_.empty());
}

TEST_F(ModeNodes, AModeThatEndsInsideBeginStillMovesTheTreeOnce) {
    // The mode is told to end from inside its own Begin: the callback arrives before Execute returns.
    ASSERT_TRUE(LoadLevelScene("Level", Scene(R"({"id": "play", "type": "ModePlayNode", "targetMode": {"ref": 2},
                        "branchChoices": ["", "x"], "outputs": ["out0", "out1"]})")));
    Frames(1);
    // The handler runs while the mode begins, because showTips is set. Load is not used here since
    // it starts the game itself, before the handler could be installed.
    GModeBase::ShowTipsHandler = [](GModeBase& m) { m.End("x"); };
    Mode("ModeA")->showTips = true;
    GameManager::Instance()->GameStart();
    Frames(2);
    // The handler is static and outlives the test, so it is cleared lest it end the modes of later
    // tests.
    GModeBase::ShowTipsHandler = nullptr;
    // "x" leads to out1. Had the early key been lost, the empty entry at 0 would have led to the
    // lost game.
    EXPECT_EQ(NodeOf(GameManager::Instance()->Trees[0].get()), "win");
}

TEST_F(ModeNodes, AModeNodeWithoutAModeStopsItsTreeWithAnError) {
    ASSERT_TRUE(Load(R"({"id": "play", "type": "ModePlayNode", "branchChoices": [""], "outputs": ["out0"]})"));
    Frames(1);
    // A missing mode stops the tree, unlike a key without a match, which leaves it waiting on its
    // node.
    EXPECT_FALSE(manager_->Trees[0]->isRunning());
    EXPECT_TRUE(log_.Contains(LogKind::Error, "has no mode to play")) << log_.Dump();
}

TEST_F(ModeNodes, TheFirstOfSeveralModesToFinishPicksTheOutput) {
    ASSERT_TRUE(Load(R"({"id": "multi", "type": "MultiModePlayNode", "levelModeOver": true,
                        "branchModes": [{"ref": 2}, {"ref": 4}, {"ref": 6}], "outputs": ["out0", "out1", "out2"]})"));
    EXPECT_TRUE(Mode("ModeA")->enabled());
    EXPECT_TRUE(Mode("ModeB")->enabled());
    EXPECT_TRUE(Mode("ModeC")->enabled());
    // The output is the position of the finished mode in branchModes, here 2, so the key plays no
    // part.
    Mode("ModeC")->End("anything");  // mode 2 first, whatever its key
    Frames(1);
    EXPECT_EQ(Node(), "win");
    EXPECT_EQ(results_, std::vector<bool>{true});
    EXPECT_EQ(modeOvers_, 1);
    // The others still run; one finishing later leaves the tree where it is but is a mode over again.
    EXPECT_TRUE(Mode("ModeA")->enabled());
    // ModeA is entry 0, whose output leads to the lost game. The node staying at "win" with a
    // single recorded result shows that the tree did not move a second time.
    Mode("ModeA")->End("");
    Frames(1);
    EXPECT_EQ(Node(), "win");
    EXPECT_EQ(results_, std::vector<bool>{true});
    EXPECT_EQ(modeOvers_, 2);
}

TEST_F(ModeNodes, AGameOverNodeLosingTheFirstOfThreeStagesEndsTheLevel) {
    // The first stage's node has no win field and counts as lost, while the other two would win if
    // they were reached.
    const std::string scene = R"({"objects": [
      {"name": "GameManager", "components": [{"type": "GameManager", "Trees": [{"ref": 11}, {"ref": 21}, {"ref": 31}]}],
       "children": [
        {"name": "S1", "components": [{"id": 11, "type": "DialogueTreeController", "tree": {"nodes": [{"id": "end", "type": "GameOver"}]}}]},
        {"name": "S2", "components": [{"id": 21, "type": "DialogueTreeController", "tree": {"nodes": [{"id": "end", "type": "GameOver", "win": true}]}}]},
        {"name": "S3", "components": [{"id": 31, "type": "DialogueTreeController", "tree": {"nodes": [{"id": "end", "type": "GameOver", "win": true}]}}]}]}]})";
    ASSERT_TRUE(LoadLevelScene("Level", scene));
    Frames(1);
    GameManager* m = GameManager::Instance();
    std::vector<std::string> seen;
    // The index is read inside the callback, so it tells which stage was current when the result
    // was reported.
    m->OnGameOver.Add([&](bool win) { seen.push_back((win ? "win at " : "lose at ") + std::to_string(m->NowIndex())); });
    m->GameStart();
    // Several frames pass so that a second stage, if one were started, would have time to show up
    // in the checks below.
    Frames(3);
    EXPECT_EQ(seen, std::vector<std::string>{"lose at 0"});
    EXPECT_EQ(m->NowIndex(), 0);
    EXPECT_FALSE(m->Trees[1]->isRunning());
    EXPECT_TRUE(log_.Contains(LogKind::Info, "Game Lose"));
}

}  // namespace
}  // namespace sk::test
