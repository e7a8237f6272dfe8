/*
 * Tests 2D collision and trigger callbacks: who receives them, what each side is told, and what
 * starts or ends a contact. Scenes are made of boxes and circles, with or without a body, and
 * ContactLog components record the events. Steps runs fixed physics steps, and the callbacks of a
 * step arrive once it is over, so a change to the scene shows up in a log only after another step.
 * Changes() lists enters and exits without the stays, which are counted separately. Triggers work
 * even between two sides that are not dynamic, whereas solid pairs need a dynamic side to collide.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace sk {
namespace {

using test::ContactLog;
using test::PhysicsTest;

class Contacts : public PhysicsTest {};

using Events = std::vector<std::string>;

TEST_F(Contacts, CollisionEnterStayExitReachBothSidesAfterTheStep) {
    auto* ground = Box("Ground", {0, -0.5f}, {10, 1});
    // The crate's underside starts at 0.6 - 0.5 = 0.1 above the ground's top at 0. That drop takes
    // about 7 of the 30 steps, which leaves more than 20 for stay events.
    auto* crate = Box("Crate", {0, 0.6f}, {1, 1}, true);
    auto* groundLog = ground->sceneObject()->AddComponent<ContactLog>();
    auto* crateLog = crate->sceneObject()->AddComponent<ContactLog>();
    Steps(30);
    EXPECT_EQ(groundLog->Changes(), Events{"collision enter Crate"});
    EXPECT_EQ(crateLog->Changes(), Events{"collision enter Ground"});
    EXPECT_GT(crateLog->Count("collision stay Ground"), 20);
    EXPECT_TRUE(crate->IsTouching(ground));
    EXPECT_TRUE(crate->attachedRigidbody()->IsTouching(ground));

    // The contact as the crate sees it: the normal points from the ground up into the crate.
    const Collision2D& c = crateLog->lastCollision;
    // The plain fields describe the far side and the "other" fields the listener's own, so the
    // crate finds the ground in `collider`. The ground has no body, hence the null rigidbody.
    EXPECT_EQ(c.collider.get(), ground);
    EXPECT_EQ(c.otherCollider.get(), crate);
    EXPECT_EQ(c.rigidbody.get(), nullptr);
    EXPECT_EQ(c.otherRigidbody.get(), crate->attachedRigidbody());
    EXPECT_EQ(c.gameObject(), ground->sceneObject());
    ASSERT_GE(c.contactCount(), 1);
    EXPECT_NEAR(c.contacts[0].normal.y, 1.f, 1e-4f);
    // The same contact told from the ground: the normal is turned round.
    EXPECT_NEAR(groundLog->lastCollision.contacts[0].normal.y, -1.f, 1e-4f);

    crate->transform()->setPosition({0, 5, 0});
    // One step is enough to pick up the moved transform and report the exit to both sides.
    Steps(1);
    EXPECT_EQ(crateLog->Changes(), (Events{"collision enter Ground", "collision exit Ground"}));
    EXPECT_EQ(groundLog->Changes().back(), "collision exit Crate");
    EXPECT_FALSE(crate->IsTouching(ground));
}

// By the time the callback runs the step has already stopped the ball, so the impact speed has to
// be recorded before the contact is solved.
TEST_F(Contacts, EnterCarriesTheVelocityFromBeforeTheImpact) {
    auto* ground = Box("Ground", {0, -0.5f}, {10, 1});
    // The underside starts at 2 - 0.5 = 1.5 above the ground, and sqrt(2 * 9.81 * 1.5) is about
    // 5.42. The tolerance below leaves room for the fixed step size.
    auto* ball = Circle("Ball", {0, 2}, 0.5f, true);
    auto* ballLog = ball->sceneObject()->AddComponent<ContactLog>();
    auto* groundLog = ground->sceneObject()->AddComponent<ContactLog>();
    Steps(60);
    ASSERT_EQ(ballLog->Count("collision enter Ground"), 1);
    // Falling 1.5 units gives about 5.4 units per second: seen from the ball the ground comes up.
    EXPECT_NEAR(ballLog->enterCollision.relativeVelocity.y, 5.4f, 0.4f);
    // The value is the other side's velocity minus the listener's own: 0 - (-5.4) for the ball,
    // and -5.4 - 0 for the ground.
    EXPECT_NEAR(groundLog->enterCollision.relativeVelocity.y, -5.4f, 0.4f);
    EXPECT_NEAR(ball->attachedRigidbody()->velocity().y, 0.f, 0.1f);  // long at rest by now
}

TEST_F(Contacts, ContactsReachDisabledComponentsAndTheBodyObject) {
    // The collider sits on a child; the body and a listener on the parent.
    SceneObject* body = SceneObject::Create("Body");
    body->transform()->setPosition({0, 0.6f, 0});
    body->AddComponent<Rigidbody2D>();
    auto* parentLog = body->AddComponent<ContactLog>();
    parentLog->SetEnabled(false);
    SceneObject* child = SceneObject::Create("Part");
    // Keeping the local pose places the collider at the body's position, 0.1 above the ground, so
    // 10 steps are enough to land.
    child->transform()->SetParent(body->transform(), false);
    child->AddComponent<BoxCollider2D>();
    auto* childLog = child->AddComponent<ContactLog>();
    Box("Ground", {0, -0.5f}, {10, 1});
    Steps(10);
    EXPECT_EQ(parentLog->Changes(), Events{"collision enter Ground"});
    EXPECT_EQ(childLog->Changes(), Events{"collision enter Ground"});
    // From the ground's side the other object is the body's.
    auto* groundLog = SceneObject::Find("Ground")->AddComponent<ContactLog>();
    // This log joins after the enter has passed, so a stay event is what fills lastCollision.
    Steps(1);
    EXPECT_EQ(groundLog->lastCollision.gameObject(), body);
}

TEST_F(Contacts, TriggerWithADynamicBody) {
    auto* zone = Box("Zone", {0, 0}, {2, 2});
    zone->setIsTrigger(true);
    auto* zoneLog = zone->sceneObject()->AddComponent<ContactLog>();
    auto* ball = Circle("Ball", {0, 3}, 0.25f, true);
    auto* ballLog = ball->sceneObject()->AddComponent<ContactLog>();
    // With a gravity of 10, 100 steps of 0.02 s drop the ball about 20 units, from 3 to around
    // -17. The zone spans -1 to 1, so both the enter and the exit fall within the run.
    Physics2D::setGravity({0, -10});
    Steps(100);  // falls through the zone and out of it
    EXPECT_EQ(zoneLog->Changes(), (Events{"trigger enter Ball", "trigger exit Ball"}));
    EXPECT_EQ(ballLog->Changes(), (Events{"trigger enter Zone", "trigger exit Zone"}));
    EXPECT_GT(zoneLog->Count("trigger stay Ball"), 0);
    EXPECT_LT(ball->transform()->position().y, -2.f);  // a trigger stops nothing
}

// Pairs Box2D never makes a contact for: neither side is dynamic.
struct StaticPairCase {
    const char* name;
    // The types count only where the matching flag gives that side a body; a row without one
    // carries Dynamic merely to fill the field.
    bool moverHasBody;
    RigidbodyType2D moverType;
    bool moverIsTrigger;
    bool zoneHasBody;
    RigidbodyType2D zoneType;
};

// WithParamInterface adds the parameter to a fixture that already has a base class, where
// TestWithParam would bring in a second testing::Test.
class StaticTriggers : public PhysicsTest, public ::testing::WithParamInterface<StaticPairCase> {};

TEST_P(StaticTriggers, EnterStayExit) {
    const auto& p = GetParam();
    auto* zone = Box("Zone", {0, 0}, {2, 2}, p.zoneHasBody, p.zoneType);
    zone->setIsTrigger(true);
    auto* zoneLog = zone->sceneObject()->AddComponent<ContactLog>();
    // At x 5 the mover is well clear of the zone, which spans -1 to 1. Moved to 0.5 it covers 0.25
    // to 0.75 and lies wholly inside.
    auto* mover = Box("Mover", {5, 0}, {0.5f, 0.5f}, p.moverHasBody, p.moverType);
    mover->setIsTrigger(p.moverIsTrigger);
    auto* moverLog = mover->sceneObject()->AddComponent<ContactLog>();
    Steps(2);
    EXPECT_TRUE(zoneLog->events.empty());
    mover->transform()->setPosition({0.5f, 0, 0});  // moved by its transform, as a dragged piece is
    Steps(3);
    EXPECT_EQ(zoneLog->Changes(), Events{"trigger enter Mover"});
    EXPECT_EQ(moverLog->Changes(), Events{"trigger enter Zone"});
    // Three steps give one enter and then two stays; no stay is sent in the step of the enter.
    EXPECT_EQ(zoneLog->Count("trigger stay Mover"), 2);
    EXPECT_TRUE(zone->IsTouching(mover));
    mover->transform()->setPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(zoneLog->Changes(), (Events{"trigger enter Mover", "trigger exit Mover"}));
    EXPECT_EQ(moverLog->Changes(), (Events{"trigger enter Zone", "trigger exit Zone"}));
}

// The zone is a trigger in each row, and the mover is one only in TriggerOnTrigger. The lambda
// uses the row's name as the test's suffix, so names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Pairs, StaticTriggers,
    ::testing::Values(StaticPairCase{"StaticOnStatic", false, RigidbodyType2D::Dynamic, false, false, RigidbodyType2D::Dynamic},
                      StaticPairCase{"TriggerOnTrigger", false, RigidbodyType2D::Dynamic, true, false, RigidbodyType2D::Dynamic},
                      StaticPairCase{"KinematicIntoStatic", true, RigidbodyType2D::Kinematic, false, false, RigidbodyType2D::Dynamic},
                      StaticPairCase{"KinematicIntoKinematic", true, RigidbodyType2D::Kinematic, false, true, RigidbodyType2D::Kinematic},
                      StaticPairCase{"StaticBodyIntoStaticBody", true, RigidbodyType2D::Static, false, true, RigidbodyType2D::Static}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, TwoStaticSolidsMakeNoCollision) {
    auto* a = Box("A", {0, 0}, {1, 1});
    // The boxes overlap by half a unit, yet neither is a trigger or has a body, so the pair yields
    // no event and does not count as touching.
    auto* b = Box("B", {0.5f, 0}, {1, 1});
    auto* log = a->sceneObject()->AddComponent<ContactLog>();
    Steps(3);
    EXPECT_TRUE(log->events.empty());
    EXPECT_FALSE(a->IsTouching(b));
}

TEST_F(Contacts, DisablingAColliderEndsItsContacts) {
    auto* zone = Box("Zone", {0, 0}, {2, 2});
    zone->setIsTrigger(true);
    auto* zoneLog = zone->sceneObject()->AddComponent<ContactLog>();
    auto* piece = Box("Piece", {0, 0}, {0.5f, 0.5f});
    Steps(1);
    EXPECT_EQ(zoneLog->Changes(), Events{"trigger enter Piece"});
    piece->SetEnabled(false);
    // IsTouching changes at once, while the exit event waits for the next step.
    EXPECT_FALSE(zone->IsTouching(piece));
    Steps(1);
    EXPECT_EQ(zoneLog->Changes(), (Events{"trigger enter Piece", "trigger exit Piece"}));
    // Enabling it again in the same place starts a new contact with its own enter.
    piece->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(zoneLog->Changes().back(), "trigger enter Piece");
    // Destroyed: the exit still arrives, with the other side gone.
    Object::DestroyImmediate(piece->sceneObject());
    Steps(1);
    EXPECT_EQ(zoneLog->Changes().back(), "trigger exit (gone)");
}

TEST_F(Contacts, LayerMatrixKeepsLayersApart) {
    Physics2D::IgnoreLayerCollision(8, 9);
    // The matrix is symmetric: a rule set for 8 and 9 is found under 9 and 8.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    // A layer's mask holds one bit for each layer it collides with, so ignoring layer 9 clears bit
    // 9 (value 512).
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(8) & (1 << 9), 0);
    auto* ground = Box("Ground", {0, -0.5f}, {10, 1});
    ground->sceneObject()->SetLayer(8);
    auto* ghost = Box("Ghost", {0, 1}, {1, 1}, true);
    ghost->sceneObject()->SetLayer(9);
    // The solid box stays on its default layer and serves as the control: it lands at 0 + 0.5
    // while the ghost falls through the same ground.
    auto* solid = Box("Solid", {3, 1}, {1, 1}, true);
    auto* zone = Box("Zone", {-3, 0.5f}, {1, 1});
    zone->setIsTrigger(true);
    zone->sceneObject()->SetLayer(9);
    // Neither the zone nor the mover has a body and they overlap from the start, so only their
    // layers, 9 and 8, keep the trigger from firing.
    auto* mover = Box("Mover", {-3, 0.5f}, {0.3f, 0.3f});
    mover->sceneObject()->SetLayer(8);
    auto* zoneLog = zone->sceneObject()->AddComponent<ContactLog>();
    Steps(60);
    EXPECT_LT(ghost->transform()->position().y, -1.f);  // fell through
    EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.02f);
    EXPECT_TRUE(zoneLog->events.empty());  // trigger pass honours the matrix too
    // Changing a layer later takes effect at once.
    mover->sceneObject()->SetLayer(0);
    Steps(1);
    EXPECT_EQ(zoneLog->Changes(), Events{"trigger enter Mover"});
    Physics2D::IgnoreLayerCollision(8, 9, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
}

// Destroys what it touches, and itself, from inside the callbacks.
class Breaker : public Behaviour, public ICollision2DHandler, public ITrigger2DHandler {
public:
    // The collider is the far side, so the object touched goes and the listener's own stays. It
    // happens while events are being delivered, so delivery has to cope with objects that vanish;
    // the null test covers one that is already gone.
    void OnCollisionEnter2D(Collision2D& c) override {
        if (auto* other = c.collider.get()) Object::DestroyImmediate(other->sceneObject());
    }
    // Here the listener's own object is given up while its callback is still running.
    void OnTriggerEnter2D(Collider2D*) override { Object::Destroy(sceneObject()); }
};

TEST_F(Contacts, CallbacksMayDestroyAndBuild) {
    Box("Ground", {0, -0.5f}, {10, 1})->sceneObject()->AddComponent<Breaker>();
    // The crates stand one unit apart and are 0.8 wide, so they never touch each other. All five
    // start 0.2 above the ground and land together, which gives several destructions in the same
    // round of callbacks.
    for (int i = 0; i < 5; ++i) Box("Crate" + std::to_string(i), {static_cast<float>(i) - 2.f, 0.6f}, {0.8f, 0.8f}, true);
    auto* zone = Box("Zone", {4, 3}, {1, 1});
    zone->setIsTrigger(true);
    zone->sceneObject()->AddComponent<Breaker>();
    // The ball starts above the zone, and x 4 is still over the ground, which reaches to 5. The
    // fall of 4.8 units takes about one second, which sets how few frames will do.
    Circle("Ball", {4, 5}, 0.2f, true);
    Frames(90);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SceneObject::Find("Crate" + std::to_string(i)), nullptr) << i;
    EXPECT_EQ(SceneObject::Find("Zone"), nullptr);
    EXPECT_EQ(SceneObject::Find("Ball"), nullptr);  // through the zone, then broken on the ground
    EXPECT_NE(SceneObject::Find("Ground"), nullptr);
}

class Thrower : public Behaviour, public ITrigger2DHandler {
public:
    void OnTriggerEnter2D(Collider2D*) override { throw std::runtime_error("bad trigger"); }
};

TEST_F(Contacts, ExceptionInACallbackIsLoggedAndTheRestGoOn) {
    auto* zone = Box("Zone", {0, 0}, {2, 2});
    zone->setIsTrigger(true);
    // The thrower is added ahead of the log on the same object, so the log's entry shows that
    // delivery goes on after the exception.
    zone->sceneObject()->AddComponent<Thrower>();
    auto* log = zone->sceneObject()->AddComponent<ContactLog>();
    Box("Piece", {0, 0}, {0.5f, 0.5f});
    Steps(1);
    EXPECT_EQ(log->Changes(), Events{"trigger enter Piece"});
    // The exception is not swallowed: its message must turn up in the log under the Exception
    // kind.
    EXPECT_TRUE(log_.Contains(LogKind::Exception, "bad trigger")) << log_.Dump();
}

TEST_F(Contacts, CallbacksComeAfterEachFixedStepInTheFrame) {
    // Two fixed steps fall in a frame of 1/25 s; each delivers before the next begins.
    auto* zone = Box("Zone", {0, 0}, {2, 2});
    zone->setIsTrigger(true);
    auto* log = zone->sceneObject()->AddComponent<ContactLog>();
    Box("Piece", {0, 0}, {0.5f, 0.5f});
    Engine::Frame(0.04f);
    // The first step brings the enter and the second the stay. The full event list is compared
    // here because Changes() would leave the stay out.
    EXPECT_EQ(log->events, (Events{"trigger enter Piece", "trigger stay Piece"}));
}

}  // namespace
}  // namespace sk
