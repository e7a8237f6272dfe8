#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace sk {
struct Touch;
}

namespace sk::ui {

// Turns the frame's touches (the mouse is finger 0), wheel and keys into UI events. Each frame, in
// the frame loop's input step after the input has been read, it raycasts every enabled raycaster at
// each pointer, orders the hits (camera depth, sort order, render order, sorting layer and order,
// UI depth, distance) and delivers to the first hit: enter and exit, down (to the nearest object up
// the hierarchy that handles it), up, click (when released over what was pressed, before any end of
// drag), potential drag, begin-drag once the pointer has moved the drag threshold, drag, end-drag,
// drop and scroll. It keeps the selected object (select and deselect, per-frame update, Return as
// submit, Escape as cancel, the arrow keys as moves). One is current: the first enabled; later ones
// stand by until those before them are disabled.
class EventSystem : public Behaviour {
public:
    int pixelDragThreshold = 10;  // at 160 dots per inch; scaled up on denser screens
    bool sendNavigationEvents = true;
    Handle<SceneObject> firstSelectedGameObject;

    static EventSystem* current();

    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(SceneObject* object, BaseEventData* eventData = nullptr);
    bool alreadySelecting() const { return selecting_; }

    // Whether the pointer (finger id; 0 is also the mouse) is over something a raycaster finds. A
    // pointer released this frame still answers for where it was released.
    bool IsPointerOverGameObject(int pointerId) const;
    bool IsPointerOverGameObject() const { return IsPointerOverGameObject(0); }

    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // True when `a` is in front of `b`.
    static bool RaycastBefore(const RaycastResult& a, const RaycastResult& b);
    float dragThresholdPixels() const;
    // The data of a pointer being handled (pressed, or held), or null.
    const PointerEventData* GetPointerEventData(int pointerId) const;

    // One frame of event handling (the frame loop runs it for the current event system).
    void Process();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    std::shared_ptr<PointerEventData> PointerData(int id, bool& created);
    void ProcessPointer(PointerEventData& data, bool pressed, bool released);
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter);
    void ReleaseLostPointer(PointerEventData& data);
    void DeselectIfSelectionChanged(SceneObject* currentOverGo, BaseEventData& data);
    void ProcessScroll();
    void ProcessKeys();
    RaycastResult FirstRaycast(PointerEventData& data);

    std::map<int, std::shared_ptr<PointerEventData>> pointers_;  // shared: a handler may disable us mid-event
    std::map<int, bool> over_;
    std::vector<RaycastResult> results_;
    Handle<SceneObject> selected_;
    bool selecting_ = false;
};

}  // namespace sk::ui
