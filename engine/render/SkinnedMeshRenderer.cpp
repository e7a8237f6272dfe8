/*
 * Registers the serialised field names of Bounds and of SkinnedMeshRenderer, tying each authored
 * name to the member it fills; there is no other behaviour here.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/FieldCodec.h"

namespace sk {

SK_REGISTER(SkinnedMeshRenderer) {
    RegisterRecord<Bounds>("Bounds").Field("center", &Bounds::center).Field("extents", &Bounds::extents);
    RegisterComponent<SkinnedMeshRenderer, Component>("SkinnedMeshRenderer")
        .Field("bones", &SkinnedMeshRenderer::bones)
        .Field("rootBone", &SkinnedMeshRenderer::rootBone)
        .Field("localBounds", &SkinnedMeshRenderer::localBounds);
}

}  // namespace sk
