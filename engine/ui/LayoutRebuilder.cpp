#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace sk::ui {
namespace {

struct Node {
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> selfControllers;
    std::vector<ILayoutController*> controllers;
};

bool HasGroup(const SceneObject* o) {
    for (Component* c : o->GetComponents<Component>())
        if (dynamic_cast<ILayoutGroup*>(c) && c->enabled()) return true;
    return false;
}

void Collect(SceneObject* o, bool parentHasGroup, std::vector<Node>& out) {
    if (!o->activeSelf()) return;
    Node n;
    bool hasGroup = false;
    for (Component* c : o->GetComponents<Component>()) {
        if (!c->enabled()) continue;
        if (auto* ctl = dynamic_cast<ILayoutController*>(c)) {
            if (dynamic_cast<ILayoutSelfController*>(c)) n.selfControllers.push_back(ctl);
            else n.controllers.push_back(ctl);
            if (dynamic_cast<ILayoutGroup*>(c)) hasGroup = true;
        }
        if (auto* e = dynamic_cast<ILayoutElement*>(c)) n.elements.push_back(e);
    }
    bool relevant = RectTransform::Of(o) && (parentHasGroup || !n.selfControllers.empty() || !n.controllers.empty());
    if (relevant) out.push_back(std::move(n));
    for (Transform* child : o->transform()->children()) Collect(child->sceneObject(), hasGroup, out);
}

}  // namespace

void LayoutRebuilder::RebuildTree(RectTransform* root) {
    if (!root || !root->sceneObject()->activeInHierarchy()) return;
    static thread_local std::vector<Node> nodes;
    nodes.clear();
    Transform* parent = root->parent();
    Collect(root->sceneObject(), parent && HasGroup(parent->sceneObject()), nodes);
    if (nodes.empty()) return;
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            for (ILayoutElement* e : it->elements)
                axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
        for (Node& n : nodes) {
            for (ILayoutController* c : n.selfControllers) axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
            for (ILayoutController* c : n.controllers) axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
        }
    }
}

}  // namespace sk::ui
