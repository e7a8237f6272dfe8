/*
 * Drives LiteSM through its public calls and compares the callbacks that run with an expected
 * list. A state is requested with SetNextState and entered by the next Update, which spends that
 * whole call on the change; later Updates run the state and advance its counters. Requesting
 * "None" is the exception and leaves the current state at once. Further tests cover locking,
 * caller errors, Clear, typed parameters, and states or scene objects whose lifetime differs from
 * the machine's.
 */
#include <gtest/gtest.h>

#include "game/core/LiteSM.h"

using ORVEX::LiteSM;
using ORVEX::LiteState;

namespace {

// A machine with states A, B and C that record every callback as "enter A", "update A", "exit A".
struct Recorded {
    LiteSM sm;
    std::vector<std::string> calls;
    Recorded() {
        for (const char* name : {"A", "B", "C"}) {
            std::string n = name;
            // The callbacks capture this, so a Recorded must stay where it was built; after a copy
            // or move they would still write to the old object's list.
            sm.Add(n, [this, n](LiteState&) { calls.push_back("enter " + n); },
                   [this, n](LiteState&) { calls.push_back("update " + n); },
                   [this, n](LiteState&) { calls.push_back("exit " + n); });
        }
    }
    // Hands over the log and leaves it empty, so a check sees just the callbacks since the last
    // Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST(LiteSM, ATransitionTakesOneUpdateAndUpdatesFollow) {
    Recorded r;
    EXPECT_EQ(r.sm.CurState(), nullptr);
    r.sm.Update(0.1f);  // nothing current, nothing requested
    EXPECT_EQ(r.Take(), Calls{});

    r.sm.SetNextState("A");
    EXPECT_EQ(r.sm.NextState(), "A");
    EXPECT_EQ(r.Take(), Calls{});  // nothing happens before Update
    r.sm.Update(0.5f);
    EXPECT_EQ(r.Take(), Calls{"enter A"});
    EXPECT_EQ(r.sm.CurState()->Name, "A");
    EXPECT_EQ(r.sm.CurState()->LastState, "None");
    EXPECT_EQ(r.sm.CurState()->TickTime, 0.f);  // the entering Update does nothing else
    EXPECT_EQ(r.sm.NextState(), "None");

    r.sm.Update(0.25f);
    r.sm.Update(0.5f);
    EXPECT_EQ(r.Take(), (Calls{"update A", "update A"}));
    // 0.25 + 0.5 = 0.75: the 0.5 passed to the entering Update is not counted.
    EXPECT_FLOAT_EQ(r.sm.CurState()->TickTime, 0.75f);
    EXPECT_EQ(r.sm.CurState()->LoopTimes, 2);

    r.sm.SetNextState("B");
    r.sm.Update(1.f);
    EXPECT_EQ(r.Take(), (Calls{"exit A", "enter B"}));
    auto b = r.sm.CurState();
    EXPECT_EQ(b->LastState, "A");
    EXPECT_EQ(b->TickTime, 0.f);
    EXPECT_EQ(b->LoopTimes, 0);
    EXPECT_EQ(b->Performer, &r.sm);

    // Entering a state again starts its counters afresh.
    r.sm.Update(1.f);
    // The Update above leaves b with TickTime 1 and LoopTimes 1, so the zeros checked below can
    // only come from entering B a second time.
    r.sm.SetNextState("A");
    r.sm.Update(1.f);
    r.sm.SetNextState("B");
    r.sm.Update(1.f);
    EXPECT_EQ(b->TickTime, 0.f);
    EXPECT_EQ(b->LoopTimes, 0);
    EXPECT_EQ(b->LastState, "A");
}

// Each case runs on a fresh machine and is judged by the request left over, the callbacks logged
// and the current state, read straight after act.
TEST(LiteSM, RequestRules) {
    struct Case {
        const char* name;
        std::function<void(Recorded&)> act;
        std::string nextState;
        Calls calls;
        std::string current;  // after the act, before any further Update
    };
    // Brings the machine into A and discards "enter A", so a case that starts here lists the
    // callbacks of its own steps. An Update of 0 is enough to carry out a request.
    auto inA = [](Recorded& r) {
        r.sm.SetNextState("A");
        r.sm.Update(0);
        r.Take();
    };
    const Case cases[] = {
        {"own name cancels a pending request",
         [&](Recorded& r) {
             inA(r);
             r.sm.SetNextState("B");
             // Asking for the state that is already current drops B, so the Update below is an
             // ordinary one and logs "update A".
             r.sm.SetNextState("A");
             r.sm.Update(0);
         },
         "None", {"update A"}, "A"},
        {"None exits at once",
         [&](Recorded& r) {
             inA(r);
             r.sm.SetNextState("None");
         },
         "None", {"exit A"}, ""},
        {"None without a current state only cancels",
         [&](Recorded& r) {
             r.sm.SetNextState("B");
             r.sm.SetNextState("None");
             r.sm.Update(0);
         },
         "None", {}, ""},
        {"locked machine keeps its request",
         [&](Recorded& r) {
             inA(r);
             r.sm.SetNextState("B");
             r.sm.SetStateLocked(true);
             // While locked, requests for another state, for the current one and for None are
             // ignored, so B stays pending and A is not left.
             r.sm.SetNextState("C");
             r.sm.SetNextState("A");
             r.sm.SetNextState("None");
         },
         "B", {}, "A"},
        {"locked machine still carries out the earlier request",
         [&](Recorded& r) {
             inA(r);
             r.sm.SetNextState("B");
             r.sm.SetStateLocked(true);
             // The lock guards the request, not the transition, so B is entered.
             r.sm.Update(0);
         },
         "None", {"exit A", "enter B"}, "B"},
        {"the last request wins",
         [&](Recorded& r) {
             r.sm.SetNextState("B");
             r.sm.SetNextState("C");
             r.sm.Update(0);
         },
         "None", {"enter C"}, "C"},
    };
    for (const auto& c : cases) {
        Recorded r;
        c.act(r);
        EXPECT_EQ(r.sm.NextState(), c.nextState) << c.name;
        EXPECT_EQ(r.Take(), c.calls) << c.name;
        // CurState is null when no state is current, which the table writes as an empty name.
        EXPECT_EQ(r.sm.CurState() ? r.sm.CurState()->Name : "", c.current) << c.name;
    }
}

TEST(LiteSM, CallerErrors) {
    Recorded r;
    EXPECT_THROW(r.sm.Add("A", std::make_shared<LiteState>()), std::invalid_argument);
    EXPECT_THROW(r.sm.Add("D", std::shared_ptr<LiteState>()), std::invalid_argument);
    // SetNextState takes an unknown name without complaint; the lookup fails in Update.
    r.sm.SetNextState("Nowhere");
    EXPECT_THROW(r.sm.Update(0), std::out_of_range);
    // The failed request is dropped, so the machine goes on.
    EXPECT_EQ(r.sm.NextState(), "None");
    EXPECT_NO_THROW(r.sm.Update(0));
}

TEST(LiteSM, ClearForgetsStatesButKeepsTheRequest) {
    Recorded r;
    r.sm.SetNextState("A");
    r.sm.Update(0);
    r.sm.SetNextState("B");
    r.Take();
    r.sm.Clear();
    EXPECT_EQ(r.Take(), Calls{});  // no exit callback
    EXPECT_EQ(r.sm.CurState(), nullptr);
    EXPECT_FALSE(r.sm.HasState("A"));
    EXPECT_EQ(r.sm.NextState(), "B");
    EXPECT_THROW(r.sm.Update(0), std::out_of_range);  // B is gone
    r.sm.Add("B", std::make_shared<LiteState>());      // names can be used again
    // The Update that threw has dropped the request, as in CallerErrors, so B must be asked for
    // again.
    r.sm.SetNextState("B");
    r.sm.Update(0);
    EXPECT_EQ(r.sm.CurState()->Name, "B");
}

TEST(LiteSM, CallbacksMayRequestStates) {
    LiteSM sm;
    std::vector<std::string> calls;
    sm.Add("Intro", [&](LiteState& s) { calls.push_back("enter " + s.Name); }, [&](LiteState& s) {
        calls.push_back("update " + s.Name);
        // LoopTimes is raised before this callback runs: Update 1 enters Intro, 2 and 3 run it
        // with LoopTimes 1 and 2, 4 enters Play and 5 enters Done, which logs nothing.
        if (s.LoopTimes == 2) s.Performer->SetNextState("Play");
    }, nullptr);
    sm.Add("Play", [&](LiteState& s) {
        calls.push_back("enter Play after " + s.LastState);
        s.Performer->SetNextState("Done");  // asked on entry: carried out by the next Update
    }, nullptr, nullptr);
    sm.Add("Done", nullptr, nullptr, nullptr);
    sm.SetNextState("Intro");
    for (int i = 0; i < 5; ++i) sm.Update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter Intro", "update Intro", "update Intro", "enter Play after Intro"}));
    EXPECT_EQ(sm.CurState()->Name, "Done");
}

TEST(LiteSM, MulticastCallbacksAndSubclassedStates) {
    struct Counting : LiteState {
        int notified = 0;
        void OnNotifyUpdate() override {
            ++notified;
            LiteState::OnNotifyUpdate();
        }
    };
    LiteSM sm;
    auto s = sm.Add("S", std::make_shared<Counting>());
    int first = 0, second = 0;
    s->OnUpdate += [&](LiteState&) { ++first; };
    auto token = s->OnUpdate.Add([&](LiteState&) { ++second; });
    sm.SetNextState("S");
    // This Update enters S. Of the two that follow, the second runs after Remove, hence first is 2
    // and second is 1.
    sm.Update(0);
    sm.Update(0);
    s->OnUpdate.Remove(token);
    sm.Update(0);
    EXPECT_EQ(s->notified, 2);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(s->LoopTimes, 2);
}

TEST(LiteSM, ParametersWithDefaults) {
    LiteSM sm;
    EXPECT_EQ(sm.GetIntParam("lives", 5), 5);
    EXPECT_EQ(sm.SetIntParam("lives", 3), 3);
    EXPECT_EQ(sm.GetIntParam("lives", 5), 3);
    EXPECT_EQ(sm.SetIntParam("lives", 2), 2);  // replaces
    EXPECT_EQ(sm.GetIntParam("lives", 5), 2);
    EXPECT_EQ(sm.GetFloatParam("speed", 1.5f), 1.5f);
    sm.SetFloatParam("speed", 2.5f);
    EXPECT_EQ(sm.GetFloatParam("speed", 0), 2.5f);
    EXPECT_EQ(sm.GetLongParam("score", -1), -1);
    sm.SetLongParam("score", 1LL << 40);
    EXPECT_EQ(sm.GetLongParam("score", 0), 1LL << 40);
    EXPECT_TRUE(sm.GetBoolParam("open", true));
    sm.SetBoolParam("open", false);
    EXPECT_FALSE(sm.GetBoolParam("open", true));
    EXPECT_EQ(sm.GetStringParam("who", "nobody"), "nobody");
    EXPECT_EQ(sm.SetStringParam("who", "hero"), "hero");
    EXPECT_EQ(sm.GetStringParam("who", ""), "hero");
    EXPECT_EQ(sm.GetVec3Param("at"), sk::Vector3::zero());
    EXPECT_EQ(sm.GetVec3Param("at", {1, 2, 3}), (sk::Vector3{1, 2, 3}));
    sm.SetVec3Param("at", {4, 5, 6});
    EXPECT_EQ(sm.GetVec3Param("at"), (sk::Vector3{4, 5, 6}));
    // Each type has its own map.
    EXPECT_EQ(sm.GetFloatParam("lives", -1.f), -1.f);
}

TEST(LiteSM, SceneObjectParametersForgetDestroyedObjects) {
    LiteSM sm;
    EXPECT_EQ(sm.GetSceneObjParam("door"), nullptr);
    auto* door = sk::SceneObject::Create("door");
    auto* other = sk::SceneObject::Create("other");
    EXPECT_EQ(sm.SetSceneObjParam("door", door), door);
    EXPECT_EQ(sm.GetSceneObjParam("door", other), door);
    EXPECT_EQ(sm.GetSceneObjParam("none", other), other);
    // The machine still holds this pointer as a parameter. Although other is alive and passed as
    // the default below, null comes back.
    sk::Object::DestroyImmediate(door);
    EXPECT_EQ(sm.GetSceneObjParam("door", other), nullptr);  // destroyed counts as none, not as unset
    sk::Object::DestroyImmediate(other);
}

TEST(LiteSM, StatesOutlivingTheirMachineForgetIt) {
    std::shared_ptr<LiteState> kept;
    {
        LiteSM sm;
        kept = sm.Add("K", std::make_shared<LiteState>());
        EXPECT_EQ(kept->Performer, &sm);
    }
    // The shared pointer keeps the state alive past its machine, so Performer has to be cleared or
    // it would point to a dead object.
    EXPECT_EQ(kept->Performer, nullptr);
}
