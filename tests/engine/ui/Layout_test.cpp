/*
 * Checks where layout groups, size fitters and text place and size rectangles under one canvas. A
 * test builds a parent with children, triggers a layout pass, then compares the result with
 * worked-out numbers, mostly measured from the parent's top-left corner. Between a change and its
 * check there has to be a forced rebuild, a forced canvas update or a frame, because the checks
 * read what the last pass left behind. The best-fit test differs: it asks the text for its font
 * size directly, with no pass in between.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace sk::test {
namespace {

using namespace sk::ui;

class LayoutTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas_ = MakeCanvas();
    }
    // Where a child's rectangle lies inside its parent's, from the parent's top-left corner (y down).
    static Rect Slot(RectTransform* child) {
        // The child must sit directly under a RectTransform. With another kind of parent the cast
        // gives null and the next line dereferences it.
        auto* parent = dynamic_cast<RectTransform*>(child->parent());
        Rect pr = parent->rect();
        Vector3 c[4];
        child->GetLocalCorners(c);
        Vector3 p = child->localPosition();
        // Corner 0 is bottom-left and corner 1 top-left, both relative to the child's pivot, so
        // adding the local position brings them into the parent's space. Rotation and scale are
        // not applied, so the result holds for unrotated, unscaled children.
        float left = c[0].x + p.x - pr.xMin(), top = pr.yMax() - (c[1].y + p.y);
        return {left, top, child->size().x, child->size().y};
    }
    static void ExpectSlot(RectTransform* child, Rect want, const std::string& what) {
        Rect got = Slot(child);
        EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
        EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
        EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
        EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
    }
    RectTransform* Child(RectTransform* parent, const std::string& name, Vector2 size, float preferredWidth = -1.f,
                         float flexibleWidth = -1.f) {
        RectTransform* rt = MakeRect(name, parent, {0, 0, size.x, size.y});
        // Without a preferred or flexible width the child gets no LayoutElement, and the group has
        // just its rectangle to go by. If one value is given, the other is still written as -1,
        // which stands for not set.
        if (preferredWidth >= 0.f || flexibleWidth >= 0.f) {
            auto* le = rt->sceneObject()->AddComponent<LayoutElement>();
            le->setPreferredWidth(preferredWidth);
            le->setFlexibleWidth(flexibleWidth);
            le->setPreferredHeight(size.y);
        }
        return rt;
    }
    SceneObject* canvas_ = nullptr;
};

TEST_F(LayoutTest, HorizontalGroupTable) {
    struct Case {
        const char* what;
        bool control, expand;
        TextAnchor alignment;
        std::vector<Rect> slots;  // two children, sizes 100x50 and 60x30, preferred widths 100 and 60
    };
    // The padding leaves 400 x 190 of the 410 x 200 group. The children and the gap take 100 + 10
    // + 60 = 170, so 230 is spare. Centred, A starts at 10 + 230 / 2 = 125 and B at 125 + 100 + 10
    // = 235. Expanded, each cell gains 115, giving 215 and 175, so B starts at 10 + 215 + 10 =
    // 235. Aligned lower right, A starts at 10 + 230 = 240 and its top is 5 + 190 - 50 = 145.
    const Case cases[] = {
        {"fixed sizes, upper left", false, false, TextAnchor::UpperLeft, {{10, 5, 100, 50}, {120, 5, 60, 30}}},
        {"fixed sizes, centred", false, false, TextAnchor::MiddleCenter, {{125, 75, 100, 50}, {235, 85, 60, 30}}},
        {"fixed sizes, expanded cells", false, true, TextAnchor::UpperLeft, {{10, 5, 100, 50}, {235, 5, 60, 30}}},
        {"controlled, expanded", true, true, TextAnchor::UpperLeft, {{10, 5, 215, 190}, {235, 5, 175, 190}}},
        {"controlled, not expanded", true, false, TextAnchor::LowerRight, {{240, 145, 100, 50}, {350, 165, 60, 30}}},
    };
    for (const Case& c : cases) {
        RectTransform* group = MakeRect(c.what, canvas_->transform(), {0, 0, 410, 200});
        auto* h = group->sceneObject()->AddComponent<HorizontalLayoutGroup>();
        h->padding = {10, 0, 5, 5};  // left, right, top, bottom
        h->spacing = 10.f;
        h->childControlWidth = h->childControlHeight = c.control;
        h->childForceExpandWidth = h->childForceExpandHeight = c.expand;
        h->childAlignment = c.alignment;
        RectTransform* a = Child(group, "A", {100, 50}, 100.f);
        RectTransform* b = Child(group, "B", {60, 30}, 60.f);
        // Rebuilds this group at once, without a canvas update or a frame.
        LayoutRebuilder::ForceRebuildLayoutImmediate(group);
        ExpectSlot(a, c.slots[0], std::string(c.what) + ": A");
        ExpectSlot(b, c.slots[1], std::string(c.what) + ": B");
        // The cases share one canvas, so a finished group is switched off before the next is
        // built.
        group->sceneObject()->SetActive(false);
    }
}

TEST_F(LayoutTest, FlexibleChildrenShareWhatIsLeftAndIgnoredOnesStay) {
    RectTransform* group = MakeRect("Row", canvas_->transform(), {0, 0, 400, 100});
    auto* h = group->sceneObject()->AddComponent<HorizontalLayoutGroup>();
    // With forced expansion off, the spare width is divided by the flexible widths alone.
    h->childForceExpandWidth = false;
    RectTransform* a = Child(group, "A", {0, 100}, 100.f, 1.f);
    RectTransform* b = Child(group, "B", {0, 100}, 100.f, 3.f);
    RectTransform* free = Child(group, "Free", {20, 20});
    // Child() added no LayoutElement here because no widths were passed, so this is the object's
    // first one.
    free->sceneObject()->AddComponent<LayoutElement>()->setIgnoreLayout(true);
    free->setAnchoredPosition({5, 5});
    Canvas::ForceUpdateCanvases();
    // The preferred widths use 200 of the 400. The other 200 is split 1 to 3, so A gets 100 + 50
    // and B gets 100 + 150.
    ExpectSlot(a, {0, 0, 150, 100}, "A gets a quarter of the 200 left");
    ExpectSlot(b, {150, 0, 250, 100}, "B gets three quarters");
    EXPECT_EQ(free->anchoredPosition(), (Vector2{5, 5}));
    // Inactive children take no room.
    b->sceneObject()->SetActive(false);
    Canvas::ForceUpdateCanvases();
    // B's preferred 100 and its flexible share both drop out, so A takes its own 100 plus the
    // remaining 300.
    ExpectSlot(a, {0, 0, 400, 100}, "A alone");
}

TEST_F(LayoutTest, VerticalGroupWithSizeFitterGrowsWithItsChildren) {
    RectTransform* list = MakeRect("List", canvas_->transform(), {0, 0, 300, 10});
    auto* v = list->sceneObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 5.f;
    v->childForceExpandHeight = false;
    // The rows keep their own height of 40. The group only stacks them, and the fitter then sizes
    // the list from the total.
    v->childControlHeight = false;
    auto* fitter = list->sceneObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) Child(list, "Row" + std::to_string(i), {300, 40});
    Canvas::ForceUpdateCanvases();
    // Four rows and three gaps make 160 + 15 = 175, which replaces the starting height of 10. The
    // last row starts after three rows and three gaps, at 3 * 45 = 135.
    EXPECT_NEAR(list->size().y, 4 * 40 + 3 * 5, 1e-3f);
    ExpectSlot(dynamic_cast<RectTransform*>(list->GetChild(3)), {0, 135, 300, 40}, "last row");
    Child(list, "Row4", {300, 40});
    // Runs a frame instead of forcing an update, to show that adding a child is enough to get the
    // list laid out again.
    Frames(1);
    EXPECT_NEAR(list->size().y, 5 * 40 + 4 * 5, 1e-3f) << "the frame loop lays out by itself";
}

TEST_F(LayoutTest, GridPlacesEqualCells) {
    // Three cells 200 wide, 20 apart, in one row (a pager's content).
    RectTransform* grid = MakeRect("Grid", canvas_->transform(), {0, 0, 660, 300});
    auto* g = grid->sceneObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {200, 300};
    g->spacing = {20, 0};
    g->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    g->constraintCount = 1;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(Child(grid, "Cell" + std::to_string(i), {10, 10}));
    Canvas::ForceUpdateCanvases();
    // Cells take the group's cellSize whatever size the children had, here 10 x 10. Each step is a
    // cell plus a gap, 200 + 20, so the third starts at 440.
    for (int i = 0; i < 3; ++i) ExpectSlot(cells[static_cast<std::size_t>(i)], {220.f * i, 0, 200, 300}, "cell");
    // Three cells and two gaps make 600 + 40, which is less than the grid's actual width of 660.
    EXPECT_NEAR(g->preferredWidth(), 640.f, 1e-3f);

    // Flexible: as many columns as fit, from the lower right corner, centred.
    g->constraint = GridLayoutGroup::Constraint::Flexible;
    g->cellSize = {100, 100};
    g->spacing = {10, 10};
    g->startCorner = GridLayoutGroup::Corner::UpperLeft;
    // Three columns need 3 * 100 + 2 * 10 = 320 and fit into 330; a fourth would need 430. So the
    // fourth cell goes to a second row at 100 + 10 = 110.
    grid->setSizeDelta({330, 300});
    Canvas::ForceUpdateCanvases();
    ExpectSlot(cells[0], {0, 0, 100, 100}, "first");
    ExpectSlot(cells[2], {220, 0, 100, 100}, "third, same row");
    Child(grid, "Cell3", {10, 10});
    Canvas::ForceUpdateCanvases();
    ExpectSlot(dynamic_cast<RectTransform*>(grid->GetChild(3)), {0, 110, 100, 100}, "fourth wraps");
    g->startCorner = GridLayoutGroup::Corner::LowerRight;
    Canvas::ForceUpdateCanvases();
    // The start corner reverses the filling order inside the 320 x 210 block but does not move the
    // block. The first cell lands in the third column of the second row, at 220 and 110, not
    // against the grid's own right and bottom edges.
    ExpectSlot(cells[0], {220, 110, 100, 100}, "from the lower right");
}

TEST_F(LayoutTest, TextReportsItsSizeWithDrawingOff) {
    RectTransform* label = MakeRect("Label", canvas_->transform(), {0, 0, 10, 10});
    auto* text = label->sceneObject()->AddComponent<Text>();
    text->fontSize = 20;
    text->text = "Hello";
    auto* fitter = label->sceneObject()->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Canvas::ForceUpdateCanvases();
    float oneWord = label->size().x;
    // The bounds on text are loose or relative to one word, so that they do not depend on exact
    // glyph widths.
    EXPECT_GT(oneWord, 20.f);
    EXPECT_GT(label->size().y, 15.f);
    text->text = "Hello Hello Hello";
    Canvas::ForceUpdateCanvases();
    EXPECT_GT(label->size().x, 2.5f * oneWord);

    // Wrapped at a fixed width, more words make it taller.
    fitter->horizontalFit = ContentSizeFitter::FitMode::Unconstrained;
    // A width of 1.2 words holds one word to a line, so the three words need three lines. Only the
    // vertical fit is still active, and it replaces the height of 10.
    label->setSizeDelta({oneWord * 1.2f, 10});
    Canvas::ForceUpdateCanvases();
    float threeLines = label->size().y;
    text->text = "Hello";
    Canvas::ForceUpdateCanvases();
    EXPECT_GT(threeLines, 2.5f * label->size().y);
}

TEST_F(LayoutTest, BestFitPicksTheLargestSizeThatFits) {
    RectTransform* label = MakeRect("Label", canvas_->transform(), {0, 0, 200, 30});
    auto* text = label->sceneObject()->AddComponent<Text>();
    text->text = "A rather long line of words";
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 6;
    text->resizeTextMaxSize = 60;
    text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    int size = text->fontSizeUsed();
    EXPECT_GE(size, 6);
    EXPECT_LT(size, 30) << "a long line in 200 units";
    // The height stays at 30, so a larger font size here shows that the width was the limit
    // before.
    label->setSizeDelta({2000, 30});
    int wider = text->fontSizeUsed();
    EXPECT_GT(wider, size);
    // With best fit off, fontSize is used as it stands and the minimum and maximum play no part.
    text->resizeTextForBestFit = false;
    text->fontSize = 17;
    EXPECT_EQ(text->fontSizeUsed(), 17);
}

}  // namespace
}  // namespace sk::test
