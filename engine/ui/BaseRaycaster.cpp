/*
 * Keeps the list of enabled raycasters and answers which camera a pointer event's raycast used.
 * The list holds raw pointers and is handed out live, so enabling or disabling a raycaster during
 * a loop over it changes it underfoot.
 */
#include "engine/ui/BaseRaycaster.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace sk {
namespace {
std::vector<BaseRaycaster*>& List() {
    static std::vector<BaseRaycaster*> list;
    return list;
}
}  // namespace

const std::vector<BaseRaycaster*>& BaseRaycaster::all() { return List(); }

// Canvases record the raycaster above each graphic: they look again when one comes or goes.
void BaseRaycaster::OnEnable() {
    List().push_back(this);
    transform()->MarkSubtreeChanged();
}

void BaseRaycaster::OnDisable() {
    transform()->MarkSubtreeChanged();
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

// Null both when the raycast has no live module and when that module has no camera.
Camera* PointerEventData::enterEventCamera() const {
    auto* m = pointerCurrentRaycast.module.get();
    return m ? m->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
    auto* m = pointerPressRaycast.module.get();
    return m ? m->eventCamera() : nullptr;
}

SK_REGISTER(BaseRaycaster) { RegisterComponent<BaseRaycaster, Behaviour>("BaseRaycaster"); }

}  // namespace sk
