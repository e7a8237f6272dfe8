/*
 * Drives small scene behaviours in a simulated game world and compares positions, UV offsets,
 * spline points, child counts and call counts with values worked out by hand. A test builds its
 * objects, sets the behaviour's fields, advances time with Frames, where 60 frames make a second,
 * and reads the result back. Behaviours that need their setup in place when they come alive are
 * built through MakeInactive and switched on afterwards. Assets written with WriteAsset have to
 * exist before Resources::Load asks for them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteShapeController.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/mechanics/AnimationEventInvoke.h"
#include "game/mechanics/AutoRotate.h"
#include "game/mechanics/GridRotateAround.h"
#include "game/mechanics/IgnoreXAdaptive.h"
#include "game/mechanics/RotateAround.h"
#include "game/mechanics/RotateUV.h"
#include "game/mechanics/ScrollRawUV.h"
#include "game/mechanics/SnakeMovement.h"
#include "game/mechanics/SpriteShapeUpdate.h"
#include "game/mechanics/WaterCreator.h"
#include "game/ui/UIManager.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

// Bounds the straight-line distance, so the errors on the three axes together must stay under the
// tolerance. A failure prints the actual point a, and the test goes on, because EXPECT does not
// return.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_LT(Vector3::Distance(a, b), tolerance) << what << ": " << a.x << ", " << a.y << ", " << a.z;
}

// Counts the calls a delayed call by name makes.
class Bell : public Behaviour {
public:
    int rings = 0;
    void Ring() { ++rings; }
};
// The relay test reaches Bell through the plain strings "TestBell" and "Ring", so renaming either
// here breaks that lookup without a compile error.
SK_REGISTER(SmallBehavioursBell) { RegisterComponent<Bell, Behaviour>("TestBell").Method("Ring", &Bell::Ring); }

class SmallBehaviours : public GameWorld {
protected:
    SceneObject* Make(const std::string& name, Vector3 at = {}) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->setPosition(at);
        return o;
    }
    // Builds with the object inactive, so that fields are set before it first comes alive.
    template <typename T>
    T* MakeInactive(const std::string& name, SceneObject*& object) {
        object = SceneObject::Create(name);
        // Deactivating has to come before AddComponent, or the component could come alive with its
        // default fields. The caller must call SetActive(true) on the object once the setup is
        // done.
        object->SetActive(false);
        return object->AddComponent<T>();
    }
};

TEST_F(SmallBehaviours, SpinnersTurnBySecondsOrByFrames) {
    auto* spin = Make("Spin")->AddComponent<AutoRotate>();
    spin->speed = {0, 0, 90};
    Frames(30);  // half a second
    EXPECT_NEAR(spin->transform()->eulerAngles().z, 45.f, 0.05f);

    // Per frame, not per second: 30 frames turn 300 degrees whatever the frame time.
    SceneObject* centre = Make("Centre", {1, 1, 0});
    // Starts 2 units to the right of the centre (1, 1), so a quarter turn of 9 frames at 10
    // degrees ends 2 units above it, at (1, 3).
    auto* orbit = Make("Moon", {3, 1, 0})->AddComponent<RotateAround>();
    orbit->Target = Handle<Transform>(centre->transform());
    orbit->AngleSpeed = 10.f;
    Frames(9);
    ExpectNear(orbit->transform()->position(), {1.f, 3.f, 0.f}, "a quarter turn in 9 frames");
    EXPECT_NEAR(orbit->transform()->eulerAngles().z, 90.f, 0.05f);
    // Switched on when the object is already turned by 90 degrees, so the upright check below also
    // shows that the earlier tilt is undone, while the orbit itself carries on.
    orbit->KeepUp = true;
    Frames(9);
    ExpectNear(orbit->transform()->position(), {-1.f, 1.f, 0.f}, "half way round");
    ExpectNear(orbit->transform()->up(), {0.f, 1.f, 0.f}, "kept upright");
}

TEST_F(SmallBehaviours, GridItemsSitOnACircleAboutTheCentre) {
    SceneObject* centre = Make("Centre", {0, 0, 0});
    // The ring's own offset from the centre sets the circle: radius 2, first item at angle 0. Item
    // i then sits at i * 90 degrees, whatever its old place; all four start at (5, 5), off the
    // circle.
    SceneObject* ring = Make("Ring", {2, 0, 0});
    for (int i = 0; i < 4; ++i) {
        SceneObject* child = Make("Item" + std::to_string(i), {5, 5, 0});
        child->transform()->SetParent(ring->transform(), true);
        // A tilt for ResetRotate to clear; without it the identity check at the end would pass
        // even if rotations were left alone.
        child->transform()->setLocalRotation(Quaternion::Euler(0, 0, 33));
    }
    auto* grid = ring->AddComponent<GridRotateAround>();
    grid->Center = Handle<Transform>(centre->transform());
    grid->SpaceAngle = 90.f;
    grid->ResetRotate = true;
    grid->GridItem();
    const Vector3 expected[] = {{2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        Transform* child = ring->transform()->GetChild(i);
        ExpectNear(child->position(), expected[i], child->sceneObject()->name());
        EXPECT_EQ(child->rotation(), Quaternion::identity());
    }
}

TEST_F(SmallBehaviours, RotateUVRestartsFromZeroOnceItReachesAFullTurn) {
    SceneObject* o = nullptr;
    auto* uv = MakeInactive<RotateUV>("Wheel", o);
    auto* renderer = o->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Material>("Storyknots/RotateUV"));
    // Keeps hold of the shared material before the object comes alive, so that it can be compared
    // later with the copy the renderer changes.
    auto shared = renderer->sharedMaterial();
    o->SetActive(true);
    Frames(60);
    // m_Angle counts in degrees, 10 in one second here, while the shader value is in radians,
    // hence the factor pi / 180.
    EXPECT_NEAR(renderer->material()->GetFloat("_Angle"), 10.f * 0.017453292f, 1e-4f);
    EXPECT_EQ(shared->GetFloat("_Angle"), 0.f) << "the renderer's own copy changes, not the shared material";
    // One frame adds 10 / 60, about 0.17 degrees, which gives 360.12. The expected value is
    // exactly 0, so the excess of 0.12 is dropped and not carried into the next turn.
    uv->m_Angle = 359.95f;  // the next frame reaches 360
    Frames(1);
    EXPECT_EQ(uv->m_Angle, 0.f);
    EXPECT_EQ(renderer->material()->GetFloat("_Angle"), 0.f);
}

TEST_F(SmallBehaviours, ScrollRawUVMovesTheWindowNotItsSize) {
    SceneObject* o = ui::RectTransform::CreateObject("Strip", nullptr);
    auto* raw = o->AddComponent<ui::RawImage>();
    raw->uvRect = {0.f, 0.f, 0.5f, 1.f};
    auto* scroll = o->AddComponent<ScrollRawUV>();
    // Speed is in UV units per second: half a second moves x by 0.6 * 0.5 = 0.3 and y by -0.3 *
    // 0.5 = -0.15. Negative offsets are kept, not wrapped into 0 to 1.
    scroll->Speed = {0.6f, -0.3f};
    Frames(30);
    EXPECT_NEAR(raw->uvRect.x, 0.3f, 1e-4f);
    EXPECT_NEAR(raw->uvRect.y, -0.15f, 1e-4f);
    EXPECT_EQ(raw->uvRect.width, 0.5f);
}

TEST_F(SmallBehaviours, TheTopInsetChangesOnlyOnANotchScreenWithAWindowManager) {
    UseGameAssets();
    struct Case {
        int width, height;
        bool windows;
        bool moved;
    };
    // Each of the first two cases lacks one condition, the tall screen or the window manager, and
    // must leave the inset alone; the third has both.
    const Case cases[] = {{720, 1280, true, false}, {720, 1560, false, false}, {720, 1560, true, true}};
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        SceneObject* root = c.windows ? Resources::Load<ObjectTemplate>("UI/UIRoot")->Instantiate() : nullptr;
        // Also checks that the root of the previous case is really gone, since the second case
        // needs a null instance after the first one created it.
        ASSERT_EQ(UIManager::Instance() != nullptr, c.windows);
        SceneObject* panel = ui::RectTransform::CreateObject("Panel", nullptr);
        auto* rect = ui::RectTransform::Of(panel);
        rect->setOffsetMax({12.f, -30.f});
        panel->AddComponent<IgnoreXAdaptive>();
        // Read without running a frame, so the inset has to be changed while AddComponent runs.
        // The offsets are set before that call for the same reason.
        const Vector2 offset = rect->offsetMax();
        if (c.moved) {
            EXPECT_EQ(offset.x, 0.f);
            EXPECT_EQ(offset.y, 107.f);
        } else {
            EXPECT_EQ(offset.x, 12.f) << c.height;
            EXPECT_EQ(offset.y, -30.f) << c.height;
        }
        Object::DestroyImmediate(panel);
        if (root) Object::DestroyImmediate(root);
        Frames(1);
    }
    // The screen size is static state and would otherwise carry over into later tests.
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

TEST_F(SmallBehaviours, AnAnimationEventCallsItsTargetByNameAfterTheFrame) {
    SceneObject* o = Make("Door");
    auto* bell = o->AddComponent<Bell>();
    auto* relay = Make("Clip")->AddComponent<AnimationEventInvoke>();
    // Target starts as some other component of the door. InitTarget uses it to find the object,
    // then replaces it with that object's component of type TargetType.
    relay->Target = Handle<Component>(o->transform());
    relay->TargetType = "TestBell";
    relay->InitTarget();
    EXPECT_EQ(relay->Target.get(), bell);
    relay->DoEvent("Ring");
    EXPECT_EQ(bell->rings, 0) << "deferred, not at once";
    Frames(2);
    EXPECT_EQ(bell->rings, 1);
    relay->DoEvent("NoSuchMethod");
    Frames(2);
    // Accepts the complaint as an error or a warning, but wants exactly one in the whole test so
    // far, so the successful Ring must have logged nothing.
    EXPECT_EQ(log_.Count(LogKind::Error) + log_.Count(LogKind::Warning), 1) << log_.Dump();

    relay->TargetType = "Transform";  // not a behaviour
    relay->InitTarget();
    EXPECT_FALSE(relay->Target);
    relay->InitTarget();  // an empty target stays empty
    EXPECT_FALSE(relay->Target);
    // With an empty target the event is dropped: rings stays at 1.
    relay->DoEvent("Ring");
    Frames(2);
    EXPECT_EQ(bell->rings, 1);
}

TEST_F(SmallBehaviours, ASpriteShapeFollowsItsMarkersUntilTheCountsDiffer) {
    SceneObject* a = Make("A", {1, 2, 0});
    SceneObject* b = Make("B", {3, 2, 0});
    SceneObject* shapeObject = Make("Shape", {1, 1, 0});
    auto* controller = shapeObject->AddComponent<SpriteShapeController>();
    // Gives the spline one point for two markers. Coming alive must bring the count to two, or the
    // follower would already count as out of step.
    controller->spline().InsertPointAt(0, {9, 9, 0});
    SceneObject* o = nullptr;
    auto* follow = MakeInactive<SpriteShapeUpdate>("Follow", o);
    o->transform()->setPosition({1, 1, 0});
    follow->m_Contrller = Handle<SpriteShapeController>(controller);
    follow->m_Points = {Handle<Transform>(a->transform()), Handle<Transform>(b->transform())};
    o->SetActive(true);
    ASSERT_EQ(controller->spline().GetPointCount(), 2);
    ExpectNear(controller->spline().GetPosition(0), {0, 1, 0}, "in the follower's space");
    b->transform()->setPosition({5, 0, 0});
    Frames(1);
    ExpectNear(controller->spline().GetPosition(1), {4, -1, 0}, "followed");
    // Three points against two markers stop the following. Marker B at (6, 6) would otherwise put
    // point 1 at (5, 5).
    controller->spline().InsertPointAt(2, {7, 7, 0});
    b->transform()->setPosition({6, 6, 0});
    Frames(1);
    ExpectNear(controller->spline().GetPosition(1), {4, -1, 0}, "no longer followed");
}

class WaterCreatorTest : public SmallBehaviours {
protected:
    // Creates a tap at (2, 3) that pours from the moment it is activated. The drops become its
    // children, so the tests count the living ones with childCount.
    WaterCreator* Pour(float interval) {
        WriteAsset("Resources/Fx/Drop.json", R"({"template": {"name": "Drop"}})");
        SceneObject* o = nullptr;
        auto* creator = MakeInactive<WaterCreator>("Tap", o);
        o->transform()->setPosition({2, 3, 0});
        creator->Obj_Water = Resources::Load<ObjectTemplate>("Fx/Drop");
        creator->creatInterval = interval;
        // The full width and height of the area around the tap, so a drop lies at most 0.5 away in
        // x and 0.25 in y.
        creator->creatRange = {1.f, 0.5f};
        o->SetActive(true);
        return creator;
    }
};

TEST_F(WaterCreatorTest, ADropAFrameEachLivingThreeSeconds) {
    // The interval is shorter than a frame of about 0.017 seconds, so the frame rate sets the
    // limit: 60 drops in 60 frames, not 100.
    WaterCreator* creator = Pour(0.01f);
    Frames(60);
    EXPECT_EQ(creator->transform()->childCount(), 60u) << "one a frame at most";
    for (std::size_t i = 0; i < creator->transform()->childCount(); ++i) {
        const Vector3 p = creator->transform()->GetChild(i)->position();
        EXPECT_LE(std::fabs(p.x - 2.f), 0.5f);
        EXPECT_LE(std::fabs(p.y - 3.f), 0.25f);
        EXPECT_EQ(p.z, 0.f);
    }
    Frames(200);
    EXPECT_NEAR(static_cast<int>(creator->transform()->childCount()), 180, 2) << "three seconds of drops alive";
    creator->TapClose();
    EXPECT_FALSE(creator->enabled());
    Frames(60);
    EXPECT_NEAR(static_cast<int>(creator->transform()->childCount()), 120, 2) << "no new drops; the old ones live on";
    // Together with the 60 frames before, 190 have passed since the tap closed, more than the 180
    // a drop lives, so even the last one is gone.
    Frames(130);
    EXPECT_EQ(creator->transform()->childCount(), 0u);
}

TEST_F(WaterCreatorTest, ALongerIntervalPoursLess) {
    WaterCreator* creator = Pour(0.1f);
    Frames(60);
    // Drops can leave on whole frames only. A gap of 6 frames gives 10 in a second and a gap of 7
    // gives 8 or 9, hence the tolerance of one.
    EXPECT_NEAR(static_cast<int>(creator->transform()->childCount()), 9, 1);
}

TEST_F(SmallBehaviours, TheSnakesMiddleLiesOnAnArcShortOfTheTail) {
    WriteAsset("Resources/Fx/Part.json", R"({"template": {"name": "Part"}})");
    SceneObject* o = nullptr;
    auto* snake = MakeInactive<SnakeMovement>("Snake", o);
    SceneObject* head = Make("Head", {0, 0, 0});
    head->transform()->SetParent(o->transform(), true);
    // The list holds just the head; activation fills it up to beginSize with parts made from the
    // prefab.
    snake->bodyParts = {Handle<Transform>(head->transform())};
    snake->bodyPrefabs = Resources::Load<ObjectTemplate>("Fx/Part");
    snake->beginSize = 5;
    snake->centerOffset = 1.f;
    o->SetActive(true);
    ASSERT_EQ(snake->bodyParts.size(), 5u);
    snake->bodyParts.back()->setPosition({2, 1, 0});  // the tail, a quarter turn round the centre (0, 1)
    Frames(1);
    for (std::size_t w = 1; w < 4; ++w) {
        // The arc starts below the centre at -90 degrees, where the head is. Part 1 of 5 is at -90
        // + 18 = -72 degrees with radius 1.2, about (0.37, -0.14). Part 3 reaches -36 degrees,
        // which leaves a wider gap before the tail at 0.
        const float angle = -kPi / 2 + (kPi / 2) * static_cast<float>(w) / 5.f;  // w / n, not w / (n - 1)
        const float r = 1.f + static_cast<float>(w) / 5.f;  // the radius goes from 1 to 2
        ExpectNear(snake->bodyParts[w]->position(), {r * std::cos(angle), 1.f + r * std::sin(angle), 0.f},
                   "part " + std::to_string(w), 1e-3f);
    }
    ExpectNear(snake->bodyParts.back()->position(), {2, 1, 0}, "the tail stays");
    // Holding Q grows one part a frame.
    Input::QueueKey(KeyCode::Q, true);
    // Three frames with the key down take the snake from 5 parts to 8; the two after the release
    // must add none.
    Frames(3);
    Input::QueueKey(KeyCode::Q, false);
    Frames(2);
    EXPECT_EQ(snake->bodyParts.size(), 8u);
}

}  // namespace
}  // namespace sk::test
