/*
 * Carries out one authored event binding. The argument is chosen first, then the target is turned
 * into a list of components, and each of them is tried as an event method before the general call
 * by name. Problems with the argument, the event data or the method name end up in the log.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/EventMethods.h"

namespace sk::ui {

bool PersistentCall::ToMessageArg(const Json& v, MessageArg& out) {
    // Whole numbers are tested before numbers in general, which would match them as well and turn
    // 3 into a float. Arrays and objects return false and leave out untouched.
    if (v.is_null()) out = std::monostate{};
    else if (v.is_boolean()) out = v.get<bool>();
    else if (v.is_number_integer()) out = static_cast<int>(v.get<long long>());
    else if (v.is_number()) out = v.get<float>();
    else if (v.is_string()) out = v.get<std::string>();
    else return false;
    return true;
}

void PersistentCall::Invoke(const MessageArg* eventValue, BaseEventData* eventData) const {
    Object* t = target.get();
    if (!t || method.empty()) return;  // a target destroyed since is simply absent
    MessageArg arg;
    // A dynamic binding whose event brings no value falls back to the authored argument.
    if (dynamic && eventValue) {
        arg = *eventValue;
    } else if (!ToMessageArg(argument, arg)) {
        Log::Error("UI event: the argument of \"" + method + "\" is not true/false, a number or a text");
        return;
    }
    std::vector<Component*> receivers;
    std::string where;
    if (auto* c = dynamic_cast<Component*>(t)) {
        receivers.push_back(c);
        where = c->name();
    } else if (auto* o = dynamic_cast<SceneObject*>(t)) {
        receivers = o->GetComponents<Component>();
        where = o->name();
    }
    // Held as handles because a called method may destroy a component later in the list; its
    // handle then yields null and is skipped.
    std::vector<Handle<Component>> handles(receivers.begin(), receivers.end());
    bool called = false;
    for (auto& h : handles) {
        Component* c = h.get();
        if (!c) continue;
        if (eventData) {
            if (const EventMethods::Call* call = EventMethods::Find(*c, method)) {
                bool fits = true;
                Guarded(method, c, [&] { fits = (*call)(c, *eventData); });
                if (!fits) Log::Error("UI event: \"" + method + "\" on \"" + where + "\" takes another kind of event data");
                // Counts as called even when the data did not fit, so the mismatch is not reported
                // a second time as a missing method.
                called = true;
                continue;
            }
        }
        if (World::CallMethod(c, method, arg)) called = true;
    }
    // One component with the method is enough to avoid this message. It also appears when no
    // receiver was found or left alive.
    if (!called) Log::Error("UI event: no method \"" + method + "\" on \"" + where + "\"");
}

SK_REGISTER(PersistentCall) {
    RegisterRecord<PersistentCall>("PersistentCall")
        .Field("target", &PersistentCall::target)
        .Field("method", &PersistentCall::method)
        .Field("argument", &PersistentCall::argument)
        .Field("dynamic", &PersistentCall::dynamic);
}

}  // namespace sk::ui
