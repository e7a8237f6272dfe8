/*
 * Runs image effects and related render helpers through real frames and reads the pixels back. Two
 * small shaders, one swapping red and green and one halving red, give results that depend on their
 * order, and ThroughMaterial carries either of them, or none, into a camera's OnRenderImage while
 * counting calls. The fixture registers the shaders before a test and empties the log, so error
 * counts start at zero. Further tests cover pooled render textures, queued meshes and copying one
 * camera to another.
 */
#include <gtest/gtest.h>

#include <memory>

#include "RenderTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawQueue.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/ShaderLibrary.h"
#include "support/RenderWorld.h"

namespace sk::test {
namespace {

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

// Red and green trade places.
constexpr const char* kSwapFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
out vec4 o_color;
void main() { vec4 c = texture(u_texture, v_uv); o_color = vec4(c.g, c.r, c.b, c.a); }
)";
// Red halved.
constexpr const char* kHalfRedFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
out vec4 o_color;
void main() { vec4 c = texture(u_texture, v_uv); o_color = vec4(c.r * 0.5, c.g, c.b, c.a); }
)";

// Copies the picture through a material (a plain copy without one), counting its calls.
class ThroughMaterial : public ImageEffect {
public:
    std::shared_ptr<Material> material;
    int calls = 0;
    int prerenders = 0;
    void OnPreRender() override { ++prerenders; }
    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
        ++calls;
        Blit(source, destination, material.get());
    }
};

class ImageEffects : public RenderWorld {
protected:
    void SetUp() override {
        RenderWorld::SetUp();
        // A skip in the base SetUp ends just that function, so it must be checked here before the
        // device is used.
        if (IsSkipped()) return;
        ShaderLibrary& shaders = RenderSystem::device()->shaders();
        if (!shaders.Find("Test/Swap")) {
            shaders.Add("Test/Swap", ShaderLibrary::standardVertexSource(), kSwapFragment);
            shaders.Add("Test/HalfRed", ShaderLibrary::standardVertexSource(), kHalfRedFragment);
        }
        log_.Clear();  // the look-up of a shader not yet there
    }
    // Effects run in the order their components are added, so the order of these calls matters. A
    // null shader leaves material empty, which makes the effect a plain copy.
    ThroughMaterial* AddEffect(Camera* camera, const char* shader) {
        auto* effect = camera->sceneObject()->AddComponent<ThroughMaterial>();
        if (shader) effect->material = std::make_shared<Material>(shader);
        return effect;
    }
};

TEST_F(ImageEffects, EffectsRunInComponentOrderOverTheCamerasPicture) {
    struct Case {
        const char* first;
        const char* second;
        Color32 seen;
    };
    // Red background: swap then halve red gives green; halve then swap gives half green.
    const Case cases[] = {{"Test/Swap", "Test/HalfRed", kGreen}, {"Test/HalfRed", "Test/Swap", {0, 128, 0, 255}},
                          {"Test/Swap", nullptr, kGreen}, {nullptr, nullptr, kRed}};
    for (const Case& c : cases) {
        // Drops the previous case's camera, so that its effects cannot touch this case's frame.
        World::Reset();
        Camera* camera = MakeCamera({1, 0, 0, 1});
        ThroughMaterial* a = AddEffect(camera, c.first);
        ThroughMaterial* b = AddEffect(camera, c.second);
        // Half of 255 is not a whole number, so some tolerance is needed: (255, 0, 0) halved is
        // about (128, 0, 0), and swapped (0, 128, 0).
        EXPECT_TRUE(PixelNear(Frame(), 32, 32, c.seen, 3)) << (c.first ? c.first : "copy") << " then "
                                                           << (c.second ? c.second : "copy");
        EXPECT_EQ(a->calls, 1);
        EXPECT_EQ(b->calls, 1);
        EXPECT_EQ(a->prerenders, 1);
    }
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

TEST_F(ImageEffects, ADisabledEffectIsSkippedAndTheViewportKept) {
    Camera* right = MakeCamera({0, 0, 1, 1}, "Right");
    right->rect = {0.5f, 0.f, 0.5f, 1.f};
    Camera* left = MakeCamera({1, 0, 0, 1}, "Left");
    left->rect = {0.f, 0.f, 0.5f, 1.f};
    ThroughMaterial* swap = AddEffect(left, "Test/Swap");
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 10, 30, kGreen));
    EXPECT_TRUE(PixelNear(f, 31, 30, kGreen));
    // Column 33 belongs to the blue camera. The left camera's processed picture is green, so
    // spilling past its edge at x = 32 would show here.
    EXPECT_TRUE(PixelNear(f, 33, 30, kBlue)) << "the effect stays inside its camera's viewport";
    swap->SetEnabled(false);
    f = Frame();
    EXPECT_TRUE(PixelNear(f, 10, 30, kRed));
    // Still 1 from the first frame: the disabled effect was not called in the second.
    EXPECT_EQ(swap->calls, 1);
}

TEST_F(ImageEffects, ACameraThatDoesNotClearStartsFromWhatIsBeneath) {
    MakeCamera({0, 0, 1, 1}, "Below");
    Camera* top = MakeCamera({1, 1, 1, 1}, "Top");
    top->depth = 1.f;
    top->clearFlags = Camera::ClearFlags::Nothing;
    top->cullingMask = 0;
    AddEffect(top, "Test/HalfRed");
    // Blue has no red to halve and passes unchanged. Starting from the top camera's own white
    // background would give about (128, 255, 255), and starting from an empty picture would give
    // black.
    EXPECT_TRUE(PixelNear(Frame(), 32, 32, kBlue));
}

TEST_F(ImageEffects, ABlitOfAPassTheShaderDoesNotHaveIsLoggedAndDrawsNothing) {
    Camera* camera = MakeCamera({1, 0, 0, 1});
    struct PassTwo : public ImageEffect {
        void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
            Blit(source, destination);
            Material m("Test/Swap");
            // The copy before this has already put red in the destination, so a red frame shows
            // that the failed blit drew nothing; a swap would have turned it green.
            Blit(source, destination, &m, 2);
        }
    };
    camera->sceneObject()->AddComponent<PassTwo>();
    EXPECT_TRUE(PixelNear(Frame(), 32, 32, kRed));
    EXPECT_EQ(log_.Count(LogKind::Error), 1) << log_.Dump();
}

TEST_F(ImageEffects, PooledTexturesAreHandedOutAgainAndLetGoWhenIdle) {
    // The pool is shared static state, and the counts below hold only if it starts empty.
    RenderTexturePool::Clear();
    auto a = RenderTexturePool::Get(16, 8);
    ASSERT_TRUE(a);
    // Kept as a raw pointer to compare identity later, since Release empties the handle passed to
    // it.
    RenderTexture* first = a.get();
    auto b = RenderTexturePool::Get(16, 8);
    EXPECT_NE(b.get(), first) << "one in use is not handed out twice";
    EXPECT_EQ(RenderTexturePool::inUseCount(), 2);
    RenderTexturePool::Release(a);
    EXPECT_FALSE(a);
    auto c = RenderTexturePool::Get(16, 8);
    EXPECT_EQ(c.get(), first);
    auto other = RenderTexturePool::Get(8, 8, false);
    EXPECT_NE(other.get(), first);
    RenderTexturePool::Release(b);
    RenderTexturePool::Release(c);
    RenderTexturePool::Release(other);
    EXPECT_EQ(RenderTexturePool::pooledCount(), 3);
    // An idle texture survives kKeepFrames frames and is dropped by the next one, so the limit is
    // checked on both sides.
    Frames(RenderTexturePool::kKeepFrames);
    EXPECT_EQ(RenderTexturePool::pooledCount(), 3);
    Frames(1);
    EXPECT_EQ(RenderTexturePool::pooledCount(), 0);
}

TEST_F(ImageEffects, AQueuedMeshIsDrawnOnceByItsCameraOnALayerItSees) {
    Camera* camera = MakeCamera();
    Camera* other = MakeCamera({0, 0, 0, 1}, "Other");
    other->depth = -1.f;
    auto square = std::make_shared<Mesh>(Mesh::FromRect({-0.1f, -0.1f, 0.2f, 0.2f}, {0, 1, 0, 1}));
    struct Case {
        Camera* camera;
        int layer;
        Color32 seen;
    };
    camera->cullingMask = ~(1 << 9);
    // In the second case the culling mask leaves out layer 9. In the third the mesh belongs to the
    // other camera, which draws beneath at depth -1 and is then covered by the main camera's
    // clear; green there would mean the main camera drew a mesh queued for another.
    for (const Case& c : {Case{camera, 0, kGreen}, Case{camera, 9, kBlack}, Case{other, 0, kBlack}}) {
        MeshDrawQueue::Add(*c.camera, square, Matrix4x4::identity(), nullptr, c.layer);
        EXPECT_TRUE(PixelNear(Frame(), 32, 32, c.seen)) << "layer " << c.layer;
        EXPECT_EQ(MeshDrawQueue::queuedCount(), 0) << "drawn or dropped with the frame";
        EXPECT_TRUE(PixelNear(Frame(), 32, 32, kBlack)) << "for one frame only";
    }
}

TEST_F(ImageEffects, ACameraCopiesAnothersSettingsPlaceAndLayer) {
    Camera* from = MakeCamera({0.2f, 0.3f, 0.4f, 1.f}, "From");
    from->orthographicSize = 3.f;
    from->cullingMask = 5;
    from->clearFlags = Camera::ClearFlags::Nothing;
    from->rect = {0.1f, 0.2f, 0.5f, 0.5f};
    from->depth = 4.f;
    from->transform()->setPosition({1, 2, -7});
    from->sceneObject()->SetLayer(3);
    Camera* to = MakeCamera({}, "To");
    // The position and the layer live on the transform and the scene object, not on the camera,
    // and are copied as well. The culling mask 5 selects layers 0 and 2 and is separate from the
    // object's own layer 3.
    to->CopyFrom(*from);
    EXPECT_EQ(to->orthographicSize, 3.f);
    EXPECT_EQ(to->cullingMask, 5);
    EXPECT_EQ(to->clearFlags, Camera::ClearFlags::Nothing);
    EXPECT_EQ(to->rect.width, 0.5f);
    EXPECT_EQ(to->depth, 4.f);
    EXPECT_EQ(to->backgroundColor.g, 0.3f);
    EXPECT_EQ(to->transform()->position().y, 2.f);
    EXPECT_EQ(to->sceneObject()->layer(), 3);
}

}  // namespace
}  // namespace sk::test
