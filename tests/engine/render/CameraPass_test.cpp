/*
 * Builds small scenes of cameras, sprites and masks, renders them and judges the result by the
 * colour of chosen pixels, so a rule is tested by what ends up visible. The RenderWorld fixture
 * supplies cameras and sprites, Frame() renders the scene as it stands, and several tests then
 * change one field and render again. The frame is 64 pixels wide and a sprite pixel covers one
 * frame pixel, so a centred sprite of width w spans 32 - w/2 to 32 + w/2. Tables of cases drive
 * the sorting, mask and depth-camera tests.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "support/RenderWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPass.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace sk::test {
namespace {

constexpr Color32 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

using CameraPassTest = RenderWorld;

// Blue at depth -1 fills the frame first, then the two half-width viewports cover it. Half of 64
// pixels puts their edge between x = 31 and x = 32, so both neighbours are read. At depth 10 blue
// comes last and hides them.
TEST_F(CameraPassTest, CamerasClearTheirViewportsInDepthOrder) {
    Camera* all = MakeCamera({0, 0, 1, 1}, "All");
    all->depth = -1.f;
    Camera* left = MakeCamera({1, 0, 0, 1}, "Left");
    left->rect = {0.f, 0.f, 0.5f, 1.f};
    Camera* right = MakeCamera({0, 1, 0, 1}, "Right");
    right->rect = {0.5f, 0.f, 0.5f, 1.f};
    // White at the highest starting depth: if it cleared in spite of ClearFlags::Nothing, the red
    // and green checks below would read white.
    Camera* idle = MakeCamera({1, 1, 1, 1}, "Idle");
    idle->clearFlags = Camera::ClearFlags::Nothing;
    idle->depth = 5.f;

    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 5, 40, kRed));
    EXPECT_TRUE(PixelNear(f, 31, 40, kRed));
    EXPECT_TRUE(PixelNear(f, 32, 40, kGreen));
    EXPECT_TRUE(PixelNear(f, 60, 10, kGreen));

    all->depth = 10.f;  // now drawn last, over both
    f = Frame();
    EXPECT_TRUE(PixelNear(f, 5, 40, kBlue));
    EXPECT_TRUE(PixelNear(f, 60, 10, kBlue));
    EXPECT_TRUE(log_.Messages(LogKind::Error).empty());
}

TEST_F(CameraPassTest, WithoutACameraTheFrameIsBlack) {
    Camera* camera = MakeCamera({1, 0, 0, 1});
    EXPECT_TRUE(PixelNear(Frame(), 10, 10, kRed));
    camera->SetEnabled(false);
    EXPECT_TRUE(PixelNear(Frame(), 10, 10, kBlack));
}

TEST_F(CameraPassTest, CullingMaskPicksTheLayersACameraDraws) {
    Camera* camera = MakeCamera();
    SpriteRenderer* s = AddSprite("OnEight", Square("Red", 20, 20, "#ff0000"));
    s->sceneObject()->SetLayer(8);
    camera->cullingMask = ~(1 << 8);
    EXPECT_TRUE(PixelNear(Frame(), 32, 32, kBlack));
    camera->cullingMask = 1 << 8;
    EXPECT_TRUE(PixelNear(Frame(), 32, 32, kRed));
}

TEST_F(CameraPassTest, DisabledInactiveAndDestroyedRenderersAreNotDrawn) {
    MakeCamera();
    SpriteRenderer* s = AddSprite("Red", Square("Red", 20, 20, "#ff0000"));
    EXPECT_TRUE(PixelNear(Frame(), 32, 32, kRed));
    s->SetEnabled(false);
    EXPECT_TRUE(PixelNear(Frame(), 32, 32, kBlack));
    s->SetEnabled(true);
    s->sceneObject()->SetActive(false);
    EXPECT_TRUE(PixelNear(Frame(), 32, 32, kBlack));
    s->sceneObject()->SetActive(true);
    EXPECT_TRUE(PixelNear(Frame(), 32, 32, kRed));
    Object::Destroy(s->sceneObject());
    Frames(1);
    EXPECT_TRUE(PixelNear(Frame(), 32, 32, kBlack));
}

struct Placement {
    const char* layer;
    int order;
    // The smaller value is nearer the camera, so -1 covers 1 when layer and order are equal.
    float z;
};
struct SortCase {
    const char* name;
    Placement red, green;  // red is made first
    bool redOnTop;
};

// RenderWorld is itself a fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second ::testing::Test base.
class CameraPassSortTest : public CameraPassTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(CameraPassSortTest, SortingLayerThenOrderThenDistance) {
    const SortCase& c = GetParam();
    // The names must be registered before place() uses them, since SetSortingLayerName falls back
    // to Default with a warning for a name it does not know.
    SortingLayer::SetLayers({"Back", "Default", "Front"});
    MakeCamera();
    auto place = [&](const char* name, const char* fill, const Placement& p) {
        SpriteRenderer* r = AddSprite(name, Square(name, 20, 20, fill), {0.f, 0.f, p.z});
        r->SetSortingLayerName(p.layer);
        r->sortingOrder = p.order;
        return r;
    };
    SpriteRenderer* red = place("Red", "#ff0000", c.red);
    SpriteRenderer* green = place("Green", "#00ff00", c.green);
    EXPECT_TRUE(PixelNear(Frame(), 32, 32, c.redOnTop ? kRed : kGreen));
    // The list runs from first to last drawn, so back() is the renderer on top. The size is
    // asserted first because back() on an empty vector is undefined.
    const auto& order = CameraPass::lastDrawOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.back(), c.redOnTop ? static_cast<Renderer*>(red) : static_cast<Renderer*>(green));
}

// The rules apply in turn, each deciding when the ones before it tie. Front with order -5 beats
// Default with order 10, as the layer is compared first; with both equal, z = -1 covers z = 1;
// with z equal too, green wins because it is made later. The case with z 2 and 3 puts distance
// above creation order: green is later yet lies underneath.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraPassSortTest,
    ::testing::Values(SortCase{"HigherOrderInLayer", {"Default", 1, 0}, {"Default", 0, 0}, true},
                      SortCase{"LayerBeatsOrder", {"Front", -5, 0}, {"Default", 10, 0}, true},
                      SortCase{"BackLayerUnderneath", {"Back", 100, 0}, {"Default", 0, 0}, false},
                      SortCase{"NearerWhenSorted Alike", {"Default", 0, -1}, {"Default", 0, 1}, true},
                      SortCase{"FartherUnderneathEvenIfMadeLater", {"Default", 0, 2}, {"Default", 0, 3}, true},
                      SortCase{"LaterOnTopWhenAllTie", {"Default", 0, 0}, {"Default", 0, 0}, false}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest accepts letters, digits and underscores in a parameter name, so a space in a
        // case name must go.
        n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
        return n;
    });

// An unknown name is not fatal: the renderer lands in Default and one warning is logged. A layer
// has two numbers: the ID identifies it and the value gives its place in the sort, here 1 for the
// second entry.
TEST_F(CameraPassTest, UnknownSortingLayerIsLoggedAndDrawnInDefault) {
    SortingLayer::SetLayers({"Default", "Front"});
    SpriteRenderer* r = AddSprite("R", Square("Red", 4, 4, "#ff0000"));
    r->SetSortingLayerName("Nowhere");
    EXPECT_EQ(r->sortingLayerName(), "Default");
    EXPECT_EQ(log_.Count(LogKind::Warning), 1);
    r->SetSortingLayerName("Front");
    EXPECT_EQ(r->sortingLayerID(), SortingLayer::NameToID("Front"));
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(r->sortingLayerID()), 1);
}

TEST_F(CameraPassTest, SortingLayersComeFromTheAssetsTable) {
    WriteAsset("SortingLayers.json", R"({"layers": ["Sky", "Default", "Ground"]})");
    // Needed after the write so that the new table is in force. Default keeps kDefaultId though it
    // stands second, and a layer listed before it sorts beneath it.
    SortingLayer::Reload();
    EXPECT_EQ(SortingLayer::layerNames(), (std::vector<std::string>{"Sky", "Default", "Ground"}));
    EXPECT_EQ(SortingLayer::NameToID("Default"), SortingLayer::kDefaultId);
    EXPECT_LT(SortingLayer::GetLayerValueFromID(SortingLayer::NameToID("Sky")),
              SortingLayer::GetLayerValueFromID(SortingLayer::kDefaultId));
    EXPECT_EQ(SortingLayer::NameToID("Nowhere"), -1);
}

// A 40x40 red sprite over a 20x20 mask in the middle of the frame.
struct MaskCase {
    const char* name;
    SpriteMaskInteraction interaction;
    Color32 inside, outside;
};

class CameraPassMaskTest : public CameraPassTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(CameraPassMaskTest, SpritesShowInsideOrOutsideTheMask) {
    MakeCamera();
    SpriteRenderer* red = AddSprite("Red", Square("Red", 40, 40, "#ff0000"));
    red->maskInteraction = GetParam().interaction;
    SceneObject* m = SceneObject::Create("Mask");
    m->AddComponent<SpriteMask>()->sprite = Square("Shape", 20, 20, "#ffffff");
    Image f = Frame();
    // The sprite spans 12 to 52 and the mask 22 to 42 on both axes. So (22, 22) is the mask's
    // corner pixel, (15, 32) is on the sprite but off the mask, and (5, 5) is off both and stays
    // black whatever the interaction.
    EXPECT_TRUE(PixelNear(f, 32, 32, GetParam().inside));
    EXPECT_TRUE(PixelNear(f, 22, 22, GetParam().inside));
    EXPECT_TRUE(PixelNear(f, 15, 32, GetParam().outside));
    EXPECT_TRUE(PixelNear(f, 5, 5, kBlack));
}

INSTANTIATE_TEST_SUITE_P(Interactions, CameraPassMaskTest,
                         ::testing::Values(MaskCase{"None", SpriteMaskInteraction::None, kRed, kRed},
                                           MaskCase{"Inside", SpriteMaskInteraction::VisibleInsideMask, kRed, kBlack},
                                           MaskCase{"Outside", SpriteMaskInteraction::VisibleOutsideMask, kBlack, kRed}),
                         [](const auto& info) { return std::string(info.param.name); });

// A camera over another that clears only depth: the stencil is cleared for it only when one of its
// renderers reads it, and a masked sprite under it still sees its own masks alone.
struct DepthCameraCase {
    const char* name;
    SpriteMaskInteraction interaction;
    int stencilClears;
    Color32 centre, outsideMask;
};

class CameraPassDepthTest : public CameraPassTest, public ::testing::WithParamInterface<DepthCameraCase> {};

// Layer 8 splits the scene: the lower camera sees the blue sprite and its mask, the upper one the
// red sprite and the small mask. The lower mask covers the whole frame, so its leftover stencil
// would be visible: at (15, 32) red would wrongly show with VisibleInsideMask and wrongly vanish
// with VisibleOutsideMask. At (5, 5) blue survives because the upper camera clears no colour.
TEST_P(CameraPassDepthTest, DepthOnlyCameraClearsTheStencilOnlyForMaskedRenderers) {
    Camera* below = MakeCamera({0, 0, 1, 1}, "Below");
    below->cullingMask = 1 << 8;
    Camera* above = MakeCamera({0, 0, 0, 1}, "Above");
    above->clearFlags = Camera::ClearFlags::Depth;
    above->depth = 1.f;
    above->cullingMask = ~(1 << 8);
    // The lower camera masks its own sprite, leaving the stencil set where its mask lies.
    SpriteRenderer* low = AddSprite("Low", Square("Blue", 64, 64, "#0000ff"));
    low->sceneObject()->SetLayer(8);
    low->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    SceneObject* lowMask = SceneObject::Create("LowMask");
    lowMask->SetLayer(8);
    lowMask->AddComponent<SpriteMask>()->sprite = Square("Wide", 64, 64, "#ffffff");

    SpriteRenderer* red = AddSprite("Red", Square("Red", 40, 40, "#ff0000"));
    red->maskInteraction = GetParam().interaction;
    SceneObject* m = SceneObject::Create("Mask");
    m->AddComponent<SpriteMask>()->sprite = Square("Shape", 20, 20, "#ffffff");

    Image f = Frame();
    EXPECT_EQ(RenderSystem::renderer()->stats().stencilClears, GetParam().stencilClears);
    EXPECT_TRUE(PixelNear(f, 32, 32, GetParam().centre));
    EXPECT_TRUE(PixelNear(f, 15, 32, GetParam().outsideMask));
    EXPECT_TRUE(PixelNear(f, 5, 5, kBlue));
}

INSTANTIATE_TEST_SUITE_P(
    Interactions, CameraPassDepthTest,
    ::testing::Values(DepthCameraCase{"None", SpriteMaskInteraction::None, 0, kRed, kRed},
                      DepthCameraCase{"Inside", SpriteMaskInteraction::VisibleInsideMask, 1, kRed, kBlue},
                      DepthCameraCase{"Outside", SpriteMaskInteraction::VisibleOutsideMask, 1, kBlue, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

// The 40-pixel shape spans x 12 to 52 and its halves meet at 32. At x = 20 the alpha is 0.3, which
// fails a cutoff of 0.5 and passes one of 0.1; x = 44 lies in the solid half.
TEST_F(CameraPassTest, MaskShapeFollowsTheSpritesAlphaCutoff) {
    MakeCamera();
    AddSprite("Red", Square("Red", 40, 40, "#ff0000"))->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    // Left half faint, right half solid.
    auto shape = Svg("Half", "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
                             "<rect width='20' height='40' fill='#fff' fill-opacity='0.3'/>"
                             "<rect x='20' width='20' height='40' fill='#fff'/></svg>");
    SceneObject* m = SceneObject::Create("Mask");
    auto* mask = m->AddComponent<SpriteMask>();
    mask->sprite = shape;
    mask->alphaCutoff = 0.5f;
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 20, 32, kBlack));
    EXPECT_TRUE(PixelNear(f, 44, 32, kRed));
    mask->alphaCutoff = 0.1f;
    f = Frame();
    EXPECT_TRUE(PixelNear(f, 20, 32, kRed));
}

TEST_F(CameraPassTest, OverlappingMasksShowTheirUnion) {
    MakeCamera();
    AddSprite("Red", Square("Red", 60, 60, "#ff0000"))->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto shape = Square("Shape", 20, 20, "#fff");
    // Each mask is 0.2 units wide, so they span -0.2 to 0 and -0.05 to 0.15. The point x = -0.02
    // lies in both, and the second mask must not cancel the first there.
    for (float x : {-0.1f, 0.05f}) {
        SceneObject* m = SceneObject::Create("Mask");
        m->transform()->setPosition({x, 0.f, 0.f});
        m->AddComponent<SpriteMask>()->sprite = shape;
    }
    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, Px(-0.1f), 32, kRed));
    EXPECT_TRUE(PixelNear(f, Px(-0.02f), 32, kRed));  // both
    EXPECT_TRUE(PixelNear(f, Px(0.13f), 32, kRed));
    // Both black points lie on the 60-pixel sprite but off the masks: one is right of 0.15, the
    // other outside rows 22 to 42.
    EXPECT_TRUE(PixelNear(f, Px(0.2f) + 1, 32, kBlack));
    EXPECT_TRUE(PixelNear(f, 32, 50, kBlack));
}

TEST_F(CameraPassTest, CustomRangeMasksOnlyTheRenderersSortedInsideIt) {
    MakeCamera();
    auto small = Square("Red", 10, 10, "#ff0000");
    struct Piece {
        float x;
        int order;
        bool visible;
    };
    // The range runs after order 0 up to order 5: only the middle piece is in it; the others have
    // no mask over them and so do not show inside one.
    const Piece pieces[] = {{-0.2f, 0, false}, {0.f, 3, true}, {0.2f, 7, false}};
    for (const Piece& p : pieces) {
        SpriteRenderer* r = AddSprite("Piece", small, {p.x, 0.f, 0.f});
        r->sortingOrder = p.order;
        r->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    }
    SceneObject* m = SceneObject::Create("Mask");
    auto* mask = m->AddComponent<SpriteMask>();
    // Covers the whole frame, so position plays no part and the sorting range alone decides which
    // pieces are masked.
    mask->sprite = Square("Everything", 64, 64, "#fff");
    mask->isCustomRangeActive = true;
    mask->backSortingOrder = 0;
    mask->frontSortingOrder = 5;
    Image f = Frame();
    for (const Piece& p : pieces) EXPECT_TRUE(PixelNear(f, Px(p.x), 32, p.visible ? kRed : kBlack)) << p.order;

    mask->isCustomRangeActive = false;  // every renderer
    f = Frame();
    for (const Piece& p : pieces) EXPECT_TRUE(PixelNear(f, Px(p.x), 32, kRed)) << p.order;
}

// Layer 8 keeps the two pictures apart: the green sprite is seen by the offscreen camera alone, so
// the screen stays red at the centre, where the sprite stands.
TEST_F(CameraPassTest, CameraWithATargetTextureDrawsIntoIt) {
    Camera* screen = MakeCamera({1, 0, 0, 1}, "Screen");
    Camera* offscreen = MakeCamera({0, 0, 0, 0}, "Offscreen");
    auto target = std::make_shared<RenderTexture>(20, 20);
    offscreen->targetTexture = target;
    offscreen->depth = -1.f;
    SpriteRenderer* s = AddSprite("Green", Square("Green", 10, 10, "#00ff00"));
    s->sceneObject()->SetLayer(8);
    screen->cullingMask = ~(1 << 8);
    offscreen->cullingMask = 1 << 8;
    EXPECT_FLOAT_EQ(offscreen->aspect(), 1.f);
    // 20 and not 64: the camera takes its pixel size from the target texture once that is set,
    // before anything is rendered.
    EXPECT_FLOAT_EQ(offscreen->pixelRect().width, 20.f);

    Image f = Frame();
    EXPECT_TRUE(PixelNear(f, 32, 32, kRed));
    Image t = target->ReadPixels();
    // 0.32 world units high over 20 pixels: the 0.1-unit square covers the middle 6 or 7 pixels.
    EXPECT_TRUE(PixelNear(t, 10, 10, kGreen));
    EXPECT_TRUE(PixelNear(t, 1, 1, {0, 0, 0, 0}));
}

// Render() draws at once, without a frame and without the camera being enabled. The texture reads
// as transparent before the call, so the green must come from it. The sprite fills the view and
// hides the blue background.
TEST_F(CameraPassTest, DisabledCameraDrawsIntoItsTextureWhenToldTo) {
    MakeCamera({1, 0, 0, 1}, "Screen");
    Camera* snap = MakeCamera({0, 0, 1, 1}, "Snap");
    snap->SetEnabled(false);
    auto target = std::make_shared<RenderTexture>(8, 8);
    snap->targetTexture = target;
    AddSprite("Green", Square("Green", 64, 64, "#00ff00"))->sortingOrder = 1;
    EXPECT_TRUE(PixelNear(target->ReadPixels(), 4, 4, {0, 0, 0, 0}));
    ASSERT_TRUE(snap->Render());
    EXPECT_TRUE(PixelNear(target->ReadPixels(), 4, 4, kGreen));
    EXPECT_TRUE(PixelNear(Frame(), 32, 32, kGreen));  // the frame's own camera is unaffected
}

}  // namespace
}  // namespace sk::test
