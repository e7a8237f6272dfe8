/*
 * Turns consent texts into enum values and back by exact, case-sensitive comparison, so "Yes" is
 * not recognised.
 */
#include "engine/native/DesktopNativeSettings.h"

namespace sk {

std::optional<DesktopNativeSettings::Consent> DesktopNativeSettings::ParseConsent(std::string_view text) {
    if (text == "yes") return Consent::Yes;
    if (text == "no") return Consent::No;
    // Both spellings give one value, and ConsentName writes it back with the s, so a z does not
    // survive a round trip.
    if (text == "not-initialised" || text == "not-initialized") return Consent::NotInitialised;
    if (text == "not-asked") return Consent::NotAsked;
    return std::nullopt;
}

const char* DesktopNativeSettings::ConsentName(Consent consent) {
    switch (consent) {
        case Consent::Yes: return "yes";
        case Consent::No: return "no";
        case Consent::NotInitialised: return "not-initialised";
        case Consent::NotAsked: return "not-asked";
    }
    return "?";
}

}  // namespace sk
