#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILineRenderer.h"

namespace sk::test {
namespace {

// A point is in a triangle when it lies on the same side of all three edges, whichever side that
// is, so the winding does not matter. A value of 0 counts as neither side, so points on an edge
// are covered. z is ignored.
bool Covers(const Mesh& m, Vector2 p) {
    // Written as i + 2 < size because size is unsigned: size - 2 would wrap around for an empty
    // mesh.
    for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        Vector3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]], c = m.vertices[m.triangles[i + 2]];
        auto side = [](Vector3 u, Vector3 v, Vector2 w) { return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x); };
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

class LineTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneObject* canvas = MakeCanvas();
        // 200 x 100 about its centre: fractions (0, 0) .. (1, 1) are (-100, -50) .. (100, 50).
        ui::RectTransform* rt = MakeRect("Line", canvas->transform(), {0, 0, 200, 100});
        rt->setPivot({0.5f, 0.5f});
        line_ = rt->sceneObject()->AddComponent<ui::UILineRenderer>();
        line_->LineThickness = 4.f;
    }
    const Mesh& MeshOf() { return line_->GetMesh(1.f); }
    ui::UILineRenderer* line_ = nullptr;
};

TEST_F(LineTest, AConnectedLineInFractionsOfItsRectangleCoversItsCornersAndNothingBeside) {
    line_->RelativeSize = true;
    line_->Points = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}};
    const Mesh& m = MeshOf();
    EXPECT_TRUE(Covers(m, {0.f, -50.f}));     // along the bottom
    EXPECT_TRUE(Covers(m, {0.f, -48.5f}));    // within half the thickness
    EXPECT_FALSE(Covers(m, {0.f, -47.f}));    // beyond it
    EXPECT_TRUE(Covers(m, {100.f, 0.f}));     // up the right side
    // This point is 1.2 * sqrt(2) = 1.7 from the corner (100, -50), within the radius of 2; the
    // next is 2.7 away. A square corner reaching (102, -52) would cover both.
    EXPECT_TRUE(Covers(m, {101.2f, -51.2f})); // the outer corner is rounded off
    EXPECT_FALSE(Covers(m, {101.9f, -51.9f}));
    EXPECT_FALSE(Covers(m, {0.f, 0.f}));
}

TEST_F(LineTest, AListDrawsSeparatePairsAndPointsAreTakenAsTheyAreWithoutRelativeSize) {
    line_->LineList = true;
    line_->Points = {{-80.f, 0.f}, {-20.f, 0.f}, {20.f, 0.f}, {80.f, 0.f}};
    const Mesh& m = MeshOf();
    EXPECT_TRUE(Covers(m, {-50.f, 0.f}));
    EXPECT_TRUE(Covers(m, {50.f, 0.f}));
    EXPECT_FALSE(Covers(m, {0.f, 0.f}));  // no segment between the pairs
    // Read as one connected line, the same four points gain the segment from -20 to 20, which
    // covers the centre.
    line_->LineList = false;
    EXPECT_TRUE(Covers(MeshOf(), {0.f, 0.f}));
    // No points, a single point without length, a thickness of 0: nothing bad, little or nothing drawn.
    line_->Points.clear();
    EXPECT_TRUE(MeshOf().vertices.empty());
    line_->Points = {{0.f, 0.f}, {0.f, 0.f}};
    EXPECT_EQ(MeshOf().Validate(), "");
    line_->LineThickness = 0.f;
    EXPECT_TRUE(MeshOf().vertices.empty());
}

}  // namespace
}  // namespace sk::test
