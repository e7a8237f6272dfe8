#include "engine/ui/BaseRaycaster.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/render/Camera.h"

namespace sk {
namespace {
std::vector<BaseRaycaster*>& List() {
    static std::vector<BaseRaycaster*> list;
    return list;
}
}  // namespace

const std::vector<BaseRaycaster*>& BaseRaycaster::all() { return List(); }

void BaseRaycaster::OnEnable() { List().push_back(this); }

void BaseRaycaster::OnDisable() {
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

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
