#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/native/AttributionSdk.h"
#include "engine/native/DesktopNativeSettings.h"
#include "engine/native/NativeClass.h"
#include "engine/native/NativeMessageQueue.h"
#include "engine/native/SocialEventsSdk.h"

namespace sk {

// What the phone provides outside the game: native classes by name, the queue of messages the native
// side sends to scene objects, and the SDKs the game switches on and off. Process-wide; the class
// registry is used on the main thread, the queue from any thread.
class NativePlatform {
public:
    // Installs `nativeClass` under `className`, replacing any class of that name (null uninstalls).
    static void Install(std::string className, std::unique_ptr<NativeClass> nativeClass);
    static void Uninstall(std::string_view className);
    // Null when no class of that name is installed.
    static NativeClass* Find(std::string_view className);
    // Throws NativeError when no class of that name is installed, as the Java bridge does.
    static NativeClass& Get(std::string_view className);

    // A static call on a named class; throws NativeError for a missing class or method.
    static NativeValue CallStatic(std::string_view className, const std::string& method, const NativeArgs& args);
    // A new instance of a named class; throws NativeError for a missing class or constructor.
    static std::unique_ptr<NativeObject> NewObject(std::string_view className, const NativeArgs& args = {});

    static NativeMessageQueue& Messages();
    static AttributionSdk& Attribution();
    static SocialEventsSdk& SocialEvents();

    // The desktop stand-ins of the developer's library, cross-promotion view and account service,
    // posting to Messages(). The app calls this once at start.
    static void InstallDesktopDefaults(const DesktopNativeSettings& settings = {});

    // Uninstalls every class, empties the queue and resets the SDKs (tests).
    static void Reset();

private:
    NativePlatform() = delete;
};

}  // namespace sk
