/*
 * Exercises the text bridge between the game and the native side in both directions. Outgoing
 * calls pass through NQUtils to the fixture's native_, which records method and arguments and
 * returns what Answer prepared. Incoming messages are handed to Native_Callback as one string of
 * three fields split by "#$#": a tag, a value and an action number. The tests then look at where
 * the message ended up: an event handler, the mixer volume, the quit flag, a component in the
 * scene or the log.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Prefs.h"
#include "engine/native/NativeMessageDelivery.h"
#include "engine/native/NativePlatform.h"
#include "game/core/NQApplication.h"
#include "game/core/NQUtils.h"
#include "game/sound/NQSound2D.h"
#include "support/GameWorld.h"

namespace {

std::vector<std::string> g_heard;

class Listener : public sk::Behaviour {
public:
    // Puts the object's name before the argument, so one list shows who was reached, in what order
    // and with what text.
    void PlayEffect(std::string arg) { g_heard.push_back(sceneObject()->name() + ":" + arg); }
};

// A broadcast carries the method name as text, so PlayEffect is registered under that name to be
// found.
SK_REGISTER(NQUtilsTestTypes) { sk::RegisterComponent<Listener, sk::Behaviour>("BroadcastListener").Method("PlayEffect", &Listener::PlayEffect); }

class Bridge : public sk::test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        // The list is global and outlives each fixture, so entries of an earlier test would
        // otherwise show up in the next one.
        g_heard.clear();
    }
};

TEST_F(Bridge, OutgoingCallsNameTheClassMethodAndArguments) {
    // The answer belongs to this method and action 138 only; action 999 below has none and so gets
    // the null answer.
    native_->Answer("android_callaction_retstring", 138, sk::NativeValue("10"));
    NQUtils::CallAction_Void(16, "");
    EXPECT_EQ(NQUtils::CallAction_Retstr(138, ""), "10");
    EXPECT_EQ(NQUtils::CallAction_Retstr(999, "x"), "");  // a null answer reads as empty text
    NQUtils::CallAction_Void_Callback(3, 7, "a|b", nullptr);
    auto& calls = native_->calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].method, "android_callaction_void");
    EXPECT_EQ(calls[0].args, (sk::NativeArgs{16, ""}));
    EXPECT_EQ(calls[3].method, "android_callaction_void_callback");
    // Index 3 because the void call and the two string calls were recorded before it. The handler
    // is not among the arguments: it stays on the game's side.
    EXPECT_EQ(calls[3].args, (sk::NativeArgs{3, 7, "a|b"}));
}

TEST_F(Bridge, UnknownActionsGoToTheLatestPendingHandler) {
    std::vector<std::string> first, second;
    NQUtils::CallAction_Void_Callback(3, 1, "", [&](int tag, std::string v) { first.push_back(std::to_string(tag) + v); });
    // Replaces the first handler. Replies are not matched to the request's number: the message
    // tagged 1 below still goes to this one, and the handler stays in place after its first reply.
    NQUtils::CallAction_Void_Callback(3, 2, "", [&](int tag, std::string v) { second.push_back(std::to_string(tag) + v); });
    NQUtils::Native_Callback("5#$#OK#$#3");
    NQUtils::Native_Callback("1#$#Y#$#3");
    NQUtils::Native_Callback("1#$#Y");           // two fields: dropped
    NQUtils::Native_Callback("1#$#Y#$#3#$#4");   // four fields: dropped
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<std::string>{"5OK", "1Y"}));
    // Splits into "9", an empty value and "87", so it is a complete message and not one of the
    // dropped ones.
    NQUtils::Native_Callback("9#$##$#87");  // handled here: the pending handler is not asked
    EXPECT_EQ(second.size(), 2u);
}

TEST_F(Bridge, DispatchTableRaisesItsEventsAndSetsTheVolume) {
    struct Case {
        std::string message;
        bool mute;
        float volume;
    };
    std::string shared;
    NQUtils::OnShareResultCallback.Add([&](bool ok, std::string msg) { shared = (ok ? "ok:" : "no:") + msg; });
    int clicks = -1;
    NQUtils::onAdsClick.Add([&](int n) { clicks = n; });
    // Actions 54, 119 and 94 silence the mixer; 55, 120 and 95 bring it back to 1, but the
    // player's mute wins: 55 and 95 leave it at 0 when mute is set.
    const Case cases[] = {
        {"0#$##$#54", false, 0.f}, {"0#$##$#55", false, 1.f}, {"0#$##$#55", true, 0.f}, {"0#$##$#119", false, 0.f},
        {"0#$##$#120", false, 1.f}, {"0#$##$#94", false, 0.f}, {"0#$##$#95", true, 0.f}, {"0#$##$#95", false, 1.f},
    };
    for (auto& c : cases) {
        NQSound2D::SetMute(c.mute);
        sk::AudioMixer::SetListenerVolume(0.5f);  // so every case shows the callback's own setting
        NQUtils::Native_Callback(c.message);
        EXPECT_EQ(sk::AudioMixer::listenerVolume(), c.volume) << c.message << " mute " << c.mute;
    }
    // The tag carries the result: 1 arrives as true, 0 as false, with the value passed on as the
    // message.
    NQUtils::Native_Callback("1#$#x#$#999");
    EXPECT_EQ(shared, "ok:x");
    NQUtils::Native_Callback("0#$#x#$#999");
    EXPECT_EQ(shared, "no:x");
    NQUtils::Native_Callback("0#$#42#$#122");
    // The value field is text on the bridge and reaches the handler as the number 42.
    EXPECT_EQ(clicks, 42);
}

TEST_F(Bridge, RewardCallbackUnlocksTheLastKey) {
    std::string rewarded;
    NQUtils::OnGetFreeRewardVideoCallback.Add([&](std::string key, int tag) { rewarded = key + std::to_string(tag); });
    NQUtils::Native_Callback("1#$##$#53");
    EXPECT_EQ(rewarded, "1");
    EXPECT_TRUE(NQUtils::IsGetFreeUnlocked(""));
    // The unlock holds per key, so a reward does not open a key that was not the rewarded one.
    EXPECT_FALSE(NQUtils::IsGetFreeUnlocked("other"));
}

TEST_F(Bridge, ConfirmQuitAnswerQuits) {
    // Checked first, so that the flag seen below is known to come from the message.
    EXPECT_FALSE(sk::Application::isQuitting());
    NQUtils::Native_Callback("0#$#Y#$#16");
    EXPECT_TRUE(sk::Application::isQuitting());
}

TEST_F(Bridge, ANativeBroadcastReachesEveryActiveObjectThatTakesTheMessage) {
    auto* a = sk::SceneObject::Create("a");
    a->AddComponent<Listener>();
    auto* b = sk::SceneObject::Create("b");
    b->AddComponent<Listener>();
    auto* off = sk::SceneObject::Create("off");
    off->AddComponent<Listener>();
    off->SetActive(false);
    sk::SceneObject::Create("bystander");
    // The value is cut at its first comma only: "PlayEffect" is the method and "x,y" the whole
    // argument.
    NQUtils::Native_Callback("0#$#PlayEffect,x,y#$#56");
    NQUtils::Native_Callback("0#$#PlayEffect#$#56");  // no comma: nothing
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a:x,y", "b:x,y"}));
    // Neither the object without a Listener nor the message without a comma may leave a trace in
    // the log.
    EXPECT_EQ(log_.Count(sk::LogKind::Warning), 0) << log_.Dump();
    EXPECT_EQ(log_.Count(sk::LogKind::Error), 0) << log_.Dump();
}

TEST_F(Bridge, ANativeBroadcastOfAMessageNoComponentTakesIsReportedOnceAndCallsNothing) {
    sk::SceneObject::Create("a")->AddComponent<Listener>();
    // Sent three times for one warning. The report is kept per method name, so OnDisable below
    // still gets its own.
    for (int i = 0; i < 3; ++i) NQUtils::Native_Callback("0#$#Destroy,x#$#56");
    NQUtils::Native_Callback("0#$#OnDisable,x#$#56");
    EXPECT_TRUE(g_heard.empty());
    EXPECT_EQ(log_.Count(sk::LogKind::Warning, {"Destroy", "no component takes"}), 1);
    EXPECT_EQ(log_.Count(sk::LogKind::Warning, {"OnDisable", "no component takes"}), 1);
    // "Destroy" is looked up among registered component methods and must not act on the object
    // itself.
    EXPECT_TRUE(sk::SceneObject::Find("a"));
}

TEST_F(Bridge, AMalformedMessageIsReportedAndLostWithoutStoppingTheGame) {
    auto* app = sk::SceneObject::Create("host");
    app->AddComponent<NQApplication>();  // renames itself "_OVLibraryVela_"
    // Messages are addressed by object name, hence the renaming above. The tag "x" is not a
    // number, which raises the format exception.
    sk::NativePlatform::Messages().Post("_OVLibraryVela_", "Native_Callback", "x#$#1#$#3");
    sk::NativePlatform::Messages().Post("_OVLibraryVela_", "Native_Callback", "0#$#Y#$#16");
    // Both messages wait for this frame, so the exception of the first is raised while the second
    // is still to be delivered.
    Frames(1);
    EXPECT_EQ(log_.Count(sk::LogKind::Exception, {"not in a correct format"}), 1);
    EXPECT_TRUE(sk::Application::isQuitting());  // the next message still arrived
}

TEST_F(Bridge, FirstRunFlagsLagOneRun) {
    EXPECT_TRUE(NQUtils::IsFirstRunAfterInstall());
    NQUtils::Start();  // first run
    EXPECT_TRUE(NQUtils::IsFirstRunAfterInstall());
    // Stands for a new launch: the second Start has to find what the first one stored in the
    // prefs.
    sk::Prefs::Reopen();
    NQUtils::Start();  // second run
    EXPECT_FALSE(NQUtils::IsFirstRunAfterInstall());
}

TEST_F(Bridge, ConsentAnswers) {
    // In the two-digit answers the first digit decides whether the SDK is ready; the second, the
    // consent, counts only when the first is 1. So "01" is still not initialized.
    const std::pair<const char*, NQUtils::GDPRConsentStatus> cases[] = {
        {"00", NQUtils::GDPRConsentStatus::SDK_NOT_INITIALIZED}, {"01", NQUtils::GDPRConsentStatus::SDK_NOT_INITIALIZED},
        {"10", NQUtils::GDPRConsentStatus::NO_USER_CONSENT},     {"11", NQUtils::GDPRConsentStatus::HAS_USER_CONSENT},
        {"", NQUtils::GDPRConsentStatus::HAS_USER_CONSENT},
    };
    for (auto& [answer, status] : cases) {
        native_->Answer("android_callaction_retstring", 138, sk::NativeValue(answer));
        EXPECT_EQ(NQUtils::GetGDPRAdsConsent(), status) << answer;
    }
}

}  // namespace
