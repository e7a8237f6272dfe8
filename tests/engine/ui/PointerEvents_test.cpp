/*
 * Checks which pointer events reach which objects, and in what order. The tests feed input through
 * the fixture's Down, Move, Up and Tap or queue it on Input directly, and the event system turns
 * it into handler calls when a frame runs. Recorders on the targets append entries such as
 * "A:Click" to the shared list events_, which the tests compare whole or search. The list keeps
 * growing during a test, so it is cleared where a later step needs a fresh start.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace sk::test {
namespace {

using namespace sk::ui;
using Events = std::vector<std::string>;

class PointerEventsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas_ = MakeCanvas();
    }
    Transform* root() { return canvas_->transform(); }
    SceneObject* canvas_ = nullptr;
};

TEST_F(PointerEventsTest, TapGivesEnterDownUpClickExit) {
    MakeTarget("A", root(), {100, 100, 200, 100});
    Tap({150, 150});
    // PotentialDrag follows the press at once, before it is known whether the pointer will move.
    // Exit comes last because a lifted finger is no longer over anything.
    EXPECT_EQ(events_, (Events{"A:Enter", "A:Down", "A:PotentialDrag", "A:Up", "A:Click", "A:Exit"}));
}

TEST_F(PointerEventsTest, ASecondEventSystemStandsByQuietlyUntilTheFirstGoes) {
    EventSystem* serving = EventSystem::current();  // the fixture's
    SceneObject* standby = SceneObject::Create("LevelEventSystem");
    // Added while the fixture's system is enabled, so this one has to wait: it neither handles
    // input nor logs a warning.
    standby->AddComponent<EventSystem>();
    ASSERT_NE(serving, nullptr);
    MakeTarget("A", root(), {100, 100, 200, 100});
    Tap({150, 150});
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "A:Click"), 1) << "one click, not one per system";
    EXPECT_EQ(log_.Count(LogKind::Warning), 0) << log_.Dump();
    serving->SetEnabled(false);
    // Disabling the serving system hands over at once, with no frame in between.
    ASSERT_EQ(EventSystem::current(), standby->GetComponent<EventSystem>());
    // Without clearing, the click from the first tap would be counted again.
    events_.clear();
    Tap({150, 150});
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "A:Click"), 1) << "the one standing by serves now";
}

TEST_F(PointerEventsTest, DragStartsOnlyPastTheThresholdAndClickComesBeforeEndDrag) {
    SceneObject* a = MakeTarget("A", root(), {100, 100, 300, 300});
    Down({150, 150});
    Move({159, 150});  // 9 px: under the 10 px threshold
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "A:BeginDrag"), 0);
    // The distance is measured from the press at 150, not from the previous move. This step is
    // just 2 px long but lies 11 px from the press, so the drag begins.
    Move({161, 150});  // 11 px
    Move({170, 150});
    Up({170, 150});
    // The move that crosses the threshold gives both BeginDrag and the first Drag, and the next
    // move gives the second. The click still comes because the pointer is released over the object
    // that was pressed, even after a drag.
    EXPECT_EQ(events_, (Events{"A:Enter", "A:Down", "A:PotentialDrag", "A:BeginDrag", "A:Drag", "A:Drag", "A:Up",
                               "A:Click", "A:EndDrag", "A:Exit"}));
    EXPECT_EQ(a->GetComponent<EventRecorder>()->lastPosition, (Vector2{170, 150}));
}

TEST_F(PointerEventsTest, ThresholdScalesWithTheScreenDensity) {
    EXPECT_FLOAT_EQ(EventSystem::current()->dragThresholdPixels(), 10.f);
    Screen::SetDpi(320.f);
    // The threshold follows the density, so at 320 it is twice the 10 px checked above. The moves
    // below lie on either side of it: 15 px does not start a drag, 21 px does.
    EXPECT_FLOAT_EQ(EventSystem::current()->dragThresholdPixels(), 20.f);
    MakeTarget("A", root(), {100, 100, 300, 300});
    Down({150, 150});
    Move({165, 150});
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "A:BeginDrag"), 0);
    Move({171, 150});
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "A:BeginDrag"), 1);
}

TEST_F(PointerEventsTest, ReleasingElsewhereIsNoClickAndDragTakesThePressFromAnotherObject) {
    MakeTarget("A", root(), {0, 0, 100, 100});
    MakeTarget("B", root(), {200, 0, 100, 100});
    Down({50, 50});
    Move({250, 50});
    Up({250, 50});
    // A handles the drag itself, so it keeps the press; the release over B is a drop, not a click.
    // Leaving and entering come before the drag of the same frame.
    EXPECT_EQ(events_, (Events{"A:Enter", "A:Down", "A:PotentialDrag", "A:Exit", "B:Enter", "A:BeginDrag", "A:Drag",
                               "A:Up", "B:Drop", "A:EndDrag", "B:Exit"}));

    // A pressed object that does not drag loses the press when its parent starts dragging.
    events_.clear();
    SceneObject* parent = MakeTarget("Parent", root(), {400, 400, 300, 300});
    SceneObject* child = MakeRect("Child", parent->transform(), {0, 0, 100, 100})->sceneObject();
    child->AddComponent<ui::Image>();
    // The child handles the press but no drag events. The press therefore goes to the child, while
    // the drag events go up to the parent.
    child->AddComponent<DownOnly>()->log = &events_;
    Down({450, 450});
    Move({480, 450});
    Up({480, 450});
    // The release at 480 is still over the child, yet there is no click, since the drag took the
    // press away. The drop search starts at the object under the pointer and climbs, so the
    // dragged parent receives its own Drop.
    EXPECT_EQ(events_, (Events{"Parent:Enter", "Child:Down", "Parent:PotentialDrag", "Parent:BeginDrag", "Parent:Drag",
                               "Parent:Drop", "Parent:EndDrag", "Parent:Exit"}));
}

TEST_F(PointerEventsTest, PressGoesToTheNearestHandlerUpTheHierarchy) {
    SceneObject* parent = MakeRect("Parent", root(), {0, 0, 400, 400})->sceneObject();
    parent->AddComponent<DownOnly>()->log = &events_;
    SceneObject* middle = MakeRect("Middle", parent->transform(), {0, 0, 300, 300})->sceneObject();
    SceneObject* leaf = MakeRect("Leaf", middle->transform(), {0, 0, 200, 200})->sceneObject();
    // Of the three objects the leaf alone has an image, so it is the one the pointer hits. Parent
    // and Middle can be reached just by climbing from it.
    leaf->AddComponent<ui::Image>();
    Tap({50, 50});
    EXPECT_EQ(events_, (Events{"Parent:Down"}));
    middle->AddComponent<DownOnly>()->log = &events_;
    Tap({50, 50});
    // The list was not cleared, so it shows one new entry. The search stops at Middle, the nearest
    // handler, and Parent is not called a second time.
    EXPECT_EQ(events_, (Events{"Parent:Down", "Middle:Down"}));
}

TEST_F(PointerEventsTest, DisabledComponentsAndInactiveObjectsGetNothing) {
    SceneObject* a = MakeTarget("A", root(), {0, 0, 100, 100});
    a->GetComponent<EventRecorder>()->SetEnabled(false);
    Tap({50, 50});
    EXPECT_TRUE(events_.empty());
    // A disabled handler does not stop the search up the hierarchy either.
    SceneObject* parent = MakeRect("Parent", root(), {300, 0, 200, 200})->sceneObject();
    parent->AddComponent<DownOnly>()->log = &events_;
    SceneObject* child = MakeRect("Child", parent->transform(), {0, 0, 100, 100})->sceneObject();
    child->AddComponent<ui::Image>();
    child->AddComponent<DownOnly>()->log = &events_;
    child->GetComponent<DownOnly>()->SetEnabled(false);
    Tap({350, 50});
    EXPECT_EQ(events_, (Events{"Parent:Down"}));
    events_.clear();
    // The recorder is switched on again so that the silence below can come only from the inactive
    // object.
    a->GetComponent<EventRecorder>()->SetEnabled(true);
    a->SetActive(false);
    Tap({50, 50});
    EXPECT_TRUE(events_.empty());
}

TEST_F(PointerEventsTest, EnterAndExitWalkFromTheCommonAncestor) {
    SceneObject* outer = MakeTarget("Outer", root(), {0, 0, 400, 400});
    MakeTarget("Inner", outer->transform(), {0, 0, 100, 100});
    MakeTarget("Other", root(), {500, 0, 100, 100});
    Down({250, 250});
    Move({50, 50});
    Move({250, 250});
    Move({550, 50});
    Up({550, 50});
    // Moving onto Inner gives no Outer:Exit, and moving back gives no second Outer:Enter, because
    // the pointer is still inside Outer's hierarchy. Going to Other leaves Outer itself. The first
    // move, about 283 px, also starts the drag, and the Enter of that frame comes before
    // BeginDrag.
    EXPECT_EQ(events_, (Events{"Outer:Enter", "Outer:Down", "Outer:PotentialDrag", "Inner:Enter", "Outer:BeginDrag",
                               "Outer:Drag", "Inner:Exit", "Outer:Drag", "Outer:Exit", "Other:Enter", "Outer:Drag",
                               "Outer:Up", "Other:Drop", "Outer:EndDrag", "Other:Exit"}));
}

TEST_F(PointerEventsTest, FingersAreIndependentAndAQuickTapInOneFrameStillClicks) {
    MakeTarget("A", root(), {0, 0, 100, 100});
    MakeTarget("B", root(), {200, 0, 100, 100});
    // Queued directly so that both fingers go down in the same frame, under pointer ids 0 and 1.
    Input::QueuePointer(0, Input::PointerAction::Down, {50, 50});
    Input::QueuePointer(1, Input::PointerAction::Down, {250, 50});
    Frames(1);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(1));
    Input::QueuePointer(1, Input::PointerAction::Up, {250, 50});
    Frames(1);
    EXPECT_NE(std::find(events_.begin(), events_.end(), "B:Click"), events_.end());
    EXPECT_EQ(std::find(events_.begin(), events_.end(), "A:Click"), events_.end());
    // The Up helper lifts pointer 0, the finger still held on A.
    Up({50, 50});
    EXPECT_NE(std::find(events_.begin(), events_.end(), "A:Click"), events_.end());

    events_.clear();
    // Press and release wait in the queue together. One frame has to play both in order, not just
    // the final state in which the finger is already up.
    Input::QueuePointer(0, Input::PointerAction::Down, {250, 50});
    Input::QueuePointer(0, Input::PointerAction::Up, {250, 50});
    Frames(1);
    EXPECT_EQ(events_, (Events{"B:Enter", "B:Down", "B:PotentialDrag", "B:Up", "B:Click", "B:Exit"}));
}

TEST_F(PointerEventsTest, PointerOverUiHoldsForTheReleaseFrame) {
    MakeTarget("A", root(), {0, 0, 100, 100});
    EventSystem* es = EventSystem::current();
    Down({500, 500});
    EXPECT_FALSE(es->IsPointerOverGameObject());
    Up({500, 500});
    Down({50, 50});
    EXPECT_TRUE(es->IsPointerOverGameObject());
    Up({50, 50});
    // The first finger also counts as mouse button 0. Game code that polls for the button release
    // can still ask in that frame whether it happened over the UI.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(es->IsPointerOverGameObject()) << "released over the UI, this frame";
    Frames(1);
    EXPECT_FALSE(es->IsPointerOverGameObject());
}

TEST_F(PointerEventsTest, APointerLostMidPressLetsGo) {
    MakeTarget("A", root(), {0, 0, 100, 100});
    Down({50, 50});
    Move({80, 50});
    // Drops the pointer without a release event. The event system notices on the next frame and
    // ends the press and the drag with Up and EndDrag, so handlers are not left half way, but it
    // sends no Click or Drop.
    Input::Reset();
    Frames(1);
    EXPECT_EQ(events_, (Events{"A:Enter", "A:Down", "A:PotentialDrag", "A:BeginDrag", "A:Drag", "A:Up", "A:EndDrag",
                               "A:Exit"}));
}

TEST_F(PointerEventsTest, PressSelectsAndPressingElsewhereDeselects) {
    SceneObject* a = MakeTarget("A", root(), {0, 0, 100, 100});
    EventSystem* es = EventSystem::current();
    es->SetSelectedGameObject(a);
    // Select is sent from within the call, with no frame run.
    EXPECT_EQ(events_, (Events{"A:Select"}));
    Tap({500, 500});
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(events_, (Events{"A:Select", "A:Deselect"}));
}

TEST_F(PointerEventsTest, WheelScrollsWhatIsUnderTheMouse) {
    MakeTarget("A", root(), {0, 0, 100, 100});
    Input::QueueMouseMove({40, 40});
    Input::QueueMouseScroll({0, 1});
    Frames(1);
    // A mouse that merely hovers gives no Enter here; the scroll goes straight to the object under
    // it.
    EXPECT_EQ(events_, (Events{"A:Scroll"}));
}

TEST_F(PointerEventsTest, AHandlerThrowingDoesNotStopTheOthers) {
    struct Thrower : Behaviour, IPointerClickHandler {
        void OnPointerClick(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    SceneObject* a = MakeTarget("A", root(), {0, 0, 100, 100});
    // The target now has two click handlers, its recorder and this one, and both are called for
    // the same click.
    a->AddComponent<Thrower>();
    Tap({50, 50});
    EXPECT_NE(std::find(events_.begin(), events_.end(), "A:Click"), events_.end());
    // Exit as the last entry shows that the tap ran to its end after the exception, which is
    // logged once and does not leave the dispatch.
    EXPECT_EQ(std::find(events_.begin(), events_.end(), "A:Exit"), events_.end() - 1);
    EXPECT_EQ(log_.Count(LogKind::Exception, {"boom"}), 1);
}

TEST_F(PointerEventsTest, DisablingTheEventSystemInAHandlerIsSafe) {
    struct Stopper : Behaviour, IPointerDownHandler {
        void OnPointerDown(PointerEventData&) override { EventSystem::current()->SetEnabled(false); }
    };
    SceneObject* a = MakeTarget("A", root(), {0, 0, 100, 100});
    a->AddComponent<Stopper>();
    // The system goes away in the middle of the press, and the tap's release then runs with no
    // current system. The test fixes only that Enter came first and that nothing has taken over.
    Tap({50, 50});
    EXPECT_EQ(EventSystem::current(), nullptr);
    EXPECT_EQ(events_.front(), "A:Enter");
}

}  // namespace
}  // namespace sk::test
