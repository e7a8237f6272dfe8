/*
 * Turns a caught exception into one log entry that says where it happened and, when known, on
 * which component or object.
 */
#include "engine/core/Guard.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace sk {

void LogCaughtException(std::string_view where, const Object* who, std::exception_ptr error) {
    std::string message;
    try {
        // Rethrowing is how the exception behind the pointer is reached, so `error` must not be
        // null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown exception";
    }
    std::string context(where);
    // A null `who` fails both casts, leaving just `where`. A component of type Door in "Update" on
    // object "Gate" gives: Door.Update (object "Gate").
    if (auto* c = dynamic_cast<const Component*>(who)) {
        const TypeInfo* t = c->type();
        context = (t ? t->name : std::string("Component")) + "." + context;
        if (c->sceneObject()) context += " (object \"" + c->sceneObject()->name() + "\")";
    } else if (auto* o = dynamic_cast<const SceneObject*>(who)) {
        context += " (object \"" + o->name() + "\")";
    }
    Log::Exception(message, "at " + context + "\n" + Log::CaptureStack(3));
}

}  // namespace sk
