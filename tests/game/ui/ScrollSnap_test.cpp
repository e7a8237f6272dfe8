/*
 * Checks a pager that brings one of its cells to the middle after a drag or on request. A template
 * written as JSON gives a view of known size, so the expected positions can be worked out by hand.
 * Drags are played through the input system, and the pager's callbacks are recorded in events_,
 * which shows the order of leaving and entering cells. Because the glide takes many frames, tests
 * wait for it with Settle() before they compare final positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputPlayback.h"
#include "engine/input/InputScript.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/CenterOnChild.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

// A pager 600 wide at the middle of the screen (its left edge at x 60), over five cells 300 wide and
// 20 apart: the content x that centres cell i is 150 - 320 i.
std::string PagerTemplate(int cells) {
    // Builds the cell list first and puts it into the fixed template below, with a comma before
    // each cell but the first. The content is anchored and pivoted at the view's left edge, so its
    // local x is the distance between the two left edges. Cell 1 starts at 320 and has its middle
    // at 470; bringing that to the view's middle at 300 needs x = -170.
    std::string children;
    for (int i = 0; i < cells; ++i)
        children += std::string(i ? ", " : "") + R"({"name": "Cell)" + std::to_string(i) +
                    R"(", "transform": {"type": "RectTransform"}, "components": [{"type": "Image", "color": "#3498db"}]})";
    return R"({"template": {"name": "Pager", "transform": {"type": "RectTransform"},
  "components": [{"type": "Canvas", "renderMode": 0},
                 {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5},
                 {"type": "GraphicRaycaster"}],
  "children": [
    {"name": "EventSystem", "components": [{"type": "EventSystem", "pixelDragThreshold": 10}]},
    {"name": "View", "transform": {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0, 0.5],
                                   "anchoredPosition": [-300, 0], "sizeDelta": [600, 300]},
     "components": [{"type": "Image", "color": "#ecf0f1"}, {"type": "RectMask2D"},
                    {"id": 2, "type": "ScrollRect", "content": {"ref": 3}, "horizontal": true, "vertical": false},
                    {"type": "CenterOnChild"}],
     "children": [
       {"id": 3, "name": "Content", "transform": {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                                                 "sizeDelta": [0, 200]},
        "components": [{"type": "GridLayoutGroup", "cellSize": [300, 200], "spacing": [20, 0], "constraint": 2, "constraintCount": 1},
                       {"type": "ContentSizeFitter", "horizontalFit": 2}],
        "children": [)" + children + R"(]}]}]}})";
}

class ScrollSnap : public GameWorld {
protected:
    // The callbacks are connected before the first frame and before Init, so no event is missed. A
    // failed ASSERT here keeps the test body from running with a null pager_.
    void SetUp() override {
        GameWorld::SetUp();
        WriteAsset("Resources/UI/Pager.json", PagerTemplate(5));
        pager_ = Make("UI/Pager");
        ASSERT_TRUE(pager_);
        pager_->OnCenterExit = [this](SceneObject* o) { events_.push_back("exit " + (o ? o->name() : "null")); };
        pager_->OnCenterEnter = [this](SceneObject* o) { events_.push_back("enter " + (o ? o->name() : "null")); };
        Frames(1);
        pager_->Init();
    }
    // Returns null when the asset cannot be loaded or has no child called View.
    CenterOnChild* Make(const std::string& path) {
        auto tpl = Resources::Load<ObjectTemplate>(path);
        if (!tpl) return nullptr;
        SceneObject* o = tpl->Instantiate();
        Transform* view = o->transform()->Find("View");
        return view ? view->sceneObject()->GetComponent<CenterOnChild>() : nullptr;
    }
    float ContentX() const { return pager_->m_Content->localPosition().x; }
    // Waits until the glide has settled.
    void Settle() {
        // One frame passes before the state is read, then at most 300 more. The limit turns a
        // glide that does not end into a failed comparison instead of a hanging test.
        Frames(1);
        for (int i = 0; i < 300 && pager_->centering(); ++i) Frames(1);
    }
    void Drag(float fromX, float toX, float toY, int steps) {
        // The drag starts at half the height of the 1280 high screen, on the view. The three
        // frames beyond the steps leave room for press and release, so the new cell has been
        // chosen when this returns.
        Json events = Json::array({{{"frame", 0}, {"type", "drag"}, {"from", {fromX, 640}}, {"to", {toX, toY}}, {"steps", steps}}});
        std::string error;
        auto script = InputScript::Parse(Json{{"events", events}}, error);
        ASSERT_TRUE(script) << error;
        InputPlayback::Start(*script);
        Frames(steps + 3);
    }
    CenterOnChild* pager_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(ScrollSnap, InitListsTheCentringPositionOfEveryCell) {
    EXPECT_EQ(pager_->childrenPos(), (std::vector<float>{150, -170, -490, -810, -1130}));
    EXPECT_FALSE(pager_->m_ScrollRect->inertia);
    EXPECT_EQ(pager_->m_ScrollRect->movementType, ui::ScrollRect::MovementType::Unrestricted);
    pager_->Init();
    // Init does not clear the list, so calling it again on the same pager doubles the entries from
    // 5 to 10.
    EXPECT_EQ(pager_->childrenPos().size(), 10u) << "a second Init appends a second set";

    WriteAsset("Resources/UI/Small.json", PagerTemplate(3));
    CenterOnChild* small = Make("UI/Small");
    ASSERT_TRUE(small);
    // No frame runs between the change and Init, so the positions must follow the new cell size at
    // once: (600 - 200) / 2 = 200 for the first cell, then steps of 200 + 20.
    small->m_Grid->cellSize = {200, 200};
    small->Init();
    EXPECT_EQ(small->childrenPos(), (std::vector<float>{200, -20, -240}));
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

// From cell 0 centred, each release chooses the cell nearest to where the content stands, pushed 100
// in the drag's direction; the old centre leaves and the new one enters, even when they are the same.
TEST_F(ScrollSnap, DragsAndFlicksEndWithTheNearestCellInTheCentre) {
    struct Case {
        const char* what;
        float toX, toY;
        int steps;
        int cell;
    };
    // For "150 left" the content moves from 150 to about 0 and is pushed on to -100, which is 70
    // from cell 1 and 250 from cell 0. Without the push cell 0 would win, 150 against 170. "40
    // left" ends near 10, still closer to cell 0, and "430 left" near -380, closest to cell 2 at
    // -490.
    const Case cases[] = {
        {"straight up, no sideways move", 500, 700, 6, 0},
        {"40 left", 460, 640, 4, 0},
        {"a flick 150 left in three frames", 350, 640, 3, 1},
        {"150 left", 350, 640, 10, 1},
        {"430 left", 70, 640, 20, 2},
        {"40 right", 540, 640, 4, 0},
        {"200 right, past the first cell", 700, 640, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings the pager back to cell 0, since the case before may have left it elsewhere. This
        // raises events of its own, so they are cleared once the glide has settled.
        pager_->MoveToSelect(0);
        Settle();
        ASSERT_NEAR(ContentX(), 150, 0.01);
        events_.clear();
        Drag(500, c.toX, c.toY, c.steps);
        const std::string cell = "Cell" + std::to_string(c.cell);
        // Checked before settling: both events come at the release, not when the cell arrives.
        EXPECT_EQ(events_, (std::vector<std::string>{"exit Cell0", "enter " + cell}));
        Settle();
        EXPECT_NEAR(ContentX(), pager_->childrenPos()[c.cell], 0.01);
        ASSERT_TRUE(pager_->m_CenterObj);
        EXPECT_EQ(pager_->m_CenterObj->name(), cell);
        EXPECT_FALSE(pager_->centering());
    }
}

// The content starts at x 0, so 150 remain. Each frame leaves 85 percent of the way: 127.5 after
// the first frame, 108.375 after the second. From 150 it takes about 60 frames to come within
// 0.01, where the motion must stop, as such an approach would otherwise go on creeping.
TEST_F(ScrollSnap, TheGlideIsAnExponentialApproachThatStopsWithinAHundredth) {
    pager_->MoveToSelect(0);
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        xs.push_back(ContentX());
    }
    // Each frame closes 9/60 of the remaining way to 150.
    float remaining = 150.f;
    for (float x : xs) {
        remaining *= 1.f - 9.f / 60.f;
        EXPECT_NEAR(150.f - x, remaining, 0.01f);
    }
    Settle();
    EXPECT_LT(std::fabs(ContentX() - 150.f), 0.01f);
    const float settled = ContentX();
    Frames(10);
    EXPECT_EQ(ContentX(), settled) << "no more motion once within 0.01";
}

TEST_F(ScrollSnap, MoveToSelectTargetsTheCellNearestToItsFormula) {
    struct Case {
        int index;
        int cell;
    };
    // cell width - (cell width + spacing) x index: 300, -20, -340, -660
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {9, 4}};
    for (const Case& c : cases) {
        events_.clear();
        pager_->MoveToSelect(c.index);
        EXPECT_EQ(pager_->targetPos(), pager_->childrenPos()[c.cell]) << c.index;
        // front() on an empty vector is undefined, hence the ASSERT. A call with no cell centred
        // yet raises "enter" alone; later ones raise "exit" first.
        ASSERT_FALSE(events_.empty());
        EXPECT_EQ(events_.size(), events_.front().starts_with("exit") ? 2u : 1u);
        EXPECT_EQ(events_.back(), "enter Cell" + std::to_string(c.cell));
    }
}

TEST_F(ScrollSnap, WithoutAScrollViewOrAGridItSaysWhatIsMissing) {
    SceneObject* bare = SceneObject::Create("Bare");
    bare->AddComponent<CenterOnChild>();
    EXPECT_EQ(log_.Count(LogKind::Error, {"CenterOnChild: No ScrollRect"}), 1) << log_.Dump();

    SceneObject* view = ui::RectTransform::CreateObject("View");
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    SceneObject* content = ui::RectTransform::CreateObject("Content", view->transform());
    // The content is assigned before CenterOnChild is added, because the component looks for its
    // scroll view and grid while being added: the error is counted directly afterwards, before any
    // Init.
    scroll->content = Handle<ui::RectTransform>(ui::RectTransform::Of(content));
    auto* pager = view->AddComponent<CenterOnChild>();
    EXPECT_EQ(log_.Count(LogKind::Error, {"CenterOnChild: No GridLayoutGroup on the ScrollRect's content"}), 1) << log_.Dump();
    // Init and MoveToSelect must accept a pager without a grid and leave its position list empty.
    pager->Init();
    pager->MoveToSelect(1);
    Frames(2);  // nothing to do, and no crash
    EXPECT_TRUE(pager->childrenPos().empty());
}

}  // namespace
}  // namespace sk::test
