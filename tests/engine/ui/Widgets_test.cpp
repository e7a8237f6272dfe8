/*
 * Drives buttons, toggles, sliders, event triggers and input fields with simulated taps, keys and
 * typed text, then checks the resulting state, callbacks and log entries. Both fixtures build a
 * canvas in SetUp and place rectangles on it, so tap coordinates in the tests are tied to the x,
 * y, width and height given there. Bindings name a method as text and land on a ClickTarget
 * component, which remembers the last arguments it received. Queued keys and text take effect once
 * Frames has run, so the checks follow it.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace sk::test {
namespace {

using namespace sk::ui;

class WidgetsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas_ = MakeCanvas();
    }
    template <typename W>
    W* MakeWidget(const std::string& name, Rect rect) {
        SceneObject* o = MakeRect(name, canvas_->transform(), rect)->sceneObject();
        // The Image goes on before the widget; ColourTintFollowsThePointer expects a button to
        // have this graphic as its target without being told.
        o->AddComponent<ui::Image>();
        return o->AddComponent<W>();
    }
    // Parent of the widgets under test; some tests add a CanvasGroup or ToggleGroup to it.
    SceneObject* canvas_ = nullptr;
};

TEST_F(WidgetsTest, ButtonClicksReachListenersAndBindingsByName) {
    auto* button = MakeWidget<Button>("Play", {0, 0, 200, 100});
    auto* target = SceneObject::Create("Target")->AddComponent<ClickTarget>();
    std::vector<std::string> order;
    // The last field is false, so the binding passes its stored argument.
    // ToggleBindingsCanTakeTheNewState sets it to true to pass the event's own value.
    button->onClick.calls.push_back({target, "Count", nullptr, false});
    button->onClick.calls.push_back({target, "AddInt", 5, false});
    // The target here is the scene object, not the component, and SetText is still found on its
    // ClickTarget.
    button->onClick.calls.push_back({target->sceneObject(), "SetText", "hello", false});
    // The text records the click count at the moment the listener runs: 1 proves that Count was
    // already called, 0 would mean the listener came first.
    button->onClick.AddListener([&] { order.push_back("listener, after the bindings: " + std::to_string(target->clicks)); });
    Tap({50, 50});
    EXPECT_EQ(target->clicks, 1);
    EXPECT_EQ(target->lastInt, 5);
    EXPECT_EQ(target->lastText, "hello");
    EXPECT_EQ(order, (std::vector<std::string>{"listener, after the bindings: 1"}));
    EXPECT_TRUE(log_.entries().empty()) << log_.Dump();
}

TEST_F(WidgetsTest, AnUnknownMethodOrAWrongArgumentIsLoggedAndTheRestRuns) {
    auto* button = MakeWidget<Button>("Play", {0, 0, 200, 100});
    auto* target = SceneObject::Create("Target")->AddComponent<ClickTarget>();
    button->onClick.calls.push_back({target, "NoSuchMethod", nullptr, false});
    // AddInt takes a number, so this text argument must be refused with one error while the Count
    // binding after it still runs.
    button->onClick.calls.push_back({target, "AddInt", "not a number", false});
    button->onClick.calls.push_back({target, "Count", nullptr, false});
    Tap({50, 50});
    EXPECT_EQ(target->clicks, 1);
    EXPECT_EQ(log_.Count(LogKind::Error, {"no method \"NoSuchMethod\" on \"Target\""}), 1) << log_.Dump();
    EXPECT_EQ(log_.Count(LogKind::Error, {"AddInt"}), 1) << log_.Dump();
    // A target destroyed since is simply skipped.
    Object::DestroyImmediate(target->sceneObject());
    // The two errors of the first tap would otherwise fail the empty-log check below.
    log_.Clear();
    Tap({50, 50});
    EXPECT_TRUE(log_.entries().empty()) << log_.Dump();
}

TEST_F(WidgetsTest, ButtonsThatCannotBeUsedDoNotClick) {
    auto* button = MakeWidget<Button>("Play", {0, 0, 200, 100});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Three causes are tried one at a time and each is undone before the next, so a count of zero
    // points to a single cause.
    button->setInteractable(false);
    Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    button->setInteractable(true);
    // The group sits on the canvas, and its flag must reach the button below it.
    auto* group = canvas_->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    button->SetEnabled(false);
    Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    button->SetEnabled(true);
    // The same tap now counts, which shows that the earlier zeros did not come from a wrong
    // position.
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
    button->Press();
    EXPECT_EQ(clicks, 2);
    // Return presses the selected button.
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), button->sceneObject());
    Input::QueueKey(KeyCode::Return, true);
    Frames(1);
    EXPECT_EQ(clicks, 3);
}

TEST_F(WidgetsTest, ColourTintFollowsThePointer) {
    auto* button = MakeWidget<Button>("Play", {0, 0, 200, 100});
    Graphic* g = button->targetGraphic.get();
    ASSERT_NE(g, nullptr) << "the graphic of its own object by default";
    // With no fade the new colour is there at once, so it can be compared right after Down and Up.
    button->colors.fadeDuration = 0.f;
    Down({50, 50});
    EXPECT_EQ(g->crossFadeColor(), button->colors.pressedColor);
    Up({50, 50});
    // After the release the button stays selected, hence the selected colour and not a normal one.
    EXPECT_EQ(g->crossFadeColor(), button->colors.selectedColor);
    button->setInteractable(false);
    EXPECT_EQ(g->crossFadeColor(), button->colors.disabledColor);
}

TEST_F(WidgetsTest, TogglesInAGroupAreExclusive) {
    auto* group = canvas_->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The toggles stand side by side, 100 wide: T1 covers x from 100 to 200, so a tap at 150
        // hits it.
        auto* t = MakeWidget<Toggle>("T" + std::to_string(i), {static_cast<float>(i) * 100.f, 0, 100, 100});
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        // Added after state and group are set, so the list starts with what the tap causes. The
        // index is captured by value because the loop variable moves on.
        t->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    ASSERT_TRUE(toggles[0]->isOn());
    Tap({150, 50});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[2]->isOn());
    // The toggle that goes off reports before the one that comes on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
    // Without switching off allowed, clicking the toggle that is on keeps it on.
    Tap({150, 50});
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
    group->allowSwitchOff = true;
    Tap({150, 50});
    // Once switching off is allowed, the same tap leaves the group with nothing on.
    EXPECT_FALSE(group->AnyTogglesOn());
    group->allowSwitchOff = false;
    toggles[2]->setIsOn(true);
    // Clears the group even though its toggles may not be switched off by hand, and must leave
    // that setting as it was.
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_FALSE(group->allowSwitchOff);
    // Nothing is on while switching off is not allowed, so the group repairs itself by turning on
    // its first toggle.
    group->EnsureValidState();
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[0]);
}

TEST_F(WidgetsTest, ToggleBindingsCanTakeTheNewState) {
    auto* toggle = MakeWidget<Toggle>("Sound", {0, 0, 100, 100});
    auto* target = SceneObject::Create("Target")->AddComponent<ClickTarget>();
    toggle->SetIsOnWithoutNotify(false);
    // The true flag passes the toggle's new state to SetBool, so the empty stored argument plays
    // no part.
    toggle->onValueChanged.calls.push_back({target, "SetBool", nullptr, true});
    toggle->onValueChanged.calls.push_back({target, "Count", nullptr, false});
    Tap({50, 50});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(target->lastBool);
    EXPECT_EQ(target->clicks, 1);
    Tap({50, 50});
    EXPECT_FALSE(target->lastBool);
    // The check mark fades with the state.
    SceneObject* mark = MakeRect("Mark", toggle->transform(), {0, 0, 50, 50})->sceneObject();
    toggle->graphic = mark->AddComponent<ui::Image>();
    // Without a transition the mark's alpha goes straight to 1 or 0, with no frames to wait for.
    toggle->toggleTransition = Toggle::ToggleTransition::None;
    toggle->setIsOn(true);
    EXPECT_FLOAT_EQ(mark->GetComponent<ui::Image>()->crossFadeColor().a, 1.f);
    toggle->setIsOn(false);
    EXPECT_FLOAT_EQ(mark->GetComponent<ui::Image>()->crossFadeColor().a, 0.f);
}

TEST_F(WidgetsTest, SliderClampsRoundsAndFollowsTheFinger) {
    SceneObject* o = MakeRect("Slider", canvas_->transform(), {100, 100, 200, 40})->sceneObject();
    auto* slider = o->AddComponent<Slider>();
    RectTransform* area = MakeRect("Fill Area", o->transform(), {0, 0, 200, 40});
    RectTransform* fill = MakeRect("Fill", area, {0, 0, 0, 0});
    fill->sceneObject()->AddComponent<ui::Image>();
    // The fill has no width of its own, so its size is the share of the 200 wide area that the
    // slider gives it: 0.3 of 200 is 60.
    fill->setSizeDelta({0, 0});
    slider->fillRect = fill;
    slider->maxValue = 10.f;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    slider->setValue(25.f);
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
    slider->wholeNumbers = true;
    slider->setValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);
    EXPECT_NEAR(fill->size().x, 60.f, 1e-3f) << "the fill spans the value";
    // Rounding must be off again, or the press below could not give 2.5.
    slider->wholeNumbers = false;
    // Pressing at a quarter of the way sets the value there at once (no drag threshold).
    Down({150, 120});
    EXPECT_NEAR(slider->value(), 2.5f, 1e-3f);
    Move({250, 120});
    EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
    Up({250, 120});
    // The four changes are 10, 3, 2.5 and 7.5; releasing at the same spot adds none.
    EXPECT_EQ(values.size(), 4u);
}

TEST_F(WidgetsTest, EventTriggerEntriesCallByNameAndWithTheEventData) {
    SceneObject* o = MakeRect("Panel", canvas_->transform(), {0, 0, 200, 200})->sceneObject();
    o->AddComponent<ui::Image>();
    auto* trigger = o->AddComponent<EventTrigger>();
    auto* target = SceneObject::Create("Target")->AddComponent<ClickTarget>();
    EventTrigger::Entry click;
    click.eventID = EventTriggerType::PointerClick;
    // No argument is stored and the flag is false, yet PointerAt receives the event data:
    // lastPointer ends up at the tap position.
    click.callback.calls.push_back({target, "PointerAt", nullptr, false});
    EventTrigger::Entry down;
    down.eventID = EventTriggerType::PointerDown;
    down.callback.calls.push_back({target, "AddInt", 2, false});
    trigger->triggers.push_back(click);
    trigger->triggers.push_back(down);
    int listened = 0;
    // The entries were copied into the vector, so the listener is added there and not to the local
    // click. It counts 1 only if the data really is pointer data.
    trigger->triggers[0].callback.AddListener([&](BaseEventData& e) { listened += dynamic_cast<PointerEventData*>(&e) ? 1 : 0; });
    Tap({30, 40});
    EXPECT_EQ(target->clicks, 1);
    EXPECT_EQ(target->lastPointer, (Vector2{30, 40}));
    EXPECT_EQ(target->lastInt, 2);
    EXPECT_EQ(listened, 1);
    // The trigger takes drags too, as it takes every event.
    Down({30, 40});
    // The press alone, without a move, already names the panel as the object to drag.
    EXPECT_EQ(EventSystem::current()->GetPointerEventData(0)->pointerDrag.get(), o);
    Up({30, 40});
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

using namespace sk::ui;

class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneObject* canvas = MakeCanvas();
        SceneObject* o = MakeRect("Level", canvas->transform(), {0, 0, 300, 60})->sceneObject();
        o->AddComponent<ui::Image>();
        field_ = o->AddComponent<InputField>();
        label_ = MakeRect("Text", o->transform(), {0, 0, 300, 60})->sceneObject()->AddComponent<Text>();
        // Label and hint cover the whole field; with raycasts off they do not catch the taps meant
        // for it.
        label_->raycastTarget = false;
        hint_ = MakeRect("Placeholder", o->transform(), {0, 0, 300, 60})->sceneObject()->AddComponent<Text>();
        hint_->raycastTarget = false;
        field_->textComponent = label_;
        field_->placeholder = hint_;
        // Collects the text at the end of each edit, so tests see both how often and with what it
        // ended.
        field_->onEndEdit.AddListener([this](std::string s) { ended_.push_back(s); });
    }
    void Type(const std::string& s) {
        Input::QueueText(s);
        Frames(1);
    }
    // Press and release get a frame each, so the field sees the key go down before it comes up.
    void Key(KeyCode k) {
        Input::QueueKey(k, true);
        Frames(1);
        Input::QueueKey(k, false);
        Frames(1);
    }
    InputField* field_ = nullptr;
    Text* label_ = nullptr;
    Text* hint_ = nullptr;
    std::vector<std::string> ended_;
};

TEST_F(InputFieldTest, TapTypeAndReturnEndTheEdit) {
    // Text typed without focus is dropped, not saved up: after the tap the field holds just what
    // is typed then.
    Type("ignored");
    EXPECT_EQ(field_->text(), "") << "not focused yet";
    Tap({100, 30});
    EXPECT_TRUE(field_->isFocused());
    Type("12");
    Type("3x");
    EXPECT_EQ(field_->text(), "123x");
    EXPECT_EQ(label_->text, "123x");
    EXPECT_FALSE(hint_->enabled()) << "the placeholder hides once there is text";
    Key(KeyCode::Backspace);
    EXPECT_EQ(field_->text(), "123");
    Key(KeyCode::Return);
    EXPECT_FALSE(field_->isFocused());
    EXPECT_EQ(ended_, (std::vector<std::string>{"123"}));
    // Tapping elsewhere ends an edit too; Escape puts back what was there.
    Tap({100, 30});
    Type("4");
    Key(KeyCode::Escape);
    EXPECT_EQ(field_->text(), "123");
    Tap({100, 30});
    Type("5");
    Tap({600, 600});
    // Return ended the first edit with 123, Escape turned 1234 back into 123, and the tap outside
    // kept 1235.
    EXPECT_EQ(ended_, (std::vector<std::string>{"123", "123", "1235"}));
}

TEST_F(InputFieldTest, LimitsAndContentTypesFilterWhatIsTyped) {
    field_->contentType = InputField::ContentType::IntegerNumber;
    field_->characterLimit = 4;
    Tap({100, 30});
    // Filtering comes before the limit: dropping the letter and the dot leaves -123456, and the
    // first four characters, minus sign included, are -123.
    Type("-1a2.3456");
    EXPECT_EQ(field_->text(), "-123");
    field_->contentType = InputField::ContentType::Password;
    // A limit of 0 means no limit, as the four characters set below are all kept.
    field_->characterLimit = 0;
    field_->setText("名字ab");
    EXPECT_EQ(field_->text(), "名字ab");
    // One star per character: the text has 4 characters but 8 bytes in UTF-8.
    EXPECT_EQ(label_->text, "****");
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field_->text(), "名") << "Backspace removes whole characters";
    field_->readOnly = true;
    // The tap outside ends the running edit first, so the missing focus below can be put down to
    // readOnly.
    Tap({600, 600});
    Tap({100, 30});
    EXPECT_FALSE(field_->isFocused());
}

}  // namespace
}  // namespace sk::test
