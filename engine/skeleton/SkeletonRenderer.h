#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderState.h"
#include "engine/render/Renderer.h"

namespace sk {

class Skeleton;
class SkeletonAnimationState;
class SkeletonDataAsset;
struct AtlasPage;

// Draws a posed skeleton and plays its animations. Authored fields: "skeletonData" (a skeleton data
// asset), "initialSkin", "animation" and "loop" (what plays from the start), "timeScale", "color",
// plus the renderer's sorting fields. With an animator on the same object, the animator's current
// state picks the animation instead: the skeleton plays the animation named like the state's clip.
//
// The skeleton is built when the component first comes alive, and again by Initialize(true);
// `Rebuilt` is raised after each build (the skeleton instance, its slots and attachments are new), and
// `Posed` after each time the animations posed it (attachments they key are set again then).
//
// Inside a screen-space overlay canvas (a character in a window) the cameras leave it alone: it draws
// in the canvases' own sequence, at the pass of a canvas whose sorting order is its sortingOrder, so a
// window at depth d with the skeleton at d + 1 shows it above the window and below the next window.
class SkeletonRenderer : public Renderer {
public:
    std::shared_ptr<SkeletonDataAsset> skeletonData;
    std::string initialSkin;
    std::string animation;
    bool loop = true;
    float timeScale = 1.f;
    Color color = Color::white();

    // One draw of the mesh output: consecutive slots on one atlas page with one blend.
    struct Submesh {
        const AtlasPage* page = nullptr;
        BlendMode blend = BlendMode::Alpha;
        Mesh mesh;  // skeleton space; uvs on the page
    };

    bool valid() const { return skeleton_ != nullptr; }
    Skeleton* skeleton() const { return skeleton_.get(); }
    SkeletonAnimationState* state() const { return state_.get(); }
    // Builds the skeleton (again when `overwrite`, or when there is none); false when the data is missing.
    bool Initialize(bool overwrite);
    Event<SkeletonRenderer&> Rebuilt;
    Event<SkeletonRenderer&> Posed;
    // Whether it draws among the screen-space canvases (see above), as of the last frame.
    bool drawsInCanvas() const { return overlayPass_ != 0; }

    // Advances the animations by `deltaSeconds` of skeleton time and poses the skeleton.
    void Advance(float deltaSeconds);
    // The mesh output for the current pose (rebuilt by each call).
    const std::vector<Submesh>& BuildMeshes();

    ~SkeletonRenderer() override;
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    void Draw(Renderer2D& renderer, const Camera& camera) override;
    bool drawnByCameras() const override { return overlayPass_ == 0; }

private:
    void FollowAnimator();
    void DrawPages(Renderer2D& renderer);
    void RefreshOverlayPass();
    void RemoveOverlayPass();
    EventToken overlayPass_ = 0;
    int overlayOrder_ = 0;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<SkeletonAnimationState> state_;
    std::vector<Submesh> submeshes_;
    std::size_t used_ = 0;
    std::vector<float> world_;
    std::string animatorClip_;
};

}  // namespace sk
