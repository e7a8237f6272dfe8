#pragma once
#include "engine/render/ShaderProperties.h"

namespace sk {

// Values one renderer draws with over its material's, without a material of its own
// (Renderer::SetPropertyBlock copies it in). "_MainTex" here replaces the renderer's texture.
class MaterialPropertyBlock : public ShaderProperties {
public:
    bool isEmpty() const { return empty(); }
};

}  // namespace sk
