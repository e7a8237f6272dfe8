/*
 * Builds small scenes in front of a camera, draws whole frames and probes single pixels to check
 * how sprites and meshes come out. What a pixel shows is put together from the sprite or texture,
 * the renderer's or vertex colour, the material, and a property block that overrides the material
 * for one renderer. Objects are set up in code or loaded from JSON assets, and a test often
 * changes one input and draws again to see who is affected. The positions follow from a scale of
 * 100 pixels per unit, with the world's origin at pixel 32.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "support/RenderWorld.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace sk::test {
namespace {

constexpr Color32 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

using SpriteRendererTest = RenderWorld;

// 20x20: left half red, right half blue; the bottom 4 rows green (SVG's y runs down).
constexpr const char* kHalves =
    "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
    "<rect width='10' height='20' fill='#f00'/><rect x='10' width='10' height='20' fill='#00f'/>"
    "<rect y='16' width='20' height='4' fill='#0f0'/></svg>";

// The flips to apply and the colours then expected at four probes: left and right at mid height,
// bottom and top both in the left half.
struct FlipCase {
    const char* name;
    bool flipX, flipY;
    Color32 left, right, bottom, top;
};

class SpriteRendererFlipTest : public SpriteRendererTest, public ::testing::WithParamInterface<FlipCase> {};

// The 20 pixel sprite is centred on pixel 32 and covers 22 to 42 both ways, so a flip about its
// pivot leaves it in place. The green band lies at y 22 to 26, or 38 to 42 when flipped, which the
// probes at y 23 and 40 tell apart.
TEST_P(SpriteRendererFlipTest, FlipsMirrorTheSpriteAboutItsPivot) {
    const FlipCase& c = GetParam();
    MakeCamera();
    SpriteRenderer* s = AddSprite("S", Svg("Halves", kHalves));
    s->flipX = c.flipX;
    s->flipY = c.flipY;
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 25, 32, c.left));
    EXPECT_TRUE(PixelNear(f, 38, 32, c.right));
    EXPECT_TRUE(PixelNear(f, 25, 23, c.bottom));
    EXPECT_TRUE(PixelNear(f, 25, 40, c.top));
}

// The bottom and top probes are at x 25, so flipX shows in them too. With both flips the green
// band is at the top, and the bottom probe sees the half that was on the right, blue.
INSTANTIATE_TEST_SUITE_P(Flips, SpriteRendererFlipTest,
                         ::testing::Values(FlipCase{"None", false, false, kRed, kBlue, kGreen, kRed},
                                           FlipCase{"X", true, false, kBlue, kRed, kGreen, kBlue},
                                           FlipCase{"Y", false, true, kRed, kBlue, kRed, kGreen},
                                           FlipCase{"Both", true, true, kBlue, kRed, kBlue, kGreen}),
                         [](const auto& info) { return std::string(info.param.name); });

// 10x10 pixels scaled by 2 in x become 20x10 around the object's position, so 9 pixels to the side
// is still inside, while 11 to the side or 6 up is outside. The sprite is white because the tint
// multiplies: white times green is pure green.
TEST_F(SpriteRendererTest, ColourTintsAndTheTransformPlacesAndScales) {
    MakeCamera();
    SpriteRenderer* s = AddSprite("S", Square("White", 10, 10, "#fff"), {0.1f, -0.1f, 0.f});
    s->color = {0.f, 1.f, 0.f, 1.f};
    s->transform()->setLocalScale({2.f, 1.f, 1.f});
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, Px(0.1f) - 9, Px(-0.1f), kGreen));
    EXPECT_TRUE(PixelNear(f, Px(0.1f) + 9, Px(-0.1f), kGreen));
    EXPECT_TRUE(PixelNear(f, Px(0.1f) - 11, Px(-0.1f), kBlack));
    EXPECT_TRUE(PixelNear(f, Px(0.1f), Px(-0.1f) + 6, kBlack));
}

TEST_F(SpriteRendererTest, SlicedDrawingKeepsTheBordersAndStretchesTheMiddle) {
    MakeCamera();
    // Written before the sprite is made, so that the borders are there when its metadata is read.
    WriteAsset("Resources/Art/Frame.svg.meta.json", R"({"border": {"left": 10, "bottom": 10, "right": 10, "top": 10}})");
    auto frame = Svg("Frame", "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='30'>"
                              "<rect width='30' height='30' fill='#f00'/><rect x='10' y='10' width='10' height='10' fill='#0f0'/></svg>");
    SpriteRenderer* s = AddSprite("S", frame);
    s->drawMode = SpriteDrawMode::Sliced;
    // 0.6x0.4 units cover x 2 to 62 and y 12 to 52. The red borders stay 10 pixels wide, which
    // leaves green from x 12 to 52. Plain stretching would double them to 20 pixels and make x 20
    // and x 44 red, so those two probes tell slicing from scaling.
    s->size = {0.6f, 0.4f};
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 1, 32, kBlack));
    EXPECT_TRUE(PixelNear(f, 2, 32, kRed));
    EXPECT_TRUE(PixelNear(f, 11, 32, kRed));
    EXPECT_TRUE(PixelNear(f, 20, 32, kGreen));
    EXPECT_TRUE(PixelNear(f, 44, 32, kGreen));
    EXPECT_TRUE(PixelNear(f, 61, 32, kRed));
    EXPECT_TRUE(PixelNear(f, 62, 32, kBlack));
    EXPECT_TRUE(PixelNear(f, 32, 13, kRed));
    EXPECT_TRUE(PixelNear(f, 32, 51, kRed));
    EXPECT_TRUE(PixelNear(f, 32, 53, kBlack));
    // The renderer's own size counts here, not the sprite's 0.3 units.
    EXPECT_FLOAT_EQ(s->localRect().width, 0.6f);
}

TEST_F(SpriteRendererTest, PropertyBlockTextureAndColourChangeOneRendererOnly) {
    MakeCamera();
    auto white = Square("White", 10, 10, "#fff");
    SpriteRenderer* a = AddSprite("A", white, {-0.15f, 0.f, 0.f});
    SpriteRenderer* b = AddSprite("B", white, {0.15f, 0.f, 0.f});
    MaterialPropertyBlock block;
    // One blue texel is enough to recolour the whole square. Both renderers use the same white
    // sprite, so a block that leaked into shared state would turn B blue as well.
    block.SetTexture(ShaderProperties::kMainTex, std::make_shared<Texture>(Image(1, 1, {0, 0, 255, 255})));
    a->SetPropertyBlock(block);
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, Px(-0.15f), 32, kBlue));
    EXPECT_TRUE(PixelNear(f, Px(0.15f), 32, {255, 255, 255, 255}));

    MaterialPropertyBlock tint;
    tint.SetColor(ShaderProperties::kColor, {1.f, 0.f, 0.f, 1.f});
    b->SetPropertyBlock(tint);
    // An empty block counts as having none: the override goes away and A draws its sprite's own
    // white again, while B now shows the red of its block.
    a->SetPropertyBlock({});
    EXPECT_FALSE(a->HasPropertyBlock());
    f = Frame();
    EXPECT_TRUE(PixelNear(f, Px(-0.15f), 32, {255, 255, 255, 255}));
    EXPECT_TRUE(PixelNear(f, Px(0.15f), 32, kRed));
}

// Both renderers point at one Material object, so a single SetColor reaches both of them.
TEST_F(SpriteRendererTest, SharedMaterialTintsEveryUserAndOwnCopiesOnlyTheirRenderer) {
    MakeCamera();
    auto white = Square("White", 10, 10, "#fff");
    SpriteRenderer* a = AddSprite("A", white, {-0.15f, 0.f, 0.f});
    SpriteRenderer* b = AddSprite("B", white, {0.15f, 0.f, 0.f});
    auto shared = std::make_shared<Material>();
    shared->SetColor(Color{0.f, 1.f, 0.f, 1.f});
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, Px(-0.15f), 32, kGreen));
    EXPECT_TRUE(PixelNear(f, Px(0.15f), 32, kGreen));

    // The first call to material() gives B a copy of its own and makes that its shared material
    // too, so from here on B no longer follows the shared one. A still does, and stays green.
    b->material()->SetColor(Color{0.f, 0.f, 1.f, 1.f});
    EXPECT_NE(b->sharedMaterial(), shared);
    EXPECT_EQ(b->material(), b->sharedMaterial());  // made once
    f = Frame();
    EXPECT_TRUE(PixelNear(f, Px(-0.15f), 32, kGreen));
    EXPECT_TRUE(PixelNear(f, Px(0.15f), 32, kBlue));
}

// A shader of our own that reads a float and a vector property.
void AddFillShader() {
    ShaderLibrary& library = RenderSystem::device()->shaders();
    // The flag outlives a single test, so a later call in the same process returns early instead
    // of adding the name again.
    static bool added = false;
    if (added) return;
    // The output is multiplied by the vertex alpha, colour and all, so it is premultiplied. The
    // red, green and blue are _Tint scaled by _Amount; no texture is sampled, so the sprite lends
    // only its shape.
    added = library.Add("Test/Fill", ShaderLibrary::standardVertexSource(), R"(#version 300 es
precision mediump float;
uniform float _Amount;
uniform vec4 _Tint;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = vec4(_Tint.rgb * _Amount, 1.0) * v_color.a; }
)");
    // GoogleTest's ASSERT macros need a function that returns void, and a failure here leaves this
    // helper but not the test that called it.
    ASSERT_TRUE(added);
}

TEST_F(SpriteRendererTest, AuthoredMaterialNamesAShaderAndFeedsItsProperties) {
    AddFillShader();
    WriteAsset("Resources/Materials/Fill.json",
               R"({"type": "Material", "shader": "Test/Fill", "floats": {"_Amount": 0.5}, "vectors": {"_Tint": [1, 1, 0, 1]}})");
    auto material = Resources::Load<Material>("Materials/Fill");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->shaderName(), "Test/Fill");
    EXPECT_FLOAT_EQ(material->GetFloat("_Amount"), 0.5f);
    MakeCamera();
    auto white = Square("White", 10, 10, "#fff");
    SpriteRenderer* a = AddSprite("A", white, {-0.15f, 0.f, 0.f});
    SpriteRenderer* b = AddSprite("B", white, {0.15f, 0.f, 0.f});
    a->SetSharedMaterial(material);
    b->SetSharedMaterial(material);
    // The block names just _Amount, so _Tint still comes from the material. A shows yellow at half
    // strength, 0.5 x 255 or about 128, and B shows it in full, although the two share one
    // material.
    MaterialPropertyBlock full;
    full.SetFloat("_Amount", 1.f);
    b->SetPropertyBlock(full);
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, Px(-0.15f), 32, {128, 128, 0, 255}, 3));
    EXPECT_TRUE(PixelNear(f, Px(0.15f), 32, {255, 255, 0, 255}));
    EXPECT_TRUE(log_.Messages(LogKind::Error).empty());
}

TEST_F(SpriteRendererTest, MaterialWithAnUnknownShaderIsLoggedAndDrawsLikeTheDefault) {
    MakeCamera();
    SpriteRenderer* s = AddSprite("S", Square("Red", 10, 10, "#f00"));
    s->SetSharedMaterial(std::make_shared<Material>("No/Such"));
    // The missing shader is met in both frames, yet the error is logged once; the default shader
    // stands in, so the red square still appears.
    EXPECT_TRUE(PixelNear(Frame(), 32, 32, kRed));
    EXPECT_TRUE(PixelNear(Frame(), 32, 32, kRed));
    EXPECT_EQ(log_.Count(LogKind::Error), 1) << log_.Dump();
}

// 4x2 texels at 20 per unit are 0.2x0.1 units, or 20x10 pixels on screen. The edges lie 10 pixels
// to each side and 5 up and down, so 9 across is green and 6 up is black.
TEST_F(SpriteRendererTest, SpriteMadeFromATextureDrawsIt) {
    MakeCamera();
    Image pixels(4, 2, {0, 255, 0, 255});
    auto texture = std::make_shared<Texture>(pixels, TextureFilter::Point);
    auto sprite = SpriteAsset::Create(texture, {0, 0, 4, 2}, {0.5f, 0.5f}, 20.f);
    EXPECT_FLOAT_EQ(sprite->size().x, 0.2f);
    AddSprite("S", sprite);
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 32 - 9, 32, kGreen));
    EXPECT_TRUE(PixelNear(f, 32 + 9, 32, kGreen));
    EXPECT_TRUE(PixelNear(f, 32, 32 + 6, kBlack));
}

TEST_F(SpriteRendererTest, MeshFromCodeDrawsWithItsMaterialAndClonesShareIt) {
    MakeCamera();
    SceneObject* o = SceneObject::Create("Mesh");
    auto* filter = o->AddComponent<MeshFilter>();
    // A square 0.2 units wide with red vertices. No material has been set yet, so this first frame
    // shows the vertex colours alone.
    filter->SetMesh(std::make_shared<Mesh>(Mesh::FromRect({-0.1f, -0.1f, 0.2f, 0.2f}, {1.f, 0.f, 0.f, 1.f})));
    auto* renderer = o->AddComponent<MeshRenderer>();
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 32, 32, kRed));
    EXPECT_TRUE(PixelNear(f, 32, 45, kBlack));

    // A textured material: its "_MainTex" (a sprite in the resources) times the vertex colours.
    Square("Blue", 4, 4, "#00f");
    WriteAsset("Resources/Materials/Blue.json", R"({"type": "Material", "textures": {"_MainTex": "Art/Blue"}})");
    renderer->SetSharedMaterial(Resources::Load<Material>("Materials/Blue"));
    // The texture is multiplied by the vertex colours, and blue times the red set above would be
    // black. There is one entry for each of the rectangle's four corners.
    filter->mesh()->colors.assign(4, Color::white());
    f = Frame();
    EXPECT_TRUE(PixelNear(f, 32, 32, kBlue));

    // The two are moved apart so that each can be probed alone; the centre must then be empty.
    // Cloning passes on the mesh and the material by reference, as the pointer comparisons show.
    o->transform()->setPosition({0.2f, 0.f, 0.f});
    SceneObject* copy = SceneObject::Instantiate(o);
    copy->transform()->setPosition({-0.2f, 0.f, 0.f});
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh, filter->sharedMesh);
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial(), renderer->sharedMaterial());
    f = Frame();
    EXPECT_TRUE(PixelNear(f, Px(0.2f), 32, kBlue));
    EXPECT_TRUE(PixelNear(f, Px(-0.2f), 32, kBlue));
    EXPECT_TRUE(PixelNear(f, 32, 32, kBlack));

    // The copy's own mesh changes the copy only.
    copy->GetComponent<MeshFilter>()->mesh()->colors.assign(4, Color{0.f, 1.f, 0.f, 1.f});
    f = Frame();
    EXPECT_TRUE(PixelNear(f, Px(0.2f), 32, kBlue));
    // Green vertices times the blue texture give black, while the original keeps its white
    // vertices and stays blue.
    EXPECT_TRUE(PixelNear(f, Px(-0.2f), 32, kBlack));
    EXPECT_TRUE(log_.Messages(LogKind::Error).empty()) << log_.Dump();
}

TEST_F(SpriteRendererTest, SceneFileBuildsCameraAndSpriteRenderers) {
    // Layers are listed from back to front, so Front draws over Default whatever the sorting
    // orders are.
    WriteAsset("SortingLayers.json", R"({"layers": ["Default", "Front"]})");
    Square("Red", 20, 20, "#f00");
    Square("White", 20, 20, "#fff");
    WriteAsset("Scenes/SceneList.json", R"({"scenes": ["Shown"]})");
    WriteAsset("Scenes/Shown.json", R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
       "components": [{"type": "Camera", "orthographicSize": 0.32, "backgroundColor": "#000080"}]},
      {"name": "Front", "transform": {"position": [0.05, 0, 0]},
       "components": [{"type": "SpriteRenderer", "sprite": "Art/White", "color": "#00ff00",
                       "sortingLayerName": "Front", "sortingOrder": -3}]},
      {"name": "Back", "transform": {"position": [-0.05, 0, 0]},
       "components": [{"type": "SpriteRenderer", "sprite": "Art/Red", "sortingOrder": 50, "flipX": true}]},
      {"name": "Hidden", "active": false,
       "components": [{"type": "SpriteRenderer", "sprite": "Art/Red", "drawMode": 1, "size": [0.6, 0.6]}]}
    ]})");
    // The scene and layer lists were written just above, so both must be read again before the
    // load; otherwise "Shown" and "Front" could be unknown names.
    SceneManager::ReloadSceneList();
    SortingLayer::Reload();
    ASSERT_TRUE(SceneManager::LoadNow("Shown"));
    EXPECT_TRUE(log_.Messages(LogKind::Error).empty()) << log_.Dump();
    ASSERT_TRUE(Camera::main());
    Image f = Frame();
    // The background's 0x80 is 128. The inactive Hidden object, 0.6 units wide, must not show over
    // it.
    EXPECT_TRUE(PixelNear(f, 2, 2, {0, 0, 128, 255}));
    // Back covers x 17 to 37 and Front 27 to 47. Pixel 20 therefore belongs to Back alone, 32 to
    // both, and 45 to Front alone.
    EXPECT_TRUE(PixelNear(f, Px(-0.12f), 32, kRed));
    EXPECT_TRUE(PixelNear(f, 32, 32, kGreen));  // the front layer wins over the higher order
    EXPECT_TRUE(PixelNear(f, Px(0.13f), 32, kGreen));
    auto* front = SceneObject::Find("Front")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(front->sortingLayerName(), "Front");
    EXPECT_EQ(front->sortingOrder, -3);
}

}  // namespace
}  // namespace sk::test
