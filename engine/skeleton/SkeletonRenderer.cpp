/*
 * Plays a skeletal animation and draws it as batches of textured triangles. Initialize builds the
 * skeleton and its animation state from the asset. From then on LateUpdate advances the state,
 * poses the bones and refreshes their world transforms. Drawing turns the current pose into
 * submeshes, one per run of equal page and blend mode, and is reached either through Draw or
 * through a render pass registered while the component sits under a screen-space overlay canvas.
 * Both routes share the submesh buffers, which are refilled on every draw.
 */
#include "engine/skeleton/SkeletonRenderer.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteAsset.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "engine/ui/Canvas.h"

namespace sk {

// With overwrite false an existing skeleton is kept, so repeated calls are cheap. With overwrite
// true the old skeleton is dropped first, and a missing asset then leaves the component empty and
// returns false.
bool SkeletonRenderer::Initialize(bool overwrite) {
    if (skeleton_ && !overwrite) return true;
    skeleton_.reset();
    state_.reset();
    // Forgetting the clip name makes FollowAnimator start the Animator's clip again on the new
    // state.
    animatorClip_.clear();
    if (!skeletonData || !skeletonData->data()) return false;
    skeleton_ = std::make_unique<Skeleton>(skeletonData->data());
    state_ = std::make_unique<SkeletonAnimationState>(skeletonData->data());
    if (!initialSkin.empty()) skeleton_->SetSkin(initialSkin);
    skeleton_->SetSlotsToSetupPose();
    if (!animation.empty()) state_->SetAnimation(0, animation, loop);
    // Apply the first frame now, so that the Rebuilt and Posed handlers already see a posed
    // skeleton with world transforms.
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
    Rebuilt.Raise(*this);
    Posed.Raise(*this);
    return true;
}

void SkeletonRenderer::Awake() { Initialize(false); }

// Plays on track 0 the Animator clip with the largest weight. The comparison is strict, so on a
// tie the first clip wins: weights 0.5 and 0.5 keep the first.
void SkeletonRenderer::FollowAnimator() {
    auto* animator = GetComponent<Animator>();
    if (!animator || !animator->isActiveAndEnabled() || !animator->controller) return;
    const AnimationClip* best = nullptr;
    // Starting below zero lets a clip of weight 0 be picked when nothing outweighs it.
    float weight = -1.f;
    for (const AnimatorClipInfo& info : animator->GetCurrentAnimatorClipInfo())
        if (info.clip && info.weight > weight) best = info.clip, weight = info.weight;
    // SetAnimation is called only when the name changes; calling it each frame would keep setting
    // the same clip anew.
    if (!best || best->name() == animatorClip_) return;
    animatorClip_ = best->name();
    state_->SetAnimation(0, animatorClip_, best->wrapMode() == WrapMode::Loop);
}

void SkeletonRenderer::Advance(float delta) {
    if (!valid()) return;
    FollowAnimator();
    state_->Update(delta * timeScale);
    state_->Apply(*skeleton_);
    // Raised between Apply and the world transform update, so bone changes made by a handler
    // override the animation and still reach this frame's world transforms.
    Posed.Raise(*this);
    // A handler may have rebuilt or dropped the skeleton.
    if (skeleton_) skeleton_->UpdateWorldTransform();
}

void SkeletonRenderer::LateUpdate() {
    RefreshOverlayPass();
    // Retries each frame until the asset has data, which covers an asset assigned after Awake.
    if (!valid() && !Initialize(false)) return;
    Advance(Time::deltaTime());
}

SkeletonRenderer::~SkeletonRenderer() { RemoveOverlayPass(); }

void SkeletonRenderer::OnDisable() {
    RemoveOverlayPass();
    Renderer::OnDisable();
}

// Zero means no pass is registered, so calling this repeatedly is harmless.
void SkeletonRenderer::RemoveOverlayPass() {
    if (overlayPass_) RenderSystem::RemovePass(overlayPass_);
    overlayPass_ = 0;
}

void SkeletonRenderer::RefreshOverlayPass() {
    ui::Canvas* canvas = GetComponentInParent<ui::Canvas>();
    ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (!root || root->renderMode != ui::RenderMode::ScreenSpaceOverlay || !isActiveAndEnabled()) {
        RemoveOverlayPass();
        return;
    }
    // Clamping bounds the offset from the overlay base: a sortingOrder of 40000 counts as 32767.
    const int order = RenderSystem::kOverlayPassOrder + std::clamp(sortingOrder, -32768, 32767);
    if (overlayPass_ && order == overlayOrder_) return;
    RemoveOverlayPass();
    // The pass holds a handle instead of a raw this and resolves it on each run, so a destroyed
    // component is skipped.
    Handle<SkeletonRenderer> self(this);
    overlayPass_ = RenderSystem::AddPass(order, [self](Renderer2D& r) {
        SkeletonRenderer* s = self.get();
        if (!s || !s->isActiveAndEnabled()) return;
        r.Begin();
        const int w = r.targetWidth(), h = r.targetHeight();
        r.SetViewport(0, 0, w, h);
        // One unit equals one pixel of the target here.
        r.SetViewProjection(Renderer2D::Ortho(0.f, static_cast<float>(w), 0.f, static_cast<float>(h)));
        s->DrawPages(r);
        r.End();
    });
    overlayOrder_ = order;
}

// The returned reference points at buffers that the next call overwrites.
const std::vector<SkeletonRenderer::Submesh>& SkeletonRenderer::BuildMeshes() {
    used_ = 0;
    for (Submesh& s : submeshes_) s.mesh.Clear();
    if (!valid()) {
        submeshes_.clear();
        return submeshes_;
    }
    Submesh* current = nullptr;
    // Only the latest submesh can be extended, because merging with an earlier one would break the
    // draw order. Pages A, A, B, A give three submeshes, not two.
    auto target = [&](const AtlasPage* page, BlendMode blend) -> Submesh& {
        if (current && current->page == page && current->blend == blend) return *current;
        if (used_ == submeshes_.size()) submeshes_.emplace_back();
        current = &submeshes_[used_++];
        current->page = page;
        current->blend = blend;
        return *current;
    };
    const Color skeletonColor{skeleton_->color.r * color.r, skeleton_->color.g * color.g, skeleton_->color.b * color.b,
                              skeleton_->color.a * color.a};
    for (int index : skeleton_->drawOrder) {
        const Slot& slot = skeleton_->slots()[static_cast<std::size_t>(index)];
        const Attachment* a = slot.attachment().get();
        if (!a) continue;
        const Color tint{skeletonColor.r * slot.color.r * a->color.r, skeletonColor.g * slot.color.g * a->color.g,
                         skeletonColor.b * slot.color.b * a->color.b, skeletonColor.a * slot.color.a * a->color.a};
        // Skipped before target() is called, so an invisible slot does not split a batch.
        if (tint.a <= 0.f) continue;
        Submesh& out = target(a->page, slot.data().blend);
        Mesh& mesh = out.mesh;
        // Attachment indices start at zero, so they are shifted past the vertices already in the
        // batch: a second quad gets 4, 5, 6 and 6, 7, 4.
        const std::uint32_t base = static_cast<std::uint32_t>(mesh.vertices.size());
        if (auto* region = dynamic_cast<const RegionAttachment*>(a)) {
            Vector2 corners[4];
            region->ComputeWorldVertices(slot.bone(), corners);
            for (int i = 0; i < 4; ++i) {
                mesh.vertices.push_back({corners[i].x, corners[i].y, 0.f});
                mesh.uv.push_back(region->uvs[i]);
                mesh.colors.push_back(tint);
            }
            for (std::uint32_t t : {0u, 1u, 2u, 2u, 3u, 0u}) mesh.triangles.push_back(base + t);
        } else if (auto* m = dynamic_cast<const MeshAttachment*>(a)) {
            m->ComputeWorldVertices(slot, world_);
            const MeshAttachment& g = m->geometry();
            for (std::size_t i = 0; i + 1 < world_.size(); i += 2) {
                mesh.vertices.push_back({world_[i], world_[i + 1], 0.f});
                // A vertex without a uv pair gets a zero uv, which keeps the vertex, uv and color
                // arrays equally long.
                mesh.uv.push_back(i + 1 < m->uvs.size() ? Vector2{m->uvs[i], m->uvs[i + 1]} : Vector2{});
                mesh.colors.push_back(tint);
            }
            for (unsigned t : g.triangles) mesh.triangles.push_back(base + t);
        }
    }
    // Drops leftovers from a longer earlier build: five submeshes before and three now leaves
    // three.
    submeshes_.resize(used_);
    return submeshes_;
}

void SkeletonRenderer::Draw(Renderer2D& renderer, const Camera&) { DrawPages(renderer); }

void SkeletonRenderer::DrawPages(Renderer2D& renderer) {
    if (!valid()) return;
    const Matrix4x4 world = transform()->localToWorldMatrix();
    BuildMeshes();
    for (Submesh& s : submeshes_) {
        if (s.mesh.vertices.empty()) continue;
        const Texture* texture = nullptr;
        if (s.page && s.page->image) {
            const Sprite& sprite = s.page->image->sprite();
            texture = sprite.texture.get();
            // The page may be drawn into part of a larger texture: page uvs map into the sprite's rectangle.
            const Rect uv = sprite.uv();
            // With uv.x 0.5 and width 0.25, a page u of 0.4 becomes 0.6. This edits the mesh in
            // place, which works because BuildMeshes refills the uvs before each draw.
            for (Vector2& p : s.mesh.uv) p = {uv.x + p.x * uv.width, uv.y + p.y * uv.height};
        }
        if (!texture) continue;  // not drawn yet (the page rasterizes on first use)
        renderer.SetBlend(s.blend);
        renderer.DrawMesh(s.mesh, texture, world);
    }
    // Put the blend mode back to Alpha so the last submesh's mode does not carry over into later
    // drawing.
    renderer.SetBlend(BlendMode::Alpha);
}

SK_REGISTER(SkeletonRenderer) {
    // The registered fields are inputs; skeleton_, state_ and submeshes_ are derived from them at
    // run time and stay out.
    RegisterComponent<SkeletonRenderer, Renderer>("SkeletonRenderer")
        .Field("skeletonData", &SkeletonRenderer::skeletonData)
        .Field("initialSkin", &SkeletonRenderer::initialSkin)
        .Field("animation", &SkeletonRenderer::animation)
        .Field("loop", &SkeletonRenderer::loop)
        .Field("timeScale", &SkeletonRenderer::timeScale)
        .Field("color", &SkeletonRenderer::color);
}

}  // namespace sk
