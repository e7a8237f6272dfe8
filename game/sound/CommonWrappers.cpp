// Advert, rating and notification wrappers over the native bridge.
#include "engine/core/Prefs.h"
#include "game/core/NQUtils.h"
#include "game/sound/Common.h"

namespace {

// The once-per-install flags.
bool Spent(const char* key) { return sk::Prefs::GetInt(key, 0) != 0; }

// Saved at once, so the flag does not depend on a later save.
void Spend(const char* key) {
    sk::Prefs::SetInt(key, 1);
    sk::Prefs::Save();
}

}  // namespace

void Common::ShowBanner(AdsPosition adPos) {
    // Recorded before the native call, so GetAdsLastPos tells what was asked for, whether or not a
    // banner appears.
    s_lastAdPos = adPos;
    NQUtils::ShowAds("", NQUtils::ADSIZE_BANNER_AUTO, NQUtils::ADPOS_X_CENTER,
                     adPos == AdsPosition::Top ? NQUtils::ADPOS_Y_TOP : NQUtils::ADPOS_Y_BOTTOM);
}

sk::Vector2 Common::GetAdsRealSize() { return NQUtils::GetAdsRealSize(NQUtils::ADSIZE_BANNER_AUTO); }

bool Common::IsAdsReallyVisible() { return NQUtils::IsAdsReallyVisible(); }

void Common::ShowInterstitial() {
    if (NQUtils::IsInterstitialReady()) NQUtils::CallAction_Void(NQUtils::ACTION_VOID_CHARTBOOST, "");
}

// The bridge answers in text; an answer other than "1" counts as not initialised.
bool Common::IsMaxSDKInitialized() { return NQUtils::CallAction_Retstr(NQUtils::_ACTION_RETSTR_MAX_SDK_INITED, "") == "1"; }

// The flag is spent as soon as the prompt has been requested, whatever the player does with it.
bool Common::ShowFirstTimeRate() {
    if (Spent("first_rate_show")) return false;
    NQUtils::FirstTimeRating("", RATE_MESSAGE, RATE_URL);
    Spend("first_rate_show");
    return true;
}

// Uses its own key, so the rating prompt and the registration do not use up each other's single
// turn.
bool Common::RegisterNotification() {
    if (Spent("register_notification")) return false;
    NQUtils::RegisterNotification();
    Spend("register_notification");
    return true;
}
