// The native action wrappers: parameter texts and the reading of answers.
#include "engine/core/Prefs.h"
#include "game/core/NQUtils.h"

NQUtils::GDPRConsentStatus NQUtils::GetGDPRAdsConsent() {
    std::string answer = CallAction_Retstr(_ACTION_RETSTR_GDPR_CONSENT, "");
    if (answer == "00" || answer == "01") return GDPRConsentStatus::SDK_NOT_INITIALIZED;
    if (answer == "10") return GDPRConsentStatus::NO_USER_CONSENT;
    return GDPRConsentStatus::HAS_USER_CONSENT;
}

void NQUtils::setGDPRAdsConsent(bool consent) { CallAction_Void(_ACTION_VOID_SET_GDPR_CONSENT, consent ? "1" : "0"); }

void NQUtils::StartBanner() { CallAction_Void(_ACTION_VOID_START_BANNER, ""); }

void NQUtils::SetOrvexNativeAndroidVersion(int version) {
    if (CallAction_Retstr(_ACTION_RETSTR_ORVEX_ANDROID_NATIVE_VERSION, std::to_string(version)) == ACTION_RESULT_YES) {
        sk::Prefs::SetInt("IsNewOrvexAndroidNativeVersion", 1);
        sk::Prefs::Save();
    }
}

void NQUtils::ClearAllLocalNotifications() { CallAction_Void(_ACTION_VOID_LOCAL_NOTIFI_CLEARALL, ""); }

void NQUtils::SetGetFreeUnlocked(const std::string& getFreeLockKey, bool value) { s_getFreeUnlockedMap[getFreeLockKey] = value; }

bool NQUtils::IsGetFreeUnlocked(const std::string& getFreeLockKey) {
    auto it = s_getFreeUnlockedMap.find(getFreeLockKey);
    return it != s_getFreeUnlockedMap.end() && it->second;
}

void NQUtils::ClearGetFreeUnlocked() { s_getFreeUnlockedMap.clear(); }
