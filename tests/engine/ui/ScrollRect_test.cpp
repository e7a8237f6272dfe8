/*
 * Drags, flings and wheel-scrolls a 300 x 400 view over 1000 units of content and checks where the
 * content ends up. The measure is y(): 0 at the top of the list and 600 (1000 - 400) at the
 * bottom, while verticalNormalizedPosition runs the other way, from 1 to 0. Each pointer helper
 * runs a frame, so the scroll rect sees a drag one step at a time.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace sk::test {
namespace {

using namespace sk::ui;

// A view 300 x 400 at (100, 100) showing a column of content 300 x 1000, its top at the view's top.
class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SceneObject* canvas = MakeCanvas();
        RectTransform* view = MakeRect("View", canvas->transform(), {100, 100, 300, 400});
        view->sceneObject()->AddComponent<ui::Image>();
        view->sceneObject()->AddComponent<RectMask2D>();
        scroll_ = view->sceneObject()->AddComponent<ScrollRect>();
        content_ = MakeRect("Content", view, {0, 0, 300, 1000});
        // MakeRect anchors to the lower left; with anchor and pivot moved to the upper left,
        // anchoredPosition.y becomes the distance scrolled.
        content_->setAnchorMin({0, 1});
        content_->setAnchorMax({0, 1});
        content_->setPivot({0, 1});
        content_->setAnchoredPosition({0, 0});
        scroll_->content = content_;
        scroll_->horizontal = false;
        // Row takes the top 100 units of the content, so it lies at screen y 400..500 while
        // nothing is scrolled.
        MakeTarget("Row", content_, {0, 900, 300, 100});
    }
    float y() const { return content_->anchoredPosition().y; }
    // Spreads the movement evenly: Drag(300, 250, 5) presses at 300, moves to 290, 280 and so on
    // to 250 and releases there, 7 frames in all.
    void Drag(float fromY, float toY, int steps) {
        Down({200, fromY});
        for (int i = 1; i <= steps; ++i) Move({200, fromY + (toY - fromY) * static_cast<float>(i) / steps});
        Up({200, toY});
    }
    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentUnderTheFinger) {
    scroll_->inertia = false;
    Down({200, 300});
    // 20 px passes the 10 px threshold, so the drag starts here and this point is its origin: 450
    // - 320 gives 130, not 150.
    Move({200, 320});
    Move({200, 450});
    // The content follows from where the drag began, past the threshold.
    EXPECT_NEAR(y(), 130.f, 1e-3f);
    EXPECT_TRUE(scroll_->dragging());
    Up({200, 450});
    Frames(5);
    EXPECT_NEAR(y(), 130.f, 1e-3f) << "no inertia: it stays";
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1.f - 130.f / 600.f, 1e-4f);
    // A tap on a row that is not a drag still reaches the row.
    scroll_->setVerticalNormalizedPosition(1.f);
    events_.clear();
    Tap({200, 450});
    EXPECT_NE(std::find(events_.begin(), events_.end(), "Row:Click"), events_.end());
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEndsElasticSpringsBack) {
    scroll_->inertia = false;
    scroll_->movementType = ScrollRect::MovementType::Clamped;
    Drag(300, 250, 5);  // pulling down past the top
    EXPECT_NEAR(y(), 0.f, 1e-3f);
    // With steps of 33 the drag starts at 183 and carries 480 - 183 = 297 per pass. Two passes
    // reach 594, so it takes the third to run into the end at 600.
    for (int i = 0; i < 3; ++i) Drag(150, 480, 10);
    EXPECT_NEAR(y(), 600.f, 1e-3f) << "no further than the bottom";

    scroll_->movementType = ScrollRect::MovementType::Elastic;
    scroll_->setVerticalNormalizedPosition(1.f);
    EXPECT_NEAR(y(), 0.f, 1e-3f);
    Down({200, 300});
    Move({200, 250});
    Move({200, 200});
    float stretched = y();
    EXPECT_LT(stretched, 0.f);
    EXPECT_GT(stretched, -100.f) << "the rubber band gives less than the finger";
    Up({200, 200});
    // inertia is still false here; the spring back has to work without it.
    Frames(60);
    EXPECT_NEAR(y(), 0.f, 0.5f) << "sprung back";
}

TEST_F(ScrollRectTest, InertiaGlidesOnAndSlowsDown) {
    scroll_->movementType = ScrollRect::MovementType::Unrestricted;
    Drag(200, 300, 5);
    float released = y();
    EXPECT_GT(scroll_->velocity().y, 0.f);
    Frames(1);
    float first = y() - released;
    Frames(1);
    float second = y() - released - first;
    EXPECT_GT(first, 0.f);
    EXPECT_LT(second, first);
    Frames(600);
    // Exactly 0 is required: a velocity that merely shrinks towards it would fail.
    EXPECT_EQ(scroll_->velocity().y, 0.f) << "comes to rest";
}

TEST_F(ScrollRectTest, WheelScrollsAndReportsTheNewPosition) {
    scroll_->movementType = ScrollRect::MovementType::Clamped;
    scroll_->scrollSensitivity = 20.f;
    std::vector<Vector2> reported;
    scroll_->onValueChanged.AddListener([&](Vector2 v) { reported.push_back(v); });
    Input::QueueMouseMove({200, 300});
    Input::QueueMouseScroll({0, -3});  // towards the user: further down the list
    Frames(1);
    // A scroll of -3 times a sensitivity of 20 moves the content up by 60, and 1 - 60 / 600 = 0.9
    // is reported.
    EXPECT_NEAR(y(), 60.f, 1e-3f);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].y, 0.9f, 1e-4f);
}

TEST_F(ScrollRectTest, PointerOutsideTheViewMissesHiddenRows) {
    // The row at the bottom of the content is 600 below the view; scrolled into view it is hit.
    SceneObject* last = MakeTarget("Last", content_, {0, 0, 300, 100});
    Canvas::ForceUpdateCanvases();
    events_.clear();
    Tap({200, 50});
    EXPECT_TRUE(events_.empty()) << "hidden below the view";
    // At 0 the content has moved up by 600, which brings Last from y -500..-400 to 100..200,
    // around the tap at 150.
    scroll_->setVerticalNormalizedPosition(0.f);
    Tap({200, 150});
    EXPECT_NE(std::find(events_.begin(), events_.end(), "Last:Click"), events_.end());
    EXPECT_TRUE(last->activeInHierarchy());
}

}  // namespace
}  // namespace sk::test
