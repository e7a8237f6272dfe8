/*
 * Sends numbered requests with a text parameter to the Java class and turns its text answers back
 * into game effects. An incoming message is split and parsed by Native_Callback, which either
 * broadcasts it to the scene, lets HandleActionCallback change the volume or raise an event, or
 * hands it to the one pending handler. That handler, the last reward key and the unlock map are
 * static, so they are shared by all callers and last until a reset. The first-run flags live in
 * the preferences instead and depend on Start running once per launch.
 */
#include "game/core/NQUtils.h"

#include <cctype>
#include <set>
#include <stdexcept>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"
#include "engine/native/NativePlatform.h"
#include "game/core/NQApplication.h"
#include "game/sound/NQSound2D.h"

namespace {

// Message names the native side asked for that no component takes: each is reported once.
std::set<std::string>& UnknownNativeBroadcasts() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static std::set<std::string> names;
    return names;
}

// Calls by name reach only methods a component type registered for them, so that is what the
// native side can ask for.
bool IsComponentMessage(const std::string& name) {
    for (const sk::TypeInfo* type : sk::TypeRegistry::All())
        if (type->kind == sk::TypeKind::Component)
            for (const auto& method : type->methods)
                if (method.name == name) return true;
    return false;
}

// Decimal as the platform's integer parse reads it: optional blanks and sign; anything else is a
// format error, which the exception boundary reports.
int ParseDecimal(const std::string& text) {
    // Blanks are trimmed from both ends, then one sign is allowed: " -12 " gives -12, while "1 2",
    // "+-3" and "1.5" throw.
    std::size_t i = 0, n = text.size();
    while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (n > i && std::isspace(static_cast<unsigned char>(text[n - 1]))) --n;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Reached by an empty text, blanks alone or a sign with no digit after it.
    if (i >= n) throw std::invalid_argument("Input string was not in a correct format: \"" + text + "\"");
    long long value = 0;
    for (; i < n; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            throw std::invalid_argument("Input string was not in a correct format: \"" + text + "\"");
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so value stays far below the long long limit however long the
        // text is. The bound is one above the largest int because the sign is not applied yet.
        if (value > 2147483648LL) throw std::overflow_error("Value was either too large or too small for an Int32: \"" + text + "\"");
    }
    if (negative) value = -value;
    // Decides the case the loop let through: "-2147483648" is a valid int, "2147483648" is not.
    if (value > 2147483647LL) throw std::overflow_error("Value was either too large or too small for an Int32: \"" + text + "\"");
    return static_cast<int>(value);
}

// Gives one part more than there are separators, so an empty field keeps its place: "5#$##$#53"
// becomes "5", "" and "53". An empty text gives one empty part. sep must not be empty, or start
// would never advance.
std::vector<std::string> SplitKeepingEmpty(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(sep, start);
        if (at == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + sep.size();
    }
}

// Goes back to what the mute setting asks for, not to the volume heard before the silence; no
// earlier level is remembered.
void RestoreVolume() { sk::AudioMixer::SetListenerVolume(NQSound2D::Mute() ? 0.f : 1.f); }

}  // namespace

void NQUtils::CallAction_Void(int actiontype, const std::string& param) {
    sk::NativePlatform::CallStatic(NATIVE_CLASS, "android_callaction_void", {actiontype, param});
}

std::string NQUtils::CallAction_Retstr(int actiontype, const std::string& param) {
    sk::NativeValue r = sk::NativePlatform::CallStatic(NATIVE_CLASS, "android_callaction_retstring", {actiontype, param});
    // A null answer reads as the empty text.
    return r.IsString() ? r.AsString() : std::string();
}

void NQUtils::CallAction_Void_Callback(int actiontype, int callbackTag, const std::string& param,
                                       OnActionCallbackDelegate callbackDelegate) {
    // There is a single slot: a new request replaces the handler of an earlier one, whose late
    // answer then reaches the new handler and can be told apart only by its tag. It is stored
    // before the call so that an answer arriving during the call finds it.
    last_callback_delegate = std::move(callbackDelegate);
    sk::NativePlatform::CallStatic(NATIVE_CLASS, "android_callaction_void_callback", {actiontype, callbackTag, param});
}

void NQUtils::Native_Callback(const std::string& param) {
    auto fields = SplitKeepingEmpty(param, ACTION_MESSAGE_SEPARATOR[0]);
    // A value that itself contains the separator makes more than three fields, and the whole
    // message is dropped silently.
    if (fields.size() != 3) return;
    int tag = ParseDecimal(fields[0]);
    const std::string& value = fields[1];
    // Both numbers are parsed before anything acts on the message, so a malformed one throws
    // without a partial effect.
    int action = ParseDecimal(fields[2]);
    if (action == _ACTION_BACK_WITH_NOTIFICATION) {
        // Only the first comma separates: "OnGift,a,b" sends the message OnGift with the text
        // "a,b". A value without a comma is ignored.
        auto comma = value.find(',');
        if (comma == std::string::npos) return;
        std::string name = value.substr(0, comma);
        if (!IsComponentMessage(name)) {
            // insert reports true only for a new name, which limits the warning to one per name.
            if (UnknownNativeBroadcasts().insert(name).second)
                sk::Log::Warning("native broadcast \"" + name + "\": no component takes this message");
            return;
        }
        Broadcast(name, value.substr(comma + 1));
        return;
    }
    // The handler sees only actions the switch does not claim. It stays in the slot after the
    // call, so one request can be answered several times.
    if (!HandleActionCallback(tag, value, action) && last_callback_delegate) {
        auto handler = last_callback_delegate;  // the handler may replace itself
        handler(tag, value);
    }
}

// True means the action is used up and the pending handler must not get it, even when nobody was
// subscribed to the event. The reward cases pass the key of the last watched video, since the
// message does not carry it.
bool NQUtils::HandleActionCallback(int tag, const std::string& value, int action) {
    const std::string& key = s_lastWatchGetFreeLockKey;
    switch (action) {
        case ACTION_VOID_CONFIRM_QUIT: sk::Application::Quit(); return true;
        case _ACTION_VOID_CALLBACK_ADCOLONY_REWARD:
            // The unlock is recorded before the event, so it is already in place when subscribers
            // are told.
            s_getFreeUnlockedMap[key] = true;
            OnGetFreeRewardVideoCallback.Raise(key, tag);
            return true;
        case _ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_START:
            sk::AudioMixer::SetListenerVolume(0.f);
            OnGetFreeRewardVideoStart.Raise(key, tag);
            return true;
        case _ACTION_VOID_CALLBACK_ADCOLONY_VIDEO_STOP:
            RestoreVolume();
            OnGetFreeRewardVideoClose.Raise(key, tag);
            return true;
        case 68:
        case 69:
        case 70:
            // Without an application instance the event is lost, but the action still counts as
            // handled.
            if (auto* app = NQApplication::AppInstance())
                app->OnMoreGameEvent(action == 68 ? NQApplication::MoreGameEvent::Show
                                     : action == 69 ? NQApplication::MoreGameEvent::Close
                                                    : NQApplication::MoreGameEvent::Selected);
            return true;
        // Both ids are swallowed on purpose of the return value: they have no effect here, yet do
        // not reach the pending handler.
        case 74:
        case 84: return true;
        case 81: OnChartboostParentControlCallback.Raise(); return true;
        case 87: OnRateClickedCallback.Raise(); return true;
        // The number of credits arrives in the tag field; value is not used.
        case 91: OnOfferwallCallback.Raise(tag); return true;
        case 94: sk::AudioMixer::SetListenerVolume(0.f); return true;
        case 95: RestoreVolume(); return true;
        case 109: OnHuaWeiGiftCodeSuccessed.Raise(); return true;
        case 119:
            sk::AudioMixer::SetListenerVolume(0.f);
            onInterstitialStart.Raise();
            return true;
        case 120:
            RestoreVolume();
            onInterstitialStop.Raise();
            return true;
        case 121: onInterstitialFail.Raise(); return true;
        // The number is in value here; a text that is no integer throws before any subscriber is
        // called.
        case 122: onAdsClick.Raise(ParseDecimal(value)); return true;
        case 131: OnShowGDPRDialog.Raise(); return true;
        // Tag 1 means success, any other tag failure; value is the message.
        case 999: OnShareResultCallback.Raise(tag == 1, value); return true;
        case 7002: OnFeedListStart.Raise(); return true;
        case 7003: OnFeedListStop.Raise(); return true;
        case 8002: realNameAuthenticationSuceess.Raise(); return true;
        case 8003: realNameAuthenticationUIClose.Raise(); return true;
        default: return false;
    }
}

void NQUtils::Broadcast(const std::string& funcName) {
    for (auto* o : sk::SceneObject::AllActive()) {
        sk::Handle<sk::SceneObject> h(o);
        if (h) o->SendMessage(funcName, {}, false);
    }
}

// Most objects have no method for a given message, so the send passes false to go on without a
// receiver.
void NQUtils::Broadcast(const std::string& funcName, const std::string& param) {
    for (auto* o : sk::SceneObject::AllActive()) {
        sk::Handle<sk::SceneObject> h(o);
        if (h) o->SendMessage(funcName, param, false);
    }
}


// Two flags keep the answer true for the whole first session. The first launch only sets
// "isFirstRunAfterInstall2" to 0; the second finds that 0 and sets "isFirstRunAfterInstall" to 0.
// A second call within one session would therefore end the first run early.
void NQUtils::Start() {
    if (sk::Prefs::GetInt("isFirstRunAfterInstall2", 1) == 1) sk::Prefs::SetInt("isFirstRunAfterInstall2", 0);
    else sk::Prefs::SetInt("isFirstRunAfterInstall", 0);
    sk::Prefs::Save();
}

// A missing key reads as 1, so this is also true before Start has ever run.
bool NQUtils::IsFirstRunAfterInstall() { return sk::Prefs::GetInt("isFirstRunAfterInstall", 1) == 1; }

// An event added to the class needs its Clear here too, or its subscribers would carry over from
// one test to the next.
void NQUtils::ResetBridgeForTests() {
    last_callback_delegate = nullptr;
    s_lastWatchGetFreeLockKey.clear();
    s_getFreeUnlockedMap.clear();
    UnknownNativeBroadcasts().clear();
    OnGetFreeRewardVideoCallback.Clear();
    OnGetFreeRewardVideoStart.Clear();
    OnGetFreeRewardVideoClose.Clear();
    OnChartboostParentControlCallback.Clear();
    OnRateClickedCallback.Clear();
    OnHuaWeiGiftCodeSuccessed.Clear();
    OnOfferwallCallback.Clear();
    OnShareResultCallback.Clear();
    onInterstitialStart.Clear();
    onInterstitialStop.Clear();
    onInterstitialFail.Clear();
    onAdsClick.Clear();
    OnShowGDPRDialog.Clear();
    OnFeedListStart.Clear();
    OnFeedListStop.Clear();
    realNameAuthenticationSuceess.Clear();
    realNameAuthenticationUIClose.Clear();
}

// Registers one reset for the static state of the bridge, the wrappers and the file helpers
// together.
SK_REGISTER(NQUtilsStatics) {
    sk::StaticResets::Add([] {
        NQUtils::ResetBridgeForTests();
        NQUtils::ResetWrappersForTests();
        NQUtils::ResetFilesForTests();
    });
}
