/*
 * Runs pipe levels in a small scene and checks how fluid travels, when an outlet reports its key,
 * and how a draggable hose behaves. The Pipes fixture has a fixed pipe: the source sends fluid
 * down to an outlet, whose GModePipeEnd times the flow and passes a key to the mode, which hands
 * it to the callback that fills keys_. The SoftHose fixture has a hose whose handle is moved
 * through PipeSoftDrag and can link with a tap's header. The two header states tell the direction
 * of flow: OutToIn where fluid enters a pipe, InToOut where it leaves. Most checks step a known
 * number of frames at 60 a second and compare the state just before and just after an expected
 * change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/dialogue/DialogueTreeController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteShapeController.h"
#include "engine/ui/PointerEventData.h"
#include "game/levels/GModePipe.h"
#include "game/levels/GModePipeEnd.h"
#include "game/levels/PipeFluid.h"
#include "game/levels/PipeHeaderShape.h"
#include "game/levels/PipeSoftCreator.h"
#include "game/levels/PipeSoftDrag.h"
#include "tests/game/levels/GModeDragWorld.h"

namespace sk::test {
namespace {

using State = PipeHeaderBase::HeaderState;

// A pipe from a source at (-3, 2) straight down to an outlet at (-3, 0), under a pipe mode, with a
// stage tree that closes the source by force when started. The fluids grow 0.1 a frame.
class Pipes : public DragWorld {
protected:
    void SetUp() override {
        DragWorld::SetUp();
        for (const char* kind : {"Green", "Blue", "Brown"}) {
            // The same numbers appear as fluid types in the tests' JSON, so 3 in a source or in an
            // "Ends" list means the Blue fluid.
            const int type = std::string(kind) == "Green" ? 0 : std::string(kind) == "Blue" ? 3 : 4;
            WriteAsset(std::string("Resources/PipeFluid/PipeFluid_") + kind + ".json",
                       R"({"template": {"name": "Fluid", "components": [{"type": "SpriteShapeController"},
                          {"type": "PipeFluid", "m_Speed": 5, "CurrentType": )" + std::to_string(type) + "}]}}");
            WriteAsset(std::string("Resources/PipeFluid/PipeEffect_") + kind + ".json",
                       R"({"template": {"name": "Spill", "components": [{"type": "ParticleSystem"}]}})");
        }
    }
    bool Load(int sourceType, const std::string& ends) {
        // The ids tie the scene together: the source (23) names the pipe's shape (21) and the
        // header at the far end (25), and the stage's close action names the source. `ends` is
        // pasted in as a whole JSON array.
        const std::string objects = R"(
          {"id": 10, "name": "Mode", "components": [{"id": 11, "type": "GModePipe", "enabled": false}], "children": [
            {"id": 20, "name": "Pipe", "components": [
               {"id": 21, "type": "SpriteShapeController", "points": [[-3, 2, 0], [-3, 0, 0]]}],
             "children": [
               {"id": 22, "name": "Source", "transform": {"position": [-3, 2, 0]}, "components": [
                  {"id": 23, "type": "PipeHeaderShape", "IsStartOpen": true, "m_StartFluidType": )" +
                                    std::to_string(sourceType) + R"(,
                   "m_TargetShape": {"ref": 21}, "m_LinkHeader": {"ref": 25}}]},
               {"id": 24, "name": "Outlet", "transform": {"position": [-3, 0, 0]}, "components": [
                  {"id": 25, "type": "PipeHeaderShape"}, {"type": "GModePipeEnd", "Ends": )" + ends + R"(}]}]}]},
          {"id": 40, "name": "Stage", "components": [{"id": 41, "type": "DialogueTreeController", "tree": {
            "start": "act", "nodes": [{"id": "act", "type": "ActionNode", "actions": [
              {"type": "PipeHeaderClose", "pipeHeader": {"ref": 23}, "foceClose": true}]}]}}]})";
        if (!LoadLevel(objects, "Mode")) return false;
        mode_ = SceneObject::Find("Mode")->GetComponent<GModePipe>();
        source_ = SceneObject::Find("Source")->GetComponent<PipeHeaderShape>();
        outlet_ = SceneObject::Find("Outlet")->GetComponent<PipeHeaderShape>();
        end_ = SceneObject::Find("Outlet")->GetComponent<GModePipeEnd>();
        // The mode is disabled in the scene and starts here, so the flow tests count from a
        // running mode. The callback collects the keys the mode reports.
        mode_->Begin([this](std::string key) { keys_.push_back(key); });
        return mode_ && source_ && outlet_ && end_;
    }
    // Frames until `done` holds (at most `limit`), -1 when it never does.
    template <typename F>
    int FramesUntil(F done, int limit = 400) {
        // Tests before it steps, so 0 means the condition already held. Callers that need the
        // event must check for -1, or use the result in a comparison that -1 fails.
        for (int f = 0; f <= limit; ++f) {
            if (done()) return f;
            Frames(1);
        }
        return -1;
    }
    int FluidsInPipe() const {
        // Counts live PipeFluid components below the pipe, which shows whether drained fluid was
        // really removed.
        return static_cast<int>(SceneObject::Find("Pipe")->GetComponentsInChildren<PipeFluid>().size());
    }

    // Pointers into the current scene; each Load replaces them, so none may be kept across a
    // reload.
    GModePipe* mode_ = nullptr;
    PipeHeaderShape* source_ = nullptr;
    PipeHeaderShape* outlet_ = nullptr;
    GModePipeEnd* end_ = nullptr;
    std::vector<std::string> keys_;
};

TEST_F(Pipes, TheOutletGivesTheKeyOfItsFluidAfterTwoSecondsOfFlow) {
    struct Case {
        int source;
        const char* ends;
        std::vector<std::string> keys;
    };
    // In the second case two entries list type 4; the first match, "mud", is the one given.
    const Case cases[] = {
        {3, R"([{"type": 0, "key": "green"}, {"type": 3, "key": "blue"}])", {"blue"}},
        {4, R"([{"type": 3, "key": "water"}, {"type": 4, "key": "mud"}, {"type": 4, "key": "later"}])", {"mud"}},
        // A fluid the outlet does not list, and a red herring that lists nothing: no key, and the
        // outlet stops watching.
        {4, R"([{"type": 3, "key": "water"}])", {}},
        {3, R"([])", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ends);
        // The cases share one fixture, so a key from the case before would otherwise be taken for
        // this one's.
        keys_.clear();
        ASSERT_TRUE(Load(c.source, c.ends)) << log_.Dump();
        // The head runs 2 units at 0.1 a frame and must pass the end by 0.05.
        const int arrival = FramesUntil([&] { return outlet_->State != State::None; });
        EXPECT_NEAR(arrival, 21, 2);
        EXPECT_EQ(outlet_->State, State::InToOut);
        EXPECT_EQ(static_cast<int>(outlet_->GetFluidType()), c.source);
        // Nothing linked to the outlet: it spills, away from its pipe.
        ASSERT_TRUE(outlet_->effect);
        // The pipe runs straight down, so an effect pointing out of it has its up at y = -1.
        EXPECT_NEAR(outlet_->effect->transform()->up().y, -1.f, 1e-4f);
        // 110 frames are about 1.83 s, just short of the 2 s that the outlet waits: no key may be
        // given yet and the outlet must still be watching.
        Frames(110);
        EXPECT_TRUE(keys_.empty());
        EXPECT_TRUE(end_->enabled());
        // The outlet's component disables itself once it has decided, with or without a key. If it
        // never does, the -1 makes the sum 109, which is outside 120 plus or minus 2.
        const int decided = FramesUntil([&] { return !end_->enabled(); }, 30);
        EXPECT_NEAR(110 + decided, 120, 2);
        EXPECT_EQ(keys_, c.keys);
        EXPECT_EQ(mode_->enabled(), c.keys.empty());  // a mode that ended stops
    }
}

TEST_F(Pipes, ClosingTheSourceDrainsThePipeAndRestartsTheOutletsCount) {
    ASSERT_TRUE(Load(3, R"([{"type": 3, "key": "blue"}])")) << log_.Dump();
    ASSERT_GE(FramesUntil([&] { return outlet_->State != State::None; }), 0);
    // Stops 0.5 s before the key is due, so that the count is well under way when the flow is cut.
    Frames(90);  // 1.5 s of flow
    auto* stage = SceneObject::Find("Stage")->GetComponent<DialogueTreeController>();
    bool treeDone = false;
    stage->StartDialogue([&](bool) { treeDone = true; });
    // One frame is enough for the tree to enter its node, close the source and end.
    Frames(1);
    EXPECT_TRUE(treeDone);
    // Only the source end is closed at this point; the fluid already in the pipe still has to run
    // out.
    EXPECT_EQ(source_->State, State::None);
    EXPECT_FALSE(source_->flow);
    // The tail follows the head down the pipe; when it arrives the fluid is gone and the outlet
    // closes by force.
    const int drained = FramesUntil([&] { return outlet_->State == State::None; });
    // The tail covers the same 2 units at the same speed, so draining takes as long as the arrival
    // did.
    EXPECT_NEAR(drained, 21, 3);
    Frames(1);
    EXPECT_EQ(FluidsInPipe(), 0);
    EXPECT_FALSE(outlet_->effect);
    // The count goes back to zero and does not pause at 1.5 s; if it paused, the key would come
    // only half a second after the flow returns.
    EXPECT_EQ(end_->nowTime, 0.f);
    EXPECT_TRUE(keys_.empty());
    // Flowing again: two full seconds from the second arrival.
    source_->OpenFuild(State::OutToIn, PipeFluid::FluidType::Blue);
    ASSERT_GE(FramesUntil([&] { return outlet_->State != State::None; }), 0);
    Frames(110);
    EXPECT_TRUE(keys_.empty());
    // 110 + 12 = 122 frames, just past the 120 that make two seconds.
    Frames(12);
    EXPECT_EQ(keys_, (std::vector<std::string>{"blue"}));
}

TEST_F(Pipes, ANonForcedCloseOfAnOutputtingEndKeepsItsFlow) {
    ASSERT_TRUE(Load(3, "[]")) << log_.Dump();
    ASSERT_GE(FramesUntil([&] { return outlet_->State != State::None; }), 0);
    // The outlet is in InToOut here. Without force the call must leave state, spill and fluid
    // alone; a forced close is what the drained pipe does in the test above.
    outlet_->CloseFuild(false);
    EXPECT_EQ(outlet_->State, State::InToOut);
    EXPECT_TRUE(outlet_->effect);
    Frames(5);
    // The fluid is counted a few frames later, so a removal that comes late would be noticed too.
    EXPECT_EQ(FluidsInPipe(), 1);
}

// A hose from (0, -5) whose free end rests 3 units above, under a pipe mode.
class SoftHose : public DragWorld {
protected:
    bool Load() {
        // Nozzle's position is local: (0, 3, 0) under a hose at (0, -5, 0) puts the handle at (0,
        // -2, 0) in the world, with its up pointing down. Tap sits apart at (3, 0, 0), so the two
        // triggers of radius 0.4 do not touch until a test drags the handle there.
        const std::string objects = R"(
          {"id": 50, "name": "Tap", "tag": "PipeHead", "transform": {"position": [3, 0, 0]},
           "components": [{"type": "CircleCollider2D", "radius": 0.4, "isTrigger": true}, {"id": 51, "type": "PipeHeaderBase"}]},
          {"id": 10, "name": "Mode", "components": [{"id": 11, "type": "GModePipe", "enabled": false}], "children": [
            {"id": 30, "name": "Hose", "transform": {"position": [0, -5, 0]}, "components": [
               {"id": 31, "type": "SpriteShapeController"},
               {"id": 37, "type": "PipeSoftCreator", "m_ShapeContrller": {"ref": 31}, "m_RootStart": {"ref": 32},
                "m_RootEnd": {"ref": 34}}],
             "children": [
               {"id": 32, "name": "Foot"},
               {"id": 34, "name": "Nozzle", "tag": "PipeHead", "transform": {"position": [0, 3, 0], "rotation": 180},
                "components": [{"type": "CircleCollider2D", "radius": 0.4, "isTrigger": true},
                               {"type": "Rigidbody2D", "bodyType": 1},
                               {"id": 35, "type": "PipeHeaderBase"}, {"id": 36, "type": "PipeSoftDrag"}]}]}]})";
        if (!LoadLevel(objects, "Mode")) return false;
        mode_ = SceneObject::Find("Mode")->GetComponent<GModePipe>();
        nozzle_ = SceneObject::Find("Nozzle");
        drag_ = nozzle_->GetComponent<PipeSoftDrag>();
        hose_ = SceneObject::Find("Hose")->GetComponent<PipeSoftCreator>();
        return mode_ && drag_ && hose_;
    }
    // World position, to compare with the world points the tests drag to.
    Vector3 Nozzle() const { return nozzle_->transform()->position(); }

    GModePipe* mode_ = nullptr;
    SceneObject* nozzle_ = nullptr;
    PipeSoftDrag* drag_ = nullptr;
    PipeSoftCreator* hose_ = nullptr;
};

TEST_F(SoftHose, TheHandleStaysWithinTheHoseLengthAndNeverBehindItsStart) {
    ASSERT_TRUE(Load()) << log_.Dump();
    struct Case {
        Vector2 pointer;
        Vector3 handle;
    };
    // The cases run one after another on the same hose, so each result must follow from the
    // pointer alone and not from where the handle was. The third is the edge of the range: 6
    // across and 8 up from the start is exactly 10.
    const Case cases[] = {
        {{0.f, 15.f}, {0.f, 5.f, 0.f}},   // 20 away: the longest, 10
        {{0.f, -4.f}, {0.f, -2.f, 0.f}},  // 1 away: the shortest, 3
        {{-6.f, 3.f}, {-6.f, 3.f, 0.f}},  // 10 away: as it is
        {{4.f, -8.f}, {4.f, -5.f, 0.f}},  // behind the start: onto its side line, 4 away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer.x);
        // The second argument is the pointer's move; zero leaves the turning of the handle out of
        // this test.
        drag_->DragTo(ScreenOf(c.pointer), {0.f, 0.f});
        EXPECT_NEAR(Nozzle().x, c.handle.x, 1e-3f);
        EXPECT_NEAR(Nozzle().y, c.handle.y, 1e-3f);
        // The hose body follows: its last point is the handle.
        Frames(1);
        const Spline& spline = hose_->m_ShapeContrller->spline();
        // Eleven points, so index 10 is the end of the hose.
        ASSERT_EQ(spline.GetPointCount(), 11);
        // Spline points are local to the hose, so they are taken to world space before they are
        // compared with the handle.
        const Vector3 last = hose_->transform()->TransformPoint(spline.GetPosition(10));
        EXPECT_NEAR(last.x, c.handle.x, 1e-3f);
        EXPECT_NEAR(last.y, c.handle.y, 1e-3f);
    }
}

TEST_F(SoftHose, ReleasedOnAFlowingEndTheHandleGlidesInAndTakesTheFlow) {
    ASSERT_TRUE(Load()) << log_.Dump();
    auto* tap = SceneObject::Find("Tap")->GetComponent<PipeHeaderBase>();
    auto* header = nozzle_->GetComponent<PipeHeaderBase>();
    tap->State = State::InToOut;  // fluid is leaving its pipe here
    // The point is about 5.6 from the hose's start, inside the range of 3 to 10, so the handle
    // lands there, 0.3 below the tap and with the triggers overlapping.
    drag_->DragTo(ScreenOf({3.f, -0.3f}), {0.f, 10.f});
    // The link comes from the overlap and needs frames to pass; it is set on both headers.
    Frames(5);
    ASSERT_EQ(header->LinkPipe.get(), tap);
    EXPECT_EQ(tap->LinkPipe.get(), header);
    PointerEventData e;
    drag_->OnEndDrag(e);
    // b_CanDrag is false for as long as the glide lasts, and its return to true is what the wait
    // below looks for.
    EXPECT_FALSE(drag_->b_CanDrag);
    // A grab while it glides is refused: the glide goes on.
    drag_->OnBeginDrag(e);
    drag_->DragTo(ScreenOf({0.f, 0.f}), {0.f, 0.f});
    Frames(1);
    // Counts the frames until the handle may be dragged again, checking before each step; -1 after
    // 600 frames, or 10 s, means the glide never arrived.
    const int joined = [&] {
        for (int f = 0; f < 600; ++f, Frames(1))
            if (drag_->b_CanDrag) return f;
        return -1;
    }();
    ASSERT_GE(joined, 0);
    EXPECT_NEAR(Nozzle().x, 3.f, 0.06f);
    EXPECT_NEAR(Nozzle().y, 0.f, 0.06f);
    EXPECT_LT(nozzle_->transform()->up().y, -0.99f);  // facing the tap
    // The states mirror each other across a joint: what leaves the tap (InToOut) enters the hose
    // (OutToIn).
    EXPECT_EQ(header->State, State::OutToIn);       // the flow goes on into the hose
}

TEST_F(SoftHose, TwoEndsThatBothCarryFlowDoNotLink) {
    ASSERT_TRUE(Load()) << log_.Dump();
    auto* tap = SceneObject::Find("Tap")->GetComponent<PipeHeaderBase>();
    auto* header = nozzle_->GetComponent<PipeHeaderBase>();
    tap->State = State::InToOut;
    header->State = State::OutToIn;
    // The same spot that links in the test above, so the two flowing states are what keeps the
    // ends apart here.
    drag_->DragTo(ScreenOf({3.f, -0.3f}), {0.f, 10.f});
    Frames(2);
    EXPECT_FALSE(header->LinkPipe);
    EXPECT_FALSE(tap->LinkPipe);
    // Once one of them is dry they join; apart again, both let go.
    header->State = State::None;
    Frames(2);
    EXPECT_EQ(header->LinkPipe.get(), tap);
    // The new spot is 5 from the hose's start, so it is not clamped, and about 6 from the tap, far
    // out of reach.
    drag_->DragTo(ScreenOf({-3.f, -1.f}), {0.f, 0.f});
    Frames(2);
    EXPECT_FALSE(header->LinkPipe);
    EXPECT_FALSE(tap->LinkPipe);
}

TEST_F(SoftHose, TheEndSwingsWhileFluidRunsThroughAndSettlesAfter) {
    ASSERT_TRUE(Load()) << log_.Dump();
    // A bare PipeFluid below the hose is enough to make it swing; no header, link or running mode
    // is needed.
    SceneObject* fluid = SceneObject::Create("Fluid");
    fluid->transform()->SetParent(hose_->transform());
    fluid->AddComponent<PipeFluid>();
    // 10 a second: a sweep from 0 to 5 degrees takes 6 frames, and back again.
    std::vector<float> angles;
    for (int f = 0; f < 40; ++f) {
        Frames(1);
        angles.push_back(hose_->ShakeAngleNow());
    }
    const auto [low, high] = std::minmax_element(angles.begin(), angles.end());
    EXPECT_NEAR(*high, 5.f, 1e-3f);
    EXPECT_NEAR(*low, 0.f, 1e-3f);
    int rises = 0;
    // Counts how often the angle leaves zero upwards. Two such rises need a return to zero in
    // between, so a single sweep that stays up does not pass.
    for (std::size_t i = 1; i < angles.size(); ++i) rises += angles[i] > angles[i - 1] && angles[i - 1] <= 0.f ? 1 : 0;
    EXPECT_GE(rises, 2);
    // Immediate, so the hose finds no fluid from the next frame on.
    Object::DestroyImmediate(fluid);
    Frames(8);
    // After 8 frames to swing back the angle must be exactly 0 and stay there, so a swing that
    // starts again fails.
    for (int f = 0; f < 20; ++f, Frames(1)) EXPECT_EQ(hose_->ShakeAngleNow(), 0.f);
}

TEST_F(SoftHose, OnlyAMoveAwayFromTheRootTurnsAnUnlinkedHandle) {
    ASSERT_TRUE(Load()) << log_.Dump();
    const Vector3 upBefore = nozzle_->transform()->up();
    // Towards the root: no turn.
    drag_->DragTo(ScreenOf({1.f, -1.f}), {-30.f, 0.f});
    EXPECT_NEAR(nozzle_->transform()->up().x, upBefore.x, 1e-4f);
    EXPECT_NEAR(nozzle_->transform()->up().y, upBefore.y, 1e-4f);
    // Away from it, sideways: the up turns a step towards the opposite of the move.
    drag_->DragTo(ScreenOf({1.f, -1.f}), {30.f, 0.f});
    // The up starts as (0, -1), so an x below zero shows that it has begun to turn to the left,
    // against the move to the right.
    EXPECT_LT(nozzle_->transform()->up().x, -0.01f);
}

TEST_F(SoftHose, TheHandlesAnswerDragsOnlyWhileTheModeRuns) {
    ASSERT_TRUE(Load()) << log_.Dump();
    // The mode has gathered the hose's handle by the time the scene is loaded, and keeps it
    // switched off until Begin.
    ASSERT_EQ(mode_->PipeSoft.size(), 1u);
    EXPECT_FALSE(drag_->enabled());
    const Vector2 at = ScreenOf({0.f, -2.f});
    // The same gesture is made twice from the handle's resting place, so the mode's state is the
    // one thing that can change the outcome.
    Grab(at, {2.f, 0.f});
    Up(ScreenOf({2.f, -2.f}));
    EXPECT_NEAR(Nozzle().x, 0.f, 1e-4f);
    mode_->Begin(nullptr);
    EXPECT_TRUE(drag_->enabled());
    Grab(at, {2.f, 0.f});
    Up(ScreenOf({2.f, -2.f}));
    // The release point is about 3.6 from the hose's start, within its range, so no clamping holds
    // the handle back.
    EXPECT_GT(Nozzle().x, 1.f);
    mode_->End("done");
    EXPECT_FALSE(drag_->enabled());
}

}  // namespace
}  // namespace sk::test
