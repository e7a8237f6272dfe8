/*
 * Feeds zero, non-finite, tiny, repeated and self-crossing input to 2D colliders, transforms,
 * bodies and queries, and checks that the world keeps running and says little about it. Small
 * helpers attach a collider and push raw values through its setters; two tables of cases go
 * through frames, queries and transform changes, and single tests add random outlines, far
 * slivers, bad body values and bad query arguments. An assertion in Box2D would end the process,
 * so many calls have no expectation of their own: getting past them is the check. The fixture's
 * log is the other witness, counted by the object names that the messages quote.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "PhysicsTestSupport.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/OutlineCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"

namespace sk {
namespace {

using test::PhysicsTest;

// An ordered comparison with NaN is false, so a check such as size < limit lets it through. That
// is why it gets cases of its own beside infinity.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The library we link asserts on bad shapes: this is what the filters protect from.
TEST(Box2DAssertions, AreOnInTheLibraryWeLink) {
    // The threadsafe style starts the test program afresh for the child instead of carrying on
    // from a bare fork, which matters once the process has threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto setCollinear = [] {
        b2Vec2 collinear[3];
        collinear[0].Set(0, 0);
        collinear[1].Set(1, 0);
        collinear[2].Set(2, 0);
        b2PolygonShape s;
        s.Set(collinear, 3);
    };
    // The abort happens in a child process, so this run survives it. With a library built without
    // assertions the call would return and this test would fail, a sign that the "never asserts"
    // tests below prove less than they seem to.
    EXPECT_DEATH(setCollinear(), "");
}

// One row of the table. The same make is called for a static object and for a falling body, so it
// must build everything from the object it is given and keep nothing between calls.
struct NastyCase {
    const char* name;
    std::function<Collider2D*(SceneObject*)> make;
    // True means exactly one warning for each of the two objects, however often the shapes are
    // rebuilt; false means none.
    bool warns;
    // The count holds for the case's own collider, not for the body's extra circle. Rows use -1
    // where the number depends on how the outline is cut up, as with the star and the 64-sided
    // ring.
    int shapes;  // pieces left in the physics; -1: at least one
};

Collider2D* BoxOf(SceneObject* o, Vector2 size, Vector2 offset = {}) {
    auto* b = o->AddComponent<BoxCollider2D>();
    b->setSize(size);
    b->setOffset(offset);
    return b;
}
Collider2D* CircleOf(SceneObject* o, float r) {
    auto* c = o->AddComponent<CircleCollider2D>();
    c->setRadius(r);
    return c;
}
// Each path is judged by itself: in PolygonOneGoodOneBadPath the triangle stays as one piece while
// the flat second path is dropped with a warning.
Collider2D* PolygonOf(SceneObject* o, std::vector<std::vector<Vector2>> paths) {
    auto* p = o->AddComponent<PolygonCollider2D>();
    p->setPaths(std::move(paths));
    return p;
}
// The chain is open, so n distinct places give n - 1 segments. EdgeNaNPoint loses one of its four
// points, and the three left make 2 segments; EdgeRepeatsAreHarmless has four points in two places
// and makes 1.
Collider2D* EdgeOf(SceneObject* o, std::vector<Vector2> points) {
    auto* e = o->AddComponent<EdgeCollider2D>();
    e->setPoints(std::move(points));
    return e;
}
// Loops close on themselves, so a square and a triangular hole give 4 + 3 = 7 segments, but two
// points give one segment, not two. Near-duplicates vanish silently here, while a NaN point still
// warns.
Collider2D* OutlineOf(SceneObject* o, std::vector<std::vector<Vector2>> loops) {
    auto* e = o->AddComponent<OutlineCollider2D>();
    e->setOutlines(std::move(loops));
    return e;
}
// Points run counterclockwise from (r, 0). The wobble pulls each odd point inwards by that
// fraction: Ring(10, 1, 0.5) alternates radius 1 and 0.5, a star with five tips, and a wobble of 0
// gives a regular polygon.
std::vector<Vector2> Ring(int n, float r, float wobble = 0.f) {
    std::vector<Vector2> pts;
    for (int i = 0; i < n; ++i) {
        float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(n);
        float rr = r * (1.f + ((i % 2) ? -wobble : 0.f));
        pts.push_back({rr * std::cos(a), rr * std::sin(a)});
    }
    return pts;
}

class Nasty : public PhysicsTest, public ::testing::WithParamInterface<NastyCase> {};

// Each input on a static collider and on a falling body: nothing reaches Box2D that it would assert
// on, what is left out is reported once per collider, and the world goes on.
TEST_P(Nasty, NeverAssertsAndWarnsOnce) {
    const auto& p = GetParam();
    SceneObject* still = SceneObject::Create("Still");
    Collider2D* a = p.make(still);
    SceneObject* body = SceneObject::Create("Body");
    body->transform()->setPosition({0, 3, 0});
    body->AddComponent<Rigidbody2D>();
    // A sound shape beside the one under test, so the body can land even in rows that leave 0
    // pieces.
    body->AddComponent<CircleCollider2D>()->setRadius(0.3f);
    Collider2D* b = p.make(body);
    Box("Ground", {0, -3}, {20, 1});

    Frames(30);
    // Queries run over it, and the shapes are rebuilt a few times.
    Physics2D::RaycastAll({-10, 0}, {1, 0});
    Physics2D::OverlapBoxAll({0, 0}, {4, 8}, 15.f);
    Physics2D::OverlapPointAll({0, 0});
    // The list ends on 1, so the piece counts below are taken at the sizes written in the table.
    for (float s : {2.f, 0.5f, 1.f}) {
        still->transform()->setLocalScale({s, s, 1});
        // Stretched along x alone, so the body's colliders, its circle among them, also meet an
        // uneven scale.
        body->transform()->setLocalScale({s, 1, 1});
        Frames(3);
    }
    Frames(30);

    // The quotes are part of the text searched for, which ties the count to the object's name. The
    // rescaling above comes after the first report, so a warning for each rebuild would show up
    // here as more than 1.
    EXPECT_EQ(Warnings({"\"Still\""}), p.warns ? 1 : 0) << log_.Dump();
    EXPECT_EQ(Warnings({"\"Body\""}), p.warns ? 1 : 0) << log_.Dump();
    if (p.shapes >= 0) {
        EXPECT_EQ(a->shapeCount(), p.shapes);
        EXPECT_EQ(b->shapeCount(), p.shapes);
    } else {
        EXPECT_GT(a->shapeCount(), 0);
    }
    Vector3 at = body->transform()->position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    EXPECT_GT(at.y, -3.f);  // the body's good circle still lands on the ground
}

// The expected counts follow from the points. PolygonWithANaNPoint drops one of five points and
// the unit square left over is 1 piece. PolygonBowtie crosses itself at (0.5, 0.5) and splits into
// 2 triangles. OutlineClosingOnAHair ends 0.001 from its start, so the five points act as four and
// give 4 segments. EdgeOnePlaceTwice has the same 0.001 gap, which leaves an edge with nothing and
// does warn.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Nasty,
    ::testing::Values(
        NastyCase{"BoxZeroWidth", [](SceneObject* o) { return BoxOf(o, {0, 1}); }, true, 0},
        NastyCase{"BoxNaN", [](SceneObject* o) { return BoxOf(o, {kNaN, 1}); }, true, 0},
        NastyCase{"BoxInfinite", [](SceneObject* o) { return BoxOf(o, {kInf, 1}); }, true, 0},
        NastyCase{"BoxHuge", [](SceneObject* o) { return BoxOf(o, {1e9f, 1}); }, true, 0},
        NastyCase{"BoxHairThin", [](SceneObject* o) { return BoxOf(o, {1e-4f, 1}); }, true, 0},
        NastyCase{"BoxNegativeIsItsSize", [](SceneObject* o) { return BoxOf(o, {-1, 1}); }, false, 1},
        NastyCase{"BoxOffsetNaN", [](SceneObject* o) { return BoxOf(o, {1, 1}, {kNaN, 0}); }, true, 0},
        NastyCase{"CircleZero", [](SceneObject* o) { return CircleOf(o, 0.f); }, true, 0},
        NastyCase{"CircleNaN", [](SceneObject* o) { return CircleOf(o, kNaN); }, true, 0},
        NastyCase{"CircleTiny", [](SceneObject* o) { return CircleOf(o, 1e-6f); }, true, 0},
        NastyCase{"PolygonCollinear", [](SceneObject* o) { return PolygonOf(o, {{{0, 0}, {1, 0}, {2, 0}}}); }, true, 0},
        NastyCase{"PolygonNearlyCollinear",
                  [](SceneObject* o) { return PolygonOf(o, {{{0, 0}, {1, 1e-6f}, {2, 0}}}); }, true, 0},
        NastyCase{"PolygonOnePointThrice", [](SceneObject* o) { return PolygonOf(o, {{{1, 1}, {1, 1}, {1, 1}}}); }, true, 0},
        NastyCase{"PolygonTwoPoints", [](SceneObject* o) { return PolygonOf(o, {{{0, 0}, {1, 1}}}); }, true, 0},
        NastyCase{"PolygonNoPath", [](SceneObject* o) { return PolygonOf(o, {}); }, true, 0},
        NastyCase{"PolygonWithANaNPoint",
                  [](SceneObject* o) { return PolygonOf(o, {{{0, 0}, {1, 0}, {kNaN, 0.5f}, {1, 1}, {0, 1}}}); }, true, 1},
        NastyCase{"PolygonDuplicatePointsAreHarmless",
                  [](SceneObject* o) { return PolygonOf(o, {{{0, 0}, {0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}}}); }, false, 1},
        NastyCase{"PolygonClockwise", [](SceneObject* o) { return PolygonOf(o, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}); }, false, 1},
        NastyCase{"PolygonBowtie", [](SceneObject* o) { return PolygonOf(o, {{{0, 0}, {1, 1}, {1, 0}, {0, 1}}}); }, false, 2},
        NastyCase{"PolygonStar", [](SceneObject* o) { return PolygonOf(o, {Ring(10, 1.f, 0.5f)}); }, false, -1},
        NastyCase{"PolygonManyVertices", [](SceneObject* o) { return PolygonOf(o, {Ring(64, 1.f)}); }, false, -1},
        NastyCase{"PolygonMicroscopic",
                  [](SceneObject* o) { return PolygonOf(o, {{{0, 0}, {1e-4f, 0}, {1e-4f, 1e-4f}}}); }, true, 0},
        NastyCase{"PolygonOneGoodOneBadPath",
                  [](SceneObject* o) { return PolygonOf(o, {{{0, 0}, {1, 0}, {0, 1}}, {{5, 5}, {6, 5}, {7, 5}}}); }, true, 1},
        NastyCase{"EdgeOnePoint", [](SceneObject* o) { return EdgeOf(o, {{0, 0}}); }, true, 0},
        NastyCase{"EdgeNoPoints", [](SceneObject* o) { return EdgeOf(o, {}); }, true, 0},
        NastyCase{"EdgeOnePlaceTwice", [](SceneObject* o) { return EdgeOf(o, {{1, 1}, {1, 1.001f}}); }, true, 0},
        NastyCase{"EdgeNaNPoint", [](SceneObject* o) { return EdgeOf(o, {{0, 0}, {kNaN, 1}, {1, 0}, {2, 0}}); }, true, 2},
        NastyCase{"EdgeRepeatsAreHarmless", [](SceneObject* o) { return EdgeOf(o, {{0, 0}, {0, 0}, {1, 0}, {1, 0}}); }, false, 1},
        // Clipped sand leaves slivers and points a hair apart: dropped without a word.
        NastyCase{"OutlineSquareWithItsHole",
                  [](SceneObject* o) { return OutlineOf(o, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{0.5f, 0.5f}, {1, 1.5f}, {1.5f, 0.5f}}}); },
                  false, 7},
        NastyCase{"OutlineClosingOnAHair",
                  [](SceneObject* o) { return OutlineOf(o, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.001f}}}); }, false, 4},
        NastyCase{"OutlineOfOnePlace", [](SceneObject* o) { return OutlineOf(o, {{{1, 1}, {1, 1.001f}, {1.001f, 1}}}); }, false, 0},
        NastyCase{"OutlineOfTwoPoints", [](SceneObject* o) { return OutlineOf(o, {{{0, 0}, {1, 0}}, {}}); }, false, 1},
        NastyCase{"OutlineNaNPoint", [](SceneObject* o) { return OutlineOf(o, {{{0, 0}, {kNaN, 1}, {1, 0}, {1, 1}}}); }, true, 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct TransformCase {
    const char* name;
    Vector3 position;
    Vector3 scale;
};

class NastyTransforms : public PhysicsTest, public ::testing::WithParamInterface<TransformCase> {};

// Both boxes start out valid and get the bad transform afterwards. The values go in through the
// transform, not the body, so they have to be caught where shapes are made from it.
TEST_P(NastyTransforms, AreLeftOutNotPassedOn) {
    const auto& p = GetParam();
    auto* still = Box("Still", {0, 0}, {1, 1});
    still->transform()->setPosition(p.position);
    still->transform()->setLocalScale(p.scale);
    auto* moving = Box("Body", {0, 0}, {1, 1}, true);
    moving->transform()->setPosition(p.position);
    moving->transform()->setLocalScale(p.scale);
    Frames(20);
    Physics2D::OverlapCircleAll({0, 0}, 5.f);
    Physics2D::RaycastAll({-5, 0}, {1, 0});
    Frames(5);
    EXPECT_EQ(still->shapeCount(), 0);
    // Twenty-five frames and two queries all meet the same bad transform, yet each collider may
    // report it just once.
    EXPECT_EQ(Warnings({"BoxCollider2D", "\"Still\""}), 1) << log_.Dump();
    EXPECT_EQ(Warnings({"BoxCollider2D", "\"Body\""}), 1) << log_.Dump();
    // Put right again, it takes part.
    still->transform()->setPosition({0, 0, 0});
    // Position and scale are both restored because a row may spoil either. No frame runs before
    // the next query, so the query itself has to notice the change and rebuild the shape.
    still->transform()->setLocalScale({1, 1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), still);
}

INSTANTIATE_TEST_SUITE_P(Inputs, NastyTransforms,
                         ::testing::Values(TransformCase{"ScaleZero", {0, 0, 0}, {0, 1, 1}},
                                           TransformCase{"ScaleBothZero", {0, 0, 0}, {0, 0, 1}},
                                           TransformCase{"ScaleNaN", {0, 0, 0}, {kNaN, 1, 1}},
                                           TransformCase{"PositionNaN", {kNaN, 0, 0}, {1, 1, 1}},
                                           TransformCase{"PositionInfinite", {0, kInf, 0}, {1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

class Degenerate : public PhysicsTest {};

// Seeded heaps of awkward outlines: slivers, near-lines, repeats, spikes, tiny and huge scales, on
// static colliders and on bodies that fall and pile up.
TEST_F(Degenerate, RandomAwkwardOutlinesNeverAssert) {
    // The fixed seed repeats the same shapes on each run with one standard library; another may
    // turn the same random bits into other values. Adding or moving a draw changes the shapes that
    // follow it.
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    // Both ends are included: outlines have 0 to 14 points, so some are too short for any shape,
    // and kind 0 leaves the points as drawn.
    std::uniform_int_distribution<int> count(0, 14), kind(0, 5);
    Box("Ground", {0, -6}, {60, 1});
    int colliders = 0;
    for (int i = 0; i < 100; ++i) {
        std::vector<Vector2> pts;
        int n = count(rng), k = kind(rng);
        for (int j = 0; j < n; ++j) {
            Vector2 p{unit(rng), unit(rng)};
            if (k == 1) p.y = p.x * 0.5f + unit(rng) * 1e-5f;                 // nearly a line
            // With n = 6 the places are 0, 1, 1, 3, 3, 5. The test for j > 0 keeps back() away
            // from an empty vector.
            if (k == 2 && j > 0 && j % 2 == 0) p = pts.back();                 // repeats
            if (k == 3) p = p * 1e-3f;                                        // tiny
            if (k == 4 && j == n / 2) p = {p.x * 50.f, p.y * 50.f};           // one long spike
            // Rounding to halves leaves 25 possible places, so repeated points, straight runs and
            // crossings become common.
            if (k == 5) p = {std::round(p.x * 2.f) / 2.f, std::round(p.y * 2.f) / 2.f};  // on a coarse grid
            pts.push_back(p);
        }
        SceneObject* o = SceneObject::Create("Shape" + std::to_string(i));
        o->transform()->setPosition({unit(rng) * 25.f, 5.f + static_cast<float>(i % 20), 0});
        o->transform()->setEulerAngles({0, 0, unit(rng) * 180.f});
        float sc = std::pow(10.f, unit(rng));
        // The scale runs from 0.1 to 10, with y between half and one and a half times x. Every
        // seventh object is flattened to a y scale of 0, so even a good outline has to be left out
        // there.
        o->transform()->setLocalScale({sc, i % 7 == 0 ? 0.f : sc * (1.f + unit(rng) * 0.5f), 1});
        if (i % 2 == 0) o->AddComponent<Rigidbody2D>();
        // Multiples of 3 become edges and the rest polygons, while even numbers have a body, so
        // both kinds occur static and falling. Each polygon also gets a sound pentagon that may
        // outlive a bad first path.
        if (i % 3 == 0) EdgeOf(o, pts);
        else PolygonOf(o, {pts, Ring(5, 0.3f)});
        ++colliders;
    }
    Frames(90);
    Physics2D::OverlapAreaAll({-30, -10}, {30, 30});
    EXPECT_LE(Warnings(), colliders);
    // The total alone could hide one collider warning twice while another stays silent. The
    // closing quote keeps "Shape1" from also counting "Shape10".
    for (int i = 0; i < 100; ++i)
        EXPECT_LE(Warnings({"\"Shape" + std::to_string(i) + "\""}), 1) << i;
}

// Box2D takes inertia about the body origin and subtracts the centre part in float: for a sliver
// far from its body's origin that difference rounds to zero or below, and Box2D asserts.
TEST_F(Degenerate, ThinShapesFarFromTheirBodyOrigin) {
    SceneObject* line = SceneObject::Create("Line");
    for (int i = 0; i < 4; ++i) {
        SceneObject* seg = SceneObject::Create("Collider");
        seg->transform()->SetParent(line->transform());
        // The squared distance to the origin is 3000² + 2000² = 13,000,000, where neighbouring
        // floats are 1 apart. The sliver's own share per unit of mass is about (0.0061² + 0.05²) /
        // 12 = 0.0002, far too small to survive the subtraction.
        seg->transform()->setPosition({3000.f + 0.006f * static_cast<float>(i), 2000.f, 0});
        seg->transform()->setEulerAngles({0, 0, 30});
        seg->AddComponent<BoxCollider2D>()->setSize({0.0061f, 0.05f});
    }
    auto* rb = line->AddComponent<Rigidbody2D>();
    EXPECT_GT(rb->mass(), 0.f);
    EXPECT_GT(rb->inertia(), 0.f);
    rb->AddTorque(1.f);
    rb->setMass(rb->mass() * 500.f);
    // Box2D works out mass data again when a body changes type, so the round trip goes through the
    // inertia sum once more, now after the mass was set by hand.
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->setBodyType(RigidbodyType2D::Dynamic);
    Frames(20);
    // The child hangs from the falling body, so its drop shows that the body is really being
    // simulated.
    EXPECT_LT(line->transform()->GetChild(0)->position().y, 2000.f);
    EXPECT_EQ(Warnings(), 0) << log_.Dump();
}

TEST_F(Degenerate, BodyInputsThatAreNotNumbersAreIgnored) {
    auto* box = Box("Crate", {0, 0}, {1, 1}, true);
    auto* rb = box->attachedRigidbody();
    rb->setVelocity({kNaN, 0});
    rb->setAngularVelocity(kInf);
    rb->setMass(kNaN);
    rb->setGravityScale(kNaN);
    rb->setDrag(kInf);
    rb->AddForce({kInf, 0});
    // The force is fine and only the point is bad; one bad argument is enough to discard the call.
    rb->AddForceAtPosition({1, 0}, {kNaN, 0});
    rb->AddTorque(kNaN, ForceMode2D::Impulse);
    rb->MovePosition({kNaN, kNaN});
    rb->MoveRotation(kNaN);
    rb->setPosition({kInf, 0});
    rb->setRotation(kNaN);
    Physics2D::setGravity({kNaN, 0});
    Frames(20);
    Vector3 p = box->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 0.f);
    EXPECT_LT(p.y, 0.f);  // fell under the gravity it had
    // A refused mass must not switch the body to manual mass on the way.
    EXPECT_TRUE(rb->useAutoMass());
    // Twelve bad calls on one body add up to a single warning.
    EXPECT_EQ(Warnings({"Rigidbody2D", "\"Crate\"", "not a finite number"}), 1) << log_.Dump();
}

TEST_F(Degenerate, QueriesWithNastyArguments) {
    Box("Wall", {0, 0}, {1, 1});
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, kNaN), nullptr);
    EXPECT_NE(Physics2D::OverlapCircle({0, 0}, -1.f), nullptr);  // no radius: the point itself
    // A box without size acts as a point, like the circle above, while a NaN angle gives no result
    // at all.
    EXPECT_NE(Physics2D::OverlapBox({0, 0}, {0, 0}, 0.f), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1, 1}, kNaN), nullptr);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {kInf, 0}));
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, kNaN));
    // An infinite distance is a valid request for the longest cast; NaN, just above, is a miss.
    EXPECT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0}, kInf));
    // Squaring 1e-30 in float gives 0, so a length taken from plain squares would mistake this for
    // no direction.
    EXPECT_TRUE(Physics2D::Raycast({-5, 0}, {1e-30f, 0}));  // tiny but a direction
    EXPECT_TRUE(Physics2D::Raycast({-1e4f, 0}, {1, 0}, 2e4f));
    EXPECT_FALSE(Physics2D::Raycast({-1e6f, 0}, {1, 0}));  // casts end 100,000 units out
    EXPECT_FALSE(Physics2D::GetRayIntersection(Ray{{0, 0, -10}, {1, 0, 0}}));  // parallel to every plane
    // Bad query arguments are answered with an empty result and nothing in the log.
    EXPECT_EQ(Warnings(), 0);
}

}  // namespace
}  // namespace sk
