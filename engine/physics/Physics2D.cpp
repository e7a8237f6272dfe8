/*
 * Runs point, shape and ray queries against the Box2D world held by PhysicsWorld2D and hooks its
 * stepping into the engine loop. Shape and point queries collect candidates from Box2D's broad
 * phase by bounding box, then test the geometry and list each collider once, however many fixtures
 * it has. PrepareQuery must run before the world is searched; the helpers do so themselves except
 * PointAll and ShapeAll, which leave it to their callers. The single-result functions share these
 * helpers with the list versions and pass a limit of 1 or `all` = false. Settings live in the
 * world object, not here.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"

namespace sk {
namespace {

PhysicsWorld2D& W() { return PhysicsWorld2D::Get(); }

// Casts longer than this are cut: Box2D's ray needs an end point, and float precision a near one.
constexpr float kMaxCastLength = 1e5f;
// Gives points and flat boxes a little extent, so that neither the search box nor the query
// polygon collapses to nothing.
constexpr float kMinQueryHalfSize = 1e-5f;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Each collider once, in the order first met.
void AddOnce(std::vector<Collider2D*>& out, Collider2D* c) {
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

// Box2D pads polygons and edges with a skin; queries answer for the geometry itself.
bool Overlaps(const b2Shape* query, const b2Transform& queryXf, const b2Fixture* f) {
    b2DistanceInput in;
    in.proxyA.Set(query, 0);
    in.proxyB.Set(f->GetShape(), 0);
    // A circle keeps its radius because that is its real size; for other shapes the radius is only
    // the skin.
    if (query->GetType() != b2Shape::e_circle) in.proxyA.m_radius = 0.f;
    if (f->GetShape()->GetType() != b2Shape::e_circle) in.proxyB.m_radius = 0.f;
    in.transformA = queryXf;
    in.transformB = f->GetBody()->GetTransform();
    in.useRadii = true;
    b2SimplexCache cache;
    // b2Distance reads the count to reuse an earlier simplex, so it has to be zero for a first
    // call.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    // With radii in use, overlapping shapes give a distance of 0. The small tolerance lets shapes
    // that just touch count as well.
    return out.distance < 10.f * b2_epsilon;
}

// Callers must have called PrepareQuery. Box2D's point test is false for edge shapes, so colliders
// made only of edges are not found by a point.
std::vector<Collider2D*> PointAll(Vector2 point, int layerMask, std::size_t limit) {
    std::vector<Collider2D*> out;
    if (!Finite(point)) return out;
    struct Q final : b2QueryCallback {
        b2Vec2 p;
        int mask = 0;
        std::size_t limit = 0;
        std::vector<Collider2D*>* out = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = PhysicsWorld2D::ColliderOf(f);
            // The broad phase reports bounding boxes, which can be larger than the shape, hence
            // the exact point test. Returning true means carry on with the next fixture.
            if (!W().QuerySees(c, mask) || !f->TestPoint(p)) return true;
            AddOnce(*out, c);
            // Returning false ends the search. With a limit of 1 it stops at the first match, and
            // further fixtures of a known collider don't add to the size.
            return out->size() < limit;
        }
    } q;
    q.p.Set(point.x, point.y);
    q.mask = layerMask;
    q.limit = limit;
    q.out = &out;
    b2AABB box;
    box.lowerBound.Set(point.x - kMinQueryHalfSize, point.y - kMinQueryHalfSize);
    box.upperBound.Set(point.x + kMinQueryHalfSize, point.y + kMinQueryHalfSize);
    W().world().QueryAABB(&q, box);
    return out;
}

std::vector<Collider2D*> ShapeAll(const b2Shape& shape, const b2Transform& xf, int layerMask, std::size_t limit) {
    std::vector<Collider2D*> out;
    struct Q final : b2QueryCallback {
        const b2Shape* shape = nullptr;
        b2Transform xf;
        int mask = 0;
        std::size_t limit = 0;
        std::vector<Collider2D*>* out = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = PhysicsWorld2D::ColliderOf(f);
            if (!W().QuerySees(c, mask)) return true;
            // Checked before the distance computation, which is the costly part, so a collider
            // with many fixtures stops costing once it is found.
            if (std::find(out->begin(), out->end(), c) != out->end()) return true;
            if (Overlaps(shape, xf, f)) out->push_back(c);
            return out->size() < limit;
        }
    } q;
    q.shape = &shape;
    q.xf = xf;
    q.mask = layerMask;
    q.limit = limit;
    q.out = &out;
    b2AABB box;
    // Only narrows the candidates; Overlaps makes the decision for each of them.
    shape.ComputeAABB(&box, xf, 0);
    W().world().QueryAABB(&q, box);
    return out;
}

std::vector<Collider2D*> CircleAll(Vector2 center, float radius, int layerMask, std::size_t limit) {
    W().PrepareQuery();
    if (!Finite(center) || !std::isfinite(radius)) return {};
    // A circle without size becomes a point test, which unlike a small circle doesn't find edges.
    if (radius <= 0.f) return PointAll(center, layerMask, limit);
    b2CircleShape s;
    s.m_radius = radius;
    b2Transform xf;
    xf.Set(b2Vec2(center.x, center.y), 0.f);
    return ShapeAll(s, xf, layerMask, limit);
}

std::vector<Collider2D*> BoxAll(Vector2 center, Vector2 size, float angle, int layerMask, std::size_t limit) {
    W().PrepareQuery();
    if (!Finite(center) || !Finite(size) || !std::isfinite(angle)) return {};
    // Signs are dropped and a minimum applied: a width of -2 gives a half width of 1, and 0 gives
    // kMinQueryHalfSize, as SetAsBox needs a polygon with area.
    float hx = std::max(std::fabs(size.x) * 0.5f, kMinQueryHalfSize);
    float hy = std::max(std::fabs(size.y) * 0.5f, kMinQueryHalfSize);
    b2PolygonShape s;
    s.SetAsBox(hx, hy);
    // The skin would otherwise widen the bounding box used for the search.
    s.m_radius = 0.f;
    b2Transform xf;
    xf.Set(b2Vec2(center.x, center.y), angle * kDeg2Rad);
    return ShapeAll(s, xf, layerMask, limit);
}

// Colliders holding `origin` (for casts that start inside them), then the cast itself.
std::vector<RaycastHit2D> Cast(Vector2 origin, Vector2 direction, float distance, int layerMask, bool all) {
    std::vector<RaycastHit2D> hits;
    W().PrepareQuery();
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) return hits;
    // Scaled first, so that tiny directions still have one.
    float big = std::max(std::fabs(direction.x), std::fabs(direction.y));
    // Squaring a tiny direction would underflow to zero. (3e-30, 4e-30) becomes (0.75, 1) with
    // length 1.25, and so the unit direction (0.6, 0.8).
    Vector2 scaled = big > 0.f ? direction / big : Vector2{};
    float len = scaled.magnitude();
    // With no direction or no positive distance, the cast becomes a point test at the origin.
    // `dir` is then zero, which also avoids dividing by a zero length.
    bool pointOnly = !(big > 0.f) || !(distance > 0.f);
    Vector2 dir = pointOnly ? Vector2{} : scaled / len;
    if (pointOnly || W().queriesStartInColliders) {
        for (Collider2D* c : PointAll(origin, layerMask, all ? SIZE_MAX : 1)) {
            RaycastHit2D h;
            h.collider = c;
            h.point = origin;
            // There is no surface point to take a normal from, so the hit faces back along the
            // cast.
            h.normal = -dir;
            hits.push_back(h);
        }
        // Nothing can be nearer than a collider that already holds the origin, so a single-result
        // cast is finished.
        if (pointOnly || (!all && !hits.empty())) return hits;
    }
    // An infinite distance would give an end point that is not finite. Fractions refer to this cut
    // length: for an infinite cast, a fraction of 0.25 means a distance of 25000.
    float length = std::min(distance, kMaxCastLength);
    struct R final : b2RayCastCallback {
        int mask = 0;
        bool all = false;
        const std::vector<RaycastHit2D>* inside = nullptr;
        struct Hit {
            Collider2D* c;
            Vector2 point, normal;
            float fraction;
        };
        std::vector<Hit> found;
        // Box2D reports fixtures in no order of distance, and the return value steers it: -1
        // ignores the fixture, the fraction shortens the ray to this hit, and 1 goes on at full
        // length.
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            Collider2D* c = PhysicsWorld2D::ColliderOf(f);
            if (!W().QuerySees(c, mask)) return -1.f;
            // Colliders around the origin are already in the list; another of their fixtures
            // further along must not add them again.
            for (const auto& h : *inside)
                if (h.collider == c) return -1.f;
            for (auto& h : found) {
                if (h.c != c) continue;
                // Another fixture of the same collider replaces the hit only if it is nearer, so
                // each collider keeps its closest point.
                if (fraction < h.fraction) h = {c, {p.x, p.y}, {n.x, n.y}, fraction};
                return all ? 1.f : fraction;
            }
            // The ray has been shortened to the previous hit, so a new one can't be further away
            // and takes its place.
            if (!all) found.clear();
            found.push_back({c, {p.x, p.y}, {n.x, n.y}, fraction});
            return all ? 1.f : fraction;
        }
    } r;
    r.mask = layerMask;
    r.all = all;
    r.inside = &hits;
    Vector2 end = origin + dir * length;
    W().world().RayCast(&r, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    // Only the cast's own hits are sorted, so colliders around the origin stay in front. Equal
    // fractions keep the order in which they were reported.
    std::stable_sort(r.found.begin(), r.found.end(), [](const R::Hit& a, const R::Hit& b) { return a.fraction < b.fraction; });
    for (const auto& f : r.found) {
        RaycastHit2D h;
        h.collider = f.c;
        h.point = f.point;
        h.normal = f.normal;
        h.fraction = f.fraction;
        h.distance = f.fraction * length;
        hits.push_back(h);
        if (!all) break;
    }
    return hits;
}

// Meets a 3D ray with flat colliders, each in its own z plane. A ray almost parallel to those
// planes is turned away, since the crossing is found by dividing by d.z. The direction isn't
// normalised, so distances count in multiples of its length.
std::vector<RaycastHit2D> RayIntersections(const Ray& ray, float distance, int layerMask, bool all) {
    std::vector<RaycastHit2D> hits;
    W().PrepareQuery();
    Vector3 o = ray.origin, d = ray.direction;
    if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z) || !std::isfinite(d.x) ||
        !std::isfinite(d.y) || !std::isfinite(d.z) || std::isnan(distance) || !(std::fabs(d.z) > 1e-9f))
        return hits;
    float length = std::min(distance, kMaxCastLength);
    if (!(length >= 0.f)) return hits;
    // Crossings with t from 0 to `length` lie on this segment, so the box around its x and y
    // extent covers all of them.
    Vector3 e = o + d * length;
    struct Q final : b2QueryCallback {
        Vector3 o, d;
        float length = 0.f;
        int mask = 0;
        std::vector<RaycastHit2D>* out = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = PhysicsWorld2D::ColliderOf(f);
            if (!W().QuerySees(c, mask) || !f->GetBody()->IsEnabled()) return true;
            // Each collider lies in the plane of its transform's z.
            float z = c->transform()->position().z;
            // Solves o.z + t * d.z = z. From o.z = -10 with d.z = 2, a collider at z = 0 is met at
            // t = 5.
            float t = (z - o.z) / d.z;
            if (!(t >= 0.f && t <= length)) return true;
            Vector3 p = o + d * t;
            if (!f->TestPoint(b2Vec2(p.x, p.y))) return true;
            for (auto& h : *out)
                if (h.collider == c) {
                    if (t < h.distance) h.distance = t;
                    return true;
                }
            RaycastHit2D h;
            h.collider = c;
            h.point = {p.x, p.y};
            h.distance = t;
            h.fraction = length > 0.f ? t / length : 0.f;
            out->push_back(h);
            // The search never stops early, even for a single result, because a fixture reported
            // later may be nearer.
            return true;
        }
    } q;
    q.o = o;
    q.d = d;
    q.length = length;
    q.mask = layerMask;
    q.out = &hits;
    b2AABB box;
    box.lowerBound.Set(std::min(o.x, e.x) - kMinQueryHalfSize, std::min(o.y, e.y) - kMinQueryHalfSize);
    box.upperBound.Set(std::max(o.x, e.x) + kMinQueryHalfSize, std::max(o.y, e.y) + kMinQueryHalfSize);
    W().world().QueryAABB(&q, box);
    for (auto& h : hits) {
        Vector3 p = o + d * h.distance;
        h.point = {p.x, p.y};
        h.fraction = length > 0.f ? h.distance / length : 0.f;
    }
    // The nearest comes first, which the cut to one result below depends on.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    if (!all && hits.size() > 1) hits.resize(1);
    return hits;
}

}  // namespace

// The flag keeps the hooks from being added twice, which would step the world twice per tick;
// later calls do nothing. Contacts are delivered from a second hook, after the step has finished.
void Physics2D::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddHook(Engine::Hook::PhysicsStep, [] { W().Step(Time::fixedDeltaTime()); });
    Engine::AddHook(Engine::Hook::AfterPhysicsStep, [] { W().DeliverContacts(); });
}

void Physics2D::ResetToDefaults() { W().ResetSettings(); }

Vector2 Physics2D::gravity() {
    b2Vec2 g = W().world().GetGravity();
    return {g.x, g.y};
}

void Physics2D::setGravity(Vector2 gravity) {
    // A gravity that is not finite is ignored and the old one stays.
    if (!Finite(gravity)) return;
    W().world().SetGravity(b2Vec2(gravity.x, gravity.y));
}

bool Physics2D::queriesHitTriggers() { return W().queriesHitTriggers; }
void Physics2D::setQueriesHitTriggers(bool hit) { W().queriesHitTriggers = hit; }
bool Physics2D::queriesStartInColliders() { return W().queriesStartInColliders; }
void Physics2D::setQueriesStartInColliders(bool start) { W().queriesStartInColliders = start; }
bool Physics2D::autoSyncTransforms() { return W().autoSyncTransforms; }
void Physics2D::setAutoSyncTransforms(bool sync) { W().autoSyncTransforms = sync; }
int Physics2D::velocityIterations() { return W().velocityIterations; }
// Kept within 1 to 100: 0 becomes 1 and 500 becomes 100.
void Physics2D::setVelocityIterations(int iterations) { W().velocityIterations = std::clamp(iterations, 1, 100); }
int Physics2D::positionIterations() { return W().positionIterations; }
void Physics2D::setPositionIterations(int iterations) { W().positionIterations = std::clamp(iterations, 1, 100); }

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    std::uint32_t mask = W().LayerMask(layer1);
    std::uint32_t bit = 1u << layer2;
    // Changes the one bit of layer2 in layer1's mask and leaves the others alone. Ignoring layer 3
    // turns 0xFFFFFFFF into 0xFFFFFFF7.
    W().SetLayerMask(layer1, ignore ? (mask & ~bit) : (mask | bit));
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    // Layers out of range are reported as not ignored, matching IgnoreLayerCollision, which
    // changes nothing for them.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !W().LayersCollide(layer1, layer2);
}

int Physics2D::GetLayerCollisionMask(int layer) {
    return layer >= 0 && layer <= 31 ? static_cast<int>(W().LayerMask(layer)) : 0;
}

void Physics2D::SetLayerCollisionMask(int layer, int layerMask) {
    W().SetLayerMask(layer, static_cast<std::uint32_t>(layerMask));
}

void Physics2D::SyncTransforms() { W().SyncTransforms(); }

// Steps by hand in the same order as the two hooks: the world first, then the contacts of that
// step.
void Physics2D::Simulate(float step) {
    Install();
    W().Step(step);
    W().DeliverContacts();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto hits = Cast(origin, direction, distance, layerMask, false);
    // A miss gives a default-constructed hit.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return Cast(origin, direction, distance, layerMask, true);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
    // The gap between the points serves as the distance: (0, 0) to (3, 4) casts 5 units. Equal
    // points give 0, which Cast treats as a point test.
    return Raycast(start, end - start, (end - start).magnitude(), layerMask);
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
    auto hits = RayIntersections(ray, distance, layerMask, false);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::GetRayIntersectionAll(const Ray& ray, float distance, int layerMask) {
    return RayIntersections(ray, distance, layerMask, true);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    W().PrepareQuery();
    // Takes the first match of the broad phase, so with several colliders at the point the choice
    // follows no particular order.
    auto all = PointAll(point, layerMask, 1);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    W().PrepareQuery();
    return PointAll(point, layerMask, SIZE_MAX);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    auto all = CircleAll(center, radius, layerMask, 1);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    return CircleAll(center, radius, layerMask, SIZE_MAX);
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask) {
    auto all = BoxAll(center, size, angle, layerMask, 1);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, int layerMask) {
    return BoxAll(center, size, angle, layerMask, SIZE_MAX);
}

Collider2D* Physics2D::OverlapArea(Vector2 pointA, Vector2 pointB, int layerMask) {
    // The corners may come in any order, since BoxAll drops the signs. (3, 1) and (1, 5) give
    // centre (2, 3) and size (-2, 4), so half sizes of 1 and 2.
    auto all = BoxAll((pointA + pointB) * 0.5f, pointB - pointA, 0.f, layerMask, 1);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapAreaAll(Vector2 pointA, Vector2 pointB, int layerMask) {
    return BoxAll((pointA + pointB) * 0.5f, pointB - pointA, 0.f, layerMask, SIZE_MAX);
}

}  // namespace sk
