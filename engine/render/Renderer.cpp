/*
 * Keeps what all drawable components share: a list of the enabled ones, a sorting layer, a
 * material and a property block. Enabling appends a renderer to the list; disabling or destroying
 * it takes it out, with the order of the rest unchanged. For drawing, ApplyMaterial passes the
 * shader and values on to the Renderer2D and returns the tint to draw with.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SortingLayer.h"

namespace sk {
namespace {
std::vector<Renderer*>& Enabled() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

// The list holds raw pointers, so a renderer destroyed while still enabled has to take itself out.
Renderer::~Renderer() { Unregister(); }

const std::vector<Renderer*>& Renderer::enabledRenderers() { return Enabled(); }

void Renderer::OnEnable() {
    if (registered_) return;
    Enabled().push_back(this);
    registered_ = true;
}

void Renderer::OnDisable() { Unregister(); }

void Renderer::Unregister() {
    if (!registered_) return;
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    registered_ = false;
}

void Renderer::SetSortingLayerID(int id) {
    if (SortingLayer::IDToName(id).empty()) {
        Log::Warning("Renderer on \"" + name() + "\": no sorting layer with id " + std::to_string(id) +
                     "; drawn in \"Default\"");
        id = SortingLayer::kDefaultId;
    }
    sortingLayerId_ = id;
}

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerId_); }

void Renderer::SetSortingLayerName(const std::string& layerName) {
    const int id = SortingLayer::NameToID(layerName);
    if (id < 0) {
        Log::Warning("Renderer on \"" + name() + "\": no sorting layer named \"" + layerName +
                     "\"; drawn in \"Default\"");
        sortingLayerId_ = SortingLayer::kDefaultId;
        return;
    }
    sortingLayerId_ = id;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial_ = std::move(material);
    ownsMaterial_ = false;
}

// The copy replaces the shared pointer in the same field, so sharedMaterial() returns the copy
// from then on. Without a material, a default one is made.
const std::shared_ptr<Material>& Renderer::material() {
    if (!ownsMaterial_) {
        sharedMaterial_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return sharedMaterial_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    sharedMaterial_ = std::move(material);
    // The given material counts as this renderer's own without being copied. Null clears the flag,
    // so the next material() call makes a default one instead of returning null.
    ownsMaterial_ = sharedMaterial_ != nullptr;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

Color Renderer::ApplyMaterial(Renderer2D& renderer) const {
    Color tint = Color::white();
    const Material* m = sharedMaterial_.get();
    const ShaderProperties* materialValues = nullptr;
    if (m) {
        materialValues = &m->properties();
        tint = m->color();
        renderer.SetShader(m->shader());
    } else {
        // Set even when null, or the previous renderer's shader would stay in force for this one's
        // draws.
        renderer.SetShader(nullptr);
    }
    renderer.SetProperties(materialValues, block_.empty() ? nullptr : &block_);
    // The block's colour multiplies the material's instead of replacing it: an alpha of 0.5 in
    // both gives 0.25.
    if (auto c = block_.GetColor(ShaderProperties::kColor))
        tint = {tint.r * c->r, tint.g * c->g, tint.b * c->b, tint.a * c->a};
    return tint;
}

SK_REGISTER(Renderer) {
    // Loading goes through SetSharedMaterial, so an authored material stays shared until
    // material() is first called.
    RegisterComponent<Renderer, Behaviour>("Renderer")
        .Property("material", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial)
        .Property("sortingLayerName", &Renderer::sortingLayerName, &Renderer::SetSortingLayerName)
        .Field("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace sk
