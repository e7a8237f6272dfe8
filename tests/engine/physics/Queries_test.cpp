/*
 * Checks the ray, point, circle, box and area queries of Physics2D against one fixed set of
 * colliders. Most checks are rows of a table: a row sets the two global query flags, runs its
 * query and compares the names of the colliders found. The helpers turn hits and colliders into
 * names, with an empty list for nothing found. Separate tests cover hit details, moved transforms,
 * a collider's own point test and rays through depth.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PhysicsTestSupport.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Camera.h"

namespace sk {
namespace {

using test::PhysicsTest;
using Names = std::vector<std::string>;

// The scene every query row runs against:
//   Zone    trigger box (2, 0), 1 x 1          layer 0
//   Overlap solid box   (2.3, 0), 1 x 1        layer 0
//   Wall    solid box   (5, 0), 1 x 4          layer 0
//   Ball    circle      (0, 5), radius 1       layer 8
//   Hidden  solid box   (0, -5), 1 x 1         layer 2 ("Ignore Raycast")
//   Rope    edge        (-6, -1) to (-6, 1)    layer 0
class Queries : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Along y = 0 the boxes span x from 1.5 to 2.5 (Zone), 1.8 to 2.8 (Overlap) and 4.5 to 5.5
        // (Wall). Zone and Overlap share 1.8 to 2.5, which the rows use to find both at one point.
        // Moving a box changes the expected results of many rows.
        Box("Zone", {2, 0}, {1, 1})->setIsTrigger(true);
        Box("Overlap", {2.3f, 0}, {1, 1});
        Box("Wall", {5, 0}, {1, 4});
        Circle("Ball", {0, 5}, 1.f)->sceneObject()->SetLayer(8);
        Box("Hidden", {0, -5}, {1, 1})->sceneObject()->SetLayer(2);
        // The points are local to the object, so the position set on the next line carries the
        // edge to x = -6.
        SceneObject::Create("Rope")->AddComponent<EdgeCollider2D>()->setPoints({{0, -1}, {0, 1}});
        SceneObject::Find("Rope")->transform()->setPosition({-6, 0, 0});
    }
};

// Sorted by default because the rows check which colliders an overlap finds, not their order.
// Expected lists for overlaps must therefore be alphabetical.
Names NamesOf(const std::vector<Collider2D*>& cs, bool sorted = true) {
    Names n;
    for (auto* c : cs) n.push_back(c->sceneObject()->name());
    if (sorted) std::sort(n.begin(), n.end());
    return n;
}

// Left unsorted on purpose: the order of ray hits, nearest first, is part of what is tested.
Names NamesOf(const std::vector<RaycastHit2D>& hs) {
    Names n;
    for (const auto& h : hs) n.push_back(h.collider->sceneObject()->name());
    return n;
}

// The query is stored as a function because gtest builds the rows before the fixture has made a
// scene. It runs inside the test body, after the flags are set.
struct QueryCase {
    const char* name;
    bool hitTriggers;
    bool startInColliders;
    std::function<Names()> run;
    Names expected;
};

// Deriving from Queries rebuilds the scene for each row, so no row sees what another left behind.
class QueryTable : public Queries, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(QueryTable, Finds) {
    const auto& p = GetParam();
    // Both flags are global. They are set after SetUp, which resets them, and the fixture's
    // TearDown resets them again.
    Physics2D::setQueriesHitTriggers(p.hitTriggers);
    Physics2D::setQueriesStartInColliders(p.startInColliders);
    EXPECT_EQ(p.run(), p.expected);
}

// A hit converts to false when the ray met nothing, so the collider is read only after that check.
Names Ray(Vector2 o, Vector2 d, float dist = Physics2D::kInfinity, int mask = Physics2D::DefaultRaycastLayers) {
    auto h = Physics2D::Raycast(o, d, dist, mask);
    return h ? Names{h.collider->sceneObject()->name()} : Names{};
}
Names RayAll(Vector2 o, Vector2 d, float dist = Physics2D::kInfinity, int mask = Physics2D::DefaultRaycastLayers) {
    return NamesOf(Physics2D::RaycastAll(o, d, dist, mask));
}
Names One(Collider2D* c) { return c ? Names{c->sceneObject()->name()} : Names{}; }

const int kAll = Physics2D::AllLayers;
const int kDefault = Physics2D::DefaultRaycastLayers;

// Some traces. A ray of length 1.7 reaches Zone at 1.5 but not Overlap at 1.8. The mask ~(1 << 8)
// clears only Ball's layer. A circle at y = 3.1 reaches 3.3 with radius 0.2 and 4.1 with radius 1,
// while Ball begins at 4. The turned 4 x 0.5 box covers x from 3.25 to 3.75, in the gap between
// Overlap and Wall. A box 3.2 wide at x = 7 begins at 5.4, inside Wall; read as a half size it
// would reach other boxes. Row names become test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, QueryTable,
    ::testing::Values(
        QueryCase{"RayMeetsTheTriggerFirst", true, true, [] { return Ray({0, 0}, {1, 0}); }, {"Zone"}},
        QueryCase{"RayPassesTriggersWhenTheyAreOff", false, true, [] { return Ray({0, 0}, {1, 0}); }, {"Overlap"}},
        QueryCase{"RayAllNearestFirst", true, true, [] { return RayAll({0, 0}, {1, 0}); }, {"Zone", "Overlap", "Wall"}},
        QueryCase{"RayAllWithoutTriggers", false, true, [] { return RayAll({0, 0}, {1, 0}); }, {"Overlap", "Wall"}},
        QueryCase{"RayStopsAtItsDistance", true, true, [] { return RayAll({0, 0}, {1, 0}, 1.7f); }, {"Zone"}},
        QueryCase{"RayDirectionNeedNotBeUnit", true, true, [] { return Ray({0, 0}, {0, 40}); }, {"Ball"}},
        QueryCase{"LayerMaskLeavesOutALayer", true, true, [] { return Ray({0, 0}, {0, 1}, 100.f, ~(1 << 8)); }, {}},
        QueryCase{"IgnoreRaycastIsNotInTheDefault", true, true, [] { return Ray({0, 0}, {0, -1}); }, {}},
        QueryCase{"AllLayersSeeIt", true, true, [] { return Ray({0, 0}, {0, -1}, 100.f, kAll); }, {"Hidden"}},
        QueryCase{"EdgesStopRays", true, true, [] { return Ray({0, 0}, {-1, 0}); }, {"Rope"}},
        QueryCase{"ZeroDirectionIsAPointQuery", true, true, [] { return Ray({5, 1.5f}, {0, 0}); }, {"Wall"}},
        QueryCase{"ZeroDistanceIsAPointQuery", true, true, [] { return Ray({5, 1.5f}, {1, 0}, 0.f); }, {"Wall"}},
        QueryCase{"ZeroLengthOverNothing", true, true, [] { return Ray({9, 9}, {0, 0}); }, {}},
        QueryCase{"StartingInsideReportsThatCollider", true, true, [] { return Ray({5, 0}, {1, 0}); }, {"Wall"}},
        QueryCase{"StartingInsideIgnoredWhenOff", true, false, [] { return Ray({5, 0}, {1, 0}); }, {}},
        QueryCase{"StartingInsideThenOnward", true, true, [] { return RayAll({1.6f, 0}, {1, 0}); }, {"Zone", "Overlap", "Wall"}},
        QueryCase{"PointInside", true, true, [] { return One(Physics2D::OverlapPoint({5, 1.9f})); }, {"Wall"}},
        QueryCase{"PointJustOutside", true, true, [] { return One(Physics2D::OverlapPoint({5, 2.1f})); }, {}},
        QueryCase{"PointAll", true, true, [] { return NamesOf(Physics2D::OverlapPointAll({2.2f, 0})); }, {"Overlap", "Zone"}},
        QueryCase{"PointAllNoTriggers", false, true, [] { return NamesOf(Physics2D::OverlapPointAll({2.2f, 0})); }, {"Overlap"}},
        QueryCase{"PointNeverInsideAnEdge", true, true, [] { return One(Physics2D::OverlapPoint({-6, 0})); }, {}},
        QueryCase{"CircleShortOfTheBall", true, true, [] { return One(Physics2D::OverlapCircle({0, 3.1f}, 0.2f)); }, {}},
        QueryCase{"CircleReachesTheBall", true, true, [] { return One(Physics2D::OverlapCircle({0, 3.1f}, 1.f)); }, {"Ball"}},
        QueryCase{"CircleAllOnAMask", true, true,
                  [] { return NamesOf(Physics2D::OverlapCircleAll({2.5f, 2.5f}, 3.f, 1 << 8)); }, {"Ball"}},
        QueryCase{"BoxAll", true, true, [] { return NamesOf(Physics2D::OverlapBoxAll({3.5f, 0}, {4, 1}, 0.f)); },
                  {"Overlap", "Wall", "Zone"}},
        QueryCase{"BoxTurnedMissesAll", true, true, [] { return NamesOf(Physics2D::OverlapBoxAll({3.5f, 0}, {4, 0.5f}, 90.f)); }, {}},
        QueryCase{"BoxSizeIsTheWholeBox", true, true, [] { return NamesOf(Physics2D::OverlapBoxAll({7, 0}, {3.2f, 1}, 0.f)); }, {"Wall"}},
        // Box2D's shapes carry a 0.01 skin; a query 0.006 away must not see it.
        QueryCase{"BoxNearButApart", true, true, [] { return NamesOf(Physics2D::OverlapBoxAll({6.006f, 0}, {1, 1}, 0.f)); }, {}},
        QueryCase{"BoxAcrossAnEdge", true, true, [] { return NamesOf(Physics2D::OverlapBoxAll({-6, 0.5f}, {0.2f, 0.2f}, 0.f)); }, {"Rope"}},
        QueryCase{"AreaFromCorners", true, true, [] { return NamesOf(Physics2D::OverlapAreaAll({1.9f, -0.1f}, {2.1f, 0.1f})); },
                  {"Overlap", "Zone"}},
        QueryCase{"AreaCornersEitherWay", false, true, [] { return NamesOf(Physics2D::OverlapAreaAll({2.1f, 0.1f}, {1.9f, -0.1f})); },
                  {"Overlap"}},
        QueryCase{"NotANumberFindsNothing", true, true, [] { return Ray({NAN, 0}, {1, 0}); }, {}},
        QueryCase{"InfiniteBoxFindsNothing", true, true,
                  [] { return NamesOf(Physics2D::OverlapBoxAll({0, 0}, {INFINITY, 1}, 0.f, kDefault)); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, HitPointNormalAndDistance) {
    // At y = 1.5 the ray passes over Zone and Overlap, whose tops are at 0.5, and meets Wall's
    // left face at 5 - 0.5 = 4.5.
    auto hit = Physics2D::Raycast({0, 1.5f}, {1, 0}, 100.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->sceneObject()->name(), "Wall");
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-5f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    // The fraction is taken of the ray's full length: 4.5 / 100.
    EXPECT_NEAR(hit.fraction, 0.045f, 1e-5f);
    EXPECT_EQ(hit.transform(), hit.collider->transform());
    // Wall was made without a body, so the hit has a collider but no rigidbody.
    EXPECT_EQ(hit.rigidbody(), nullptr);
    // From inside: distance 0 at the origin, the normal against the ray.
    auto inside = Physics2D::Raycast({5, 0}, {0, 2}, 10.f);
    EXPECT_EQ(inside.distance, 0.f);
    EXPECT_EQ(inside.point, (Vector2{5, 0}));
    // The direction given was (0, 2); the normal is its opposite at unit length, not (0, -2).
    EXPECT_NEAR(inside.normal.y, -1.f, 1e-6f);
}

TEST_F(Queries, QueriesSeeTransformsMovedThisFrame) {
    SceneObject::Find("Wall")->transform()->setPosition({0, 10, 0});
    // With the default settings a query picks up the move by itself, with no physics step in
    // between.
    EXPECT_EQ(One(Physics2D::OverlapPoint({0, 10})), Names{"Wall"});
    Physics2D::setAutoSyncTransforms(false);
    SceneObject::Find("Wall")->transform()->setPosition({0, 20, 0});
    // With automatic syncing off the shape is still at y = 10, so the new place is empty until
    // SyncTransforms is called.
    EXPECT_EQ(One(Physics2D::OverlapPoint({0, 20})), Names{});
    Physics2D::SyncTransforms();
    EXPECT_EQ(One(Physics2D::OverlapPoint({0, 20})), Names{"Wall"});
}

TEST_F(Queries, ColliderContainsPoint) {
    auto* wall = SceneObject::Find("Wall")->GetComponent<BoxCollider2D>();
    // Wall covers x from 4.5 to 5.5 and y from -2 to 2, so this point is just inside a corner and
    // the next is 0.1 past the right face.
    EXPECT_TRUE(wall->OverlapPoint({5.4f, -1.9f}));
    EXPECT_FALSE(wall->OverlapPoint({5.6f, 0}));
    wall->SetEnabled(false);
    // Even the centre is outside once the collider is disabled.
    EXPECT_FALSE(wall->OverlapPoint({5, 0}));
}

TEST_F(Queries, RayIntersectionAcrossDepths) {
    auto* front = Box("Front", {5, 0}, {1, 1});
    // Box takes a 2D position, so the depth is set afterwards. Front now stands at z = -1, one
    // unit ahead of Wall at z = 0.
    front->transform()->setPosition({5, 0, -1});
    auto hits = Physics2D::GetRayIntersectionAll({{5, 0, -10}, {0, 0, 1}}, 100.f);
    EXPECT_EQ(NamesOf(hits), (Names{"Front", "Wall"}));
    ASSERT_EQ(hits.size(), 2u);
    // The ray starts at z = -10 and runs along z, so the distances are the depths crossed: 9 to
    // Front, 10 to Wall.
    EXPECT_NEAR(hits[0].distance, 9.f, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 10.f, 1e-4f);
    // A slanted ray meets each collider in its own plane.
    Vector3 dir = Vector3{0.2f, 0, 1}.normalized();
    // The ray gains 0.2 in x per unit of z. At z = 0 it is at 2.6 + 10 * 0.2 = 4.6, just past
    // Wall's left face at 4.5.
    auto slanted = Physics2D::GetRayIntersectionAll({{2.6f, 0, -10}, dir}, 100.f);
    EXPECT_EQ(NamesOf(slanted), (Names{"Wall"}));  // at z = -1 the ray is at x = 4.4, short of Front
    // A length of 5 ends at z = -5, before either collider's plane.
    EXPECT_FALSE(Physics2D::GetRayIntersection({{5, 0, -10}, {0, 0, 1}}, 5.f));
}

}  // namespace
}  // namespace sk
