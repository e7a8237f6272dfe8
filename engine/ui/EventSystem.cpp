/*
 * Turns one frame of input into UI events, on behalf of the front entry in a shared list of
 * enabled systems. An input hook calls Process on that entry, which raycasts at each touch and
 * runs press, hover and drag on the result, then lets go of vanished fingers and ends with the
 * wheel and the keys. What a press starts is kept per pointer id in pointers_ until the release,
 * while selected_ is shared by presses, keys and direct calls. Handlers run in the middle of this
 * and may change the selection or disable or destroy the system, so objects are read again from
 * their handles between steps.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"

namespace sk::ui {
namespace {

constexpr int kMousePointerId = -1;  // the wheel's pointer; the mouse buttons are finger 0

// In the order of enabling. The front entry is the current system, so erasing it hands the input
// to the next one.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> list;
    return list;
}

// The hook asks for the current system each time it runs instead of capturing one, so it outlives
// any single system. It must be added only once, or each frame's input would be processed twice.
void InstallHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddHook(Engine::Hook::Input, [] {
        if (EventSystem* es = EventSystem::current()) es->Process();
    });
}

// The nearest ancestor the two share, which may be one of them: for a button and the label under
// it, this is the button. Null when either is null or they sit in separate trees.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = a->transform(); t; t = t->parent())
        for (Transform* u = b->transform(); u; u = u->parent())
            if (t == u) return t->sceneObject();
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    auto& l = Systems();
    return l.empty() ? nullptr : l.front();
}

void EventSystem::OnEnable() {
    // A scene of its own may carry one for when it runs alone (a level in a test); under the UI root's
    // it stands by, which is no fault.
    Systems().push_back(this);
    InstallHook();
}

// Forgets the pointers without sending them up, end-drag or exit; the selection stays as it is.
// This can run from inside a handler that Process called.
void EventSystem::OnDisable() {
    auto& l = Systems();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    pointers_.clear();
    over_.clear();
}

void EventSystem::Start() {
    // Goes through SetSelectedGameObject so that the object gets its OnSelect.
    if (SceneObject* first = firstSelectedGameObject.get()) SetSelectedGameObject(first);
}

float EventSystem::dragThresholdPixels() const {
    // An authored 10 becomes 20 at 320 dots per inch and stays 10 at 96, as the scale does not go
    // below 1. A negative setting counts as 0.
    return static_cast<float>(std::max(0, pixelDragThreshold)) * std::max(1.f, Screen::dpi() / 160.f);
}

void EventSystem::SetSelectedGameObject(SceneObject* object, BaseEventData* eventData) {
    // The flag stays set while the deselect and select handlers run, so a handler that tries to
    // change the selection ends up here. Its request is dropped and the outer change runs to its
    // end.
    if (selecting_) {
        Log::Error("SetSelectedGameObject while already selecting an object");
        return;
    }
    selecting_ = true;
    BaseEventData fallback;
    BaseEventData& data = eventData ? *eventData : fallback;
    if (object != selected_.get()) {
        // During OnDeselect the data names the object being left, and during OnSelect the new one.
        // selected_ changes between the two calls, so currentSelectedGameObject() already answers
        // with the new object inside OnSelect.
        data.selectedObject = selected_;
        ExecuteEvents::Execute<IDeselectHandler>(selected_.get(), [&](IDeselectHandler& h) { h.OnDeselect(data); });
        selected_ = object;
        data.selectedObject = selected_;
        ExecuteEvents::Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(data); });
    }
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // An id without an entry counts as over nothing. Process writes entries for touches;
    // ProcessScroll writes none for the wheel's pointer.
    auto it = over_.find(pointerId);
    return it != over_.end() && it->second;
}

// The answer is owned by pointers_ and goes away with its entry, on release or when the system is
// disabled, so don't keep it across frames.
const PointerEventData* EventSystem::GetPointerEventData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.get();
}

// Each test decides only when the two values differ, and otherwise leaves it to the next. Down to
// depth the larger value is in front; for distance and index it is the smaller.
bool EventSystem::RaycastBefore(const RaycastResult& a, const RaycastResult& b) {
    const BaseRaycaster* ma = a.module.get();
    const BaseRaycaster* mb = b.module.get();
    // Cameras and raycaster priorities can only tell apart hits of two different raycasters that
    // both still exist.
    if (ma && mb && ma != mb) {
        Camera* ca = ma->eventCamera();
        Camera* cb = mb->eventCamera();
        if (ca && cb && ca->depth != cb->depth) return ca->depth > cb->depth;
        if (ma->sortOrderPriority() != mb->sortOrderPriority()) return ma->sortOrderPriority() > mb->sortOrderPriority();
        if (ma->renderOrderPriority() != mb->renderOrderPriority())
            return ma->renderOrderPriority() > mb->renderOrderPriority();
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Depth is compared only under a shared root raycaster. A depth of 7 under one root says
    // nothing against a 3 under another, so there the distance decides.
    if (a.depth != b.depth && ma && mb && ma->rootRaycaster() == mb->rootRaycaster()) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    // Works on a copy made of handles, because a raycaster may come, go or be switched off while
    // the others run; each is looked at again just before its turn.
    std::vector<Handle<BaseRaycaster>> modules(BaseRaycaster::all().begin(), BaseRaycaster::all().end());
    for (auto& m : modules) {
        BaseRaycaster* r = m.get();
        if (!r || !r->isActiveAndEnabled()) continue;
        Guarded("raycast", r, [&] { r->Raycast(eventData, results); });
    }
    // Stable, so hits that tie on every test keep the order in which they were added.
    std::stable_sort(results.begin(), results.end(), &EventSystem::RaycastBefore);
}

// Hits whose object is gone are passed over, and an empty result means nothing was hit. The list
// in results_ is reused, so it holds only the latest raycast.
RaycastResult EventSystem::FirstRaycast(PointerEventData& data) {
    RaycastAll(data, results_);
    for (auto& r : results_)
        if (r.gameObject) return r;
    return {};
}

std::shared_ptr<PointerEventData> EventSystem::PointerData(int id, bool& created) {
    // operator[] makes an empty slot for an unknown id, and that emptiness is what tells a new
    // pointer from a held one.
    auto& slot = pointers_[id];
    created = !slot;
    if (created) {
        slot = std::make_shared<PointerEventData>();
        slot->pointerId = id;
    }
    return slot;
}

void EventSystem::Process() {
    // A system that is disabled or standing by ignores the call.
    if (!isActiveAndEnabled() || current() != this) return;
    // Becomes empty if a handler destroys this system. No member may be touched after that, hence
    // the checks between the steps below.
    Handle<EventSystem> self(this);
    // Raycasts need this frame's layout; a frame without pointers needs none.
    if (Input::touchCount() > 0 || Input::mouseScrollDelta().sqrMagnitude() > 0.f || !pointers_.empty())
        CanvasUpdate::Perform(CanvasUpdate::Stage::Input);

    // Runs before the touches, so the object selected when the frame began gets its update even if
    // a press then deselects it.
    if (SceneObject* sel = selected_.get()) {
        BaseEventData data;
        data.selectedObject = selected_;
        ExecuteEvents::Execute<IUpdateSelectedHandler>(sel, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
    }

    // The fingers reported this frame. Both sweeps after the loop use it to find those that are
    // gone.
    std::set<int> seen;
    const int count = Input::touchCount();
    for (int i = 0; i < count && self; ++i) {
        Touch t = Input::GetTouch(i);
        seen.insert(t.fingerId);
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        bool created = false;
        std::shared_ptr<PointerEventData> held = PointerData(t.fingerId, created);
        PointerEventData& data = *held;
        // A finger that went down and up within one frame is still a press and a release.
        bool pressed = t.phase == TouchPhase::Began || (created && released);
        if (pressed) data.position = t.position;
        // Measured against the stored position before that is overwritten: from (100, 50) to (104,
        // 47) gives (4, -3). A press has nothing earlier to measure from and starts at zero.
        data.delta = pressed ? Vector2{} : t.position - data.position;
        data.position = t.position;
        data.button = PointerEventData::InputButton::Left;
        data.scrollDelta = {};
        // Needs the new position in data, since the raycasters are handed data itself.
        data.pointerCurrentRaycast = FirstRaycast(data);
        over_[t.fingerId] = static_cast<bool>(data.pointerCurrentRaycast.gameObject);
        ProcessPointer(data, pressed, released);
        if (!self) return;
        if (released) pointers_.erase(t.fingerId);
    }
    if (!self) return;
    // Fingers gone without an end (input reset, lost window): let go of what they held.
    std::vector<std::shared_ptr<PointerEventData>> lost;
    // The lost pointers leave the map before any handler runs, because a handler may disable the
    // system and clear pointers_ under the iterator. The wheel's pointer is not a touch, so its
    // absence from seen means nothing.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->first != kMousePointerId && !seen.count(it->first)) {
            lost.push_back(std::move(it->second));
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& data : lost) {
        ReleaseLostPointer(*data);
        if (!self) return;
    }
    // Goes by seen and not by pointers_, so a finger released in this frame keeps its answer until
    // the next Process.
    for (auto it = over_.begin(); it != over_.end();) {
        if (!seen.count(it->first)) it = over_.erase(it);
        else ++it;
    }
    ProcessScroll();
    if (self && sendNavigationEvents) ProcessKeys();
}

// The press comes first because it finds the drag target that ProcessDrag needs. A released
// pointer has already left everything it was over, and ProcessMove would enter it again.
void EventSystem::ProcessPointer(PointerEventData& data, bool pressed, bool released) {
    ProcessPress(data, pressed, released);
    if (!released) {
        ProcessMove(data);
        ProcessDrag(data);
    }
}

// When a finger goes down and up within one frame, both halves run in the same call, and the
// release works on what the press has just stored.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    SceneObject* currentOverGo = data.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = {};
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Done before the pointer-down goes out, so an object that selects itself in OnPointerDown
        // is not deselected again by the same press.
        DeselectIfSelectionChanged(currentOverGo, data);
        // A finger lands on an object without having hovered over it, so enter is sent here to
        // come before down.
        if (data.pointerEnter.get() != currentOverGo) HandlePointerExitAndEnter(data, currentOverGo);
        // Read again because the deselect, exit and enter handlers may have destroyed the object.
        currentOverGo = data.pointerCurrentRaycast.gameObject.get();

        SceneObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            currentOverGo, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        // With no down handler in the hierarchy the press goes to the nearest click handler, so an
        // object that handles only clicks can still be matched at the release.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        float now = static_cast<float>(Time::unscaledTime());
        if (newPressed && newPressed == data.lastPress.get()) {
            data.clickCount = now - data.clickTime < 0.3f ? data.clickCount + 1 : 1;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.pointerPress = newPressed;
        data.rawPointerPress = currentOverGo;
        data.lastPress = newPressed;
        // Fixed at the press, before anything is dragged; ProcessDrag then works on this object
        // wherever the finger goes.
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
        // useDragThreshold was set to true above, so a handler can clear it here and have the drag
        // begin with the first movement.
        if (SceneObject* drag = data.pointerDrag.get())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
    if (released) {
        currentOverGo = data.pointerCurrentRaycast.gameObject.get();
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        // The release must resolve to the very object that took the press. Pressing a button's
        // label and letting go over its icon resolves to the button both times and clicks,
        // provided no nearer object took the press; letting go over a neighbour does not. An
        // object that was dragged and released over itself gets the click, and no drop is sent.
        if (data.pointerPress && data.pointerPress.get() == clickHandler && data.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(data.pointerPress.get(),
                                                         [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        } else if (data.pointerDrag && data.dragging) {
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOverGo, [&](IDropHandler& h) { h.OnDrop(data); });
        }
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        // Comes after the drop, and pointerDrag and dragging are cleared only afterwards, so both
        // handlers can still see what was being dragged.
        if (data.pointerDrag && data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        data.dragging = false;
        data.pointerDrag = nullptr;
        // A finger that lifts leaves whatever it was over.
        HandlePointerExitAndEnter(data, nullptr);
    }
}

// Ends the press and the drag as a release does, but sends neither click nor drop, because a
// finger that vanished was not let go over anything.
void EventSystem::ReleaseLostPointer(PointerEventData& data) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (data.pointerDrag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    HandlePointerExitAndEnter(data, nullptr);
}

void EventSystem::ProcessMove(PointerEventData& data) {
    // Called on every frame the finger is held; HandlePointerExitAndEnter returns early while the
    // object stays the same.
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging) {
        float threshold = dragThresholdPixels();
        // Squares are compared to spare a root: with a threshold of 10, a move of 6 by 8 gives 36
        // + 64 = 100 and starts the drag. The distance is taken from the press position, so slow
        // movement adds up over several frames.
        bool start = !data.useDragThreshold || (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
        if (start) {
            ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            // Set after the call, so OnBeginDrag still sees dragging as false. The first OnDrag
            // follows in the same frame.
            data.dragging = true;
        }
    }
    // Checked again because OnBeginDrag may have destroyed the dragged object.
    if (data.dragging && data.pointerDrag) {
        // Dragging takes the press away from whatever was pressed but does not drag.
        if (data.pointerPress.get() != data.pointerDrag.get()) {
            ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

// Moves the hover through the hierarchy, leaving alone the ancestors that old and new object
// share. Going from a label to an icon under the same button exits the label and enters the icon,
// while the button and everything above it hear nothing. A null newEnter exits everything.
// data.hovered lists what has been entered and not yet left.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter) {
    // pointerEnter also reads as null once its object is destroyed. The ancestors entered along
    // with it are still in hovered and get their exit here.
    if (!newEnter || !data.pointerEnter) {
        // A copy, because the exit handlers are handed data and could change the list during the
        // walk.
        auto hovered = data.hovered;
        for (auto& h : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.get() == newEnter) return;
    SceneObject* common = CommonRoot(data.pointerEnter.get(), newEnter);
    if (SceneObject* old = data.pointerEnter.get()) {
        for (Transform* t = old->transform(); t && t->sceneObject() != common; t = t->parent()) {
            SceneObject* o = t->sceneObject();
            ExecuteEvents::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
            auto& hv = data.hovered;
            hv.erase(std::remove_if(hv.begin(), hv.end(), [o](const Handle<SceneObject>& h) { return h.get() == o; }),
                     hv.end());
        }
    }
    // Set before the enter calls, so their handlers already find the new object in pointerEnter.
    data.pointerEnter = newEnter;
    for (Transform* t = newEnter->transform(); t && t->sceneObject() != common; t = t->parent()) {
        SceneObject* o = t->sceneObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
        data.hovered.emplace_back(o);
    }
}

// This never selects; that is left to the handlers of what was pressed. A press on a child that
// does not handle selection itself resolves to its selected parent and keeps the selection, while
// a press on empty space resolves to null and clears it.
void EventSystem::DeselectIfSelectionChanged(SceneObject* currentOverGo, BaseEventData& data) {
    SceneObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandler != selected_.get()) SetSelectedGameObject(nullptr, &data);
}

void EventSystem::ProcessScroll() {
    Vector2 scroll = Input::mouseScrollDelta();
    if (scroll.sqrMagnitude() <= 0.f) return;
    bool created = false;
    // The wheel has its own pointer data, so scrolling during a drag leaves the finger's press and
    // drag alone.
    std::shared_ptr<PointerEventData> held = PointerData(kMousePointerId, created);
    PointerEventData& data = *held;
    Vector3 mouse = Input::mousePosition();
    // The stored position is that of the last wheel turn, not of the last frame, so delta covers
    // all movement since then.
    data.delta = created ? Vector2{} : Vector2{mouse.x, mouse.y} - data.position;
    data.position = {mouse.x, mouse.y};
    data.scrollDelta = scroll;
    data.pointerCurrentRaycast = FirstRaycast(data);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.get(),
                                                    [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::ProcessKeys() {
    SceneObject* sel = selected_.get();
    if (!sel) return;
    Vector2 move;
    // Opposite keys pressed in the same frame cancel out, and then no move is sent.
    if (Input::GetKeyDown(KeyCode::LeftArrow)) move.x -= 1.f;
    if (Input::GetKeyDown(KeyCode::RightArrow)) move.x += 1.f;
    if (Input::GetKeyDown(KeyCode::UpArrow)) move.y += 1.f;
    if (Input::GetKeyDown(KeyCode::DownArrow)) move.y -= 1.f;
    if (move.sqrMagnitude() > 0.f) {
        AxisEventData axis;
        axis.selectedObject = selected_;
        axis.moveVector = move;
        // The longer axis gives the direction and a tie goes to the vertical one: Right and Up
        // together make (1, 1), which is sent as Up.
        axis.moveDir = std::fabs(move.x) > std::fabs(move.y) ? (move.x > 0 ? MoveDirection::Right : MoveDirection::Left)
                                                             : (move.y > 0 ? MoveDirection::Up : MoveDirection::Down);
        ExecuteEvents::Execute<IMoveHandler>(sel, [&](IMoveHandler& h) { h.OnMove(axis); });
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        BaseEventData data;
        data.selectedObject = selected_;
        // The selection is read again here and for cancel, since a move handler may have changed
        // it; the new object then gets the submit.
        ExecuteEvents::Execute<ISubmitHandler>(selected_.get(), [&](ISubmitHandler& h) { h.OnSubmit(data); });
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        BaseEventData data;
        data.selectedObject = selected_;
        ExecuteEvents::Execute<ICancelHandler>(selected_.get(), [&](ICancelHandler& h) { h.OnCancel(data); });
    }
}

SK_REGISTER(EventSystem) {
    RegisterComponent<EventSystem, Behaviour>("EventSystem")
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
        .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents)
        .Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject);
}

}  // namespace sk::ui
