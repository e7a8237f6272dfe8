#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "support/TestWorld.h"

namespace sk {
class SceneObject;
class Transform;
}  // namespace sk

namespace sk::ui {
class RectTransform;
}

namespace sk::test {

// Writes down every UI event it gets as "<object>:<event>" into a shared list.
class EventRecorder : public Behaviour,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IInitializePotentialDragHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler,
                      public IDropHandler,
                      public IScrollHandler,
                      public ISelectHandler,
                      public IDeselectHandler {
public:
    std::vector<std::string>* log = nullptr;
    Vector2 lastPosition;
    void OnPointerEnter(PointerEventData& e) override { Note("Enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("Exit", e); }
    void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("Click", e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Note("PotentialDrag", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("BeginDrag", e); }
    void OnDrag(PointerEventData& e) override { Note("Drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("EndDrag", e); }
    void OnDrop(PointerEventData& e) override { Note("Drop", e); }
    void OnScroll(PointerEventData& e) override { Note("Scroll", e); }
    void OnSelect(BaseEventData&) override { Write("Select"); }
    void OnDeselect(BaseEventData&) override { Write("Deselect"); }

private:
    void Note(const char* what, PointerEventData& e) {
        lastPosition = e.position;
        Write(what);
    }
    void Write(const char* what);
};

// Only pointer-down, for tests of where a press lands.
class DownOnly : public Behaviour, public IPointerDownHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override;
};

// Counts calls made by name (button bindings, event triggers).
class ClickTarget : public Behaviour {
public:
    int clicks = 0;
    int lastInt = 0;
    std::string lastText;
    bool lastBool = false;
    float lastFloat = 0.f;
    Vector2 lastPointer;
    void Count() { ++clicks; }
    void AddInt(int v) { lastInt += v; }
    void SetText(std::string v) { lastText = std::move(v); }
    void SetBool(bool v) { lastBool = v; }
    void SetFloat(float v) { lastFloat = v; }
    void PointerAt(PointerEventData& e) { lastPointer = e.position; ++clicks; }
};

// A fresh world with the frame hooks, a 720x1280 screen at 160 dpi (so the drag threshold is 10 px)
// and helpers that build UI objects in code and press the screen.
class UiTest : public TestWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // A root overlay canvas (scaler to 720x1280, raycaster) and, once, an event system.
    SceneObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
    SceneObject* MakeEventSystem();
    // A child of `parent` covering `rect` of the parent's rectangle (x, y from its lower-left corner).
    ui::RectTransform* MakeRect(const std::string& name, Transform* parent, Rect rect);
    // MakeRect with an Image (a raycast target) and an EventRecorder writing into log_.
    SceneObject* MakeTarget(const std::string& name, Transform* parent, Rect rect);

    // Writes the scene (and a scene list naming it) and loads it.
    bool LoadScene(const std::string& name, const std::string& json);

    void Down(Vector2 p, int finger = 0);
    void Move(Vector2 p, int finger = 0);
    void Up(Vector2 p, int finger = 0);
    void Tap(Vector2 p, int finger = 0);

    std::vector<std::string> events_;
};

}  // namespace sk::test
