/*
 * Checks how anchors, pivot, size delta and anchored position determine a rectangle's size and
 * place, and how writing positions, offsets or insets changes those values in turn. Most tests
 * hang children under a parent of 400 x 200 centred on the world origin, so its edges lie at -200
 * and 200 across and at -100 and 100 up. Values are read back straight after being set, without a
 * layout pass or a frame. The last test takes the same rules through scene loading and cloning.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace sk::test {
namespace {

using ui::RectTransform;

// Takes Vector2, so a position passed in is compared in x and y; z has to be checked on its own.
void ExpectNear(Vector2 a, Vector2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

class RectTransformTest : public UiTest {
protected:
    // A parent 400 x 200 with its pivot at the centre, at the world origin.
    RectTransform* Parent() {
        SceneObject* p = RectTransform::CreateObject("Parent");
        auto* rt = RectTransform::Of(p);
        // With no parent there is nothing to stretch over, so the size delta is the whole size.
        rt->setSizeDelta({400.f, 200.f});
        return rt;
    }
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectAndPlace) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vector2 size, local;  // rect size, local position of the pivot
    };
    // The size is the anchor span times the parent's size, plus sizeDelta. The local position is
    // the point between the anchors at the pivot's fraction, plus the anchored position. For the
    // bottom-left corner that is -200 + 10 = -190 and -100 + 20 = -80. For the strip at the top,
    // the width is 400 + 0, the height 0 + 30, and y is 100 - 5 = 95.
    const Case cases[] = {
        {"centred, fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {100, 50}, {0, 0}},
        {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -10}, {100, 50}, {100, 50}, {30, -10}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {100, 50}, {-190, -80}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}, {100, 50}, {200, 100}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 200}, {0, 0}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {380, 160}, {0, 0}},
        {"stretched horizontally at the top", {0, 1}, {1, 1}, {0.5f, 1.f}, {0, -5}, {0, 30}, {400, 30}, {0, 95}},
        {"stretched, pivot bottom-left", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {400, 200}, {-200, -100}},
        {"half the parent from its centre", {0.5f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0, 0}, {0, 0}, {200, 200}, {0, -100}},
    };
    RectTransform* parent = Parent();
    for (const Case& c : cases) {
        SceneObject* o = RectTransform::CreateObject(c.what, parent);
        auto* rt = RectTransform::Of(o);
        rt->setAnchorMin(c.anchorMin);
        rt->setAnchorMax(c.anchorMax);
        rt->setPivot(c.pivot);
        rt->setSizeDelta(c.sizeDelta);
        rt->setAnchoredPosition(c.anchored);
        ExpectNear(rt->size(), c.size, c.what);
        ExpectNear(rt->localPosition(), c.local, c.what);
        Rect r = rt->rect();
        // The rect is relative to the pivot, so its origin is minus the pivot's share of the size:
        // (-50, -25) for a centred 100 x 50.
        ExpectNear({r.x, r.y}, {-c.pivot.x * c.size.x, -c.pivot.y * c.size.y}, c.what);
    }
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionsAndStretchesChildren) {
    RectTransform* parent = Parent();
    auto* stretched = RectTransform::Of(RectTransform::CreateObject("Stretched", parent));
    stretched->setAnchorMin({0, 0});
    stretched->setAnchorMax({1, 1});
    stretched->setSizeDelta({-20, -20});
    auto* corner = RectTransform::Of(RectTransform::CreateObject("Corner", parent));
    corner->setAnchorMin({1, 1});
    corner->setAnchorMax({1, 1});
    corner->setAnchoredPosition({-10, -10});
    auto* grandchild = RectTransform::Of(RectTransform::CreateObject("Grandchild", stretched));
    grandchild->setAnchorMin({0, 0});
    grandchild->setAnchorMax({0, 0});
    grandchild->setPivot({0, 0});
    grandchild->setSizeDelta({10, 10});

    // Just the parent is written here. Its new size has to pass through the stretched child down
    // to the grandchild.
    parent->setSizeDelta({800.f, 600.f});
    // The anchors span the whole parent, so the child becomes 800 - 20 by 600 - 20.
    ExpectNear(stretched->size(), {780, 580}, "stretched child");
    ExpectNear(corner->anchoredPosition(), {-10, -10}, "corner keeps its anchored position");
    // The parent's top-right corner is now at (400, 300), and the child stays 10 inside it on both
    // axes.
    ExpectNear(corner->localPosition(), {390, 290}, "corner follows the corner");
    // The stretched parent's bottom-left corner is at -780 / 2 and -580 / 2. The grandchild's
    // pivot sits right on it.
    ExpectNear(grandchild->position(), {-390, -290}, "grandchild follows its stretched parent");
}

TEST_F(RectTransformTest, WritingPositionsMovesTheAnchoredPosition) {
    RectTransform* parent = Parent();
    auto* rt = RectTransform::Of(RectTransform::CreateObject("Child", parent));
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0, 0});
    rt->setLocalPosition({-150, -50, 7});
    // Measured from the anchor at the parent's bottom-left corner (-200, -100): -150 + 200 = 50
    // and -50 + 100 = 50.
    ExpectNear(rt->anchoredPosition(), {50, 50}, "local position");
    EXPECT_FLOAT_EQ(rt->localPosition().z, 7.f);
    parent->setPosition({1000, 0, 0});
    rt->setPosition({1000, 0, 0});
    // The child is now at its parent's centre, which is (200, 100) away from the bottom-left
    // anchor.
    ExpectNear(rt->anchoredPosition(), {200, 100}, "world position");
    // Moving under another parent without keeping the world position keeps the anchored one.
    auto* other = RectTransform::Of(RectTransform::CreateObject("Other"));
    other->setSizeDelta({100, 100});
    rt->SetParent(other, false);
    ExpectNear(rt->anchoredPosition(), {200, 100}, "after SetParent");
    // The new parent is 100 x 100, so its bottom-left corner is at (-50, -50). The kept offset of
    // (200, 100) leads from there to (150, 50).
    ExpectNear(rt->localPosition(), {150, 50}, "after SetParent");
}

TEST_F(RectTransformTest, OffsetsInsetsAndSizesWithCurrentAnchors) {
    RectTransform* parent = Parent();
    auto* rt = RectTransform::Of(RectTransform::CreateObject("Child", parent));
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({1, 1});
    rt->setSizeDelta({0, 0});
    // Moving one offset must leave the opposite edge in place, so both the size and the anchored
    // position have to change. The height becomes 200 - 107 = 93.
    rt->setOffsetMax({0, -107});  // a notch inset at the top
    ExpectNear(rt->size(), {400, 93}, "offsetMax");
    ExpectNear(rt->offsetMin(), {0, 0}, "offsetMin unchanged");
    rt->setOffsetMin({15, 0});
    ExpectNear(rt->size(), {385, 93}, "offsetMin");
    ExpectNear(rt->offsetMax(), {0, -107}, "offsetMax unchanged");

    // The anchors still span the parent's 400, so a width of 120 needs a size delta of 120 - 400 =
    // -280 on that axis.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 120);
    EXPECT_NEAR(rt->size().x, 120.f, 1e-3f);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 40);
    EXPECT_NEAR(rt->size().y, 40.f, 1e-3f);
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[1].y, 90.f, 1e-3f);  // top edge 10 below the parent's top (100)
    // The inset puts the top edge at 100 - 10 = 90, and the height of 40 puts the bottom at 50.
    EXPECT_NEAR(corners[0].y, 50.f, 1e-3f);
}

TEST_F(RectTransformTest, WorldCornersFollowRotationAndScale) {
    RectTransform* parent = Parent();
    parent->setLocalScale({2, 2, 1});
    auto* rt = RectTransform::Of(RectTransform::CreateObject("Child", parent));
    rt->setSizeDelta({10, 20});
    rt->setLocalEulerAngles({0, 0, 90});
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Bottom-left (-5, -10) turned a quarter to the left and doubled.
    EXPECT_NEAR(c[0].x, 20.f, 1e-3f);
    // A quarter turn to the left takes (x, y) to (-y, x), so (-5, -10) becomes (10, -5), and the
    // parent's scale of 2 makes it (20, -10).
    EXPECT_NEAR(c[0].y, -10.f, 1e-3f);
}

TEST_F(RectTransformTest, SceneFilesAndClonesKeepTheLayout) {
    // Top has the same values as the strip at the top in the table above, so the same size and
    // local position are expected from the file.
    ASSERT_TRUE(LoadScene("Rects", R"({"objects": [
      {"id": 1, "name": "Root", "transform": {"type": "RectTransform", "sizeDelta": [400, 200]},
       "children": [
         {"id": 2, "name": "Top", "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
          "pivot": [0.5, 1], "sizeDelta": [0, 30], "anchoredPosition": [0, -5]}}
       ]}]})")) << log_.Dump();
    SceneObject* top = SceneObject::Find("Root/Top");
    ASSERT_NE(top, nullptr);
    auto* rt = RectTransform::Of(top);
    ASSERT_NE(rt, nullptr);
    ExpectNear(rt->size(), {400, 30}, "loaded");
    ExpectNear(rt->localPosition(), {0, 95}, "loaded");

    // The original is looked up before the copy exists, so the name Root still means one object.
    SceneObject* copy = SceneObject::Instantiate(SceneObject::Find("Root"));
    auto* copyTop = RectTransform::Of(copy->transform()->GetChild(0)->sceneObject());
    ASSERT_NE(copyTop, nullptr);
    ExpectNear(copyTop->size(), {400, 30}, "clone");
    ExpectNear(copyTop->anchoredPosition(), {0, -5}, "clone");
    // Neither loading nor cloning may leave a message in the log, even if the numbers are right.
    EXPECT_TRUE(log_.entries().empty()) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
