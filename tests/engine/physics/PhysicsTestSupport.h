#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactHandlers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

namespace sk::test {

// A fresh world with the 2D physics at its defaults.
class PhysicsTest : public TestWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // A box collider on a new object at `position`; with a body of `type` unless `withBody` is false.
    BoxCollider2D* Box(const std::string& name, Vector2 position, Vector2 size, bool withBody = false,
                       RigidbodyType2D type = RigidbodyType2D::Dynamic);
    CircleCollider2D* Circle(const std::string& name, Vector2 position, float radius, bool withBody = false,
                             RigidbodyType2D type = RigidbodyType2D::Dynamic);
    // Physics steps of the fixed length, each with its callbacks, outside the frame loop.
    void Steps(int count);
    int Warnings(std::initializer_list<std::string_view> containing = {}) const {
        return log_.Count(LogKind::Warning, containing);
    }
};

// Writes every contact callback it gets as "<kind> <other object>".
class ContactLog : public Behaviour, public ICollision2DHandler, public ITrigger2DHandler {
public:
    std::vector<std::string> events;
    Collision2D lastCollision;
    Collision2D enterCollision;  // the first enter

    void OnCollisionEnter2D(Collision2D& c) override { Note("collision enter", c); }
    void OnCollisionStay2D(Collision2D& c) override { Note("collision stay", c); }
    void OnCollisionExit2D(Collision2D& c) override { Note("collision exit", c); }
    void OnTriggerEnter2D(Collider2D* other) override { events.push_back("trigger enter " + Name(other)); }
    void OnTriggerStay2D(Collider2D* other) override { events.push_back("trigger stay " + Name(other)); }
    void OnTriggerExit2D(Collider2D* other) override { events.push_back("trigger exit " + Name(other)); }

    int Count(const std::string& event) const;
    // The events with the stays left out (they repeat every step).
    std::vector<std::string> Changes() const;

private:
    static std::string Name(const Collider2D* c) { return c ? c->sceneObject()->name() : std::string("(gone)"); }
    void Note(const char* kind, Collision2D& c) {
        events.push_back(std::string(kind) + " " + Name(c.collider.get()));
        lastCollision = c;
        if (std::string(kind) == "collision enter" && !enterCollision.otherCollider) enterCollision = c;
    }
};

}  // namespace sk::test
