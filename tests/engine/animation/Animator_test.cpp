/*
 * Runs an Animator through a small door controller and checks its states, parameters, blending and
 * behaviours. The fixture writes the clips and the controller as JSON assets, loads the controller
 * and attaches it to an object with an AnimProbe. A test then sets parameters and steps frames;
 * transitions are taken inside a step, never in the setter. A newly entered state shows its time 0
 * in the frame it is entered. Results are read from the state info, from the probe's alpha and
 * from the entries that StateLog behaviours write.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "AnimationTestTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/ContentChecker.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace sk {
namespace {

using test::AnimProbe;
using test::StateLog;

// Each state has its own clip on the probe's alpha, mostly a constant one, so the value tells
// which clips are at work and with what weight.
class AnimatorTest : public test::AnimationWorld {
protected:
    void SetUp() override {
        AnimationWorld::SetUp();
        // "alpha" from -> to over `seconds`, straight.
        auto clip = [&](const char* name, float from, float to, float seconds, bool loop, const char* events = "[]") {
            // The slope serves as the tangent of both keys, which keeps the curve a straight line.
            // From 0 to 1 in 0.5 s it is 2.
            float slope = (to - from) / seconds;
            WriteAsset(fmt::format("Resources/Anim/{}.json", name),
                       fmt::format(R"({{"type": "AnimationClip", "wrapMode": "{}", "events": {}, "curves": [
                           {{"path": "", "type": "AnimProbe", "property": "alpha",
                             "curve": [[0, {}, {}, {}], [{}, {}, {}, {}]]}}]}})",
                                   loop ? "Loop" : "Once", events, from, slope, slope, seconds, to, slope, slope));
        };
        clip("Closed", 0, 0, 1, true);
        // The event at 0.26 s lies between two frames (15.6), so it first counts as passed 16
        // frames after the state is entered.
        clip("Opening", 0, 1, 0.5f, false, R"([{"time": 0.26, "function": "Say", "arg": "creak"}])");
        clip("Open", 1, 1, 1, true);
        clip("Ten", 10, 10, 1, true);
        clip("Twenty", 20, 20, 1, true);
        clip("Zero", 0, 0, 1, true);
        clip("Wave", 0, 1, 1, true);
        // Closed is the hub. It leaves for Opening when "open" is set and "locked" is not, for
        // Fade at stage 2, for Looping at 3 and for Slide above 3. Opening goes on to Open at its
        // end without a condition, and "hit" leads to Hit from other states. The blend tree lists
        // its thresholds as 0.5, 0, 1, so a right blend cannot depend on the order in the file.
        WriteAsset("Resources/Anim/Door.json", R"({"type": "AnimatorController",
          "parameters": [{"name": "open", "type": "Trigger"}, {"name": "locked", "type": "Bool", "default": true},
                         {"name": "Blend", "type": "Float", "default": 0.25}, {"name": "stage", "type": "Int"},
                         {"name": "hit", "type": "Trigger"}, {"name": "go", "type": "Bool"}],
          "defaultState": "Closed",
          "states": [
            {"name": "Closed", "clip": "Anim/Closed", "behaviours": [{"type": "StateLog"}],
             "transitions": [{"to": "Opening", "conditions": [{"parameter": "open", "mode": "If"},
                                                             {"parameter": "locked", "mode": "IfNot"}]},
                             {"to": "Fade", "conditions": [{"parameter": "stage", "mode": "Equals", "threshold": 2}]},
                             {"to": "Looping", "conditions": [{"parameter": "stage", "mode": "Equals", "threshold": 3}]},
                             {"to": "Slide", "conditions": [{"parameter": "stage", "mode": "Greater", "threshold": 3}]}]},
            {"name": "Opening", "clip": "Anim/Opening", "behaviours": [{"type": "StateLog"}],
             "transitions": [{"to": "Open", "hasExitTime": true, "exitTime": 1}]},
            {"name": "Open", "clip": "Anim/Open", "behaviours": [{"type": "StateLog", "tag": "sound"}]},
            {"name": "Fade", "clip": "Anim/Zero", "behaviours": [{"type": "StateLog"}],
             "transitions": [{"to": "Ten", "conditions": [{"parameter": "go", "mode": "If"}], "duration": 0.5}]},
            {"name": "Ten", "clip": "Anim/Ten", "behaviours": [{"type": "StateLog"}]},
            {"name": "Looping", "clip": "Anim/Wave",
             "transitions": [{"to": "Open", "hasExitTime": true, "exitTime": 0.5,
                              "conditions": [{"parameter": "go", "mode": "If"}]}]},
            {"name": "Slide", "blendTree": {"parameter": "Blend", "children": [
                {"clip": "Anim/Ten", "threshold": 0.5}, {"clip": "Anim/Zero", "threshold": 0},
                {"clip": "Anim/Twenty", "threshold": 1}]}},
            {"name": "Hit", "clip": "Anim/Wave", "transitions": [{"to": "Closed", "hasExitTime": true}]}],
          "anyStateTransitions": [{"to": "Hit", "conditions": [{"parameter": "hit", "mode": "If"}]}]})");
        door = SceneObject::Create("Door");
        probe = door->AddComponent<AnimProbe>();
        animator = door->AddComponent<Animator>();
        // Loaded after all files are written. The assertion below is fatal, so a test body does
        // not run without a controller.
        animator->controller = Resources::Load<AnimatorController>("Anim/Door");
        ASSERT_TRUE(animator->controller) << log_.Dump();
    }
    std::string State() const {
        // During a cross-fade this is still the state being left; the target is read with
        // GetNextAnimatorStateInfo.
        auto info = animator->GetCurrentAnimatorStateInfo();
        return std::string(info.name);
    }
    SceneObject* door = nullptr;
    AnimProbe* probe = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TakesTransitionsWhenTheirConditionsHoldAndUsesUpTriggers) {
    Frames(1);
    EXPECT_EQ(State(), "Closed");
    // A state answers to its name with the layer in front as well as to the bare name used
    // elsewhere.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Base Layer.Closed"));
    // Both conditions of the transition must hold. While "locked" is true the trigger stays set,
    // and GetBool can read it.
    animator->SetTrigger("open");
    Frames(3);  // locked: the trigger waits
    EXPECT_EQ(State(), "Closed");
    EXPECT_TRUE(animator->GetBool("open"));
    // The waiting trigger now completes the pair, so one frame is enough to enter Opening. Taking
    // the transition clears the trigger.
    animator->SetBool("locked", false);
    Frames(1);
    EXPECT_EQ(State(), "Opening");
    EXPECT_FALSE(animator->GetBool("open"));  // used up
    EXPECT_FLOAT_EQ(probe->alpha, 0.f);
    // 15 frames are 0.25 s of the 0.5 s clip: alpha and normalized time are both 0.5.
    Frames(15);
    EXPECT_NEAR(probe->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 0.5f);
    Frames(15);  // the exit time of Opening is its end
    EXPECT_EQ(State(), "Open");
    EXPECT_FLOAT_EQ(probe->alpha, 1.f);
}

TEST_F(AnimatorTest, StateBehavioursRunInOrder) {
    Frames(1);
    // The frame just run, in which Closed was entered and updated. The expected entries count from
    // it.
    const auto f = Time::frameCount();
    animator->SetBool("locked", false);
    animator->SetTrigger("open");
    Frames(31);
    auto at = [&](const char* what, std::int64_t frame) { return std::string(what) + "@" + std::to_string(frame); };
    // In the frame of an instant transition the new state is entered before the old one exits, and
    // only the new one is updated.
    std::vector<std::string> expected = {at("enter Closed", f), at("update Closed", f), at("enter Opening", f + 1),
                                         at("exit Closed", f + 1), at("update Opening", f + 1)};
    // With the update at f + 1 this makes 30 updates of Opening, at clip times 0 to 29/60 s. At f
    // + 31 the time reaches 0.5 s, which is its exit time.
    for (int i = 2; i <= 30; ++i) expected.push_back(at("update Opening", f + i));
    expected.push_back(at("enter Open/sound", f + 31));
    expected.push_back(at("exit Opening", f + 31));
    expected.push_back(at("update Open/sound", f + 31));
    EXPECT_EQ(StateLog::Log(), expected);
}

TEST_F(AnimatorTest, CrossFadesOverTheTransitionDuration) {
    // Set before the first frame, so Closed is entered and left again within one step.
    animator->SetInteger("stage", 2);
    Frames(1);  // Closed, and straight on to Fade
    EXPECT_EQ(State(), "Fade");
    // Drops the entries made on the way to Fade, so that log[0] below is the first one of the
    // cross-fade.
    StateLog::Log().clear();
    animator->SetBool("go", true);
    // The fade starts at weight 0: Ten is already entered and counts as the next state, but alpha
    // still shows Fade's 0.
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo().IsName("Ten"));
    EXPECT_FLOAT_EQ(probe->alpha, 0.f);
    // 0.25 s of 0.5 s gives each state half the weight: 0.5 * 0 + 0.5 * 10 = 5.
    Frames(15);  // half way through 0.5 s
    EXPECT_NEAR(probe->alpha, 5.f, 1e-3f);
    EXPECT_EQ(State(), "Fade");
    // The 30th frame after the start ends the fade. Ten becomes the current state and has all the
    // weight.
    Frames(15);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(State(), "Ten");
    EXPECT_FLOAT_EQ(probe->alpha, 10.f);
    const auto& log = StateLog::Log();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0].substr(0, 10), "enter Ten@");
    // 31 frames have run since the log was cleared, and Fade is updated in 30 of them. It exits
    // once, at the end of the fade and not at its start.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& s) { return s.rfind("update Fade@", 0) == 0; }), 30);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& s) { return s.rfind("exit Fade@", 0) == 0; }), 1);
    EXPECT_FALSE(animator->GetNextAnimatorStateInfo().valid());
}

TEST_F(AnimatorTest, AnExitTimeBelowOneWaitsForThatPointOfTheNextLoop) {
    animator->SetInteger("stage", 3);
    Frames(1);
    ASSERT_EQ(State(), "Looping");
    Frames(42);  // 0.7 of the first pass: past the exit point
    // The condition comes true only after the exit point at 0.5 of this pass has gone by, so the
    // transition must wait for 1.5.
    animator->SetBool("go", true);
    Frames(1);
    EXPECT_EQ(State(), "Looping");
    Frames(46);  // 1.47
    EXPECT_EQ(State(), "Looping");
    // 1.5 passes are 90 frames after the entry. These two bring the count to 91, one beyond the
    // crossing.
    Frames(2);  // 1.5 passed
    EXPECT_EQ(State(), "Open");
}

TEST_F(AnimatorTest, BlendsAOneDimensionalTree) {
    // 4 passes only the "Greater than 3" condition; 3 itself would lead to Looping.
    animator->SetInteger("stage", 4);
    Frames(1);
    ASSERT_EQ(State(), "Slide");
    struct Case {
        float blend, alpha;
    };
    // 0.25 lies midway between the thresholds 0 and 0.5, so alpha is the mean of 0 and 10. In the
    // same way 0.75 gives 15. Values outside the range take the nearest end, 0 or 20, and 0.5 hits
    // a child exactly.
    for (Case c : {Case{0.25f, 5.f}, Case{0.75f, 15.f}, Case{-1.f, 0.f}, Case{0.5f, 10.f}, Case{3.f, 20.f}}) {
        animator->SetFloat("Blend", c.blend);
        Frames(1);
        EXPECT_NEAR(probe->alpha, c.alpha, 1e-4f) << "blend " << c.blend;
        // The parameter keeps the value that was set, such as -1 or 3; only the blend is limited
        // to the range.
        EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), c.blend);
    }
    animator->SetFloat("Blend", 0.75f);
    // Read without a frame in between. The last step blended at 3, so the weight of 0.5 for Ten
    // shows that the current parameter is used.
    auto clips = animator->GetCurrentAnimatorClipInfo();
    // The clip Zero has no share at 0.75 and is not listed.
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].clip->name(), "Ten");
    EXPECT_FLOAT_EQ(clips[0].weight, 0.5f);
    EXPECT_EQ(clips[1].clip->name(), "Twenty");
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstButNotBackIntoThemselves) {
    Frames(1);
    animator->SetTrigger("hit");
    Frames(1);
    EXPECT_EQ(State(), "Hit");
    Frames(20);
    // Hit is now its own target. The transition is not taken, so the state does not start over: 20
    // frames and this one make 21/60.
    animator->SetTrigger("hit");
    Frames(1);
    EXPECT_EQ(State(), "Hit");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 21.f / 60.f, 1e-4f);
    EXPECT_TRUE(animator->GetBool("hit"));  // not taken: still set
}

TEST_F(AnimatorTest, PlayJumpsInTheNextStep) {
    Frames(1);
    StateLog::Log().clear();
    // The call only asks for the jump; the state is still Closed until the next step. That step
    // lands at 0.25 without adding its own frame time.
    animator->Play("Open", -1, 0.25f);
    EXPECT_EQ(State(), "Closed");
    Frames(1);
    EXPECT_EQ(State(), "Open");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-6f);
    ASSERT_GE(StateLog::Log().size(), 2u);
    // A jump by Play exits the old state first and then enters the new one, the reverse of the
    // order in a transition.
    EXPECT_EQ(StateLog::Log()[0].substr(0, 12), "exit Closed@");
    EXPECT_EQ(StateLog::Log()[1].substr(0, 17), "enter Open/sound@");
    // An unknown state is reported in the call itself, without waiting for a step.
    animator->Play("Attic");
    EXPECT_TRUE(log_.Contains(LogKind::Warning, "has no state \"Attic\""));
}

TEST_F(AnimatorTest, ClipEventsRunFromStates) {
    animator->SetBool("locked", false);
    animator->SetTrigger("open");
    // Opening is entered in the first frame and lasts 30, so the event at 0.26 s is passed well
    // before the end. It must run once and not again when the state is left.
    Frames(40);
    ASSERT_EQ(probe->calls.size(), 1u);
    EXPECT_EQ(probe->calls[0].substr(0, 10), "Say creak@");
}

TEST_F(AnimatorTest, ParametersByNameWarnOnceAboutMistakes) {
    // Defaults can be read before any frame has run. "stage" gives none in the file and reads as
    // 0.
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.25f);
    EXPECT_TRUE(animator->GetBool("locked"));
    EXPECT_EQ(animator->GetInteger("stage"), 0);
    // Repeats of the same mistake are silent after the first, so three calls leave one warning.
    for (int i = 0; i < 3; ++i) animator->SetFloat("Bend", 1.f);
    // A write of the wrong type has its own warning, which names the real type and the one that
    // was used.
    animator->SetFloat("locked", 1.f);
    animator->SetTrigger("go");
    EXPECT_EQ(log_.Count(LogKind::Warning, {"parameter \"Bend\" does not exist"}), 1) << log_.Dump();
    EXPECT_EQ(log_.Count(LogKind::Warning, {"\"locked\" is a Bool, not a Float"}), 1) << log_.Dump();
    EXPECT_EQ(log_.Count(LogKind::Warning, {"\"go\" is a Bool, not a Trigger"}), 1) << log_.Dump();
    EXPECT_TRUE(animator->HasParameter("open"));
    EXPECT_FALSE(animator->HasParameter("Bend"));
}

TEST_F(AnimatorTest, DisablingResetsStateAndParameters) {
    animator->SetBool("locked", false);
    animator->SetTrigger("open");
    Frames(5);
    ASSERT_EQ(State(), "Opening");
    // Parameters return to their defaults within this call: "locked" is true again although the
    // test had cleared it.
    animator->SetEnabled(false);
    EXPECT_TRUE(animator->GetBool("locked"));
    Frames(3);
    animator->SetEnabled(true);
    // Starts from the default state like a new Animator. With "locked" restored, Closed has no way
    // on to Opening.
    Frames(1);
    EXPECT_EQ(State(), "Closed");
    EXPECT_FLOAT_EQ(probe->alpha, 0.f);
}

TEST_F(AnimatorTest, SpeedAndUnscaledTime) {
    animator->SetBool("locked", false);
    animator->SetTrigger("open");
    Frames(1);  // into Opening at once (its first frame: 0)
    animator->speed = 2.f;
    Frames(5);  // 5 frames at twice the speed: 10 frames of a 30-frame clip
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 10.f / 30.f, 1e-4f);
    // With the default update mode a time scale of 0 holds the state where it is.
    Time::setTimeScale(0.f);
    Frames(5);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 10.f / 30.f, 1e-4f);
    // Still paused, but now the real frame time counts. The speed of 2 applies to it too, so 5
    // frames add another 10 of 30.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    Frames(5);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 20.f / 30.f, 1e-4f);
    Time::setTimeScale(1.f);
}

TEST_F(AnimatorTest, WithoutAControllerNothingHappensAndSettersWarnOnce) {
    auto* other = SceneObject::Create("Bare")->AddComponent<Animator>();
    // The two setters name different parameters, yet the missing controller is reported once for
    // this Animator, not once per name.
    other->SetTrigger("action");
    other->SetBool("idleOnly", true);
    Frames(2);
    EXPECT_FALSE(other->GetCurrentAnimatorStateInfo().valid());
    EXPECT_EQ(log_.Count(LogKind::Warning, {"\"Bare\" has no controller"}), 1) << log_.Dump();
}

TEST_F(AnimatorTest, TheContentCheckNamesBadControllers) {
    // One file holds many separate mistakes, and the checker must go on after the first to find
    // them all. State "A" without a clip is not among them; "has no clip" is about the child of
    // the blend tree.
    WriteAsset("Resources/Anim/Broken.json", R"({"type": "AnimatorController",
      "parameters": [{"name": "n", "type": "Int", "default": 0.5}, {"name": "t", "type": "Trigger"},
                     {"name": "t", "type": "Float"}, {"name": "k", "type": "Kind"}],
      "defaultState": "Nowhere",
      "states": [{"name": "A", "behaviours": [{"type": "NoBehaviour"}, {"type": "StateLog", "colour": 1}],
                  "transitions": [{"to": "B", "conditions": [{"parameter": "n", "mode": "If"}]},
                                  {"to": "A", "conditions": [{"parameter": "missing", "mode": "If"}]},
                                  {"to": "A"}]},
                 {"name": "A", "blendTree": {"parameter": "t", "children": [{"threshold": 0}]}}]})");
    ContentChecker::Report report;
    ContentChecker::CheckResourceFile("Anim/Broken", report);
    std::string all;
    // Joined into one text, so that the search below depends neither on the order of the errors
    // nor on their full wording.
    for (auto& e : report.errors) all += e + "\n";
    for (const char* expected :
         {"a whole number", "two parameters named \"t\"", "\"Kind\"", "default state \"Nowhere\"",
          "unknown state behaviour type \"NoBehaviour\"", "unknown field \"colour\" of StateLog",
          "transition to unknown state \"B\"", "If does not fit Int \"n\"", "unknown parameter \"missing\"",
          "needs a condition or an exit time", "two states named \"A\"", "has no clip", "is not a Float"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
    // The shipped-style controller above is clean.
    ContentChecker::Report good;
    ContentChecker::CheckResourceFile("Anim/Door", good);
    // The message is built only when the check fails, and then the list has a first entry.
    EXPECT_TRUE(good.errors.empty()) << good.errors.front();
}

TEST_F(AnimatorTest, AControllerBuiltInCode) {
    // No default state is named here. The Animator starts in the first state of the list, Idle,
    // which has the only transition to Act.
    auto c = std::make_shared<AnimatorController>();
    c->parameters.push_back({"action", AnimatorControllerParameterType::Trigger, {}});
    AnimatorState idle;
    idle.name = "Idle";
    AnimatorStateTransition t;
    t.to = "Act";
    t.conditions.push_back({"action", AnimatorConditionMode::If, 0.f});
    idle.transitions.push_back(t);
    AnimatorState act;
    act.name = "Act";
    // A behaviour is given by its registered type name and a JSON object with its fields, the same
    // form as in a file.
    act.behaviours.push_back({"StateLog", Json::object({{"tag", "code"}})});
    // The list takes copies, so both states must be complete at this point.
    c->states = {idle, act};
    auto* hero = SceneObject::Create("Hero")->AddComponent<Animator>();
    hero->controller = c;
    Frames(1);
    hero->SetTrigger("action");
    Frames(1);
    EXPECT_TRUE(hero->GetCurrentAnimatorStateInfo().IsName("Act"));
    EXPECT_EQ(StateLog::Log().back().substr(0, 15), "update Act/code");
    // A state without motion counts one second per pass.
    Frames(30);
    EXPECT_NEAR(hero->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace sk
