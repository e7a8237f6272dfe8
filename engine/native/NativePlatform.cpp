/*
 * Keeps the process-wide registry of native classes by name, together with the message queue and
 * the SDK objects, in one state object made on first use. Calls by name go through Lookup, which
 * either yields a share of the class or throws, and are then passed to the class itself. Find and
 * Get hand out plain access without a share. The desktop library and account service are built
 * with the same queue that Messages returns.
 */
#include "engine/native/NativePlatform.h"

#include <map>

#include "engine/native/DesktopAccountService.h"
#include "engine/native/DesktopCrossPromo.h"
#include "engine/native/DesktopNativeLibrary.h"
#include "engine/native/NativeError.h"

namespace sk {
namespace {

struct PlatformState {
    // Shared so that a class replaced or uninstalled during one of its own calls lives to its end.
    std::map<std::string, std::shared_ptr<NativeClass>, std::less<>> classes;
    NativeMessageQueue messages;
    AttributionSdk attribution;
    SocialEventsSdk socialEvents;
};

// Never destroyed: installed classes unsubscribe from application events that may be gone at exit.
PlatformState& State() {
    static auto* state = new PlatformState;
    return *state;
}

std::shared_ptr<NativeClass> Lookup(std::string_view className) {
    auto& classes = State().classes;
    auto it = classes.find(className);
    if (it == classes.end())
        throw NativeError("java.lang.ClassNotFoundException: " + std::string(className) +
                          " (no native class of that name is installed)");
    return it->second;
}

}  // namespace

void NativePlatform::Install(std::string className, std::unique_ptr<NativeClass> nativeClass) {
    if (!nativeClass) {
        Uninstall(className);
        return;
    }
    // The name is copied into the class before the next line moves the string away as the map key.
    nativeClass->className_ = className;
    State().classes[std::move(className)] = std::shared_ptr<NativeClass>(std::move(nativeClass));
}

void NativePlatform::Uninstall(std::string_view className) {
    auto& classes = State().classes;
    if (auto it = classes.find(className); it != classes.end()) classes.erase(it);
}

// The pointer holds only while this class stays installed: replacing it, uninstalling it or
// calling Reset may destroy it.
NativeClass* NativePlatform::Find(std::string_view className) {
    auto& classes = State().classes;
    auto it = classes.find(className);
    return it == classes.end() ? nullptr : it->second.get();
}

NativeClass& NativePlatform::Get(std::string_view className) { return *Lookup(className); }

NativeValue NativePlatform::CallStatic(std::string_view className, const std::string& method,
                                       const NativeArgs& args) {
    auto keep = Lookup(className);
    return keep->CallStatic(method, args);
}

std::unique_ptr<NativeObject> NativePlatform::NewObject(std::string_view className, const NativeArgs& args) {
    auto keep = Lookup(className);
    return keep->NewObject(args);
}

NativeMessageQueue& NativePlatform::Messages() { return State().messages; }
AttributionSdk& NativePlatform::Attribution() { return State().attribution; }
SocialEventsSdk& NativePlatform::SocialEvents() { return State().socialEvents; }

// A second call replaces the three classes with new objects, so pointers taken from Find before it
// must not be used again.
void NativePlatform::InstallDesktopDefaults(const DesktopNativeSettings& settings) {
    Install(DesktopNativeLibrary::kClassName, std::make_unique<DesktopNativeLibrary>(settings, Messages()));
    Install(DesktopCrossPromo::kClassName, std::make_unique<DesktopCrossPromo>());
    Install(DesktopAccountService::kClassName, std::make_unique<DesktopAccountService>(settings, Messages()));
}

// The queue and the SDK objects are reset in place rather than replaced, so references from
// Messages, Attribution and SocialEvents stay valid.
void NativePlatform::Reset() {
    auto& s = State();
    s.classes.clear();
    s.messages.Clear();
    s.attribution.Reset();
    s.socialEvents.Reset();
}

}  // namespace sk
