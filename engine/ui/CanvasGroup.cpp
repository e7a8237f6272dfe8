/*
 * Answers interaction and alpha questions by walking from an object up through its transform
 * parents and reading the enabled groups on each one. No result is cached, so a changed field
 * counts at the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace sk::ui {

// What the canvas above draws depends on it being on.
void CanvasGroup::OnEnable() { transform()->MarkSubtreeChanged(); }
// Turning off needs the mark too, as alpha and ignoreParentGroups stop applying to the whole
// subtree.
void CanvasGroup::OnDisable() { transform()->MarkSubtreeChanged(); }

bool CanvasGroup::IsRaycastLocationValid(Vector2, Camera*) { return blocksRaycasts; }

bool CanvasGroup::GroupsAllowInteraction(const SceneObject* object) {
    for (const SceneObject* o = object; o;) {
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // One non-interactable group is enough to refuse, and this is tested before
            // ignoreParentGroups: a group with both set still blocks.
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
        Transform* p = o->transform()->parent();
        o = p ? p->sceneObject() : nullptr;
    }
    return true;
}

float CanvasGroup::AlphaOf(const SceneObject* object) {
    float a = 1.f;
    for (const SceneObject* o = object; o;) {
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Groups at 0.5 on the object and 0.5 on its parent give 0.25; if the lower one
            // ignores parents, the walk stops at 0.5.
            a *= g->alpha;
            if (g->ignoreParentGroups) return a;
        }
        Transform* p = o->transform()->parent();
        o = p ? p->sceneObject() : nullptr;
    }
    return a;
}

SK_REGISTER(CanvasGroup) {
    RegisterComponent<CanvasGroup, Behaviour>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace sk::ui
