/*
 * Backs the UI tests: it registers the recording components by name for scene content, resets
 * input and screen state around each test, builds canvases and rectangles in code and feeds
 * pointer input. Input is queued and then one frame is run, so a press has been through a frame
 * when Down returns. MakeTarget joins the two halves, as its recorder writes into the fixture's
 * events_, which the tests read.
 */
#include "UiTestSupport.h"

#include "engine/app/AppRunner.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputPlayback.h"
#include "engine/input/SdlInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventMethods.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sk::test {

// With no log set the event is dropped, so a recorder created by a scene stays silent until a test
// gives it a list.
void EventRecorder::Write(const char* what) {
    if (log) log->push_back(sceneObject()->name() + ":" + what);
}

void DownOnly::OnPointerDown(PointerEventData&) {
    if (log) log->push_back(sceneObject()->name() + ":Down");
}

// Scene JSON refers to these strings, as "type" for a component and "method" for a binding, so
// renaming one breaks the scenes that use it. PointerAt is registered separately; it takes the
// pointer event and not a plain value.
SK_REGISTER(UiTestTypes) {
    RegisterComponent<EventRecorder, Behaviour>("TestEventRecorder");
    RegisterComponent<DownOnly, Behaviour>("TestDownOnly");
    RegisterComponent<ClickTarget, Behaviour>("TestClickTarget")
        .Field("clicks", &ClickTarget::clicks)
        .Method("Count", &ClickTarget::Count)
        .Method("AddInt", &ClickTarget::AddInt)
        .Method("SetText", &ClickTarget::SetText)
        .Method("SetBool", &ClickTarget::SetBool)
        .Method("SetFloat", &ClickTarget::SetFloat);
    ui::RegisterEventMethod<ClickTarget>("PointerAt", &ClickTarget::PointerAt);
}

// Input, playback and screen settings are static and outlive a test, so they are set here whatever
// ran before. The log is cleared last, so that tests expecting it to be empty see just their own
// entries.
void UiTest::SetUp() {
    TestWorld::SetUp();
    AppRunner::InstallFrameHooks();
    Input::Reset();
    SdlInput::Reset();
    InputPlayback::Stop();
    Screen::SetSize(720, 1280);
    Screen::SetDpi(160.f);
    ui::Text::SetLanguage(LanguageId::English);
    log_.Clear();  // the empty assets folder has no scene list
}

void UiTest::TearDown() {
    InputPlayback::Stop();
    Input::Reset();
    TestWorld::TearDown();
    Screen::SetSize(720, 1280);
    Screen::SetDpi(320.f);
}

SceneObject* UiTest::MakeCanvas(const std::string& name, int sortingOrder) {
    SceneObject* o = ui::RectTransform::CreateObject(name);
    o->AddComponent<ui::CanvasScaler>();
    auto* c = o->AddComponent<ui::Canvas>();
    c->setSortingOrder(sortingOrder);
    o->AddComponent<ui::GraphicRaycaster>();
    // One event system serves all canvases; a second MakeCanvas adds none.
    if (!ui::EventSystem::current()) MakeEventSystem();
    return o;
}

SceneObject* UiTest::MakeEventSystem() {
    SceneObject* o = SceneObject::Create("EventSystem");
    o->AddComponent<ui::EventSystem>();
    return o;
}

// With both anchors and the pivot at (0, 0), sizeDelta is the plain size and anchoredPosition the
// lower-left corner: {100, 100, 300, 400} covers x 100..400 and y 100..500 of the parent.
ui::RectTransform* UiTest::MakeRect(const std::string& name, Transform* parent, Rect rect) {
    SceneObject* o = ui::RectTransform::CreateObject(name, parent);
    auto* rt = ui::RectTransform::Of(o);
    rt->setAnchorMin({0.f, 0.f});
    rt->setAnchorMax({0.f, 0.f});
    rt->setPivot({0.f, 0.f});
    rt->setSizeDelta({rect.width, rect.height});
    rt->setAnchoredPosition({rect.x, rect.y});
    return rt;
}

SceneObject* UiTest::MakeTarget(const std::string& name, Transform* parent, Rect rect) {
    SceneObject* o = MakeRect(name, parent, rect)->sceneObject();
    o->AddComponent<ui::Image>();
    o->AddComponent<EventRecorder>()->log = &events_;
    return o;
}

// The list is rewritten with this one name, so a scene loaded earlier drops out of it. It has to
// be reloaded before LoadNow, which would otherwise work from the old list.
bool UiTest::LoadScene(const std::string& name, const std::string& json) {
    WriteAsset("Scenes/" + name + ".json", json);
    WriteAsset("Scenes/SceneList.json", R"({"scenes": [")" + name + R"("]})");
    SceneManager::ReloadSceneList();
    return SceneManager::LoadNow(name);
}

void UiTest::Down(Vector2 p, int finger) {
    Input::QueuePointer(finger, Input::PointerAction::Down, p);
    Frames(1);
}
void UiTest::Move(Vector2 p, int finger) {
    Input::QueuePointer(finger, Input::PointerAction::Move, p);
    Frames(1);
}
void UiTest::Up(Vector2 p, int finger) {
    Input::QueuePointer(finger, Input::PointerAction::Up, p);
    Frames(1);
}
// Press and release come in separate frames at the same point, so the pointer travels 0 px and no
// drag can start.
void UiTest::Tap(Vector2 p, int finger) {
    Down(p, finger);
    Up(p, finger);
}

}  // namespace sk::test
