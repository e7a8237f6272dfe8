/*
 * Answers with strings compiled in through macros, which default to empty when the build does not
 * define them. Two optional overrides sit in front of them: one base address shared by both
 * services, and one signing key. The getters look at the overrides on every call, so a change
 * shows at the next call, and the reset registered at the end clears both.
 */
#include "engine/net/ServiceConfig.h"

#include <optional>

#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"

#ifndef SK_TRACKING_URL
#define SK_TRACKING_URL ""
#endif
#ifndef SK_LOG_SERVICE_URL
#define SK_LOG_SERVICE_URL ""
#endif
#ifndef SK_TRACKING_APP_ID
#define SK_TRACKING_APP_ID ""
#endif
#ifndef SK_TRACKING_APP_KEY
#define SK_TRACKING_APP_KEY ""
#endif
#ifndef SK_ATTRIBUTION_TOKEN
#define SK_ATTRIBUTION_TOKEN ""
#endif
#ifndef SK_ATTRIBUTION_TOKEN_IOS
#define SK_ATTRIBUTION_TOKEN_IOS ""
#endif
#ifndef SK_SOCIAL_APP_ID
#define SK_SOCIAL_APP_ID ""
#endif

namespace sk {

namespace {
std::optional<std::string> s_baseOverride;
std::optional<std::string> s_keyOverride;
}  // namespace

std::string ServiceConfig::TrackingBaseUrl() { return s_baseOverride ? *s_baseOverride : SK_TRACKING_URL; }
std::string ServiceConfig::LogServiceBaseUrl() { return s_baseOverride ? *s_baseOverride : SK_LOG_SERVICE_URL; }
std::string ServiceConfig::TrackingAppId() { return SK_TRACKING_APP_ID; }
std::string ServiceConfig::TrackingAppKey() { return s_keyOverride ? *s_keyOverride : SK_TRACKING_APP_KEY; }
std::string ServiceConfig::AttributionToken() { return SK_ATTRIBUTION_TOKEN; }
std::string ServiceConfig::AttributionTokenIos() { return SK_ATTRIBUTION_TOKEN_IOS; }
std::string ServiceConfig::SocialAppId() { return SK_SOCIAL_APP_ID; }

void ServiceConfig::SetBaseUrlOverride(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) s_baseOverride.reset();
    else s_baseOverride = std::move(base);
}

void ServiceConfig::SetAppKeyForTests(std::string key) { s_keyOverride = std::move(key); }

void ServiceConfig::ResetForTests() {
    s_baseOverride.reset();
    s_keyOverride.reset();
}

SK_REGISTER(ServiceConfigStatics) { StaticResets::Add([] { ServiceConfig::ResetForTests(); }); }

}  // namespace sk
