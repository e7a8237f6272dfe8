#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactHandlers.h"

namespace sk {
class Rigidbody2D;
}
class GModeDig;

// A trigger zone of a digging level: while `target` lies in it and the dig mode runs, the mode ends
// with `key`, once. Checked on every physics step the body stays, so a body that arrived before the
// mode began still decides it when the mode begins.
class DigGoal : public sk::Behaviour, public sk::ITrigger2DHandler {
public:
    sk::Handle<GModeDig> modeDig;
    sk::Handle<sk::Rigidbody2D> target;
    std::string key;

    void OnTriggerEnter2D(sk::Collider2D* other) override { Check(other); }
    void OnTriggerStay2D(sk::Collider2D* other) override { Check(other); }

private:
    void Check(sk::Collider2D* other);
};
