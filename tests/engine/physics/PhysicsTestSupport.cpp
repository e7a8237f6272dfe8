/*
 * Gives the physics tests a fresh world, short ways to build colliders, and stepping without the
 * frame loop. It also holds the parts of ContactLog that search its recorded events.
 */
#include "PhysicsTestSupport.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace sk::test {

void PhysicsTest::SetUp() {
    TestWorld::SetUp();
    Physics2D::ResetToDefaults();
    Physics2D::Install();
}

// Puts the global settings back, so a gravity or query flag changed by one test does not reach the
// next.
void PhysicsTest::TearDown() {
    TestWorld::TearDown();
    Physics2D::ResetToDefaults();
}

BoxCollider2D* PhysicsTest::Box(const std::string& name, Vector2 position, Vector2 size, bool withBody,
                                RigidbodyType2D type) {
    SceneObject* o = SceneObject::Create(name);
    o->transform()->setPosition(position);
    // The body comes before the collider, so the collider finds it there when it is added.
    if (withBody) o->AddComponent<Rigidbody2D>()->setBodyType(type);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->setSize(size);
    return box;
}

CircleCollider2D* PhysicsTest::Circle(const std::string& name, Vector2 position, float radius, bool withBody,
                                      RigidbodyType2D type) {
    SceneObject* o = SceneObject::Create(name);
    o->transform()->setPosition(position);
    if (withBody) o->AddComponent<Rigidbody2D>()->setBodyType(type);
    auto* c = o->AddComponent<CircleCollider2D>();
    c->setRadius(radius);
    return c;
}

void PhysicsTest::Steps(int count) {
    for (int i = 0; i < count; ++i) Physics2D::Simulate(Time::fixedDeltaTime());
}

int ContactLog::Count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

std::vector<std::string> ContactLog::Changes() const {
    std::vector<std::string> out;
    // The kind stands between spaces, as in "trigger stay Ball", so enters and exits remain in
    // their order.
    for (const auto& e : events)
        if (e.find(" stay ") == std::string::npos) out.push_back(e);
    return out;
}

}  // namespace sk::test
