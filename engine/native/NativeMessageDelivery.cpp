/*
 * Runs as an engine hook that drains the queue at the current unscaled time, then looks up each
 * message's object by name and calls the named method on it.
 */
#include "engine/native/NativeMessageDelivery.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/native/NativePlatform.h"

namespace sk {

void NativeMessageDelivery::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddHook(Engine::Hook::NativeMessages, [] { DeliverDue(); });
}

void NativeMessageDelivery::DeliverDue() {
    // Unscaled: notices still arrive while the game is paused.
    for (auto& m : NativePlatform::Messages().Drain(Time::unscaledTime())) {
        // Looked up just before each delivery, so the result reflects what earlier messages of the
        // same batch did to the scene.
        SceneObject* target = SceneObject::Find(m.objectName);
        if (!target) {
            Log::Warning("native message " + m.methodName + " for \"" + m.objectName + "\" dropped: no such object");
            continue;
        }
        Guarded("native message " + m.methodName, target,
                [&] { target->SendMessage(m.methodName, m.argument, true); });
    }
}

}  // namespace sk
