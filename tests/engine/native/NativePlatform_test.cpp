/*
 * Checks the static registry that maps class names to native class objects, and the calls routed
 * through it. A call goes from NativePlatform::CallStatic by name to the installed object, whose
 * NativeValue answer comes back to the test; an unknown name or missing constructor ends in a
 * NativeError instead. Fakes with scripted answers are used where routing itself is tested, and
 * the desktop defaults where real class names and answers matter. The registry is shared by the
 * whole process, so the fixture resets it around each test and a test installs whatever it needs.
 */
#include <gtest/gtest.h>

#include "engine/native/DesktopAccountService.h"
#include "engine/native/DesktopCrossPromo.h"
#include "engine/native/DesktopNativeLibrary.h"
#include "support/FakeNativeClass.h"
#include "engine/native/NativeError.h"
#include "engine/native/NativePlatform.h"

namespace sk {
namespace {

class NativePlatformTest : public testing::Test {
protected:
    void SetUp() override { NativePlatform::Reset(); }
    void TearDown() override { NativePlatform::Reset(); }
};

// Turns a thrown NativeError into its text so that a test can compare the whole message. A call
// that does not throw yields "no error", which then fails the comparison; an exception of another
// type passes through to gtest.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const NativeError& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(NativePlatformTest, CallingAClassThatIsNotInstalledThrowsNamingIt) {
    EXPECT_EQ(NativePlatform::Find("nq.utils.OVLibraryAndroidVela"), nullptr);
    const std::string message = ErrorOf([] {
        NativePlatform::CallStatic("nq.utils.OVLibraryAndroidVela", "android_callaction_void", {16, ""});
    });
    EXPECT_EQ(message,
              "java.lang.ClassNotFoundException: nq.utils.OVLibraryAndroidVela "
              "(no native class of that name is installed)");
    // Get and NewObject throw for a missing class, while Find answers null, so Find is the one to
    // use for probing.
    EXPECT_THROW(NativePlatform::Get("com.orvex.kapo.KapoHelper"), NativeError);
    EXPECT_THROW(NativePlatform::NewObject("com.orvex.utils.AppLovinCrossPromo"), NativeError);
}

TEST_F(NativePlatformTest, InstallNamesTheClassAndReplacesAnEarlierOne) {
    auto& first = FakeNativeClass::Install("a.B");
    first.Answer("m", NativeValue("first"));
    EXPECT_EQ(&NativePlatform::Get("a.B"), &first);
    EXPECT_EQ(first.className(), "a.B");
    EXPECT_EQ(NativePlatform::CallStatic("a.B", "m", {}), NativeValue("first"));

    // The name now leads to the second object, so the test leaves the reference to the first one
    // alone from here on.
    auto& second = FakeNativeClass::Install("a.B");
    second.Answer("m", NativeValue("second"));
    EXPECT_EQ(NativePlatform::Find("a.B"), &second);
    EXPECT_EQ(NativePlatform::CallStatic("a.B", "m", {}), NativeValue("second"));

    // Installing null empties the entry, with the same result for Find as an uninstall.
    NativePlatform::Install("a.B", nullptr);
    EXPECT_EQ(NativePlatform::Find("a.B"), nullptr);
    FakeNativeClass::Install("a.C");
    NativePlatform::Uninstall("a.C");
    // Removing a name that was never installed does nothing and raises no error.
    NativePlatform::Uninstall("never.Installed");
    EXPECT_EQ(NativePlatform::Find("a.C"), nullptr);
}

TEST_F(NativePlatformTest, AClassUninstalledDuringItsOwnCallFinishesTheCall) {
    auto& fake = FakeNativeClass::Install("a.B");
    fake.AnswerWith("m", [](const NativeArgs&) {
        // The callback wipes the registry while its own object is still running. The object has to
        // outlive the call, or the closure would be destroyed under its own code; only afterwards
        // is the name gone.
        NativePlatform::Reset();
        return NativeValue("still here");
    });
    EXPECT_EQ(NativePlatform::CallStatic("a.B", "m", {}), NativeValue("still here"));
    EXPECT_EQ(NativePlatform::Find("a.B"), nullptr);
}

TEST_F(NativePlatformTest, AClassWithoutConstructorRefusesNewObject) {
    FakeNativeClass::Install("a.B");  // the fake has one
    EXPECT_NE(NativePlatform::NewObject("a.B"), nullptr);
    NativePlatform::InstallDesktopDefaults();
    // The name resolves here, so the error is about the constructor and not the
    // ClassNotFoundException of an unknown name.
    EXPECT_EQ(ErrorOf([] { NativePlatform::NewObject(DesktopAccountService::kClassName); }),
              "java.lang.NoSuchMethodError: com.orvex.kapo.KapoHelper.<init>() "
              "(the class has no public constructor)");
}

TEST_F(NativePlatformTest, DesktopDefaultsInstallTheNativeClassesTheGameCalls) {
    NativePlatform::InstallDesktopDefaults();
    for (const char* name : {"nq.utils.OVLibraryAndroidVela", "com.orvex.utils.AppLovinCrossPromo",
                             "com.orvex.kapo.KapoHelper"}) {
        ASSERT_NE(NativePlatform::Find(name), nullptr) << name;
        EXPECT_EQ(NativePlatform::Find(name)->className(), name);
    }
    // The answer is text: an Int value of 11 would not compare equal to the String "11".
    EXPECT_EQ(NativePlatform::CallStatic(DesktopNativeLibrary::kClassName, "android_callaction_retstring",
                                         {138, ""}),
              NativeValue("11"));
}

TEST_F(NativePlatformTest, ResetClearsClassesMessagesAndSdks) {
    NativePlatform::InstallDesktopDefaults();
    // With 5.0 given for the message and a drain of only 2.0, Reset has both a queued message and
    // a moved clock to clear.
    NativePlatform::Messages().Post("_OVLibraryVela_", "Native_Callback", "0#$#Y#$#16", 5.0);
    NativePlatform::Messages().Drain(2.0);
    NativePlatform::Attribution().Start({.appToken = "m3qp9wz2rt6c"});
    // Switched off on purpose: enabled is the state Reset must restore, so a flag merely left
    // alone would be noticed.
    NativePlatform::Attribution().SetEnabled(false);
    NativePlatform::SocialEvents().Init();

    NativePlatform::Reset();
    EXPECT_EQ(NativePlatform::Find(DesktopNativeLibrary::kClassName), nullptr);
    EXPECT_EQ(NativePlatform::Messages().Pending(), 0u);
    EXPECT_EQ(NativePlatform::Messages().Now(), 0.0);
    EXPECT_FALSE(NativePlatform::Attribution().IsStarted());
    EXPECT_TRUE(NativePlatform::Attribution().IsEnabled());
    EXPECT_FALSE(NativePlatform::SocialEvents().IsInitialized());
}

}  // namespace
}  // namespace sk
