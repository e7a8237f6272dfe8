/*
 * Checks FakeNativeClass, a test double that takes the place of a native class. Once installed
 * under a class name it receives the calls made through NativePlatform, records them, and answers
 * by the rules a test has set. It can also post messages, into NativePlatform's queue or into one
 * of its own. NativePlatform is static, so the fixture resets it around each test to drop
 * installed fakes and waiting messages.
 */
#include <gtest/gtest.h>

#include "support/FakeNativeClass.h"
#include "engine/native/NativeError.h"
#include "engine/native/NativePlatform.h"

namespace sk {
namespace {

constexpr const char* kBridge = "nq.utils.OVLibraryAndroidVela";

class FakeNativeClassTest : public testing::Test {
protected:
    void SetUp() override { NativePlatform::Reset(); }
    void TearDown() override { NativePlatform::Reset(); }
    // Goes through NativePlatform and not straight to the fake, so the lookup by class name is
    // tested as well.
    static NativeValue Call(const std::string& method, NativeArgs args) {
        return NativePlatform::CallStatic(kBridge, method, args);
    }
};

TEST_F(FakeNativeClassTest, RecordsEveryCallWithClassMethodAndArguments) {
    auto& fake = FakeNativeClass::Install(kBridge);
    Call("android_callaction_void", {16, ""});
    Call("android_callaction_retstring", {138, ""});
    Call("android_callaction_void_callback", {3, 5, "title|message"});
    Call("android_callaction_void", {12, "5,-2,-2,0,0,,0,0"});

    ASSERT_EQ(fake.calls().size(), 4u);
    EXPECT_EQ(fake.calls()[2].className, kBridge);
    EXPECT_EQ(fake.calls()[2].method, "android_callaction_void_callback");
    EXPECT_EQ(fake.calls()[2].args, (NativeArgs{3, 5, "title|message"}));
    // Id 0 marks a static call; created objects are numbered from 1.
    EXPECT_EQ(fake.calls()[2].objectId, 0);
    // The action is the first argument, listed in call order. 138 and 3 are left out because they
    // went to other methods.
    EXPECT_EQ(fake.ActionsOf("android_callaction_void"), (std::vector<int>{16, 12}));
    auto voids = fake.CallsOf("android_callaction_void");
    ASSERT_EQ(voids.size(), 2u);
    EXPECT_EQ(voids[1].args[1], NativeValue("5,-2,-2,0,0,,0,0"));
    fake.ClearCalls();
    EXPECT_TRUE(fake.calls().empty());
}

TEST_F(FakeNativeClassTest, AnswersByActionThenMethodThenDefault) {
    auto& fake = FakeNativeClass::Install(kBridge);
    fake.SetDefaultAnswer(NativeValue(""));
    fake.Answer("android_callaction_retstring", NativeValue("N"));
    fake.Answer("android_callaction_retstring", 138, NativeValue("10"));
    fake.Answer("android_callaction_retstring", 52, NativeValue("0"));
    fake.Answer("android_callaction_retstring", 52, NativeValue("1"));  // replaces
    // The function is handed all the arguments, so an answer can depend on the text and not just
    // on the action.
    fake.AnswerWith("android_callaction_retstring", 105, [](const NativeArgs& args) {
        return NativeValue("id-for-" + args[1].AsString());
    });

    const std::pair<NativeArgs, NativeValue> cases[] = {
        {{138, ""}, NativeValue("10")},
        {{52, "GamePlaySkip"}, NativeValue("1")},
        {{105, "x"}, NativeValue("id-for-x")},
        {{64, ""}, NativeValue("N")},
        {{"138", ""}, NativeValue("N")},  // no int action id: the method rule
    };
    // The closest rule wins: 138 has its own answer, while 64 has none and falls back to the
    // method's "N".
    for (const auto& [args, answer] : cases) EXPECT_EQ(Call("android_callaction_retstring", args), answer);
    // This method has no rule of its own, so the default answer applies.
    EXPECT_EQ(Call("android_callaction_void", {16, ""}), NativeValue(""));
}

TEST_F(FakeNativeClassTest, ARespondingFunctionCanPostCallbacksAndThrow) {
    auto& fake = FakeNativeClass::Install(kBridge);
    // Capturing `fake` by reference works because the installed fake lives until the platform is
    // reset in TearDown.
    fake.AnswerWith("android_callaction_void", 51, [&fake](const NativeArgs& args) {
        fake.PostCallback(0, args[1].AsString(), 54, 0.1);
        fake.PostCallback(1, args[1].AsString(), 55, 0.5);
        return NativeValue();
    });
    fake.AnswerWith("android_callaction_void", 99, [](const NativeArgs&) -> NativeValue {
        throw NativeError("java.lang.RuntimeException: boom");
    });
    Call("android_callaction_void", {51, "MissionFinish"});
    EXPECT_THROW(Call("android_callaction_void", {99, ""}), NativeError);
    // 99 is listed although its function threw, so a call is recorded before it is answered.
    EXPECT_EQ(fake.ActionsOf("android_callaction_void"), (std::vector<int>{51, 99}));

    auto due = NativePlatform::Messages().Drain(1.0);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].objectName, "_OVLibraryVela_");
    EXPECT_EQ(due[0].methodName, "Native_Callback");
    EXPECT_EQ(due[0].argument, "0#$#MissionFinish#$#54");
    EXPECT_EQ(due[1].argument, "1#$#MissionFinish#$#55");
    EXPECT_DOUBLE_EQ(due[1].dueTime, 0.5);

    fake.Post("AntiAddictSystem", "PlayRestricted");
    // The drain above left the clock at 1.0, and a post without a delay is due at once, so
    // draining at the same time returns it.
    EXPECT_EQ(NativePlatform::Messages().Drain(1.0)[0].methodName, "PlayRestricted");
}

TEST_F(FakeNativeClassTest, PostsToItsOwnQueueWhenGivenOne) {
    NativeMessageQueue own;
    // Built directly and never installed, so it takes no calls here; the queue passed in receives
    // its posts in place of the platform's.
    FakeNativeClass fake(&own);
    fake.PostCallback(-1, "", 7);
    EXPECT_EQ(own.Pending(), 1u);
    EXPECT_EQ(NativePlatform::Messages().Pending(), 0u);
}

TEST_F(FakeNativeClassTest, ObjectsAreRecordedAndOutliveTheirClass) {
    auto& fake = FakeNativeClass::Install("com.orvex.utils.AppLovinCrossPromo");
    fake.Answer("isReady", NativeValue(true));
    auto first = NativePlatform::NewObject("com.orvex.utils.AppLovinCrossPromo");
    auto second = NativePlatform::NewObject("com.orvex.utils.AppLovinCrossPromo", {"arg"});
    EXPECT_EQ(first->Call("isReady", {}), NativeValue(true));
    second->Call("showCrossPromo", {0.5f, 0.25f, 300.f, 100.f, 0.f});

    // Two constructions and two method calls: creating an object is recorded too, under the name
    // "<init>".
    ASSERT_EQ(fake.calls().size(), 4u);
    EXPECT_EQ(fake.calls()[0].method, "<init>");
    EXPECT_EQ(fake.calls()[1].args, (NativeArgs{"arg"}));
    EXPECT_EQ(fake.calls()[2].objectId, 1);
    EXPECT_EQ(fake.calls()[3].objectId, 2);
    EXPECT_EQ(fake.calls()[3].method, "showCrossPromo");
    EXPECT_EQ(fake.calls()[3].className, "com.orvex.utils.AppLovinCrossPromo");

    // Removes the installed class while `first` is still held. The object must keep its answers
    // alive by itself, and `fake` is not used after this point.
    NativePlatform::Reset();
    EXPECT_EQ(first->Call("isReady", {}), NativeValue(true));  // no dangling class
}

}  // namespace
}  // namespace sk
