/*
 * Gives each object its id and shared life record, and passes destruction requests on to World,
 * ignoring null.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/World.h"

namespace sk {
namespace {
// Atomic, so objects constructed on different threads still get distinct ids.
std::atomic<std::uint64_t> g_nextId{1};
}

Object::Object() : life_(std::make_shared<ObjectLife>()), id_(g_nextId++) { life_->object = this; }

// Handles may outlive the object; clearing the shared record makes their get() answer null.
Object::~Object() { life_->object = nullptr; }

void Object::Destroy(Object* object, float delaySeconds) {
    if (object) World::RequestDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (object) World::DestroyNow(object);
}

}  // namespace sk
