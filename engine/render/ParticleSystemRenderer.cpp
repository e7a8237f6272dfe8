/*
 * Draws the living particles as tinted squares centred on their positions, in the order the system
 * stores them. It only reads the ParticleSystem: SizeOf and ColorOf give the present look, and the
 * material's tint is multiplied on top.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Texture.h"

namespace sk {

const Texture* ParticleSystemRenderer::defaultTexture() {
    static std::shared_ptr<Texture> dot;
    static std::uint64_t generation = 0;
    if (!GraphicsDevice::current()) return nullptr;
    // A texture belongs to the GL context it was made in, so a new context generation means making
    // the dot again.
    if (!dot || generation != GraphicsDevice::contextGeneration()) {
        constexpr int kSize = 32;
        Image image(kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Maps pixel centres to -1..1 about the middle: x 0 becomes -0.96875 and x 31
                // becomes 0.96875.
                const float dx = (x + 0.5f) / kSize * 2.f - 1.f, dy = (y + 0.5f) / kSize * 2.f - 1.f;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Opaque out to half the radius, then fading to 0 at the rim; squaring softens the
                // edge. At distance 0.75 a is 0.5, so the alpha is 0.25.
                const float a = Mathf::Clamp01((1.f - d) * 2.f);
                image.SetPixel(x, y, {1.f, 1.f, 1.f, a * a});
            }
        dot = std::make_shared<Texture>(image);
        generation = GraphicsDevice::contextGeneration();
    }
    return dot.get();
}

void ParticleSystemRenderer::Draw(Renderer2D& renderer, const Camera&) {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system || system->particles().empty()) return;
    const Color materialTint = ApplyMaterial(renderer);
    std::shared_ptr<Texture> own = blockTexture();
    if (!own && sharedMaterial()) own = sharedMaterial()->mainTexture();
    const Texture* texture = own ? own.get() : defaultTexture();
    // World particles already hold world positions; the object's matrix would move them a second
    // time.
    const Matrix4x4 space = system->simulationSpace == ParticleSystem::SimulationSpace::World
                                ? Matrix4x4::identity()
                                : transform()->localToWorldMatrix();
    renderer.SetBlend(additive ? BlendMode::Additive : BlendMode::Alpha);
    for (const ParticleSystem::Particle& p : system->particles()) {
        const float size = system->SizeOf(p);
        // Skips NaN sizes as well as zero and negative ones.
        if (!(size > 0.f)) continue;
        const Color c = system->ColorOf(p);
        const Matrix4x4 at = space * Matrix4x4::TRS(p.position, Quaternion::identity(), Vector3::one());
        // The rectangle is centred on the particle: size 2 spans -1 to 1. In local space the
        // object's rotation and scale shape the square too.
        renderer.DrawQuad(texture, at, {-size * 0.5f, -size * 0.5f, size, size},
                          {c.r * materialTint.r, c.g * materialTint.g, c.b * materialTint.b, c.a * materialTint.a});
    }
    // Puts the usual blend back so that later draws do not inherit the additive mode.
    renderer.SetBlend(BlendMode::Alpha);
}

SK_REGISTER(ParticleSystemRenderer) {
    RegisterComponent<ParticleSystemRenderer, Renderer>("ParticleSystemRenderer")
        .Field("additive", &ParticleSystemRenderer::additive);
}

}  // namespace sk
