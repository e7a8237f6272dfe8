#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "PhysicsTestSupport.h"
#include "engine/core/Screen.h"
#include "engine/app/AppRunner.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/render/Camera.h"

namespace sk {
namespace {

using Names = std::vector<std::string>;

// A camera at z = -10 looking down +z over a 720 x 1280 screen, 12.8 units high: the screen's centre
// (360, 640) is the world's origin and 100 pixels are one unit.
class Raycaster : public test::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Screen::SetSize(720, 1280);
        SceneObject* camObj = SceneObject::Create("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform()->setPosition({0, 0, -10});
        camera_ = camObj->AddComponent<Camera>();
        raycaster_ = camObj->AddComponent<Physics2DRaycaster>();
        Box("Back", {0, 0}, {2, 2});
        Box("Front", {0, 0}, {1, 1})->transform()->setPosition({0, 0, -1});
        Box("Aside", {2, 2}, {1, 1});
    }
    void TearDown() override {
        Physics2DRaycaster::SetSortingSource(nullptr);
        PhysicsTest::TearDown();
    }
    std::vector<RaycastResult> At(Vector2 screen) {
        PointerEventData e;
        e.position = screen;
        std::vector<RaycastResult> results;
        raycaster_->Raycast(e, results);
        return results;
    }
    static Names NamesOf(const std::vector<RaycastResult>& rs) {
        Names n;
        for (const auto& r : rs) n.push_back(r.gameObject->name());
        return n;
    }

    Camera* camera_ = nullptr;
    Physics2DRaycaster* raycaster_ = nullptr;
};

TEST_F(Raycaster, IsListedForTheEventSystemWithItsCamera) {
    const auto& all = BaseRaycaster::all();
    EXPECT_NE(std::find(all.begin(), all.end(), raycaster_), all.end());
    EXPECT_EQ(raycaster_->eventCamera(), camera_);
    raycaster_->SetEnabled(false);
    EXPECT_EQ(std::find(BaseRaycaster::all().begin(), BaseRaycaster::all().end(), raycaster_), BaseRaycaster::all().end());
}

TEST_F(Raycaster, NearestFirstWhenNothingSortsThem) {
    auto rs = At({360, 640});
    EXPECT_EQ(NamesOf(rs), (Names{"Front", "Back"}));
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_EQ(rs[0].module.get(), raycaster_);
    EXPECT_NEAR(rs[0].distance, 9.f - camera_->nearClipPlane, 1e-4f);  // from the near plane
    EXPECT_NEAR(rs[1].worldPosition.z, 0.f, 1e-4f);
    EXPECT_EQ(rs[1].screenPosition, (Vector2{360, 640}));
    EXPECT_EQ(rs[0].index, 0.f);
    EXPECT_EQ(rs[1].index, 1.f);
}

TEST_F(Raycaster, TopmostBySortingLayerThenOrderThenDistance) {
    std::map<std::string, std::pair<int, int>> sorting = {{"Back", {0, 5}}, {"Front", {0, 0}}};
    Physics2DRaycaster::SetSortingSource([&](const SceneObject& o, int& layer, int& order) {
        auto it = sorting.find(o.name());
        if (it == sorting.end()) return false;
        layer = it->second.first;
        order = it->second.second;
        return true;
    });
    auto rs = At({360, 640});
    EXPECT_EQ(NamesOf(rs), (Names{"Back", "Front"}));
    EXPECT_EQ(rs[0].sortingOrder, 5);
    sorting["Front"] = {1, -10};  // a higher sorting layer wins over any order
    EXPECT_EQ(NamesOf(At({360, 640})), (Names{"Front", "Back"}));
}

TEST_F(Raycaster, FindsWhatIsUnderTheScreenPoint) {
    EXPECT_EQ(NamesOf(At({360 + 200, 640 + 200})), Names{"Aside"});
    EXPECT_EQ(NamesOf(At({360 + 80, 640})), Names{"Back"});  // past Front's half width
    EXPECT_TRUE(At({10, 10}).empty());
    EXPECT_TRUE(At({-5, 640}).empty());  // off the camera's screen
    // The camera moved: the same pixel looks elsewhere.
    camera_->transform()->setPosition({2, 2, -10});
    EXPECT_EQ(NamesOf(At({360, 640})), Names{"Aside"});
}

TEST_F(Raycaster, EventMaskAndCullingMaskBothFilter) {
    SceneObject::Find("Front")->SetLayer(9);
    raycaster_->eventMask = ~(1 << 9);
    EXPECT_EQ(NamesOf(At({360, 640})), Names{"Back"});
    raycaster_->eventMask = -1;
    camera_->cullingMask = ~(1 << 9);
    EXPECT_EQ(raycaster_->finalEventMask(), ~(1 << 9));
    EXPECT_EQ(NamesOf(At({360, 640})), Names{"Back"});
}

TEST_F(Raycaster, TriggersAreHitWhileQueriesHitTriggers) {
    SceneObject::Find("Front")->GetComponent<BoxCollider2D>()->setIsTrigger(true);
    EXPECT_EQ(NamesOf(At({360, 640})), (Names{"Front", "Back"}));
    Physics2D::setQueriesHitTriggers(false);
    EXPECT_EQ(NamesOf(At({360, 640})), Names{"Back"});
}

TEST_F(Raycaster, PerspectiveCameraMeetsEachColliderInItsPlane) {
    camera_->orthographic = false;
    camera_->fieldOfView = 90.f;  // half height 1 unit per unit of depth
    // 0.75 of the way up from the centre: at depth 9 that is 6.75 units up, at 10 it is 7.5.
    Box("High", {0, 7.5f}, {1, 0.5f});
    Box("Low", {0, 6.75f}, {1, 0.5f})->transform()->setPosition({0, 6.75f, -1});
    EXPECT_EQ(NamesOf(At({360, 640 + 480})), (Names{"Low", "High"}));
    EXPECT_EQ(NamesOf(At({360, 640})), (Names{"Front", "Back"}));
}

// Logs what reaches its object, and what lay under the pointer when a drag ended.
class DragLog : public Behaviour, public IPointerEnterHandler, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    std::vector<std::string>* log = nullptr;
    std::string endedOver;
    void OnPointerEnter(PointerEventData&) override { log->push_back(name() + ":Enter"); }
    void OnBeginDrag(PointerEventData&) override { log->push_back(name() + ":BeginDrag"); }
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData& e) override {
        log->push_back(name() + ":EndDrag");
        endedOver = e.pointerCurrentRaycast.gameObject ? e.pointerCurrentRaycast.gameObject->name() : "(nothing)";
    }
};

// A drag that starts on one collider tells the others the pointer entered them on its way, and its
// end knows what the pointer was over: a line drawn from piece to piece needs both.
TEST_F(Raycaster, ADragEntersOtherCollidersOnItsWayAndEndsKnowingWhatIsUnderThePointer) {
    AppRunner::InstallFrameHooks();  // input reaches the frame
    Input::Reset();
    Screen::SetDpi(160.f);  // a 10-pixel drag threshold
    camera_->orthographic = true;
    camera_->orthographicSize = 6.4f;
    SceneObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    std::vector<std::string> log;
    auto* from = Box("From", {-2, -3}, {1, 1})->sceneObject()->AddComponent<DragLog>();
    auto* to = Box("To", {2, -3}, {1, 1})->sceneObject()->AddComponent<DragLog>();
    from->log = to->log = &log;
    const auto press = [](Input::PointerAction a, Vector2 p) {
        Input::QueuePointer(0, a, p);
    };
    press(Input::PointerAction::Down, {160, 340});
    Frames(1);
    for (int x = 180; x <= 560; x += 40) {
        press(Input::PointerAction::Move, {static_cast<float>(x), 340});
        Frames(1);
    }
    press(Input::PointerAction::Up, {560, 340});
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"From:Enter", "From:BeginDrag", "To:Enter", "From:EndDrag"}));
    EXPECT_EQ(from->endedOver, "To");
    Input::Reset();
    Screen::SetDpi(320.f);
}

}  // namespace
}  // namespace sk
