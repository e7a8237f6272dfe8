#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

// How the desktop stand-ins of the phone's native library answer: a test device by default
// (adverts consented, videos and interstitials ready and paid, quitting confirmed).
struct DesktopNativeSettings {
    // NotAsked: the consent applies to this player and was not given yet; the mediation reads it as
    // no consent, as it does No.
    enum class Consent { Yes, No, NotInitialised, NotAsked };

    // The advert mediation's GDPR consent. Adverts are personalised only with Yes.
    Consent advertConsent = Consent::Yes;
    bool rewardedVideoReady = true;
    // Whether a played video reaches its reward, or the player closes it early.
    bool rewardedVideoEarnsReward = true;
    bool interstitialReady = true;
    // The confirm-quit dialog's answer: yes quits.
    bool confirmQuit = true;
    // The account service asks for real-name verification.
    bool realNameRequired = false;
    // The device, as a test phone answers. Off line by default, so a desktop run sends nothing anywhere.
    bool networkAvailable = false;
    bool wifiAvailable = false;
    std::string deviceModel = "Desktop";
    std::string deviceType = "phone";
    std::string packageName = "com.orvex.storyknots";
    std::string storeName = "GooglePlay";
    std::string channelName = "GooglePlay";
    // No advertising id (tracking limited), and a fixed vendor id.
    std::string advertisingId;
    std::string vendorId = "storyknots-desktop";
    // The newest version of the advert rules the library follows.
    int adRuleVersion = 2;
    // The banner's size on screen in pixels while it shows.
    int bannerWidth = 720;
    int bannerHeight = 112;
    // Whether the share sheet reports the picture as shared.
    bool shareSucceeds = false;
    // Answers of the string-returning bridge call by action id, over the built-in ones
    // (for example 64 "Y" to report a network).
    std::map<int, std::string> answers;
    // Remote configuration values the device has fetched, left in the key-value store as the phone's
    // library leaves them ("rmtcfg_" + key, and "rmtcfg_inited" = 1) when the stand-in is installed.
    // None: nothing fetched, the store is left as it is.
    std::map<std::string, std::string> remoteConfig;

    // "yes", "no", "not-initialised" (also "not-initialized"), "not-asked"; anything else gives nothing.
    static std::optional<Consent> ParseConsent(std::string_view text);
    static const char* ConsentName(Consent consent);
};

}  // namespace sk
