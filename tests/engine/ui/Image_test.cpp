/*
 * Checks the meshes that Image and RawImage build for their rectangles, without drawing anything.
 * Each test sets fields on the widget, asks it for its mesh and measures that by area, bounds or
 * covered points, so it does not depend on how the triangles are split. Vertices are relative to
 * the pivot, which the fixture's widgets have at the lower-left corner until a test moves it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace sk::test {
namespace {

using namespace sk::ui;

// Adds up the triangles' areas, half the absolute cross product of two edges, so the winding does
// not matter. Overlapping triangles count twice, which makes an overlap show as too large an area
// and a gap as too small a one. An empty mesh gives 0; writing i + 2 on the left keeps the
// unsigned size from wrapping there.
float Area(const Mesh& m) {
    float a = 0.f;
    for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        Vector3 p = m.vertices[m.triangles[i]], q = m.vertices[m.triangles[i + 1]], r = m.vertices[m.triangles[i + 2]];
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

// Takes in every vertex, whether a triangle uses it or not. An empty mesh leaves the starting
// values and so gives a negative size.
Rect Bounds(const Mesh& m) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& v : m.vertices) x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A point is in a triangle when it lies on the same side of all three edges, whichever way the
// triangle winds. For (0,0), (10,0), (0,10) the point (2,2) gives 20, 60, 20 and is inside; (9,9)
// gives 90, -80, 90 and is not. A point on an edge gives 0 and counts as inside, so test points
// should keep away from cuts.
bool Inside(const Mesh& m, Vector2 p) {
    for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        Vector3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]], c = m.vertices[m.triangles[i + 2]];
        auto side = [](Vector3 u, Vector3 v, Vector2 w) { return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x); };
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

class ImageTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // 80 x 40 pixels, 10-pixel borders, 100 pixels per unit (one canvas unit a pixel).
        WriteAsset("Resources/UI/Frame.svg",
                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="40"><rect width="80" height="40" fill="#fff"/></svg>)");
        WriteAsset("Resources/UI/Frame.svg.meta.json", R"({"border": {"left": 10, "bottom": 10, "right": 10, "top": 10}})");
        canvas_ = MakeCanvas();
        RectTransform* rt = MakeRect("Image", canvas_->transform(), {0, 0, 200, 100});
        image_ = rt->sceneObject()->AddComponent<ui::Image>();
        image_->sprite = Resources::Load<SpriteAsset>("UI/Frame");
        ASSERT_TRUE(image_->sprite);
    }
    // Returns a reference, not a copy, so tests ask again after each change instead of measuring a
    // mesh they fetched before it.
    const Mesh& MeshOf(Graphic* g) { return g->GetMesh(1.f); }
    SceneObject* canvas_ = nullptr;
    ui::Image* image_ = nullptr;
};

TEST_F(ImageTest, SimpleStretchesOrKeepsTheAspect) {
    EXPECT_NEAR(Area(MeshOf(image_)), 200.f * 100.f, 1e-2f);
    image_->preserveAspect = true;
    Rect b = Bounds(MeshOf(image_));
    EXPECT_NEAR(b.width, 200.f, 1e-3f);
    EXPECT_NEAR(b.height, 100.f, 1e-3f);
    // In a 200 x 200 square the 2:1 sprite is 200 x 100. With the pivot in the middle it runs from
    // -50 to 50; with the pivot at the bottom it starts at 0.
    image_->rectTransform()->setSizeDelta({200, 200});
    image_->rectTransform()->setPivot({0.5f, 0.5f});
    b = Bounds(MeshOf(image_));
    EXPECT_NEAR(b.height, 100.f, 1e-3f) << "2:1 sprite in a square";
    EXPECT_NEAR(b.y, -50.f, 1e-3f) << "centred, as its pivot is";
    image_->rectTransform()->setPivot({0.f, 0.f});
    EXPECT_NEAR(Bounds(MeshOf(image_)).y, 0.f, 1e-3f) << "at the bottom, as its pivot is";
}

TEST_F(ImageTest, SlicedKeepsTheBordersAndCanLeaveTheCentreOut) {
    image_->type = ui::Image::Type::Sliced;
    const Mesh& m = MeshOf(image_);
    // Three by three quads with two triangles, six indices, each.
    EXPECT_EQ(m.triangles.size(), 9u * 6u);
    EXPECT_NEAR(Area(m), 200.f * 100.f, 1e-2f);
    // The corner quad keeps 10 x 10 and its texture coordinates the sprite's corner.
    bool cornerFound = false;
    for (std::size_t i = 0; i < m.vertices.size(); ++i)
        if (m.vertices[i].x == 10.f && m.vertices[i].y == 10.f) {
            // Without this flag the test would pass even if no vertex lay at (10, 10), because the
            // checks in the loop would never run.
            cornerFound = true;
            EXPECT_NEAR(m.uv[i].x, 10.f / 80.f, 1e-4f);
            EXPECT_NEAR(m.uv[i].y, 10.f / 40.f, 1e-4f);
        }
    EXPECT_TRUE(cornerFound);
    image_->fillCenter = false;
    // The centre is 200 - 20 by 100 - 20, so 5600 of the 20000 remain in the frame.
    EXPECT_NEAR(Area(MeshOf(image_)), 200.f * 100.f - 180.f * 80.f, 1e-2f);
    // Borders wider than the rectangle shrink in proportion.
    image_->fillCenter = true;
    image_->rectTransform()->setSizeDelta({10, 10});
    EXPECT_NEAR(Area(MeshOf(image_)), 100.f, 1e-3f);
    // A sliced image asks for no more than its left and right borders, 10 + 10, even though the
    // rectangle is narrower at this point.
    EXPECT_NEAR(image_->preferredWidth(), 20.f, 1e-4f);
}

TEST_F(ImageTest, FilledShowsTheFillAmount) {
    image_->type = ui::Image::Type::Filled;
    struct Case {
        ui::Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 filled, empty;  // a point that must be covered, one that must not
    };
    using FM = ui::Image::FillMethod;
    const Case cases[] = {
        {FM::Horizontal, 0, true, 0.25f, {20, 50}, {60, 50}},
        {FM::Horizontal, 1, true, 0.25f, {190, 50}, {140, 50}},
        {FM::Vertical, 0, true, 0.5f, {100, 20}, {100, 80}},
        {FM::Vertical, 1, true, 0.5f, {100, 80}, {100, 20}},
        {FM::Radial360, 0, true, 0.25f, {20, 20}, {180, 20}},   // from the bottom, clockwise: bottom-left first
        {FM::Radial360, 0, false, 0.25f, {180, 20}, {20, 20}},  // counter-clockwise: bottom-right first
        {FM::Radial360, 2, true, 0.5f, {180, 50}, {20, 50}},    // from the top, clockwise: the right half
        {FM::Radial180, 0, true, 0.5f, {20, 80}, {180, 80}},    // half of a half turn from the left
        {FM::Radial90, 0, true, 0.5f, {30, 90}, {190, 10}},     // from the bottom-left corner, starting upwards
    };
    for (const Case& c : cases) {
        image_->fillMethod = c.method;
        image_->fillOrigin = c.origin;
        image_->fillClockwise = c.clockwise;
        image_->fillAmount = c.amount;
        const Mesh& m = MeshOf(image_);
        std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " origin " + std::to_string(c.origin);
        EXPECT_TRUE(Inside(m, c.filled)) << what;
        EXPECT_FALSE(Inside(m, c.empty)) << what;
        // The cut is straight or, at a quarter and a half of the full turn, runs along the middle
        // lines, so the covered area is exactly the amount.
        if (c.method == FM::Horizontal || c.method == FM::Vertical || c.method == FM::Radial360)
            EXPECT_NEAR(Area(m), 200.f * 100.f * c.amount, 1.f) << what;
    }
    // The cut runs through the corners and edge middles at every eighth, whatever the aspect.
    image_->fillMethod = FM::Radial360;
    // The corners and edge middles divide the rectangle into eight triangles of 100 x 50 / 2 =
    // 2500, an eighth of 20000 each. An amount of 0.375 must therefore cover 7500; a cut by true
    // angle would miss that in a 2:1 rectangle.
    for (float amount : {0.f, 0.125f, 0.375f, 0.625f, 0.875f, 1.f}) {
        image_->fillAmount = amount;
        EXPECT_NEAR(Area(MeshOf(image_)), 20000.f * amount, 20000.f * 0.002f) << amount;
    }
}

TEST_F(ImageTest, NativeSizeAndPreferredSizeComeFromTheSprite) {
    image_->SetNativeSize();
    EXPECT_NEAR(image_->rectTransform()->size().x, 80.f, 1e-4f);
    EXPECT_NEAR(image_->rectTransform()->size().y, 40.f, 1e-4f);
    // Halving the canvas's pixels per unit halves the size: 80 x 50 / 100 = 40.
    canvas_->GetComponent<Canvas>()->referencePixelsPerUnit = 50.f;
    image_->SetNativeSize();
    EXPECT_NEAR(image_->rectTransform()->size().x, 40.f, 1e-4f);
    EXPECT_NEAR(image_->preferredWidth(), 40.f, 1e-4f);
    image_->sprite.reset();
    // The rectangle keeps the 40 x 20 it was last given, so the plain mesh covers 800.
    EXPECT_NEAR(Area(MeshOf(image_)), 40.f * 20.f, 1e-3f) << "no sprite: a plain rectangle";
}

TEST_F(ImageTest, RawImageShowsItsWindowOfTheTexture) {
    RectTransform* rt = MakeRect("Raw", canvas_->transform(), {0, 0, 100, 50});
    auto* raw = rt->sceneObject()->AddComponent<RawImage>();
    raw->texture = image_->sprite;
    raw->uvRect = {0.25f, 0.f, 0.5f, 1.f};
    const Mesh& m = MeshOf(raw);
    ASSERT_EQ(m.uv.size(), 4u);
    EXPECT_FLOAT_EQ(m.uv[0].x, 0.25f);
    // The window starts at 0.25 and is 0.5 wide, so its right side is at 0.75.
    EXPECT_FLOAT_EQ(m.uv[2].x, 0.75f);
    raw->uvRect.x += 0.5f;  // scrolling: rebuilt without being told
    EXPECT_FLOAT_EQ(MeshOf(raw).uv[0].x, 0.75f);
    raw->SetNativeSize();
    // Native size counts only the window: half of the texture's 80 pixels.
    EXPECT_NEAR(rt->size().x, 40.f, 1e-4f);
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

// The object has an ordinary transform, so the image has no rectangle to fill. The error must come
// exactly once, when the component is added. The forced update and the tap have no expectations of
// their own; they run layout and hit testing over the widget, which must get through without a
// rectangle.
TEST_F(ImageTest, AGraphicWithoutARectangleSaysSoAndDrawsNothing) {
    SceneObject* plain = SceneObject::Create("Plain", nullptr);
    plain->transform()->SetParent(canvas_->transform(), false);
    auto* image = plain->AddComponent<ui::Image>();
    EXPECT_EQ(log_.Count(LogKind::Error, {"\"Plain\" needs a RectTransform"}), 1) << log_.Dump();
    EXPECT_TRUE(image->GetMesh(1.f).triangles.empty());
    Canvas::ForceUpdateCanvases();
    Tap({10, 10});
}

}  // namespace
}  // namespace sk::test
