#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/ComponentRoles.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace sk::ui {
namespace {

std::vector<Component*>& Controllers() {
    static std::vector<Component*> list;
    return list;
}

struct Node {
    SceneObject* object = nullptr;
    int depth = 0;
    bool group = false;
};

int DepthOf(const SceneObject* o) {
    int d = 0;
    for (const Transform* t = o->transform()->parent(); t; t = t->parent()) ++d;
    return d;
}

// The layout inputs of an object's elements (a group's or a fitter's own, or those of a group's child).
void CalculateInputs(SceneObject* o, int axis, bool skipControllers) {
    for (const auto& up : o->components()) {
        Component* c = up.get();
        if (!c) continue;
        const std::uint32_t roles = RolesOf(*c);
        if (!(roles & kRoleLayoutElement) || !c->enabled()) continue;
        if (skipControllers && (roles & kRoleLayoutController)) continue;  // a node of its own
        auto* e = dynamic_cast<ILayoutElement*>(c);
        axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
    }
}

bool IsController(const SceneObject* o) {
    for (const auto& up : o->components())
        if (up && (RolesOf(*up) & kRoleLayoutController) && up->enabled()) return true;
    return false;
}

void Control(SceneObject* o, int axis, bool self) {
    for (const auto& up : o->components()) {
        Component* c = up.get();
        if (!c || !c->enabled()) continue;
        const std::uint32_t roles = RolesOf(*c);
        if (!(roles & kRoleLayoutController) || static_cast<bool>(roles & kRoleLayoutSelfController) != self) continue;
        auto* ctl = dynamic_cast<ILayoutController*>(c);
        axis == 0 ? ctl->SetLayoutHorizontal() : ctl->SetLayoutVertical();
    }
}

}  // namespace

void LayoutRebuilder::Register(Component* controller) {
    auto& l = Controllers();
    if (std::find(l.begin(), l.end(), controller) == l.end()) l.push_back(controller);
}

void LayoutRebuilder::Unregister(Component* controller) {
    auto& l = Controllers();
    l.erase(std::remove(l.begin(), l.end(), controller), l.end());
}

void LayoutRebuilder::RebuildAll() { Rebuild(nullptr); }

void LayoutRebuilder::RebuildTree(RectTransform* root) {
    if (root) Rebuild(root);
}

void LayoutRebuilder::Rebuild(const RectTransform* under) {
    static thread_local std::vector<Node> nodes;
    nodes.clear();
    for (Component* c : Controllers()) {
        SceneObject* o = c->sceneObject();
        if (!c->isActiveAndEnabled() || !RectTransform::Of(o)) continue;
        if (under && !o->transform()->IsChildOf(under)) continue;
        bool seen = false;
        for (Node& n : nodes)
            if (n.object == o) {
                n.group = n.group || (RolesOf(*c) & kRoleLayoutGroup);
                seen = true;
            }
        if (!seen) nodes.push_back({o, DepthOf(o), (RolesOf(*c) & kRoleLayoutGroup) != 0});
    }
    if (nodes.empty()) return;
    // Deepest first for the inputs (children before their groups), shallowest first for the controllers.
    std::stable_sort(nodes.begin(), nodes.end(), [](const Node& a, const Node& b) { return a.depth > b.depth; });
    for (int axis = 0; axis < 2; ++axis) {
        for (Node& n : nodes) {
            // A group's plain children report their sizes just before it; controllers did already.
            if (n.group)
                for (Transform* child : n.object->transform()->children()) {
                    SceneObject* co = child->sceneObject();
                    if (co->activeSelf() && !IsController(co)) CalculateInputs(co, axis, true);
                }
            CalculateInputs(n.object, axis, false);
        }
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            Control(it->object, axis, true);
            Control(it->object, axis, false);
        }
    }
}

}  // namespace sk::ui
