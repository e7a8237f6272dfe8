#pragma once
#include <string>

#include "engine/core/Json.h"
#include "engine/core/MessageArg.h"
#include "engine/core/Object.h"

namespace sk {
class BaseEventData;
}

namespace sk::ui {

// One authored binding of a UI event: call `method` (registered by name with the type registry) on
// `target` (a component, or a scene object: then every component of it that has the method) with
// `argument` (null: none; true/false, a whole number, a number or a text). With `dynamic` the event's
// own value (a toggle's state, a slider's value) is passed instead. Methods registered as event
// methods (EventMethods) get the event's data.
struct PersistentCall {
    Handle<Object> target;
    std::string method;
    Json argument;
    bool dynamic = false;

    // Calls it; a missing method or an argument that does not fit is logged, never thrown.
    void Invoke(const MessageArg* eventValue, BaseEventData* eventData) const;
    static bool ToMessageArg(const Json& value, MessageArg& out);
};

}  // namespace sk::ui
