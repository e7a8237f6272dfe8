/*
 * Sets the renderer's sorting order from the enclosing window once, at start.
 */
#include "game/meta/SkeletonUIAutoOrder.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/Renderer.h"
#include "game/ui/UIWindowBase.h"

void SkeletonUIAutoOrder::Start() {
    auto* renderer = GetComponent<sk::Renderer>();
    auto* window = GetComponentInParent<UIWindowBase>();
    // With the default offset of 1, a window at depth 100 gives order 101. A later change of depth
    // is not followed.
    if (renderer && window) renderer->sortingOrder = window->Depth() + offsetOrder;
}

SK_REGISTER(SkeletonUIAutoOrder) {
    sk::RegisterComponent<SkeletonUIAutoOrder, sk::Behaviour>("SkeletonUIAutoOrder")
        .Field("offsetOrder", &SkeletonUIAutoOrder::offsetOrder);
}
