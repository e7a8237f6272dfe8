/*
 * Clips particles to a UI mask in the fragment shader. Awake gathers the materials of the particle
 * renderers, finds the mask and the scroll view above, and subscribes to scrolling. setClip copies
 * the mask's world rectangle into those materials, first from Awake and then on each scroll
 * change, until OnDestroy ends the subscription. It takes effect on materials whose shader reads
 * the two uniforms, as the one registered here does.
 */
#include "game/meta/ParticleMask.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/ui/RectTransform.h"

namespace {

// Particle quads arrive in world space: the fragment keeps its world position for the rectangle test.
constexpr const char* kClipVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_world;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_world = a_position.xy;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// _ClipRect holds minimum x, minimum y, maximum x and maximum y. With 0, 0, 4, 3 a fragment at x
// 4.5 is dropped and one exactly at 4 is kept. A _UseClipRect of 0.5 or less turns the test off.
constexpr const char* kClipFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
uniform vec4 _ClipRect;
uniform float _UseClipRect;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_world;
out vec4 o_color;
void main() {
    if (_UseClipRect > 0.5 && (v_world.x < _ClipRect.x || v_world.y < _ClipRect.y ||
                               v_world.x > _ClipRect.z || v_world.y > _ClipRect.w)) discard;
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

}  // namespace

void ParticleMask::Awake() {
    // Collected once: a particle system added below this object later is not clipped.
    for (auto* system : sceneObject()->GetComponentsInChildren<sk::ParticleSystem>())
        if (auto* renderer = system->GetComponent<sk::ParticleSystemRenderer>()) renderers.push_back(renderer->material());
    mask = GetComponentInParent<sk::ui::RectMask2D>();
    scroll_ = GetComponentInParent<sk::ui::ScrollRect>();
    if (!mask) sk::Log::Error("ParticleMask on " + sceneObject()->name() + " has no clipping mask above it; nothing is clipped");
    if (sk::ui::ScrollRect* scroll = scroll_.get()) {
        // The listener holds a handle instead of a bare pointer, so a scroll event that comes
        // after this component has gone does nothing.
        sk::Handle<ParticleMask> self(this);
        scrolled_ = scroll->onValueChanged.AddListener([self](sk::Vector2) {
            if (self) self->setClip();
        });
    }
    // Sets the first rectangle without waiting for the list to be scrolled.
    setClip();
}

void ParticleMask::OnDestroy() {
    if (sk::ui::ScrollRect* scroll = scroll_.get()) scroll->onValueChanged.RemoveListener(scrolled_);
}

void ParticleMask::setClip() {
    sk::ui::RectTransform* rect = mask ? sk::ui::RectTransform::Of(mask->sceneObject()) : nullptr;
    if (!rect) return;
    sk::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Opposite corners serve as the minimum and maximum, which fits a mask that is not rotated in
    // world space.
    const sk::Vector4 clip{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    for (auto& material : renderers) {
        if (!material) continue;
        material->SetVector("_ClipRect", clip);
        material->SetFloat("_UseClipRect", 1.f);
    }
}

SK_REGISTER(ParticleMask) {
    sk::RegisterComponent<ParticleMask, sk::Behaviour>("ParticleMask");
    sk::ShaderLibrary::Register(ParticleMask::kClipShader, kClipVertex, kClipFragment);
}
