// The native action wrappers: parameter texts and the reading of answers.
#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <charconv>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Screen.h"
#include "game/core/NQUtils.h"

namespace {

// Full-width look-alikes of the separators, for texts meant for people.
std::string_view LookAlike(char separator) { return separator == ',' ? "\xEF\xBC\x8C" : "\xEF\xBD\x9C"; }
// Knows only the two separators used here: anything that isn't a comma gets the code of '|', so a
// third separator would need its own case in this function and in LookAlike.
std::string_view PercentCode(char separator) { return separator == ',' ? "%2C" : "%7C"; }

// A text for people, with the separator replaced by its look-alike.
std::string Text(std::string_view field, char separator) {
    std::string out;
    // Only a starting size, since each replaced separator grows from one byte to three.
    out.reserve(field.size());
    for (char c : field) {
        // Comparing byte by byte is sound for UTF-8, because an ASCII separator cannot occur
        // inside a multi-byte character. With '|', "a|b" becomes five bytes: a, the three-byte
        // look-alike, b.
        if (c == separator) out += LookAlike(separator);
        else out += c;
    }
    return out;
}

// A URL, with the separator percent-encoded (what it means to a browser or the store is unchanged).
std::string Url(std::string_view field, char separator) {
    std::string out;
    out.reserve(field.size());
    for (char c : field) {
        // Only the separator is touched. A '%' stays as it is, so a URL that is already encoded
        // isn't encoded twice: with ',', "p?a=1,2%20" becomes "p?a=1%2C2%20".
        if (c == separator) out += PercentCode(separator);
        else out += c;
    }
    return out;
}

// An id or a file path cannot be altered: true when it holds no separator, else a warning.
bool Plain(std::string_view field, char separator, std::string_view wrapper, std::string_view fieldName) {
    // An empty field passes, so optional ids and paths may be left blank.
    if (field.find(separator) == std::string_view::npos) return true;
    sk::Log::Warning(fmt::format("NQUtils.{}: not sent, the {} \"{}\" holds the separator '{}'", wrapper, fieldName,
                                 field, separator));
    // The caller must return without calling the native side, because an extra separator would
    // shift all the fields after it.
    return false;
}

const char* Flag(bool b) { return b ? "1" : "0"; }

// Two decimals, halves rounded away from zero as the platform's number formats do.
std::string Decimals2(float v) {
    // The rounding is done here because fmt rounds an exact half to the even digit: 0.125 would
    // print as 0.12, whereas 12.5 rounds to 13 and prints as 0.13. Infinity and NaN skip the
    // rounding and go to fmt as they are.
    const double cents = std::isfinite(v) ? std::round(static_cast<double>(v) * 100.0) : static_cast<double>(v);
    return fmt::format("{:.2f}", cents / 100.0);
}

// A decimal number as the platform reads one (blanks around, a sign); 0 when the text is none.
float ReadNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // std::from_chars accepts a leading minus but no plus, so the plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0.f;
    // from_chars ignores the locale, so the decimal mark is a point on every device.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The whole text must be used up: "12px" gives 0, not 12. A number outside the range of float
    // also gives 0.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return 0.f;
    return value;
}

// The components of "(a, b, c)": the brackets dropped, split at ", ".
std::vector<float> ReadVectorText(const std::string& str, std::size_t count) {
    // Starts as zeros and always has count elements, so callers may index it without a check and
    // missing components read as 0.
    std::vector<float> out(count, 0.f);
    if (str.size() < 2) return out;
    // The first and last characters are dropped whatever they are; the size check above keeps this
    // subtraction from wrapping.
    std::string_view inner(str.data() + 1, str.size() - 2);
    for (std::size_t i = 0; i < count; ++i) {
        // The split needs the comma and the blank together. "(1, 2.5)" gives 1 and 2.5, but
        // "(1,2.5)" stays in one piece, which ReadNumber turns into 0.
        std::size_t at = inner.find(", ");
        out[i] = ReadNumber(inner.substr(0, at));
        // No separator is left, so the piece just read was the last one. Components beyond count
        // are ignored.
        if (at == std::string_view::npos) break;
        inner.remove_prefix(at + 2);
    }
    return out;
}

// Some native questions answer with ACTION_RESULT_YES and others with "1", which One reads; each
// wrapper must use the reader that fits its action. Any other text, an empty one included, means
// no.
bool Yes(const std::string& answer) { return answer == NQUtils::ACTION_RESULT_YES; }
bool One(const std::string& answer) { return answer == "1"; }

// Asked until the native side gives a text, then kept.
const std::string& Cached(std::string& cache, int action) {
    // An empty answer leaves the cache empty, so the next call asks again rather than keeping the
    // blank.
    if (cache.empty()) cache = NQUtils::CallAction_Retstr(action, "");
    return cache;
}

}  // namespace

// ---- Dialogs, mail and links ----

void NQUtils::OpenURL(const std::string& url, bool openInApp) {
    // "|||" marks the in-app suffix, so the URL itself carries no '|'.
    std::string param = Url(url, '|');
    if (openInApp) param += "|||1";
    CallAction_Void(ACTION_VOID_OPENURL, param);
}

void NQUtils::SendEMail(const std::string& toAddress, const std::string& subject, const std::string& content,
                        const std::string& attachment) {
    // The check stops at the first bad field, so only that one is logged, and no mail is
    // requested.
    if (!Plain(toAddress, '|', "SendEMail", "address") || !Plain(attachment, '|', "SendEMail", "attachment")) return;
    CallAction_Void(ACTION_VOID_SENDMAIL, toAddress + "|" + Text(subject, '|') + "|" + Text(content, '|') + "|" + attachment);
}

// Passes the text on unchanged, so the caller must already have joined the fields with '|' and
// dealt with any separator inside them.
void NQUtils::SendEMail(const std::string& text) { CallAction_Void(ACTION_VOID_SENDMAIL, text); }

void NQUtils::ShowMessageBox(const std::string& title, const std::string& message) {
    // Escaping happens here, before joining; the one-argument overload sends its text as it
    // stands.
    ShowMessageBox(Text(title, '|') + "|" + Text(message, '|'));
}

// Tag -1 and the null callback mean that no caller is told when the box is closed.
void NQUtils::ShowMessageBox(const std::string& text) { CallAction_Void_Callback(ACTION_VOID_CALLBACK_DIALOG_OK, -1, text, nullptr); }

void NQUtils::ShowMessageBoxYesNo(const std::string& title, const std::string& message, int callbackTag,
                                  OnActionCallbackDelegate callback) {
    CallAction_Void_Callback(ACTION_VOID_CALLBACK_DIALOG_YESNO, callbackTag, Text(title, '|') + "|" + Text(message, '|'),
                             std::move(callback));
}

// ---- Sharing and the camera ----

void NQUtils::FacebookUploadPhoto(const std::string& photoFileName, const std::string& description,
                                  const std::string& facebookId) {
    SharePhoto(photoFileName, description, facebookId);
}

void NQUtils::SharePhoto(const std::string& photoFileName, const std::string& description, const std::string& facebookId) {
    // Both fields are checked before anything is sent, and an empty id passes, which
    // RichSharePhoto relies on.
    if (!Plain(facebookId, '|', "SharePhoto", "social-network id") || !Plain(photoFileName, '|', "SharePhoto", "photo file"))
        return;
    CallAction_Void(ACTION_VOID_UPLOAD_PHOTO_FACEBOOK, facebookId + "|" + photoFileName + "|" + Text(description, '|'));
}

void NQUtils::RichSharePhoto(const std::string& photoFileName, const std::string& description, const std::string&,
                             const std::string&) {
    // The last two arguments are ignored. With the empty id the text begins with the separator, as
    // in "|photo.png|Hello", so the file name keeps its second place.
    SharePhoto(photoFileName, description, "");
}

void NQUtils::ShowARCamera(int callbackTag, const std::string& topFileName, bool topTouchAble, bool topFullscreen,
                           bool bgTouchAble, bool bgFullscreen, OnActionCallbackDelegate callback, bool cameraFrame,
                           const std::string& otherParams) {
    // On this early return the callback is dropped without being called, so a caller must not wait
    // for it.
    if (!Plain(topFileName, '|', "ShowARCamera", "top file")) return;
    std::string param = topFileName;
    // The order of this list is the order of the fields, with cameraFrame fifth although it
    // follows the callback in the signature. An example is "top.png|1|0|1|0|1|" followed by
    // otherParams.
    for (bool b : {topTouchAble, topFullscreen, bgTouchAble, bgFullscreen, cameraFrame}) {
        param += '|';
        param += Flag(b);
    }
    param += '|';
    // Added unaltered, so separators in otherParams reach the native side as further fields.
    param += otherParams;
    CallAction_Void_Callback(_ACTION_VOID_CALLBACK_ARCAMERA, callbackTag, param, std::move(callback));
}

// ---- Banner, interstitials and other advert views ----

void NQUtils::ShowAds(const std::string& adsId, char adSize, int x, int y) {
    if (!Plain(adsId, ',', "ShowAds", "advert id")) return;
    // adSize is a char and is printed as the character itself, not as its code: 'B', 0, 50 and
    // "id" give "B,0,50,0,0,id,0,0". The zeros hold fixed places in the list and must stay.
    CallAction_Void(_ACTION_VOID_SHOW_ADS, fmt::format("{},{},{},{},{},{},{},{}", adSize, x, y, 0, 0, adsId, 0, 0));
}

void NQUtils::HideAds() { CallAction_Void(_ACTION_VOID_HIDE_ADS, ""); }

void NQUtils::StartBanner() { CallAction_Void(_ACTION_VOID_START_BANNER, ""); }

bool NQUtils::IsAdsVisible() { return Yes(CallAction_Retstr(_ACTION_RETSTR_ADS_VISIBLE, "")); }

bool NQUtils::IsAdsReallyVisible() { return Yes(CallAction_Retstr(_ACTION_RETSTR_ADS_REALLY_VISIBLE, "")); }

sk::Vector2 NQUtils::GetAdsRealSize(char adSize) {
    // The size travels as a one-character string, and an answer without a comma comes back as (0,
    // 0).
    return ParsePositionString(CallAction_Retstr(_ACTION_RETSTR_GET_ADS_REAL_SIZE, std::string(1, adSize)));
}

void NQUtils::PrepareAdsFullScreen(const std::string& interstitialId) {
    CallAction_Void(_ACTION_VOID_PREPARE_ADS_FULLSCREEN, interstitialId);
}

void NQUtils::ShowAdsFullScreen() { CallAction_Void(_ACTION_VOID_SHOW_ADS_FULLSCREEN, ""); }

bool NQUtils::IsInterstitialReady() { return One(CallAction_Retstr(ACTION_RETSTR_INTERSTITIAL_READY, "")); }

void NQUtils::ShowChartboost(ChartboostLocation location) {
    // The enumerator's numeric value is what gets sent, so renumbering the enum changes the
    // message.
    CallAction_Void(ACTION_VOID_CHARTBOOST, std::to_string(static_cast<int>(location)));
}

void NQUtils::ChartboostParentControlPass(bool didPass) { CallAction_Void(_ACTION_VOID_CB_PARENTCONTROL_RESULT, Flag(didPass)); }

void NQUtils::ShowOrvexCrossInterstitial() { CallAction_Void(_ACTION_VOID_ORVEX_CROSS_INTERSTITIAL, ""); }

void NQUtils::ShowFeedList(float x, float y, float width, float height) {
    // This action separates its fields with "|||", while ShowFloatAds uses a comma. Formatted
    // numbers contain neither, so no check is needed.
    CallAction_Void(_ACTION_VOID_SHOW_FEEDLIST,
                    Decimals2(x) + "|||" + Decimals2(y) + "|||" + Decimals2(width) + "|||" + Decimals2(height));
}

void NQUtils::HideFeedList() { CallAction_Void(_ACTION_VOID_HIDE_FEEDLIST, ""); }

void NQUtils::StartFeedList() { CallAction_Void(_ACTION_VOID_START_FEEDLIST, ""); }

void NQUtils::ShowFloatAds(float x, float y) { CallAction_Void(_ACTION_VOID_SHOW_FLOATER_ADS, Decimals2(x) + "," + Decimals2(y)); }

void NQUtils::HideFloaterAds() { CallAction_Void(_ACTION_VOID_HIDE_FLOATER_ADS, ""); }

void NQUtils::SetMaxUserID(const std::string& userID) { CallAction_Void(_ACTION_VOID_SET_MAX_USERID, userID); }

void NQUtils::SetOrvexNativeAndroidVersion(int version) {
    // The setting is written only on a yes. Any other answer leaves the stored value alone, so a 1
    // from an earlier run stays.
    if (Yes(CallAction_Retstr(_ACTION_RETSTR_ORVEX_ANDROID_NATIVE_VERSION, std::to_string(version)))) {
        sk::Prefs::SetInt("IsNewOrvexAndroidNativeVersion", 1);
        sk::Prefs::Save();
    }
}

// Reads the key that SetOrvexNativeAndroidVersion writes; until that has happened the default 0
// makes this false.
bool NQUtils::IsUseNewAndroidAdRule() { return sk::Prefs::GetInt("IsNewOrvexAndroidNativeVersion", 0) == 1; }

// ---- Rewarded video ----

bool NQUtils::IsGetFreeRewardVideoReady(bool, const std::string& getFreeLockKey) {
    // The first argument is ignored; only the key is sent.
    return One(CallAction_Retstr(ACTION_RETSTR_ADCOLONY_IS_READY, getFreeLockKey));
}

void NQUtils::PlayGetFreeRewardVideo(const std::string& getFreeLockKey, bool removeThisGetFreeUnlocked) {
    // The key and the unlock state are set before the native call, so code that runs in response
    // to the video already sees them.
    s_lastWatchGetFreeLockKey = getFreeLockKey;
    if (removeThisGetFreeUnlocked) SetGetFreeUnlocked(getFreeLockKey, false);
    CallAction_Void(ACTION_VOID_ADCOLONY_PLAY_VIDEO, getFreeLockKey);
}

void NQUtils::SetGetFreeUnlocked(const std::string& getFreeLockKey, bool value) { s_getFreeUnlockedMap[getFreeLockKey] = value; }

bool NQUtils::IsGetFreeUnlocked(const std::string& getFreeLockKey) {
    // Uses find rather than the index operator, so asking about an unknown key doesn't add an
    // entry; such a key counts as locked.
    auto it = s_getFreeUnlockedMap.find(getFreeLockKey);
    return it != s_getFreeUnlockedMap.end() && it->second;
}

void NQUtils::ClearGetFreeUnlocked() { s_getFreeUnlockedMap.clear(); }

// ---- Rating, awards and the parents' page ----

namespace {
// Builds the three leading fields shared by the rating actions. Title and message get look-alike
// commas while the URL gets %2C, so exactly two real commas remain and a flag can follow as the
// fourth field.
std::string RatingParam(const std::string& title, const std::string& msg, const std::string& rateUrl) {
    return Text(title, ',') + "," + Text(msg, ',') + "," + Url(rateUrl, ',');
}
}  // namespace

void NQUtils::CheckRatingOnStartup(const std::string& title, const std::string& msg, const std::string& rateUrl,
                                   bool bnewVersionRateAgain) {
    CallAction_Void(_ACTION_VOID_RATE_CHECK_ONSTARTUP, RatingParam(title, msg, rateUrl) + "," + Flag(bnewVersionRateAgain));
}

void NQUtils::PromptForRating(const std::string& title, const std::string& msg, const std::string& rateUrl,
                              bool bnewVersionRateAgain) {
    CallAction_Void(_ACTION_VOID_RATE_PROMPT, RatingParam(title, msg, rateUrl) + "," + Flag(bnewVersionRateAgain));
}

void NQUtils::FirstTimeRating(const std::string& title, const std::string& msg, const std::string& rateUrl) {
    CallAction_Void(_ACTION_VOID_FIRST_TIME_RATE, RatingParam(title, msg, rateUrl));
}

void NQUtils::SetRateClickCallbackEnabled(bool enabled) { CallAction_Void(_ACTION_VOID_RATE_SET_CLICK_CALLBACK, Flag(enabled)); }

// The two commas stand for an empty title and message, which keeps the URL in the third place, as
// in RatingParam.
void NQUtils::RateDoRating(const std::string& rateUrl) { CallAction_Void(_ACTION_VOID_RATE_DO_RATING, ",," + Url(rateUrl, ',')); }

void NQUtils::ShowAwardDialog(const std::string& thisAppId, const std::string& url) {
    if (!Plain(thisAppId, '|', "ShowAwardDialog", "app id")) return;
    CallAction_Void(ACTION_VOID_AWARD_SHOW_DIALOG, thisAppId + "|" + Url(url, '|'));
}

void NQUtils::ShowForParentDialog(const std::string& thisAppId, const std::string& url) {
    if (!Plain(thisAppId, '|', "ShowForParentDialog", "app id")) return;
    CallAction_Void(_ACTION_VOID_FORPARENTS_SHOW_DIALOG, thisAppId + "|" + Url(url, '|'));
}

// ---- Game centre ----

void NQUtils::GameCenterLogin() { CallAction_Void(_ACTION_VOID_GAMECENTER_LOGIN, ""); }
void NQUtils::GameCenterShowLeaderBoard() { CallAction_Void(_ACTION_VOID_GAMECENTER_SHOW_LEADERBOARD, ""); }
void NQUtils::GameCenterShowAchievement() { CallAction_Void(_ACTION_VOID_GAMECENTER_SHOW_ACHIEVEMENT, ""); }

void NQUtils::GameCenterSubmitScore(std::int64_t score, const std::string& category) {
    if (!Plain(category, ',', "GameCenterSubmitScore", "category")) return;
    // The score is an integer and contains no comma, so only the category had to be checked.
    CallAction_Void(_ACTION_VOID_GAMECENTER_SUBMIT_SCORE, std::to_string(score) + "," + category);
}

void NQUtils::GameCenterSubmitAchievement(float percent, const std::string& achievement) {
    if (!Plain(achievement, ',', "GameCenterSubmitAchievement", "achievement")) return;
    CallAction_Void(_ACTION_VOID_GAMECENTER_SUBMIT_ACHIEVEMENT, Decimals2(percent) + "," + achievement);
}

// ---- Device, store and network ----

std::string NQUtils::GetDeviceUID() {
    // The second identifier is asked for only when the first is empty. Nothing is cached, and the
    // result may still be empty.
    std::string id = CallAction_Retstr(ACTION_RETSTR_GET_IDFA_ORIGINAL, "");
    if (id.empty()) id = CallAction_Retstr(ACTION_RETSTR_GET_IDFV_ORIGINAL, "");
    return id;
}

std::string NQUtils::GetThisAppVerName() { return CallAction_Retstr(ACTION_RETSTR_GET_THISAPP_VERSION_NAME, ""); }
std::string NQUtils::GetPackageName() { return CallAction_Retstr(_ACTION_RETSTR_GET_ANDROID_PACKAGENAME, ""); }
std::string NQUtils::GetTemporaryFolderPath() { return CallAction_Retstr(ACTION_RETSTR_TEMPORARY_PATH, ""); }
// This getter and the next two keep their first non-empty answer until ResetWrappersForTests
// clears it; the other getters here ask on each call.
std::string NQUtils::GetDeviceType() { return Cached(s_deviceType, ACTION_RETSTR_GET_DEVICE_TYPE); }
std::string NQUtils::GetPlatformStoreName() { return Cached(s_storeName, _ACTION_RETSTR_GET_PLATFORM_STORE_NAME); }
std::string NQUtils::GetChannelName() { return Cached(sChannelName, _ACTION_RETSTR_GET_ORVEX_CHANNEL_NAME); }
std::string NQUtils::GetOrbitBIStyleDeviceType() { return CallAction_Retstr(_ACTION_RETSTR_GET_ORBITBI_STYLE_DEVICE, ""); }
std::string NQUtils::GetDeviceOSFullname() { return CallAction_Retstr(_ACTION_RETSTR_GET_DEVICE_OS_FULLNAME, ""); }
std::string NQUtils::GetLocaleCountryCode() { return CallAction_Retstr(_ACTION_RETSTR_LOCALE_COUNTRY_CODE, ""); }
bool NQUtils::IsNetworkAvailable() { return Yes(CallAction_Retstr(_ACTION_RETSTR_CHECK_NETWORK_AVAILABLE, "")); }
bool NQUtils::IsWifiNetworkAvailable() { return Yes(CallAction_Retstr(_ACTION_RETSTR_CHECK_WIFI_AVAILABLE, "")); }

// ---- Consent and notifications ----

NQUtils::GDPRConsentStatus NQUtils::GetGDPRAdsConsent() {
    std::string answer = CallAction_Retstr(_ACTION_RETSTR_GDPR_CONSENT, "");
    // The first digit decides here: with 0 the second digit makes no difference. Only "10" means
    // no consent, and any other text, an empty one included, falls through to the last return.
    if (answer == "00" || answer == "01") return GDPRConsentStatus::SDK_NOT_INITIALIZED;
    if (answer == "10") return GDPRConsentStatus::NO_USER_CONSENT;
    return GDPRConsentStatus::HAS_USER_CONSENT;
}

void NQUtils::setGDPRAdsConsent(bool consent) { CallAction_Void(_ACTION_VOID_SET_GDPR_CONSENT, Flag(consent)); }

void NQUtils::RegisterNotification() { CallAction_Void(ACTION_VOID_REGISTER_NOFITIFCATION, ""); }

void NQUtils::ClearAllLocalNotifications() { CallAction_Void(_ACTION_VOID_LOCAL_NOTIFI_CLEARALL, ""); }

// ---- Chinese market and the offerwall ----

void NQUtils::UmengEvent(const std::string& eventId, const std::vector<std::string>& values) {
    if (!Plain(eventId, ',', "UmengEvent", "event id")) return;
    std::string param = eventId;
    for (const auto& v : values) {
        // The comma is added before every value, so an empty value keeps its place and an empty
        // list sends the event id alone.
        param += ',';
        param += Text(v, ',');
    }
    CallAction_Void(ACTION_VOID_UMENG, param);
}

void NQUtils::OpenHuaWeiGiftCode() { CallAction_Void(_ACTION_VOID_GIFT_CODE_SHOW_DIALOG, ""); }
void NQUtils::ShowHuaweiSignInButton() { CallAction_Void(_ACTION_VOID_SHOW_HUAWEI_SIGNIN_BUTTON, ""); }
void NQUtils::HideHuaweiSignInButton() { CallAction_Void(_ACTION_VOID_HIDE_HUAWEI_SIGNIN_BUTTON, ""); }
bool NQUtils::IsOfferwallReady() { return One(CallAction_Retstr(_ACTION_RETSTR_IS_OFFERWALL_READY, "")); }
void NQUtils::ShowOfferwall() { CallAction_Void(_ACTION_VOID_SHOW_OFFERWALL, ""); }
void NQUtils::CheckOfferwallRewardOnStartup() { CallAction_Void(_ACTION_VOID_CHECK_OFFERWALL_REWARD, ""); }

void NQUtils::PlayUIImpactFeedback(int type) { CallAction_Void(_ACTION_VOID_UI_IMPACT_FEEDBACK, std::to_string(type)); }

// ---- Answers without a call ----

bool NQUtils::IsAndroidNotchSupport() {
    // The casts prevent an integer division, which would give 0 for any portrait screen. A 1080 by
    // 1920 screen gives exactly 0.5625 and is false, while 1080 by 2340 gives about 0.46 and is
    // true.
    return static_cast<float>(sk::Screen::width()) / static_cast<float>(sk::Screen::height()) < 0.5625f;
}

void NQUtils::ShowChartboostOnPlayButton() {
    // A refused click leaves the first-play setting untouched for the next one.
    if (!CanClick("playClick", 3.f)) return;
    // The default 1 makes a missing setting count as the first play; it is cleared once and saved
    // at once.
    if (sk::Prefs::GetInt("isFirstPlay", 1) == 1) {
        sk::Prefs::SetInt("isFirstPlay", 0);
        sk::Prefs::Save();
    }
}

sk::Vector2 NQUtils::ParsePositionString(const std::string& str) {
    std::size_t comma = str.find(',');
    // A comma in first place is refused too, because comma - 1 below would leave no room for the
    // opening bracket.
    if (comma == std::string::npos || comma == 0) return {0.f, 0.f};
    std::string_view s(str);
    std::string_view x = s.substr(1, comma - 1);
    // For "(320,50)" the comma is at 4 and the size is 8, so x takes 3 characters and y takes 8 -
    // 4 - 2 = 2. The size test stops that subtraction from wrapping when the comma is the last
    // character; y is then 0.
    std::string_view y = str.size() >= comma + 2 ? s.substr(comma + 1, str.size() - comma - 2) : std::string_view();
    return {ReadNumber(x), ReadNumber(y)};
}

sk::Vector2 NQUtils::ParseVector2String(const std::string& str) {
    // Unlike ParsePositionString, this needs a blank after the comma.
    auto v = ReadVectorText(str, 2);
    return {v[0], v[1]};
}

sk::Vector3 NQUtils::ParseVector3String(const std::string& str) {
    auto v = ReadVectorText(str, 3);
    return {v[0], v[1], v[2]};
}

void NQUtils::ResetWrappersForTests() {
    // Emptying a cache is enough to make its getter ask again. The unlock map, the last watched
    // key and the stored settings are not reset here.
    s_deviceType.clear();
    s_storeName.clear();
    sChannelName.clear();
}
