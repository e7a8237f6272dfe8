/*
 * Checks a mask that darkens the screen except for a hole around a target: the mesh it builds, the
 * touches it lets through, how the hole follows the target, and the animation that shrinks the
 * target into place. The fixture loads a canvas with the mask and its target as siblings, and each
 * test supplies the mask's own fields as JSON. Tests step frames before they read the hole's
 * corners, which the mask brings up to date as frames run. Corner values are in canvas units from
 * the centre, while touches are in screen pixels from the bottom left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/GuideMask.h"
#include "tests/game/levels/GModeDragWorld.h"

namespace sk::test {
namespace {

// An overlay canvas of the 720x1280 screen (one unit a pixel, the origin at the centre) darkened by
// the mask, with the control it points at: 100 x 50 at (100, 200) from the centre, so on the screen
// x 410..510 and y 815..865.
class Guide : public DragWorld {
protected:
    // maskFields is pasted in as raw JSON after a comma, so it must hold at least one field and no
    // trailing comma. The result is null when the mask is not in the scene, which is why tests
    // assert on it before they use mask_.
    GuideMask* Load(const std::string& maskFields = R"("_blockClick": false)") {
        LoadLevel(R"(
          {"id": 30, "name": "Canvas", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
           "children": [
             {"id": 31, "name": "Mask", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              "components": [{"type": "EventTrigger"}, {"type": "GuideMask", "color": "#000000b3", "_target": {"ref": 32}, )" +
                  maskFields + R"(}]},
             {"id": 32, "name": "Button", "transform": {"type": "RectTransform", "anchoredPosition": [100, 200], "sizeDelta": [100, 50]}}]})");
        SceneObject* o = SceneObject::Find("Mask");
        target_ = ui::RectTransform::Of(SceneObject::Find("Button"));
        mask_ = o ? o->GetComponent<GuideMask>() : nullptr;
        return mask_;
    }
    // True means the mask takes the touch itself, false that it goes through to what lies below.
    // The camera is null because the canvas is an overlay.
    bool Blocks(Vector2 screen) const { return mask_->IsRaycastLocationValid(screen, nullptr); }

    GuideMask* mask_ = nullptr;
    ui::RectTransform* target_ = nullptr;
};

TEST_F(Guide, TheMeshIsAFrameOfEightVerticesAroundTheGrownHole) {
    ASSERT_TRUE(Load(R"("_expand": 10)")) << log_.Dump();
    Frames(1);
    // The control spans 45 + 5 = 50 to 150 across and 175 to 225 up. An _expand of 10 is the
    // growth of the whole width and height, so each side moves out by 5: 45 to 155 and 170 to 230.
    EXPECT_EQ(mask_->_targetMin, (Vector3{45, 170, 0}));
    EXPECT_EQ(mask_->_targetMax, (Vector3{155, 230, 0}));
    const Mesh& mesh = mask_->GetMesh(1.f);
    // The screen's corners come first, clockwise from the top left, then the hole's corners in the
    // same order, so corner i of the screen pairs with vertex i + 4 of the hole.
    const std::vector<Vector3> vertices = {{-360, 640, 0}, {360, 640, 0}, {360, -640, 0}, {-360, -640, 0},
                                           {45, 230, 0},   {155, 230, 0}, {155, 170, 0},  {45, 170, 0}};
    EXPECT_EQ(mesh.vertices, vertices);
    // Two triangles fill each side of the frame: 4, 0, 1 and 4, 1, 5 are the strip above the hole,
    // and the others go round clockwise. No triangle covers the hole itself.
    EXPECT_EQ(mesh.triangles, (std::vector<std::uint32_t>{4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6, 6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4}));
    // The alpha byte b3 is 179, and 179 / 255 is about 0.702.
    for (const Color& c : mesh.colors) EXPECT_NEAR(c.a, 0.7f, 0.01f);

    // No target: the plain darkened rectangle.
    mask_->SetTarget(nullptr);
    EXPECT_EQ(mask_->_targetMin, Vector3{});
    EXPECT_EQ(mask_->GetMesh(1.f).vertices.size(), 4u);
}

TEST_F(Guide, TouchesPassOnlyInsideTheTargetAndNotAtAllWhileBlocking) {
    struct Case {
        const char* what;
        Vector2 screen;
        bool blockedOpen;  // with _blockClick false
    };
    // The control ends at x 510, so 512 lies 2 pixels outside it. Touches are judged by the
    // control's own rectangle and not by the grown hole.
    const Case cases[] = {{"on the control", {460, 840}, false},
                          {"on its edge", {410.5f, 815.5f}, false},
                          {"in the margin: not dark, but not the control", {512, 840}, true},
                          {"elsewhere", {100, 100}, true}};
    ASSERT_TRUE(Load());
    Frames(1);
    for (const Case& c : cases) EXPECT_EQ(Blocks(c.screen), c.blockedOpen) << c.what;
    mask_->_blockClick = true;
    for (const Case& c : cases) EXPECT_TRUE(Blocks(c.screen)) << c.what;
    mask_->_blockClick = false;
    mask_->SetTarget(nullptr);
    for (const Case& c : cases) EXPECT_TRUE(Blocks(c.screen)) << c.what << ", without a target";
}

TEST_F(Guide, TheHoleFollowsTheTargetInTheFrameItMovesOrResizes) {
    ASSERT_TRUE(Load(R"("_blockClick": false, "_expand": 0)"));
    Frames(1);
    target_->setAnchoredPosition({-100, -300});
    Frames(1);
    EXPECT_EQ(mask_->_targetMin, (Vector3{-150, -325, 0}));
    EXPECT_EQ(mask_->_targetMax, (Vector3{-50, -275, 0}));
    // The control's centre is now at 360 - 100 = 260 and 640 - 300 = 340 on the screen, so it
    // covers x 210 to 310 and y 315 to 365. The point tested is (220, 350).
    EXPECT_FALSE(Blocks({260 - 50 + 10, 340 + 10}));  // inside the moved control
    EXPECT_TRUE(Blocks({460, 840}));                  // where it was
    target_->setSizeDelta({200, 50});
    Frames(1);
    // With the centre at -100 and a width of 200, the left edge is at -100 - 100 = -200.
    EXPECT_EQ(mask_->_targetMin.x, -200.f);
    EXPECT_EQ(*mask_->_lastSizeDelta, (Vector2{200, 50}));
}

TEST_F(Guide, SetLerpSizeShrinksTheTargetOntoItsSizeAsTheDarknessFadesIn) {
    ASSERT_TRUE(Load());
    Frames(1);
    std::vector<GuideMask*> over;
    // The target jumps to 15 times its final size, 1500 x 750, and the mask turns fully
    // transparent. Both then run to their end values over about 60 frames.
    mask_->SetLerpSize({100, 50}, 20, false, [&over](GuideMask* m) { over.push_back(m); });
    EXPECT_EQ(target_->sizeDelta(), (Vector2{1500, 750}));
    EXPECT_EQ(mask_->_expand, 20.f);
    EXPECT_EQ(mask_->color.a, 0.f);
    auto* trigger = SceneObject::Find("Mask")->GetComponent<ui::EventTrigger>();
    EXPECT_FALSE(trigger->enabled());
    Frames(30);
    // Half way through, the width is (1500 + 100) / 2 = 800 and the alpha half of 0.7.
    EXPECT_NEAR(target_->sizeDelta().x, 800.f, 1.f);
    EXPECT_NEAR(mask_->color.a, 0.35f, 0.01f);
    EXPECT_TRUE(Blocks({460, 840})) << "every touch is blocked while it shrinks";
    EXPECT_TRUE(over.empty());
    // This makes 61 frames, one past the end of the shrink, so the final values and the callback
    // are in place.
    Frames(31);
    EXPECT_EQ(target_->sizeDelta(), (Vector2{100, 50}));
    EXPECT_NEAR(mask_->color.a, 0.7f, 1e-4f);
    EXPECT_EQ(over, std::vector<GuideMask*>{mask_});
    EXPECT_TRUE(trigger->enabled());
    EXPECT_FALSE(Blocks({460, 840})) << "the click setting is given back";
}

TEST_F(Guide, AMaskDeactivatedWhileShrinkingBlocksNothingItShouldNotWhenBack) {
    ASSERT_TRUE(Load());
    Frames(1);
    mask_->SetLerpSize({100, 50}, 10, false, nullptr);
    Frames(10);
    SceneObject* object = mask_->sceneObject();
    // Stopping the object in mid-shrink must complete the change at once: the target takes its
    // final size, the trigger is enabled again and touches are no longer blocked. Otherwise the
    // mask would come back with its temporary settings and nothing left to undo them.
    object->SetActive(false);
    Frames(1);
    object->SetActive(true);
    Frames(1);
    EXPECT_FALSE(mask_->_blockClick);
    EXPECT_TRUE(object->GetComponent<ui::EventTrigger>()->enabled());
    EXPECT_EQ(target_->sizeDelta(), (Vector2{100, 50}));

    // A second shrink started over the first hands the first one's settings back first.
    mask_->SetLerpSize({100, 50}, 10, false, nullptr);
    Frames(5);
    mask_->SetLerpSize({60, 60}, 10, true, nullptr);
    Frames(61);
    // The third argument was true this time, so the mask ends up blocking, where false left it
    // open above.
    EXPECT_TRUE(mask_->_blockClick);
    EXPECT_EQ(target_->sizeDelta(), (Vector2{60, 60}));
}

TEST_F(Guide, AMaskAuthoredWithoutATargetIsTheWholeDarknessAndBlocksEverything) {
    // The fixture has already written a _target, so this one repeats the key and the test relies
    // on the later value winning.
    ASSERT_TRUE(Load(R"("_blockClick": false, "_target": null)"));
    Frames(2);
    EXPECT_FALSE(mask_->_lastSizeDelta.has_value());
    EXPECT_TRUE(Blocks({460, 840}));
    EXPECT_EQ(mask_->GetMesh(1.f).vertices.size(), 4u);
    EXPECT_EQ(log_.Count(LogKind::Error), 0) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
