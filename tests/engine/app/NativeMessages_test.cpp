#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/app/AppRunner.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/native/NativePlatform.h"
#include "support/TestWorld.h"

namespace sk::test {
namespace {

// Reads a native callback the way the game's receivers do: a malformed one throws.
class CallbackReader : public Behaviour {
public:
    void Native_Callback(std::string text) {
        if (text.find("#$#") == std::string::npos) throw std::invalid_argument("callback \"" + text + "\" is not in a correct format");
        ++read;
    }
    int read = 0;
};

SK_REGISTER(NativeMessagesTestTypes) {
    RegisterComponent<CallbackReader, Behaviour>("TestCallbackReader").Method("Native_Callback", &CallbackReader::Native_Callback);
}

class NativeMessages : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        AppRunner::InstallFrameHooks();
        NativePlatform::InstallDesktopDefaults();
    }
};

// A receiver that throws was found and called: one exception entry says what it threw, and nothing
// claims the method is missing, whichever way the message came.
TEST_F(NativeMessages, AMalformedCallbackIsLoggedOnceAsTheExceptionItThrew) {
    const std::pair<const char*, std::function<void(SceneObject*)>> ways[] = {
        {"native message",
         [this](SceneObject* o) {
             NativePlatform::Messages().Post(o->name(), "Native_Callback", "garbage");
             Frames(1);
         }},
        {"SendMessage", [](SceneObject* o) { o->SendMessage("Native_Callback", std::string("garbage"), true); }},
        {"BroadcastMessage", [](SceneObject* o) { o->BroadcastMessage("Native_Callback", std::string("garbage"), true); }},
    };
    for (const auto& [way, send] : ways) {
        SceneObject* host = SceneObject::Create(std::string("host ") + way);
        auto* reader = host->AddComponent<CallbackReader>();
        log_.Clear();
        send(host);
        EXPECT_EQ(log_.entries().size(), 1u) << way << "\n" << log_.Dump();
        EXPECT_EQ(log_.Count(LogKind::Exception, {"\"garbage\" is not in a correct format"}), 1) << way << "\n" << log_.Dump();
        EXPECT_EQ(reader->read, 0) << way;
    }
    // A method that does not exist is still reported as missing.
    SceneObject* other = SceneObject::Create("other");
    other->AddComponent<CallbackReader>();
    log_.Clear();
    other->SendMessage("Native_Nothing", std::string("0#$#Y"), true);
    EXPECT_EQ(log_.Count(LogKind::Error, {"Native_Nothing", "has no receiver"}), 1) << log_.Dump();
}

}  // namespace
}  // namespace sk::test
