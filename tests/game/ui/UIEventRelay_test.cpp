/*
 * Checks that UGUIEvent passes every input callback on, first to the entries authored in its
 * trigger list and then to the subscribers in code, with the same event data object. Most tests
 * call the callbacks directly on a relay built by the fixture, whose one authored entry flips a
 * switch. The state of that switch tells the tests whether and when the entry ran. The last test
 * uses the relay on the real UI root instead and reaches it with a scripted tap.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/input/InputPlayback.h"
#include "engine/input/InputScript.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PersistentCall.h"
#include "game/ui/ButtonOnOff.h"
#include "game/ui/UGUIEvent.h"
#include "game/ui/UISetting.h"
#include "tests/game/ui/WindowScene.h"

namespace sk::test {
namespace {

// Adds to the menu scene a separate object that carries both the relay and the switch, so clicks
// given to it do not touch the menu.
class UIEventRelay : public WindowScene {
protected:
    void SetUp() override {
        WindowScene::SetUp();
        ASSERT_TRUE(EnterMenu());
        SceneObject* o = SceneObject::Create("Relay");
        relay_ = o->AddComponent<UGUIEvent>();
        // The authored entry flips a switch, so that the order of entry and subscriber shows.
        switch_ = o->AddComponent<ButtonOnOff>();
        // The entry is built as a template would hold it: an event type and a persistent call with
        // a target and a method name. It covers PointerClick alone, so other callbacks find no
        // entry.
        ui::EventTrigger::Entry entry;
        entry.eventID = ui::EventTriggerType::PointerClick;
        ui::PersistentCall call;
        call.target = Handle<Object>(switch_);
        call.method = "ButtonEvent_Click";
        entry.callback.calls.push_back(call);
        relay_->triggers.push_back(entry);
        Frames(1);
    }
    UGUIEvent* relay_ = nullptr;
    ButtonOnOff* switch_ = nullptr;
};

// The switch starts off and the click turns it on. Had the pointer-down run the entry as well, the
// switch would be off again at the end.
TEST_F(UIEventRelay, AClickWithoutSubscribersRunsOnlyTheAuthoredEntry) {
    PointerEventData click;
    relay_->OnPointerClick(click);
    EXPECT_TRUE(switch_->IsOn());
    relay_->OnPointerDown(click);  // no entry, no subscriber: nothing
    EXPECT_TRUE(switch_->IsOn());
}

TEST_F(UIEventRelay, TheEntryRunsFirstThenEachSubscriptionWithTheSameData) {
    std::vector<std::string> seen;
    PointerEventData click;
    // Records two things for each call: the switch state, which shows whether the entry has
    // already run, and whether the event is the very object passed in, compared by address.
    auto handler = [&](PointerEventData& e) {
        seen.push_back(std::string(switch_->IsOn() ? "after the entry" : "before the entry") + (&e == &click ? ", same data" : ", other data"));
    };
    EventToken first = relay_->onPointerClick.Add(handler);
    relay_->onPointerClick.Add(handler);  // added twice: called twice
    relay_->OnPointerClick(click);
    EXPECT_EQ(seen, (std::vector<std::string>{"after the entry, same data", "after the entry, same data"}));
    seen.clear();
    // The token stands for one subscription, not for the handler, so the second one added with the
    // same handler stays.
    relay_->onPointerClick.Remove(first);
    relay_->OnPointerClick(click);
    // The entry still runs first here. It turns the switch from on to off, so the handler picks
    // the "before the entry" wording although nothing about the order has changed.
    EXPECT_EQ(seen, (std::vector<std::string>{"before the entry, same data"})) << "the entry flipped the switch back";
}

// Each of the 17 callbacks raises its own event and no other.
TEST_F(UIEventRelay, EveryCallbackRaisesOnlyItsOwnEvent) {
    std::vector<std::string> raised;
    PointerEventData p;
    AxisEventData a;
    BaseEventData b;
    // Pairs a callback with the event it should raise; the name is what the subscriber records.
    struct Case {
        const char* name;
        std::function<void()> call;
        std::function<void(const char*)> subscribe;
    };
    // Builds the subscriber for a pointer event. The name is captured by value because it is a
    // parameter that is gone when the event is raised. Wrong data adds a "?", so "Drag?" fails the
    // comparison with "Drag".
    auto onP = [&](Event<PointerEventData&>& ev) {
        return [&](const char* n) { ev.Add([&raised, n, &p](PointerEventData& e) { raised.push_back(std::string(n) + (&e == &p ? "" : "?")); }); };
    };
    // The same for callbacks that take BaseEventData. Move is the one callback with AxisEventData
    // and so has its subscriber written out in the table.
    auto onB = [&](Event<BaseEventData&>& ev) {
        return [&](const char* n) { ev.Add([&raised, n, &b](BaseEventData& e) { raised.push_back(std::string(n) + (&e == &b ? "" : "?")); }); };
    };
    UGUIEvent& r = *relay_;
    const Case cases[] = {
        {"BeginDrag", [&] { r.OnBeginDrag(p); }, onP(r.onBeginDrag)},
        {"Cancel", [&] { r.OnCancel(b); }, onB(r.onCancel)},
        {"Deselect", [&] { r.OnDeselect(b); }, onB(r.onDeselect)},
        {"Drag", [&] { r.OnDrag(p); }, onP(r.onDrag)},
        {"Drop", [&] { r.OnDrop(p); }, onP(r.onDrop)},
        {"EndDrag", [&] { r.OnEndDrag(p); }, onP(r.onEndDrag)},
        {"InitializePotentialDrag", [&] { r.OnInitializePotentialDrag(p); }, onP(r.onInitializePotentialDrag)},
        {"Move", [&] { r.OnMove(a); },
         [&](const char* n) { r.onMove.Add([&raised, n, &a](AxisEventData& e) { raised.push_back(std::string(n) + (&e == &a ? "" : "?")); }); }},
        {"PointerClick", [&] { r.OnPointerClick(p); }, onP(r.onPointerClick)},
        {"PointerDown", [&] { r.OnPointerDown(p); }, onP(r.onPointerDown)},
        {"PointerEnter", [&] { r.OnPointerEnter(p); }, onP(r.onPointerEnter)},
        {"PointerExit", [&] { r.OnPointerExit(p); }, onP(r.onPointerExit)},
        {"PointerUp", [&] { r.OnPointerUp(p); }, onP(r.onPointerUp)},
        {"Scroll", [&] { r.OnScroll(p); }, onP(r.onScroll)},
        {"Select", [&] { r.OnSelect(b); }, onB(r.onSelect)},
        {"Submit", [&] { r.OnSubmit(b); }, onB(r.onSubmit)},
        {"UpdateSelected", [&] { r.OnUpdateSelected(b); }, onB(r.onUpdateSelected)},
    };
    // All subscriptions are in place before the first call, so a callback that also raised a
    // neighbour's event would leave two names in the list.
    for (const Case& c : cases) c.subscribe(c.name);
    for (const Case& c : cases) {
        raised.clear();
        c.call();
        EXPECT_EQ(raised, (std::vector<std::string>{c.name}));
    }
}

// The window manager's relay sits on the UI root: a tap on a window's backdrop that no control takes
// reaches it through the real input.
TEST_F(UIEventRelay, TheUIRootRelaysATapOnABackdrop) {
    ASSERT_TRUE(ui_->m_EventTrigger);
    EXPECT_EQ(ui_->m_EventTrigger->sceneObject(), ui_->sceneObject());
    Mark();
    // Replaces the menu with the settings window, whose backdrop is then tapped.
    ASSERT_TRUE(Tap(EUIName::MainMenu, "Btn_Setting"));
    std::vector<Vector2> clicks;
    // Subscribed after the tap on the button, so that click is not counted.
    ui_->m_EventTrigger->onPointerClick.Add([&](PointerEventData& e) { clicks.push_back(e.position); });
    std::string error;
    auto script = InputScript::Parse(Json::parse(R"({"events": [{"frame": 0, "type": "tap", "x": 360, "y": 60}]})"), error);
    ASSERT_TRUE(script) << error;
    InputPlayback::Start(*script);
    // Playback advances with the frames; these give the tap time to be pressed, released and
    // delivered as a click.
    Frames(4);
    ASSERT_EQ(clicks.size(), 1u);
    // A tolerance of 1 allows for rounding on the way from the script to the event.
    EXPECT_NEAR(clicks[0].x, 360, 1);
    EXPECT_NEAR(clicks[0].y, 60, 1);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Setting"})) << "the backdrop does nothing else";
}

}  // namespace
}  // namespace sk::test
