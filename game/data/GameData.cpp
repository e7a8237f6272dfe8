/*
 * Reads and writes the player's saved values through Prefs, and derives the consent state, the
 * login count and the A/B mode from them. Nothing is cached for the saved values: a getter goes
 * back to the store, so a setter's result is what the next getter sees. Balance changes are stored
 * first and then announced through the events. The A/B mode is the exception, held in static
 * members that InitABType fills from the saved flags and the device id.
 */
#include "game/data/GameData.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"
#include "engine/native/NativePlatform.h"
#include "game/core/NQUtils.h"
#include "game/services/TrackingHooks.h"
#include "game/core/SettingReader.h"
#include "game/services/QuillhollowHelper.h"

using sk::Prefs;

namespace {

// Only a stored 1 is true; 2 or -1 reads as false. The default counts only when the key is absent.
bool GetBool(const std::string& key, bool def) { return Prefs::GetInt(key, def ? 1 : 0) == 1; }

void SetIntAndSave(const std::string& key, int value) {
    Prefs::SetInt(key, value);
    Prefs::Save();
}

void SetStringAndSave(const std::string& key, const std::string& value) {
    Prefs::SetString(key, value);
    Prefs::Save();
}

// Reads year-month-day with or without leading zeros. `out` is written only on success, so a
// failed parse leaves the caller's value alone.
bool ParseDate(const std::string& text, sk::CalendarDate& out) {
    int parts[3];
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        auto r = std::from_chars(p, end, parts[i]);
        if (r.ec != std::errc()) return false;
        p = r.ptr;
        if (i < 2) {
            if (p == end || *p != '-') return false;
            ++p;
        }
    }
    // Text after the day, such as a time, makes the whole date invalid.
    if (p != end) return false;
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes kDays, so the index stays within 0..11. The lower
    // bounds also catch signs: "2024--3-5" parses with month -3 and is refused here.
    if (parts[0] < 1 || parts[0] > 9999 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > kDays[parts[1] - 1])
        return false;
    bool leap = (parts[0] % 4 == 0 && parts[0] % 100 != 0) || parts[0] % 400 == 0;
    // The table lets February have 29 days, so other years are refused here: 2000-2-29 passes,
    // 1900-2-29 does not.
    if (parts[1] == 2 && parts[2] == 29 && !leap) return false;
    out = {parts[0], parts[1], parts[2]};
    return true;
}

int SaturatedSum(int a, int b) {
    // Added in 64 bits, since overflow of a signed int is undefined; 2147483647 + 10 stays
    // 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

template <typename Ev>
void RaiseBalance(Ev& ev, int total, std::optional<sk::Vector3> pos) {
    if (ev.HasSubscribers()) ev.Raise(total, pos);
}

}  // namespace

// ParseDate reads this form back: 5 March 2024 is "2024-3-5".
std::string GameData::DateText(const sk::CalendarDate& d) {
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

int GameData::GetCoin() { return Prefs::GetInt(KEY_COIN, 0); }

// With isAdd, a negative num spends coins. The shortfall is dropped, not reported: 30 coins and
// -50 store 0, so a caller that must refuse a purchase checks GetCoin first. Returns the balance
// as stored.
int GameData::StoreCoin(int num, bool isAdd) {
    if (isAdd) num = SaturatedSum(GetCoin(), num);
    num = std::max(num, 0);
    SetIntAndSave(KEY_COIN, num);
    return num;
}

void GameData::ShowCoin(std::optional<sk::Vector3> startPos) { RaiseBalance(OnCoinUpdate, GetCoin(), startPos); }

void GameData::SetCoin(int num, std::optional<sk::Vector3> startPos, bool isAdd) {
    // StoreCoin runs before the event is raised, so a listener that calls GetCoin finds the new
    // balance.
    RaiseBalance(OnCoinUpdate, StoreCoin(num, isAdd), startPos);
}

int GameData::GetDiamond() { return Prefs::GetInt(KEY_DIAMOND, 0); }

void GameData::SetDiamond(int num, std::optional<sk::Vector3> startPos, bool isAdd) {
    if (isAdd) num = SaturatedSum(GetDiamond(), num);
    // Stored before the event, as with coins, so listeners get the total that was saved.
    SetIntAndSave(KEY_DIAMOND, num);
    RaiseBalance(OnDiamondUpdate, num, startPos);
}

bool GameData::GetGDPR_EUUser() { return Prefs::GetInt(KEY_GDPR_EU_USER, 0) == 1; }
// Only 1 marks an EU player; GetGDPR_EUUser reads other numbers as not EU.
void GameData::SetGDPR_EUUser(int type) { SetIntAndSave(KEY_GDPR_EU_USER, type); }
bool GameData::GetGDPR_Verify() { return GetBool(KEY_GDPR_VERIFY, false); }
void GameData::SetGDPR_Verify(bool verify) { SetIntAndSave(KEY_GDPR_VERIFY, verify ? 1 : 0); }
// An EU player who has not answered the consent window has given no consent yet, whatever the
// stored default says: nothing is tracked and no advert is personalised before the answer.
bool GameData::ConsentAsked() { return !GetGDPR_EUUser() || GetGDPR_Verify(); }
// The stored default is yes, so the second condition is what holds back an EU player: with no
// answer saved this is true && false. Outside the EU it is true unless a refusal was stored.
// GetGDPR_ADS works the same way.
bool GameData::GetGDPR_Analytics() { return GetBool(KEY_GDPR_ANALYTICS, true) && ConsentAsked(); }
void GameData::SetGDPR_Analytics(bool allow) { SetIntAndSave(KEY_GDPR_ANALYTICS, allow ? 1 : 0); }
bool GameData::GetGDPR_ADS() { return GetBool(KEY_GDPR_ADS, true) && ConsentAsked(); }
void GameData::SetGDPR_ADS(bool allow) { SetIntAndSave(KEY_GDPR_ADS, allow ? 1 : 0); }

void GameData::InitGDPRState() {
    // The tracking client follows the answers at once: a refusal leaves nothing behind to be sent.
    QuillhollowHelper::InitGDPRState();
    // For players outside the EU the calls below are skipped, and those services keep the state
    // they already have.
    if (!GetGDPR_EUUser()) return;
    const bool analytics = GetGDPR_Analytics();
    // Back on when analytics is allowed again, so that a later yes is tracked from then on.
    sk::NativePlatform::Attribution().SetEnabled(analytics);
    TrackingHooks::ApplyAnalyticsConsent(analytics);
    NQUtils::setGDPRAdsConsent(GetGDPR_ADS());
}

// The default follows the current language and is not stored, so an unnamed player's name changes
// with the language. Missing settings count as English.
std::string GameData::GetPlayerName() {
    SettingAsset* settings = SettingReader::SettingsAsset();
    LanguageId lang = settings ? settings->Language : LanguageId::English;
    bool chinese = lang == LanguageId::Chinese || lang == LanguageId::ChineseSimplified;
    return Prefs::GetString(KEY_PLAYER_NAME, chinese ? "玩家" : "Player");
}

void GameData::SetPlayerName(const std::string& name) { SetStringAndSave(KEY_PLAYER_NAME, name); }

int GameData::GetDataVersion() { return Prefs::GetInt(KEY_DATA_VERSION, 0); }
void GameData::SetDataVersion(std::optional<int> version) {
    // Without an argument the stored version goes up by one, from 4 to 5.
    SetIntAndSave(KEY_DATA_VERSION, version ? *version : GetDataVersion() + 1);
}

bool GameData::GetVibrate() { return GetBool(KEY_VIBRATE, true); }
void GameData::SetVibrate(bool open) { SetIntAndSave(KEY_VIBRATE, open ? 1 : 0); }

sk::CalendarDate GameData::GetLoginDate() {
    sk::CalendarDate date;
    std::string text = Prefs::GetString(KEY_LOGIN_DATE, "1970-1-1");
    if (!ParseDate(text, date)) {
        // A damaged date must not stop the start-up: it reads as never logged in.
        sk::Log::Warning("LoginDate \"" + text + "\" cannot be read; taken as 1970-1-1");
        return {};
    }
    return date;
}

int GameData::GetLoginDays() { return Prefs::GetInt(KEY_LOGIN_DAYS, 0); }
bool GameData::GetLoginAwardGet() { return GetBool(KEY_LOGIN_AWARD_GET, false); }
void GameData::SetLoginAwardGet(bool isGet) { SetIntAndSave(KEY_LOGIN_AWARD_GET, isGet ? 1 : 0); }
int GameData::GetLoginAwardIndex() { return Prefs::GetInt(KEY_LOGIN_AWARD_INDEX, 0); }
// Moves on by one and does not wrap, so the index can grow past the length of an award table.
void GameData::SetLoginAwardIndex() { SetIntAndSave(KEY_LOGIN_AWARD_INDEX, GetLoginAwardIndex() + 1); }

// Counts a login at most once for a given date, and records the very first date separately.
// Calling it again on the same day changes nothing.
void GameData::SetLogin() {
    sk::CalendarDate today = sk::WallClock::Today();
    std::string t = DateText(today);
    // Has to be read before KEY_LOGIN_DATE is overwritten below, or no day would ever look new.
    sk::CalendarDate previous = GetLoginDate();
    if (!Prefs::HasKey(KEY_FIRST_LOGIN_DATE)) SetStringAndSave(KEY_FIRST_LOGIN_DATE, t);
    // Each field on its own, as the bookkeeping always has: a clock set back still counts a new day
    // when its month or day is greater.
    bool newDay = today.year > previous.year || today.month > previous.month || today.day > previous.day;
    if (!newDay) return;
    // Makes the new day's award available. This call saves by itself while the old date is still
    // stored, so if the process ended right after it, the next call would still count the day.
    SetLoginAwardGet(false);
    // The count and the date go out with one Save, so they are written together.
    Prefs::SetInt(KEY_LOGIN_DAYS, GetLoginDays() + 1);
    Prefs::SetString(KEY_LOGIN_DATE, t);
    Prefs::Save();
}

int GameData::GetLaunchTimes() { return Prefs::GetInt(KEY_LAUNCH_TIMES, 0); }
void GameData::SetLaunchTimes() { SetIntAndSave(KEY_LAUNCH_TIMES, GetLaunchTimes() + 1); }
int GameData::GetTotalPlayTimes() { return Prefs::GetInt(KEY_TOTAL_PLAY_TIMES, 0); }
void GameData::AddTotalPlayTimes() { SetIntAndSave(KEY_TOTAL_PLAY_TIMES, GetTotalPlayTimes() + 1); }

int GameData::GetLevelClearTimes() { return Prefs::GetInt(KEY_LEVEL_CLEAR_TIMES, 0); }
// `clear` sets the count back to 0; otherwise it grows by one.
void GameData::SetLevelClearTimes(bool clear) { SetIntAndSave(KEY_LEVEL_CLEAR_TIMES, clear ? 0 : GetLevelClearTimes() + 1); }
int GameData::GetQHBackgroundPlay() { return Prefs::GetInt(KEY_QH_BACKGROUND_PLAY, 0); }
void GameData::AddQHBackgroundPlay(bool reset) { SetIntAndSave(KEY_QH_BACKGROUND_PLAY, reset ? 0 : GetQHBackgroundPlay() + 1); }

int GameData::GetLevelIndex() { return Prefs::GetInt(KEY_LEVEL_INDEX, 0); }
void GameData::SetLevelIndex(int index) {
    // Progress only rises: with 7 stored, 5 is ignored and 8 is saved.
    if (index > GetLevelIndex()) SetIntAndSave(KEY_LEVEL_INDEX, index);
}

std::string GameData::GetLevelData() { return Prefs::GetString(KEY_LEVEL_DATA, ""); }
void GameData::SetLevelData(const std::string& json) { SetStringAndSave(KEY_LEVEL_DATA, json); }
int GameData::GetLevelLastPlay() { return Prefs::GetInt(KEY_LEVEL_LAST_PLAY, 0); }
void GameData::SetLevelLastPlay(int index) { SetIntAndSave(KEY_LEVEL_LAST_PLAY, index); }
int GameData::GetOwnKey() { return Prefs::GetInt(KEY_OWN_KEY, 0); }
// No more than three keys are kept; 5 is stored as 3.
void GameData::SetOwnKey(int num) { SetIntAndSave(KEY_OWN_KEY, std::min(num, 3)); }
bool GameData::GetTurntablePlayed() { return Prefs::GetInt(KEY_TURNTABLE_PLAYED, 0) == 1; }
// GetTurntablePlayed is true only for a stored 1.
void GameData::SetTurntablePlayed(int turned) { SetIntAndSave(KEY_TURNTABLE_PLAYED, turned); }
std::string GameData::GetMissionData() { return Prefs::GetString(KEY_MISSIONDATA, ""); }
void GameData::SetMissionData(const std::string& json) { SetStringAndSave(KEY_MISSIONDATA, json); }

bool GameData::GetUserABTest() { return GetBool(KEY_AB_TEST, false); }
void GameData::SetUserABTest(bool doTest) { SetIntAndSave(KEY_AB_TEST, doTest ? 1 : 0); }

namespace {
// "1.0.7" -> 1070: the dots dropped, padded with zeros to four digits.
int VersionNumber(std::string version) {
    std::erase(version, '.');
    while (version.size() < 4) version += '0';
    // Stays 0 when the text does not start with a digit.
    int n = 0;
    std::from_chars(version.data(), version.data() + version.size(), n);
    return n;
}

// The last six characters of the device id as a hexadecimal number; an id that has none gives nothing.
std::optional<unsigned long> DeviceNumber(const std::string& uid) {
    if (uid.size() < 6) return std::nullopt;
    unsigned long n = 0;
    const char* begin = uid.data() + uid.size() - 6;
    const char* end = uid.data() + uid.size();
    auto [ptr, ec] = std::from_chars(begin, end, n, 16);
    // from_chars stops at the first character that is not hexadecimal, so an end like "12-4ab"
    // parses in part and is refused. "00001f" gives 31.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return n;
}
}  // namespace

// Picks the mode by the first case that applies, so the order matters: a forced mode beats the
// stored flags, and the device id decides only for a player whom no earlier case caught. The same
// id gives the same mode on every launch.
void GameData::InitABType(std::optional<GameModeType> forceSetType) {
    DEFAULT_AB_VERSION = VersionNumber("1.0.7");
    GameModeType mode = GameModeType::Mode_Default;
    if (forceSetType) {
        mode = *forceSetType;
    } else if (!GetUserABTest()) {
        // Players outside the test play the default mode.
        mode = GameModeType::Mode_Default;
    } else if (GetABInitVersion() != "1.0.7") {
        // A stored version that differs from the current one marks an earlier player. An absent
        // one passes, because GetABInitVersion then returns the current version.
        mode = GameModeType::Mode_OldUser;
    } else if (Prefs::GetInt(KEY_QH_INSTALL, 0) != 0 && !HadSetABVersionBefore()) {
        // Catches what the check above lets through: an install flag but no stored version.
        mode = GameModeType::Mode_OldUser;
    } else {
        constexpr int kModes = 4;
        // The modulus is 3, so r is 0, 1 or 2 and Mode_OldUser is not drawn from the id.
        const int m = kModes - 1;
        auto n = DeviceNumber(NQUtils::GetDeviceUID());
        // The id itself is personal: the log says only that it could not be used.
        if (!n) sk::Log::Warning("##########AB Test the device id has no hexadecimal end; grouped as the first mode");
        // 31 % 3 = 1 gives Mode_B. An unusable id gives 0, the default mode.
        const int r = m < 1 || !n ? 0 : static_cast<int>(*n % static_cast<unsigned long>(m));
        sk::Log::Info("##########AB Test uid New User===========modulo=" + std::to_string(m));
        mode = r == 0 ? GameModeType::Mode_Default : r == 1 ? GameModeType::Mode_B : r == 2 ? GameModeType::Mode_C
                                                                                      : GameModeType::Mode_OldUser;
    }
    ABGameType = mode;
    // The padded last digit of the version leaves room for the mode: 1070 with Mode_C (2) becomes
    // "1072".
    Version_ABTest = std::to_string(DEFAULT_AB_VERSION + static_cast<int>(mode));
    sk::Log::Info(std::string("##########AB Test version ========IsOpen: ") + (GetUserABTest() ? "True" : "False") +
                  "===Version: " + Version_ABTest);
}

// Relies on DEFAULT_AB_VERSION, which InitABType sets. Called before it, the base is still 0 and
// Mode_C would give "2". Nothing is saved.
void GameData::SetTestModeABType(GameModeType type) {
    ABGameType = type;
    Version_ABTest = std::to_string(DEFAULT_AB_VERSION + static_cast<int>(type));
}

std::string GameData::GetABInitVersion() { return Prefs::GetString(KEY_AB_INIT_VERSION, "1.0.7"); }
// Asks with an empty default because GetABInitVersion answers an absent key with the current
// version and so cannot show that none was stored.
bool GameData::HadSetABVersionBefore() { return !Prefs::GetString(KEY_AB_INIT_VERSION, "").empty(); }
// The same text stands in InitABType and GetABInitVersion and has to change with them: if only
// InitABType moved on, a version stored here would make a new player count as an old one.
void GameData::SetABInitVersion() { SetStringAndSave(KEY_AB_INIT_VERSION, "1.0.7"); }

SK_REGISTER(GameDataStatics) {
    sk::StaticResets::Add([] {
        // Only in-memory state is reset here; the saved keys stay as they are. Clearing drops the
        // subscribers, so listeners have to subscribe again.
        GameData::OnCoinUpdate.Clear();
        GameData::OnDiamondUpdate.Clear();
        GameData::ABGameType = GameData::GameModeType::Mode_Default;
        GameData::Version_ABTest.clear();
        GameData::DEFAULT_AB_VERSION = 0;
    });
}
