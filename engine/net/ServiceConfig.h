#pragma once
#include <string>

namespace sk {

// The addresses and keys of the services the game reports to. They are settings of the build (CMake
// cache variables), never written in the game's code and never logged. An empty address means the
// service is not used by this build. A run option (or a test) can point both services at one base
// address, a collector on this machine for instance.
class ServiceConfig {
public:
    // Base addresses, without the paths the clients add ("https://host" or "https://host/prefix").
    static std::string TrackingBaseUrl();
    static std::string LogServiceBaseUrl();
    // The tracking publisher's id of this application and its signing key.
    static std::string TrackingAppId();
    static std::string TrackingAppKey();
    // The attribution SDK's application tokens (Android, iOS) and the social network's application id.
    static std::string AttributionToken();
    static std::string AttributionTokenIos();
    static std::string SocialAppId();

    // Both base addresses become `base` (empty: back to the build's).
    static void SetBaseUrlOverride(std::string base);
    // Tests sign with a key of their own.
    static void SetAppKeyForTests(std::string key);
    static void ResetForTests();
};

}  // namespace sk
