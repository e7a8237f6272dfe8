/*
 * Plays the phone's library for the game: calls arrive as an action id with a text, and are
 * answered at once from the settings or later through messages on the queue. Adverts share one
 * scheme: a request posts its whole series of notices up front with growing delays, and a time
 * window blocks a second request until the last is due. The settings are a private copy that the
 * game's consent calls change, which in turn decides how later adverts are recorded.
 */
#include "engine/native/DesktopNativeLibrary.h"

#include <charconv>
#include <cstdlib>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/native/NativeError.h"

namespace sk {

using Kind = NativeValue::Kind;

// The parameter has been moved from by the time the body runs, so the body reads settings_. The
// queue is held by reference and must outlive this object.
DesktopNativeLibrary::DesktopNativeLibrary(DesktopNativeSettings settings, NativeMessageQueue& queue)
    : settings_(std::move(settings)), queue_(queue) {
    // The phone's library fetches the remote configuration and leaves it in the store for the game.
    if (!settings_.remoteConfig.empty()) {
        for (const auto& [key, value] : settings_.remoteConfig) Prefs::SetString(kRemoteConfigPrefix + key, value);
        // Set only when there are values to leave; with an empty configuration the store is not
        // touched at all.
        Prefs::SetInt(kRemoteConfigInitedKey, 1);
        Prefs::Save();
    }
    // The handler captures this, so the token is kept for the destructor to remove it; otherwise a
    // later pause would call into a destroyed object.
    pauseToken_ = Application::pauseChanged.Add([this](bool paused) {
        queue_.Post(kCallbackObject, paused ? kBackgroundMethod : kForegroundMethod);
    });
}

DesktopNativeLibrary::~DesktopNativeLibrary() { Application::pauseChanged.Remove(pauseToken_); }

NativeValue DesktopNativeLibrary::CallStatic(const std::string& method, const NativeArgs& args) {
    if (method == kCallVoid) {
        // The signature is checked before args[0] and args[1] are read.
        CheckSignature(std::string(kClassName) + "." + method, args, {Kind::Int, Kind::String});
        CallVoid(args[0].AsInt(), args[1].AsString());
        return {};
    }
    if (method == kCallRetString) {
        CheckSignature(std::string(kClassName) + "." + method, args, {Kind::Int, Kind::String});
        return CallRetString(args[0].AsInt(), args[1].AsString());
    }
    if (method == kCallVoidCallback) {
        // (action, tag, param): dialogs and the camera wait for a player who is not there; no answer.
        CheckSignature(std::string(kClassName) + "." + method, args, {Kind::Int, Kind::Int, Kind::String});
        return {};
    }
    ThrowNoSuchMethod(kClassName, method, args);
}

void DesktopNativeLibrary::CallVoid(int action, const std::string& param) {
    switch (action) {
        case kActionConfirmQuit:
            // Even with a delay of zero the answer goes through the queue. When the setting is
            // off, no message is posted.
            if (settings_.confirmQuit) PostCallback(0, "Y", kActionConfirmQuit, kQuitAnswerDelay);
            break;
        case kActionPlayVideo: PlayRewardedVideo(param); break;
        case kActionShowChartboost:
        case kActionShowAdsFullScreen: ShowInterstitial(); break;
        case kActionShowAds:
        case kActionStartBanner:
            // Tested before the flag is set, so showing a banner twice in a row records one
            // advert; hiding it and showing it again records a second.
            if (!bannerShowing_) Shown("banner");
            bannerShowing_ = true;
            break;
        case kActionHideAds: bannerShowing_ = false; break;
        // Any text other than "1" or "0" leaves the consent as it was.
        case kActionSetGdprConsent:
            if (param == "1") settings_.advertConsent = DesktopNativeSettings::Consent::Yes;
            else if (param == "0") settings_.advertConsent = DesktopNativeSettings::Consent::No;
            break;
        case kActionAddNotification: PlanNotification(param); break;
        case kActionClearNotifications: ClearNotifications(); break;
        case kActionSharePhoto:
            // The answer carries its own action id, 999, not the id 8 of the request. The tag
            // tells success (1) from failure (0), and only a failure has a text.
            PostCallback(settings_.shareSucceeds ? 1 : 0, settings_.shareSucceeds ? "" : "no share sheet on this device",
                         kActionShareResult, kShareAnswerDelay);
            break;
        default: break;
    }
}

namespace {

// Sixteen characters hold any 32-bit int (at most 11 with the sign), so the conversion cannot run
// out of room. It writes no terminator, hence the string is built from the end pointer.
std::string Decimal(int v) {
    char buf[16];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

const char* YesNo(bool b) { return b ? "Y" : "N"; }

}  // namespace

std::string DesktopNativeLibrary::CallRetString(int action, const std::string& param) {
    // A configured answer wins over everything below, including for ids the switch does not know.
    if (auto it = settings_.answers.find(action); it != settings_.answers.end()) return it->second;
    switch (action) {
        case kActionGdprConsent: return ConsentAnswer(settings_.advertConsent);
        case kActionIsVideoReady: return settings_.rewardedVideoReady ? "1" : "0";
        case kActionInterstitialReady: return settings_.interstitialReady ? "1" : "0";
        // The simulated mediation is up from the start.
        case kActionMaxSdkInited: return "1";
        case kActionNativeAdRuleVersion: {
            int version = 0;
            auto [end, ec] = std::from_chars(param.data(), param.data() + param.size(), version);
            // The whole text must be a number from 1 to the configured version. With version 3,
            // "2" gives "Y", while "4", "0", "2x" and an empty text give "N".
            bool known = ec == std::errc() && end == param.data() + param.size() && version >= 1 &&
                         version <= settings_.adRuleVersion;
            return YesNo(known);
        }
        case kActionAdsVisible:
        case kActionAdsReallyVisible: return YesNo(bannerShowing_);
        case kActionAdsRealSize:
            // A banner of 320 by 50 is reported as "(320,50)".
            return bannerShowing_ ? "(" + Decimal(settings_.bannerWidth) + "," + Decimal(settings_.bannerHeight) + ")"
                                  : "(0,0)";
        case kActionNetworkAvailable: return YesNo(settings_.networkAvailable);
        // Wifi counts only while the network as a whole is available.
        case kActionWifiAvailable: return YesNo(settings_.networkAvailable && settings_.wifiAvailable);
        case kActionVersionName: return Application::version();
        case kActionDeviceModel: return settings_.deviceModel;
        case kActionDeviceType: return settings_.deviceType;
        case kActionDeviceOrientation: return "5";  // portrait
        case kActionPackageName: return settings_.packageName;
        case kActionStoreName: return settings_.storeName;
        case kActionChannelName: return settings_.channelName;
        case kActionAdvertisingId: return settings_.advertisingId;
        case kActionVendorId: return settings_.vendorId;
        case kActionOsFullName: return "Linux";
        case kActionSystemLanguage: return std::string(LanguageName(Application::systemLanguage()));
        case kActionLocaleCountryCode: {
            // The first variable that is set and not empty decides, even if it names no country:
            // LC_ALL=C gives an empty answer without a look at LANG.
            for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
                if (const char* v = std::getenv(var); v && *v) return CountryOfLocale(v);
            return {};
        }
        // Read as prefixes of file names: they end with the separator.
        case kActionTemporaryPath: return Application::temporaryCachePath().string() + "/";
        case kActionAlbumPath: return (Application::persistentDataPath() / "Album").string() + "/";
        case kActionMoreGamesEnabled:
        case kActionLaunchedWithGameCenter: return "N";
        case kActionOfferwallReady: return "0";
        default: return {};
    }
}

// The lock key comes back as the value of each notice. Requested at 10.0 with a reward, the video
// starts at 10.2, rewards at 11.0 and closes at 11.2; a new request is accepted from 11.2 on.
void DesktopNativeLibrary::PlayRewardedVideo(const std::string& lockKey) {
    const double now = queue_.Now();
    if (videoBusy_.Covers(now)) {
        Log::Warning("Desktop native library: a rewarded video is already playing; request ignored.");
        return;
    }
    if (!settings_.rewardedVideoReady) {
        // Nothing to play: close at once without reward, so the caller is not left waiting.
        PostCallback(0, lockKey, kActionVideoStop, kVideoStartDelay);
        // The refusal also takes up its 0.2 seconds, so repeated requests do not pile up closing
        // notices.
        videoBusy_ = {now, now + kVideoStartDelay};
        return;
    }
    const bool rewarded = settings_.rewardedVideoEarnsReward;
    Shown("rewardedVideo");
    PostCallback(0, lockKey, kActionVideoStart, kVideoStartDelay);
    if (rewarded) PostCallback(1, lockKey, kActionVideoReward, kVideoRewardDelay);
    // The closing tag repeats whether the reward was earned; without one, the reward notice is
    // left out and this tag is 0.
    PostCallback(rewarded ? 1 : 0, lockKey, kActionVideoStop, kVideoCloseDelay);
    videoBusy_ = {now, now + kVideoCloseDelay};
}

// Follows the video's scheme with a window of its own, so the two kinds do not block each other. A
// request that cannot be met gets a single failure notice after 0.2 seconds.
void DesktopNativeLibrary::ShowInterstitial() {
    const double now = queue_.Now();
    if (interstitialBusy_.Covers(now)) {
        Log::Warning("Desktop native library: an interstitial is already showing; request ignored.");
        return;
    }
    if (!settings_.interstitialReady) {
        PostCallback(0, "", kActionInterstitialFail, kInterstitialStartDelay);
        interstitialBusy_ = {now, now + kInterstitialStartDelay};
        return;
    }
    Shown("interstitial");
    PostCallback(0, "", kActionInterstitialStart, kInterstitialStartDelay);
    PostCallback(0, "", kActionInterstitialStop, kInterstitialStopDelay);
    interstitialBusy_ = {now, now + kInterstitialStopDelay};
}

void DesktopNativeLibrary::Shown(const char* kind) {
    // The consent is captured at this moment; a later change does not touch earlier entries.
    // Anything but an explicit yes counts as not personalised.
    advertsShown_.push_back({kind, settings_.advertConsent == DesktopNativeSettings::Consent::Yes});
}

std::filesystem::path DesktopNativeLibrary::NotificationPlanPath() {
    return Application::persistentDataPath() / kNotificationPlanFile;
}

void DesktopNativeLibrary::PlanNotification(const std::string& request) {
    // One reminder a line: a line break in its text would split it.
    std::string line = request;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    // Append mode keeps the reminders already planned and creates the file when it is missing.
    std::ofstream out(NotificationPlanPath(), std::ios::app | std::ios::binary);
    out << line << '\n';
    if (!out) Log::Error("Desktop native library: the reminder plan cannot be written to " + NotificationPlanPath().string());
}

void DesktopNativeLibrary::ClearNotifications() {
    std::error_code ec;
    // Removing a file that does not exist is no error here, so clearing an empty plan logs
    // nothing.
    std::filesystem::remove(NotificationPlanPath(), ec);
    if (ec) Log::Error("Desktop native library: the reminder plan cannot be cleared: " + ec.message());
}

void DesktopNativeLibrary::PostCallback(int tag, std::string_view value, int action, double delay) {
    queue_.Post(kCallbackObject, kCallbackMethod, FormatCallback(tag, value, action), delay);
}

// For example, tag 1, value "a#b" and action 53 give "1#$#ab#$#53".
std::string DesktopNativeLibrary::FormatCallback(int tag, std::string_view value, int action) {
    // A '#' in the value could join the separator next to it, so values carry none.
    std::string clean;
    clean.reserve(value.size());
    for (char c : value)
        if (c != '#') clean += c;
    char buf[16];
    std::string out(buf, std::to_chars(buf, buf + sizeof buf, tag).ptr);
    out += kCallbackSeparator;
    out += clean;
    out += kCallbackSeparator;
    // The buffer can be used again because the tag's digits were already copied into the result.
    out.append(buf, std::to_chars(buf, buf + sizeof buf, action).ptr);
    return out;
}

std::string DesktopNativeLibrary::CountryOfLocale(std::string_view locale) {
    // Drops encoding and modifier first: "de_DE@euro" becomes "de_DE". With neither present the
    // whole text stays.
    locale = locale.substr(0, locale.find_first_of(".@"));
    auto underscore = locale.find('_');
    if (underscore == std::string_view::npos) return {};
    std::string country(locale.substr(underscore + 1));
    // Only two-letter countries pass, in either case: "pt_br" gives "BR", but "es_419" gives an
    // empty text.
    if (country.size() != 2) return {};
    for (char& c : country) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') return {};
    }
    return country;
}

const char* DesktopNativeLibrary::ConsentAnswer(DesktopNativeSettings::Consent consent) {
    switch (consent) {
        case DesktopNativeSettings::Consent::Yes: return "11";
        case DesktopNativeSettings::Consent::No: return "10";
        case DesktopNativeSettings::Consent::NotInitialised: return "00";
        // Not asked reads the same as a refusal, so the caller cannot tell the two apart from this
        // answer.
        case DesktopNativeSettings::Consent::NotAsked: return "10";
    }
    return "";
}

}  // namespace sk
