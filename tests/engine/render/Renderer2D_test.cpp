/*
 * Drives the 2D renderer directly, without scene or camera objects, and checks the pixels and
 * batch counts that come out. The fixture opens a frame, maps one world unit to one pixel and
 * clears to black; a test then queues its drawing and calls Frame(), which ends the renderer's
 * work and reads the image back. Since drawing is batched, pixels and statistics are looked at
 * only after that call. Tests of bad input start capturing the log before the faulty call and
 * count the messages.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"

namespace sk::test {
namespace {

// A 64x64 frame with one frame pixel per world unit, origin at the bottom-left.
class Renderer2DTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip in the base set-up returns only from that function, so it has to be checked here;
        // going on would dereference a null device.
        if (IsSkipped()) return;
        // Comes after the base set-up, which puts the device back to 720x1280.
        device().Resize(64, 64);
        renderer_ = std::make_unique<Renderer2D>(device());
        renderer_->Begin();
        renderer_->SetViewProjection(Renderer2D::Ortho(0, 64, 0, 64));
        renderer_->Clear(Color::black());
    }
    void TearDown() override {
        // The renderer uses the device, so it goes first, before the base class cleans up.
        renderer_.reset();
        RenderTest::TearDown();
    }
    // Ending the renderer sends out what is still queued, so it must come before the read-back.
    // Nothing begins the renderer again, so this is the last step of drawing in a test.
    Image Frame() {
        renderer_->End();
        return device().ReadPixels();
    }
    // Applied to a point as scale, then rotation about z, then translation.
    static Matrix4x4 At(float x, float y, float degrees = 0.f, float scale = 1.f) {
        return Matrix4x4::TRS({x, y, 0.f}, Quaternion::Euler(0, 0, degrees), {scale, scale, 1.f});
    }
    // 2x2: bottom-left red, bottom-right green, top-left blue, top-right white.
    static std::shared_ptr<Texture> Quadrants() {
        Image image(2, 2);
        image.SetPixel32(0, 0, {255, 0, 0, 255});
        image.SetPixel32(1, 0, {0, 255, 0, 255});
        image.SetPixel32(0, 1, {0, 0, 255, 255});
        image.SetPixel32(1, 1, {255, 255, 255, 255});
        // Point filtering keeps the texels flat right up to their borders, so samples near a
        // border are not blends.
        return std::make_shared<Texture>(image, TextureFilter::Point);
    }
    Renderer2D& r() { return *renderer_; }
    std::unique_ptr<Renderer2D> renderer_;
};

TEST_F(Renderer2DTest, SolidRectCoversExactlyItsPixels) {
    // The rect is x, y, width, height: columns 8 to 17 and rows 16 to 35 are filled. The checks
    // take the first and last filled pixels and their neighbours just outside. A channel of 0.5
    // comes out as about 128.
    r().DrawRect({}, {8, 16, 10, 20}, {1.f, 0.5f, 0.f, 1.f});
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 8, 16, {255, 128, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 17, 35, {255, 128, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 7, 16, {0, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 18, 16, {0, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 8, 36, {0, 0, 0, 255}));
}

TEST_F(Renderer2DTest, TexturedQuadMapsUvBottomLeftToTheTexturesFirstRow) {
    auto tex = Quadrants();
    // Two texels stretch over 32 pixels, 16 each, so 4 and 28 fall in opposite halves on both
    // axes.
    r().DrawQuad(tex.get(), {}, {0, 0, 32, 32}, Color::white());
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 4, 4, {255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 28, 4, {0, 255, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 4, 28, {0, 0, 255, 255}));
    EXPECT_TRUE(PixelNear(f, 28, 28, {255, 255, 255, 255}));
}

TEST_F(Renderer2DTest, UvRectSelectsPartOfTheTexture) {
    auto tex = Quadrants();
    // The second rect is in texture coordinates, again as origin and size: it starts at the middle
    // and covers the top-right quarter, the white texel. White at both ends of the quad shows that
    // no other texel gets in.
    r().DrawQuad(tex.get(), {}, {0, 0, 16, 16}, {0.5f, 0.5f, 0.5f, 0.5f}, Color::white());
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 2, 2, {255, 255, 255, 255}));
    EXPECT_TRUE(PixelNear(f, 14, 14, {255, 255, 255, 255}));
}

struct TintCase {
    const char* name;
    Color tint;
    Color32 expected;  // white texel under the tint, over black
};

// Combines the renderer fixture with a parameter, so the cases run with the same frame set-up as
// the plain tests.
class Renderer2DTintTest : public Renderer2DTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(Renderer2DTintTest, TintAndAlphaMultiplyTheTexture) {
    auto tex = std::make_shared<Texture>(Image(1, 1, {255, 255, 255, 255}));
    r().DrawQuad(tex.get(), {}, {0, 0, 64, 64}, GetParam().tint);
    EXPECT_TRUE(PixelNear(Frame(), 32, 32, GetParam().expected));
}

// The tint's colour scales the texel and its alpha scales the blend. Half grey at half alpha gives
// 0.5 * 0.5 = 0.25 over black, or 64. The resulting alpha is 255 in all five cases, as the frame
// beneath is opaque.
INSTANTIATE_TEST_SUITE_P(Tints, Renderer2DTintTest,
                         ::testing::Values(TintCase{"Opaque", {1, 1, 1, 1}, {255, 255, 255, 255}},
                                           TintCase{"Red", {1, 0, 0, 1}, {255, 0, 0, 255}},
                                           TintCase{"HalfAlpha", {1, 1, 1, 0.5f}, {128, 128, 128, 255}},
                                           TintCase{"ClearIsInvisible", {1, 1, 1, 0}, {0, 0, 0, 255}},
                                           TintCase{"HalfGreyHalfAlpha", {0.5f, 0.5f, 0.5f, 0.5f}, {64, 64, 64, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Renderer2DTest, HalfTransparentTexelsBlendOverWhatIsThere) {
    r().DrawRect({}, {0, 0, 64, 64}, {0.f, 0.f, 1.f, 1.f});
    auto tex = std::make_shared<Texture>(Image(1, 1, {255, 0, 0, 128}));
    r().DrawQuad(tex.get(), {}, {0, 0, 64, 64}, Color::white());
    // An alpha of 128 is 128/255, about 0.502: red becomes 128 and the blue beneath keeps the
    // remaining 127.
    EXPECT_TRUE(PixelNear(Frame(), 10, 10, {128, 0, 127, 255}));
}

TEST_F(Renderer2DTest, TransformRotatesAndScalesAboutItsOrigin) {
    // A 10x2 bar from the origin, turned 90 degrees and doubled: it points up from (32, 20).
    r().DrawRect(At(32, 20, 90.f, 2.f), {0, -1, 10, 2}, Color::white());
    // Doubled, the bar is 20 long and 4 thick, and upright it fills x 30 to 34 and y 20 to 40. Row
    // 41 is past its tip and column 40 is beside it.
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 32, 22, {255, 255, 255, 255}));
    EXPECT_TRUE(PixelNear(f, 32, 38, {255, 255, 255, 255}));
    EXPECT_TRUE(PixelNear(f, 32, 41, {0, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 40, 22, {0, 0, 0, 255}));
}

TEST_F(Renderer2DTest, OrthoCameraCentresTheView) {
    // One unit is 16 pixels, and the point (100, 100) lands in the middle of the frame at pixel
    // 32.
    r().SetViewProjection(Renderer2D::OrthoCamera({100, 100}, 2.f, 1.f));  // 4x4 units over 64x64 pixels
    r().DrawRect({}, {100, 100, 2, 2}, Color::white());                    // the top-right quarter
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 48, 48, {255, 255, 255, 255}));
    EXPECT_TRUE(PixelNear(f, 16, 16, {0, 0, 0, 255}));
}

TEST_F(Renderer2DTest, ViewportConfinesDrawingAndClearing) {
    r().SetViewport(32, 0, 32, 64);  // the right half, with the same camera squeezed into it
    // Clearing must respect the viewport too: the left half has to keep the black from the set-up.
    r().Clear({1, 1, 1, 1});
    // The camera still spans 64 units but over 32 pixels, so 32 units take up 16 columns.
    r().DrawRect({}, {0, 0, 32, 64}, {1, 0, 0, 1});  // the camera's left half: x 32..47 on screen
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 10, 10, {0, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 40, 10, {255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 56, 10, {255, 255, 255, 255}));
}

TEST_F(Renderer2DTest, QuadsSharingATextureGoOutInOneDrawCall) {
    auto a = Quadrants();
    // The quads have different transforms but share texture and state, so a change of transform
    // must not split the batch. The remainder keeps them within the frame: the last column used is
    // 59 + 3 = 62.
    for (int i = 0; i < 100; ++i) r().DrawQuad(a.get(), At(float(i % 60), 0), {0, 0, 4, 4}, Color::white());
    // The counts are read after this, since the last batch goes out only when the frame ends.
    Frame();
    EXPECT_EQ(r().stats().drawCalls, 1);
    EXPECT_EQ(r().stats().quads, 100);
}

TEST_F(Renderer2DTest, EachTextureOrStateChangeStartsANewBatchAndOrderIsKept) {
    auto a = std::make_shared<Texture>(Image(1, 1, {255, 0, 0, 255}));
    auto b = std::make_shared<Texture>(Image(1, 1, {0, 255, 0, 255}));
    r().DrawQuad(a.get(), {}, {0, 0, 32, 32}, Color::white());
    r().DrawQuad(a.get(), {}, {32, 0, 32, 32}, Color::white());
    r().DrawQuad(b.get(), {}, {16, 0, 32, 32}, Color::white());  // over both halves
    r().DrawRect({}, {20, 0, 4, 4}, {0, 0, 1, 1});                // untextured: another batch
    // The texture goes back to the first one here, yet the quad may not join that earlier batch:
    // it has another blend mode and must land on top of the green.
    r().SetBlend(BlendMode::Additive);
    r().DrawQuad(a.get(), {}, {40, 0, 4, 4}, Color::white());     // green + red
    Image f = Frame();
    // The two red quads share one call; the green quad, the plain rect and the additive quad take
    // one each.
    EXPECT_EQ(r().stats().drawCalls, 4);
    EXPECT_TRUE(PixelNear(f, 8, 8, {255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 30, 8, {0, 255, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 21, 1, {0, 0, 255, 255}));
    // Additive blending sums the channels: red over green gives yellow.
    EXPECT_TRUE(PixelNear(f, 41, 1, {255, 255, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 56, 8, {255, 0, 0, 255}));
}

// A mask texture opaque only in its left half.
std::shared_ptr<Texture> LeftHalfMask() {
    // Only the left texel is written. The right one keeps the image's initial value, which has to
    // be transparent for the mask to leave that side out.
    Image image(2, 1);
    image.SetPixel32(0, 0, {255, 255, 255, 255});
    return std::make_shared<Texture>(image, TextureFilter::Point);
}

struct MaskCase {
    const char* name;
    StencilState stencil;
    Color32 left, right;
};

class Renderer2DMaskTest : public Renderer2DTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(Renderer2DMaskTest, DrawsOnlyInsideOrOutsideTheMaskShape) {
    auto mask = LeftHalfMask();
    // Between BeginMask and EndMask, drawing marks the stencil with the given number where the
    // texture is opaque. The stencil state set afterwards must use the same number to test against
    // that mark.
    r().BeginMask(1);
    r().DrawQuad(mask.get(), {}, {0, 0, 64, 64}, Color::white());
    r().EndMask();
    r().SetStencil(GetParam().stencil);
    r().DrawRect({}, {0, 0, 64, 64}, {1, 1, 0, 1});
    r().SetStencil(StencilState::Disabled());
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 10, 32, GetParam().left));
    EXPECT_TRUE(PixelNear(f, 54, 32, GetParam().right));
}

// The mask covers the left half of the frame. Inside and Outside are mirror images, and the
// disabled state shows that a mask has no effect on drawing that does not ask for it.
INSTANTIATE_TEST_SUITE_P(
    Masks, Renderer2DMaskTest,
    ::testing::Values(MaskCase{"Inside", StencilState::Inside(1), {255, 255, 0, 255}, {0, 0, 0, 255}},
                      MaskCase{"Outside", StencilState::Outside(1), {0, 0, 0, 255}, {255, 255, 0, 255}},
                      MaskCase{"Unmasked", StencilState::Disabled(), {255, 255, 0, 255}, {255, 255, 0, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Renderer2DTest, MaskWritesNoColourAndClearingTheStencilLiftsIt) {
    auto mask = LeftHalfMask();
    r().BeginMask(3);
    r().DrawQuad(mask.get(), {}, {0, 0, 64, 64}, Color::white());
    r().EndMask();
    r().SetStencil(StencilState::Inside(3));
    r().DrawRect({}, {0, 0, 64, 64}, {1, 0, 0, 1});
    // The red rect has to be drawn before the stencil is wiped, or it would fail its own test. The
    // Inside(3) state stays in force for the green rect that follows.
    r().ClearStencil();
    r().DrawRect({}, {0, 0, 64, 8}, {0, 1, 0, 1});  // stencil now 0 everywhere: nothing passes Equal 3
    r().SetStencil(StencilState::Disabled());
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 10, 32, {255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 54, 32, {0, 0, 0, 255}));
    // Within the green rect's area, yet still red, because the green was rejected.
    EXPECT_TRUE(PixelNear(f, 10, 4, {255, 0, 0, 255}));
}

TEST_F(Renderer2DTest, MeshFromCodeDrawsItsTrianglesWithVertexColours) {
    Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {64, 0, 0}, {0, 64, 0}};
    mesh.colors = {{0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}};
    // The triangle covers the points where x + y is below 64, so (10, 10) is inside and (50, 50)
    // is outside.
    mesh.triangles = {0, 1, 2};
    r().DrawMesh(mesh, nullptr, {});
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 10, 10, {0, 255, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 50, 50, {0, 0, 0, 255}));
}

TEST_F(Renderer2DTest, TexturedMeshUsesItsUvsAndTint) {
    auto tex = Quadrants();
    // No coordinates are set by hand: the mesh made from a rect brings its own, running from the
    // bottom-left texel to the top-right one.
    Mesh mesh = Mesh::FromRect({0, 0, 64, 64});
    r().DrawMesh(mesh, tex.get(), {}, {1, 1, 1, 1});
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 4, 4, {255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 60, 60, {255, 255, 255, 255}));
}

TEST_F(Renderer2DTest, BrokenMeshIsLoggedOnceAndSkipped) {
    Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {64, 0, 0}, {0, 64, 0}};
    // Three vertices allow indices 0 to 2. A 7 sent on to the graphics library would read beyond
    // the vertex data, so the mesh has to be refused before that.
    mesh.triangles = {0, 1, 7};
    LogCapture log;
    r().DrawMesh(mesh, nullptr, {});
    // Drawn again as a frame loop would do it; the second attempt must be skipped without another
    // message.
    r().DrawMesh(mesh, nullptr, {});
    Image f = Frame();
    EXPECT_EQ(log.Count(LogKind::Error), 1) << log.Dump();
    EXPECT_TRUE(log.Contains(LogKind::Error, "index 7"));
    EXPECT_TRUE(PixelNear(f, 10, 10, {0, 0, 0, 255}));
}

TEST_F(Renderer2DTest, RenderTextureIsDrawnIntoThenDrawnWithAndReadBack) {
    RenderTexture target(16, 16);
    ASSERT_TRUE(target.valid());
    r().SetTarget(&target);
    // The projection does not follow the target's size, so it is set for 16 units here and put
    // back to 64 after returning to the frame.
    r().SetViewProjection(Renderer2D::Ortho(0, 16, 0, 16));
    // Cleared to transparent, so that the target keeps the alpha of what is drawn into it.
    r().Clear(Color::clear());
    r().DrawRect({}, {0, 0, 8, 16}, {0, 0, 1, 1});
    r().DrawRect({}, {8, 0, 8, 16}, {1, 0, 0, 0.5f});
    // The rects may still be queued, and reading the target before a flush would miss them.
    r().Flush();
    Image inside = target.ReadPixels();
    EXPECT_TRUE(PixelNear(inside, 2, 2, {0, 0, 255, 255}));
    // Half-transparent red over nothing stays full red with alpha 128; the colour is not darkened
    // by its alpha.
    EXPECT_TRUE(PixelNear(inside, 12, 2, {255, 0, 0, 128}));

    // A null target means the frame again. Drawing must leave the render texture before that
    // texture can be sampled.
    r().SetTarget(nullptr);
    r().SetViewProjection(Renderer2D::Ortho(0, 64, 0, 64));
    r().DrawRect({}, {0, 0, 64, 64}, {0, 1, 0, 1});
    r().DrawQuad(target.texture().get(), {}, {0, 0, 64, 64}, Color::white());
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 10, 10, {0, 0, 255, 255}));
    // The stored alpha blends now: about half red and half of the green beneath. The value has
    // been rounded to bytes twice, hence the slightly larger tolerance.
    EXPECT_TRUE(PixelNear(f, 50, 10, {128, 127, 0, 255}, 3));
}

TEST_F(Renderer2DTest, ShaderOverrideDrawsWithIt) {
    LogCapture log;
    auto shader = Shader::Compile("Inverted", R"(#version 300 es
layout(location = 0) in vec3 a_position;
uniform mat4 u_viewProjection;
void main() { gl_Position = u_viewProjection * vec4(a_position, 1.0); })",
                                  R"(#version 300 es
precision mediump float;
out vec4 o_color;
void main() { o_color = vec4(0.0, 1.0, 1.0, 1.0); })");
    ASSERT_NE(shader, nullptr) << log.Dump();
    // The shader writes cyan whatever the tint is, so cyan instead of the white asked for shows
    // that it was used.
    r().SetShader(shader.get());
    r().DrawRect({}, {0, 0, 8, 8}, Color::white());
    // Taken off before the frame ends, so the queued rect must stay tied to the shader it was
    // drawn under.
    r().SetShader(nullptr);
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 4, 4, {0, 255, 255, 255}));
}

TEST_F(Renderer2DTest, ShaderCompileErrorsNameTheShader) {
    LogCapture log;
    // The vertex stage is valid and only the fragment stage is broken, so the message has to name
    // the right stage as well as the shader.
    auto shader = Shader::Compile("Broken", "#version 300 es\nvoid main() { gl_Position = vec4(0); }",
                                  "#version 300 es\nvoid main() { this is not glsl; }");
    EXPECT_EQ(shader, nullptr);
    ASSERT_EQ(log.Count(LogKind::Error), 1) << log.Dump();
    EXPECT_TRUE(log.Contains(LogKind::Error, "Shader \"Broken\": fragment stage does not compile")) << log.Dump();
}

TEST_F(Renderer2DTest, LibraryHoldsItsShadersByName) {
    ShaderLibrary& shaders = device().shaders();
    for (const char* name : {ShaderLibrary::kSprite, ShaderLibrary::kSolid, ShaderLibrary::kSpriteMask}) {
        const Shader* s = shaders.Find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->name(), name);
    }
    LogCapture log;
    EXPECT_EQ(shaders.Find("Nope"), nullptr);
    // A repeated lookup of a missing name returns null again but adds no second message.
    EXPECT_EQ(shaders.Find("Nope"), nullptr);
    EXPECT_EQ(log.Count(LogKind::Error), 1);
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

// 6x6 texture with 2-pixel borders: red corners, green edges, blue centre.
Sprite NineSliceSprite() {
    Image image(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // Counts on how many axes the pixel lies in a border: (0, 0) gives 2, a corner; (3, 0)
            // gives 1, an edge; (3, 3) gives 0, the centre.
            const int edges = (x < 2 || x >= 4) + (y < 2 || y >= 4);
            image.SetPixel32(x, y, edges == 2 ? Color32{255, 0, 0, 255} : edges == 1 ? Color32{0, 255, 0, 255}
                                                                                    : Color32{0, 0, 255, 255});
        }
    Sprite s;
    s.texture = std::make_shared<Texture>(image, TextureFilter::Point);
    s.rect = {0, 0, 6, 6};
    // With one pixel to the unit, the 2-pixel borders are 2 units wide, and so 2 pixels in the
    // test frame.
    s.pixelsPerUnit = 1.f;
    s.border = {2, 2, 2, 2};
    return s;
}

TEST_F(Renderer2DTest, SlicedSpriteKeepsCornersAndStretchesTheRest) {
    Sprite s = NineSliceSprite();
    // The corners keep their 2x2 size, at columns 0 to 1 and 38 to 39, while the middle stretches
    // over columns 2 to 37 and rows 2 to 27. Three columns by three rows make the nine quads
    // counted below.
    r().DrawSliced(s, {}, {0, 0, 40, 30});
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 1, 1, {255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 38, 28, {255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 2, 2, {0, 0, 255, 255}));
    EXPECT_TRUE(PixelNear(f, 20, 1, {0, 255, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 1, 15, {0, 255, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 20, 15, {0, 0, 255, 255}));
    EXPECT_TRUE(PixelNear(f, 41, 15, {0, 0, 0, 255}));
    EXPECT_EQ(r().stats().quads, 9);
}

TEST_F(Renderer2DTest, SlicedBordersScaleWithUnitsPerPixelAndTheCentreCanStayEmpty) {
    Sprite s = NineSliceSprite();
    // Four units to the pixel turn the 2-pixel border into 8, so (7, 7) is the last pixel of the
    // corner. Leaving out the centre drops one of the nine quads and lets the black show through.
    r().DrawSliced(s, {}, {0, 0, 40, 40}, Color::white(), 4.f, false);  // 8-pixel borders
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 7, 7, {255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 20, 7, {0, 255, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 20, 20, {0, 0, 0, 255}));
    EXPECT_EQ(r().stats().quads, 8);
}

TEST_F(Renderer2DTest, SlicedBordersWiderThanTheRectShrinkInProportion) {
    Sprite s = NineSliceSprite();
    // Scaled by 8/40, the borders become 4 on each side. The corners then meet and fill the whole
    // rect with nothing left for edges or centre, which is why (6, 6) is red, and nothing spills
    // out to (9, 9).
    r().DrawSliced(s, {}, {0, 0, 8, 8}, Color::white(), 10.f);  // borders of 20+20 into 8
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 1, 1, {255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 6, 6, {255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(f, 9, 9, {0, 0, 0, 255}));
}

}  // namespace
}  // namespace sk::test
