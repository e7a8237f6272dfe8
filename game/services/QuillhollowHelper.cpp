/*
 * Builds tracking events as JSON, signs them and posts them to the tracking service, subject to
 * the player's consent. Track collects events into a batch that Update sends after a gap, while
 * TrackJust sends its event in a request of its own. Both go through DoSend and Post, which sort
 * the result into sent, retried once, dropped or handed to QHBrokenNetworkLog; that queue later
 * returns its entries through ResendTrackQHEvent. Pause, resume and a one-second tick produce the
 * login and session events. Init must run before events are tracked, and the batches, addresses
 * and ids it works with are static.
 */
#include "game/services/QuillhollowHelper.h"

#include <charconv>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticResets.h"
#include "engine/native/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WallClock.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ServiceConfig.h"
#include "game/core/ApplicationScene.h"
#include "game/core/CryptUtils.h"
#include "game/core/NQUtils.h"
#include "game/core/SettingReader.h"
#include "game/data/AbTest.h"
#include "game/data/GameData.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/services/QHBrokenNetworkLog.h"

using sk::Prefs;

namespace {

// JSON text of a string. Inside event objects '+' is written as an escape too, so that no event can
// hold the offline queue's separator "+++".
std::string JsonString(std::string_view s, bool escapePlus) {
    std::string out = "\"";
    // The unsigned type matters: as signed values, bytes from 0x80 up would be negative, pass the
    // test for control characters below and break UTF-8 text.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20 || (escapePlus && c == '+')) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// The conversion ignores the locale and writes no terminator, so the returned pointer marks the
// end of the text. A 64-bit integer needs at most 20 characters.
template <typename T>
std::string Decimal(T v) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Fractional seconds with three decimals, whatever the locale.
std::string Fraction(double v) {
    // Infinity and NaN have no decimal form, so they are reported as 0.000.
    if (!std::isfinite(v)) v = 0.0;
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3).ptr);
}

// Tries the number types in turn and takes what is left as a string. A type added to Param needs a
// branch of its own, or the last line throws std::bad_variant_access.
std::string ParamText(const QuillhollowHelper::Param& p) {
    if (const int* i = std::get_if<int>(&p)) return Decimal(*i);
    if (const std::int64_t* l = std::get_if<std::int64_t>(&p)) return Decimal(*l);
    if (const double* d = std::get_if<double>(&p)) return Fraction(*d);
    return std::get<std::string>(p);
}

// Every value of the install announcement is escaped, so no device text can break the address.
std::string UriEscape(std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Works byte by byte, so a multi-byte character gives several groups. A space, 0x20,
            // becomes %20; the byte 0xE4 splits into 14 and 4 and becomes %E4.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Upper-case digits fail too. Init only logs an error on a false result and carries on with the
// key.
bool IsSigningKey(const std::string& key) {
    if (key.size() != 16) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool Online() { return sk::Application::internetReachability() != sk::NetworkReachability::NotReachable; }

// Exactly kMaxParams parameters still pass; one more drops the whole event instead of cutting it
// short. Callers ask before ToJson, so a dropped event uses up no sequence number.
bool Reports(const QuillhollowHelper::Params& p, const std::string& name) {
    if (p.size() > static_cast<std::size_t>(QuillhollowHelper::kMaxParams)) {
        sk::Log::Warning("Quillhollow 统计参数不能超过8个!此次操作将不做统计!");
        return false;
    }
    (void)name;
    return true;
}

// tzset fills tzname from the process's time zone. Index 0 is the standard-time name, so the text
// stays the same during daylight saving time.
std::string StandardZoneName() {
    tzset();
    return tzname[0] ? tzname[0] : "UTC";
}

// Reports the language chosen in the game's settings, not the device's, and falls back to English
// without a settings asset. Only ASCII letters are lowered.
std::string LanguageText() {
    SettingAsset* settings = SettingReader::SettingsAsset();
    std::string name(sk::LanguageName(settings ? settings->Language : LanguageId::English));
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name;
}

// Returns a finished JSON object that ToJson inserts unescaped. Its strings therefore escape the
// plus themselves, since the install event holding them may land in the offline queue.
std::string Props() {
    using SI = sk::SystemInfo;
    return "{\"$os\":" + JsonString(SI::operatingSystem(), true) + ",\"$device_name\":" + JsonString(SI::deviceName(), true) +
           ",\"$device_model\":" + JsonString(SI::deviceModel(), true) + ",\"$cpu_type\":" +
           JsonString(SI::processorType(), true) + ",\"$memory\":" + Decimal(SI::systemMemorySize()) +
           ",\"$gpu_name\":" + JsonString(SI::graphicsDeviceName(), true) + ",\"$gpu_memory\":" +
           Decimal(SI::graphicsMemorySize()) + ",\"$gpu_type\":" + JsonString(SI::graphicsDeviceType(), true) +
           ",\"$gpu_version\":" + JsonString(SI::graphicsDeviceVersion(), true) + ",\"$language\":" +
           JsonString(LanguageText(), true) + ",\"$screen_width\":" + Decimal(sk::Screen::width()) +
           ",\"$screen_height\":" + Decimal(sk::Screen::height()) + "}";
}

// Set while an install announcement is on its way. Update looks at it in every frame and would
// otherwise start another request before the first one has ended.
bool s_installInFlight = false;

}  // namespace

// The switch has no default, so a compiler can warn when a new enumerator lacks a case; the last
// return covers values outside the enumeration.
const char* QuillhollowHelper::ADS_FAILEDName(ADS_FAILED failed) {
    switch (failed) {
        case ADS_FAILED::None: return "None";
        case ADS_FAILED::NetworkNotReachable: return "NetworkNotReachable";
        case ADS_FAILED::NotReady: return "NotReady";
        case ADS_FAILED::UserCancel: return "UserCancel";
        case ADS_FAILED::Timeout: return "Timeout";
        case ADS_FAILED::Cooldown: return "Cooldown";
    }
    return "None";
}

// ---- Set-up ----

void QuillhollowHelper::Init(const std::string& appId, const std::string& appKey) {
    // A repeated call changes nothing: the ids, key and addresses of the first one stay in force.
    if (s_instance) return;
    AppID = appId;
    AppKey = appKey;
    // The key itself is never written anywhere but into signatures.
    if (!IsSigningKey(AppKey))
        sk::Log::Error("QuillhollowHelper: the signing key of this build is not 16 lower-case hexadecimal digits");
    const std::string base = sk::ServiceConfig::TrackingBaseUrl();
    // Without a base both addresses stay empty, and CanLeaveNow reads an empty QH_URL as no way
    // out. With the id demo the path ends in /v1/track/demo.
    QH_URL = base.empty() ? "" : base + "/v1/track/" + AppID;
    DOMESTIC_ACTIVE_URL = base.empty() ? "" : base + "/installs.do/quill/";
    fb_id = sk::ServiceConfig::SocialAppId();
    adjust_id = sk::ServiceConfig::AttributionToken();
    // The component comes last because its Awake may already build, sign and send the install
    // event, which needs the ids, the key and the addresses set above.
    sk::SceneObject* object = sk::SceneObject::Create("__Quill__Hollow__Helper__");
    object->AddComponent<QuillhollowHelper>();
}

void QuillhollowHelper::Awake() {
    if (s_instance && s_instance.get() != this) return;
    s_instance = this;
    sk::SceneObject::DontDestroyOnLoad(sceneObject());
    sessionStartTime = sk::WallClock::NowSeconds();
    if (QH_URL.empty() && !s_saidNoAddress) {
        s_saidNoAddress = true;
        sk::Log::Info("QuillhollowHelper: this build has no tracking address; events stay in the offline queue");
    }
    // The queue keeps this callback in a static, where it can outlive the object, so it holds a
    // handle and tests it before the call.
    sk::Handle<QuillhollowHelper> self(this);
    QHBrokenNetworkLog::Init(
        transform(), [self](const std::string& json) { if (self) self->ResendTrackQHEvent(json); },
        [] { return QueueMayHandBack(); });
    // Runs once per stored installation. The marks are saved before the event is built, so a
    // process that ends in between does not report a second install. KEY_INSTALL covers this
    // block; KEY_INSTALL_GET_PENDING is separate and stays set until the announcement is answered
    // or refused.
    if (Prefs::GetInt(KEY_INSTALL, 0) == 0) {
        AbTest::InstallInit();
        AbTest::LoginInit();
        Prefs::SetInt(KEY_INSTALL, 1);
        Prefs::SetInt(KEY_INSTALL_GET_PENDING, 1);
        Prefs::Save();
        if (IsQuillhollowEnabled()) {
            const Params install = {NQUtils::GetOrbitBIStyleDeviceType(), NQUtils::GetDeviceOSFullname(), 0, StandardZoneName()};
            const std::string json = ToJson("$install", install, Props());
            if (CanLeaveNow()) DoSend(json, false);
            else QueueOrDrop(json);
        }
    }
    SendInstallAnnouncement();
    AbTest::LoginInit();
    StartSequence(Tick());
}

void QuillhollowHelper::OnDestroy() {
    if (s_instance.get() == this) s_instance.reset();
}

// ---- The consent gate ----

bool QuillhollowHelper::IsQuillhollowEnabled() { return !GameData::GetGDPR_EUUser() || GameData::GetGDPR_Analytics(); }

// While this holds, an event may be made but must not leave. CanLeaveNow turns it away, and
// QueueOrDrop stores it as long as analytics counts as enabled.
bool QuillhollowHelper::IsConsentPending() {
    // The start-up's consent poll takes up to 3 s; until it ends nobody knows whether this is an EU player.
    if (NQApplication::AppInstance() && !ApplicationScene::GetGDPRFinish()) return true;
    return GameData::GetGDPR_EUUser() && !GameData::GetGDPR_Verify() && GameData::GetGDPR_Analytics();
}

// The one gate for outgoing requests. Callers test it when an event is made and Post tests it
// again, because the network or the consent can change in between.
bool QuillhollowHelper::CanLeaveNow() {
    return Online() && !QH_URL.empty() && IsQuillhollowEnabled() && !IsConsentPending();
}

// Without consent the text is discarded rather than stored, so nothing from a refusing player
// waits on disk.
void QuillhollowHelper::QueueOrDrop(const std::string& json) {
    if (IsQuillhollowEnabled()) QHBrokenNetworkLog::AddNewLog(json);
}

// Applies the current consent state, and can be called before the component exists. In that case
// there are no exchanges to abort, and clearing the static batches and the stored queue is enough.
void QuillhollowHelper::InitGDPRState() {
    if (IsQuillhollowEnabled()) {
        // What waited for the answer goes out with the queue's next frames.
        if (s_instance) s_instance->SendInstallAnnouncement();
        return;
    }
    if (s_instance) s_instance->Purge();
    else {
        SEND_JSON.clear();
        WAIT_JSON.clear();
        QHBrokenNetworkLog::Purge();
    }
    // Only a refusal gives up the install announcement: a player not asked yet may still say yes.
    if (!GameData::GetGDPR_Verify()) return;
    Prefs::SetInt(KEY_INSTALL_GET_PENDING, 0);
    Prefs::Save();
    if (s_instance) s_instance->installPending_ = false;
}

void QuillhollowHelper::Purge() {
    SEND_JSON.clear();
    WAIT_JSON.clear();
    CostTime = 0.f;
    IsSendIng = false;
    s_resendChain.clear();
    // The loop runs over a copy, because a sequence that ends removes its exchange from exchanges_
    // and would upset iteration over the list itself. Post recognises the abort and does not queue
    // the events again.
    for (auto& exchange : std::vector(exchanges_)) exchange->Abort();
    exchanges_.clear();
    QHBrokenNetworkLog::Purge();
}

// ---- Events ----

int QuillhollowHelper::GetSeq() {
    // The store holds the next number to give out. The first call returns 1 and stores 2; after
    // 1000000 the stored value is 1000001, so the following call starts again at 1.
    int used = Prefs::GetInt(KEY_SEQ, 1);
    if (used >= 1000001) used = 1;
    Prefs::SetInt(KEY_SEQ, used + 1);
    Prefs::Save();
    return used;
}

// Events outside a level report the player's progress; events inside one report the level being
// played. Adverts follow playAdsGameState instead of gamestate, so an advert can be counted apart
// from the current game state.
int QuillhollowHelper::QuillhollowHelperLevel(const std::string& name) {
    const int base = 1001 + GameData::GetLevelIndex();
    if (name == "interstitial" || name == "rewardedVideo") {
        if (playAdsGameState == GameState::OutTheGame) return base;
    } else if (name == "$login" || name == "background" || name == "$session" || gamestate == GameState::OutTheGame) {
        return base;
    }
    const auto& level = GameManager::CurrentLevel;
    if (!level) return base;
    LevelSetting* table = LevelSetting::Instance();
    const int count = table ? static_cast<int>(table->Levels().size()) : 0;
    // Each full pass through the levels shifts the number by the size of the table. With 100
    // levels, index 5 and two earlier clears, the result is 1001 + 5 + 200 = 1206. Without a table
    // the shift is 0.
    return 1001 + level->Index + count * GameManager::CurrentLevelClearTimes;
}

std::string QuillhollowHelper::GetConfVersion() {
    if (GameData::GetUserABTest()) return GameData::Version_ABTest;
    // Drops the dots and pads with zeros to at least four characters: 1.2.3 becomes 1230. Longer
    // results are not cut.
    std::string v = APP_VERSION;
    std::erase(v, '.');
    while (v.size() < 4) v += '0';
    return v;
}

// Builds one complete event object. Each call takes a new number from GetSeq, which writes to the
// store, so callers check the consent and the parameter count first.
std::string QuillhollowHelper::ToJson(const std::string& name, const Params& param, const std::string& propsJson) {
    const auto time = std::llround(sk::WallClock::NowSeconds());
    std::string json = "{\"$action\":" + JsonString(name, true) + ",\"$time\":" + Decimal(static_cast<long long>(time)) +
                       ",\"$seq\":" + Decimal(GetSeq()) + ",\"$network_type\":" +
                       (sk::Application::internetReachability() == sk::NetworkReachability::ReachableViaLocalAreaNetwork
                            ? "\"WIFI\""
                            : "\"4G\"") +
                       ",\"$app_version\":" + JsonString(APP_VERSION, true) + ",\"$conf_version\":" +
                       JsonString(GetConfVersion(), true);
    // Parameters are named by position, from v1 up, and numbers are written as strings too: {3,
    // 1.5} gives "v1":"3","v2":"1.500". Reordering a caller's list changes what each name means.
    for (std::size_t i = 0; i < param.size(); ++i)
        json += ",\"v" + Decimal(i + 1) + "\":" + JsonString(ParamText(param[i]), true);
    if (!propsJson.empty()) json += ",\"$props\":" + propsJson;
    json += ",\"level\":" + Decimal(QuillhollowHelperLevel(name)) + "}";
    return json;
}

void QuillhollowHelper::Track(const std::string& name, const Params& param) {
    if (!IsQuillhollowEnabled()) return;
    if (!s_instance) {
        sk::Log::Warning("未正确初始化[QuillhollowHelper],请在游戏启动调用QuillhollowHelper.Init!此次操作将不做统计!");
        return;
    }
    if (!Reports(param, name)) return;
    const std::string json = ToJson(name, param);
    // An event that cannot leave skips the batch and goes to the stored queue at once, so it also
    // survives the end of the process.
    if (!CanLeaveNow()) {
        QueueOrDrop(json);
        return;
    }
    // While a batch is on its way, new events gather in WAIT_JSON, because ResetSend overwrites
    // SEND_JSON when the exchange ends. The comma makes the text a ready list for the $events
    // array.
    std::string& batch = s_instance->IsSendIng ? WAIT_JSON : SEND_JSON;
    if (!batch.empty()) batch += ",";
    batch += json;
}

void QuillhollowHelper::TrackJust(const std::string& name, const Params& param) {
    if (!IsQuillhollowEnabled()) return;
    if (!s_instance) {
        sk::Log::Warning("未正确初始化[QuillhollowHelper],请在游戏启动调用QuillhollowHelper.Init!此次操作将不做统计!");
        return;
    }
    if (!Reports(param, name)) return;
    const std::string json = ToJson(name, param);
    if (!CanLeaveNow()) {
        QueueOrDrop(json);
        return;
    }
    // False means that this request is not the batch, so its end must not call ResetSend and
    // release a batch still under way.
    s_instance->DoSend(json, false);
}

void QuillhollowHelper::TrackADS(const std::string& eventName, int actionID, int originID, ADS_FAILED failed) {
    const std::string network = NQUtils::IsWifiNetworkAvailable() ? "ReachableViaLocalAreaNetwork"
                                : NQUtils::IsNetworkAvailable()   ? "ReachableViaCarrierDataNetwork"
                                                                  : "NotReachable";
    // A successful advert sends an empty reason, not the word None.
    Track(eventName, {actionID, originID, std::string(failed == ADS_FAILED::None ? "" : ADS_FAILEDName(failed)), network});
}

void QuillhollowHelper::LevelStart(LevelStartType type) {
    gameTime.StartRecord();
    // Clears the time spent in the background, which LevelEnd subtracts from the level's running
    // time; otherwise pauses from an earlier level would shorten this one.
    backTime.ResetRecordTime();
    TrackJust("levelStart", {static_cast<int>(type)});
    ++levelStartNum;
}

void QuillhollowHelper::LevelEnd(LevelEndType type) {
    TrackJust("levelEnd", {gameTime.GetTime() - backTime.GetRecordTime(), static_cast<int>(type)});
}

// Writes runs of consecutive numbers as hexadecimal start and length, not start and end. {1, 2, 3,
// 10, 12} gives "1-3|A|C": three values from 1, then 10 and 12 alone. Runs are found only if the
// input ascends; an empty list gives an empty text.
std::string QuillhollowHelper::TextureFormatRuns(const std::vector<int>& supported) {
    std::string out;
    std::size_t i = 0;
    auto hex = [](int v) {
        char buf[16];
        auto end = std::to_chars(buf, buf + sizeof buf, v, 16).ptr;
        std::string s(buf, end);
        for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
        return s;
    };
    while (i < supported.size()) {
        std::size_t j = i + 1;
        while (j < supported.size() && supported[j] == supported[j - 1] + 1) ++j;
        if (!out.empty()) out += "|";
        out += hex(supported[i]);
        if (j - i > 1) out += "-" + hex(static_cast<int>(j - i));
        i = j;
    }
    return out;
}

void QuillhollowHelper::TrackDeviceInfo() {
    using SI = sk::SystemInfo;
    std::vector<int> formats;
    for (SI::TextureFormat f : SI::textureFormats())
        if (SI::SupportsTextureFormat(f)) formats.push_back(static_cast<int>(f));
    // The last parameter packs three values with bars between them, which count as one towards the
    // limit in Reports.
    TrackJust("deviceinfo", {SI::deviceModel(), SI::operatingSystem(), SI::systemMemorySize(), SI::graphicsDeviceName(),
                             SI::graphicsMemorySize(), SI::graphicsDeviceType(), TextureFormatRuns(formats),
                             Decimal(SI::maxTextureSize()) + "|" + Decimal(SI::graphicsShaderLevel()) + "|" +
                                 SI::processorType()});
}

// ---- Sending ----

std::string QuillhollowHelper::Sign(const std::string& text) {
    // The key is appended to the text before hashing and is not sent. The text must match what
    // goes out byte for byte, so Post signs the finished envelope and the install announcement its
    // finished query.
    std::string sign = ORVEX::CryptUtils::Md5(text + AppKey);
    for (char& c : sign) c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
    return sign;
}

std::string QuillhollowHelper::Envelope(const std::string& json) {
    // Only a player the gate lets through gets here, so the id is always the tracking one.
    std::string e = "{\"$uid\":" + JsonString(NQUtils::GetDeviceUID(), false);
    if (!fb_id.empty()) e += ",\"$fb_id\":" + JsonString(fb_id, false);
    if (!adjust_id.empty()) e += ",\"$adjust_id\":" + JsonString(adjust_id, false);
    // The events arrive as one object or as several joined by commas, and the brackets make either
    // a valid array. Plus signs stay unescaped here because the envelope is not stored in the
    // queue; only the events are.
    e += ",\"$client\":\"Android\",\"$timezone\":" + JsonString(GetLocalTimeZone(), false) + ",\"$events\":[" + json + "]}";
    return e;
}

void QuillhollowHelper::DoSend(const std::string& json, bool needServerCallBack) {
    if (!IsQuillhollowEnabled()) {
        // The batch has to be released even when nothing is sent, or IsSendIng would stay true and
        // TimeSend would start no further batch.
        if (needServerCallBack) ResetSend();
        return;
    }
    // An empty envelope tells Post to queue the events instead of sending them.
    StartSequence(Post(QH_URL, CanLeaveNow() ? Envelope(json) : std::string(), json, needServerCallBack, 0, false));
}

void QuillhollowHelper::ResendTrackQHEvent(const std::string& json) {
    // Queued entries leave one request after another, so the service gets them in the order they were made.
    s_resendChain.push_back(json);
    PumpResend();
}

void QuillhollowHelper::PumpResend() {
    // One resend at a time keeps the order. Update calls this in each frame, so the next entry
    // starts once the count is back at 0.
    if (s_resendsInFlight > 0 || s_resendChain.empty()) return;
    std::string json = std::move(s_resendChain.front());
    s_resendChain.pop_front();
    // The entry has already left the chain, so after a refusal it is dropped here.
    if (!IsQuillhollowEnabled()) return;
    StartSequence(Post(QH_URL, CanLeaveNow() ? Envelope(json) : std::string(), json, false, 0, true));
}

// The offline queue waits until the entries it handed over last have left the chain and no resend
// is under way. Without this, entries would pile up in memory.
bool QuillhollowHelper::QueueMayHandBack() {
    return CanLeaveNow() && s_resendChain.empty() && s_resendsInFlight == 0;
}

void QuillhollowHelper::TimeSend() {
    // A batch already on its way stays the only one: sending it again would double its events.
    if (IsSendIng || SEND_JSON.empty()) return;
    // Update does not add to the timer during an exchange, so the next gap starts when this batch
    // is finished.
    CostTime = 0.f;
    IsSendIng = true;
    DoSend(SEND_JSON, true);
}

// Ends the batch, whatever became of it: events gathered during the exchange move up to be the
// next one. It must run once per batch, after the last attempt.
void QuillhollowHelper::ResetSend() {
    IsSendIng = false;
    SEND_JSON = WAIT_JSON;
    WAIT_JSON.clear();
}

// Takes its strings by value because the coroutine outlives the call: SEND_JSON, for one, is
// overwritten while the request may still be running. The json is kept beside the envelope so that
// the bare events can go to the queue.
sk::Sequence QuillhollowHelper::Post(std::string url, std::string envelope, std::string json, bool needServerCallBack,
                                     int attempt, bool resend) {
    if (!CanLeaveNow() || envelope.empty()) {
        QueueOrDrop(json);
        if (needServerCallBack) ResetSend();
        co_return;
    }
    sk::HttpRequest request;
    request.method = sk::HttpRequest::Method::Post;
    request.url = url;
    request.headers = {{"Content-Type", "application/json"}, {"sign", Sign(envelope)}};
    request.body = envelope;
    request.timeoutSeconds = TIME_OUT;
    std::shared_ptr<sk::HttpExchange> exchange = sk::HttpClient::Send(std::move(request));
    exchanges_.push_back(exchange);
    // Counted only past the early exit above, so that it pairs with the decrement in Release.
    if (resend) ++s_resendsInFlight;
    // Ending the sequence early (the object destroyed) gives the request up too.
    struct Release {
        sk::Handle<QuillhollowHelper> owner;
        std::shared_ptr<sk::HttpExchange> exchange;
        bool resend;
        ~Release() {
            if (!exchange->isDone()) exchange->Abort();
            if (owner) std::erase(owner->exchanges_, exchange);
            // Runs however the sequence ends. If the count stayed up, PumpResend and
            // QueueMayHandBack would hold back the queue from then on.
            if (resend) --s_resendsInFlight;
        }
    } release{sk::Handle<QuillhollowHelper>(this), exchange, resend};
    // The condition holds a plain pointer: the exchange lives in this frame until the wait is over.
    co_await sk::WaitUntil([raw = exchange.get()] { return raw->isDone(); });

    Outcome outcome;
    const long code = exchange->responseCode();
    if (exchange->error() == sk::HttpExchange::kAbortedError) {
        if (needServerCallBack) ResetSend();
        co_return;  // given up on purpose (a refusal): nothing more
    } else if (!exchange->error().empty()) {
        // A timeout is tried again at once, while other transport errors go straight to the
        // offline queue.
        outcome = exchange->error() == sk::HttpExchange::kTimeoutError ? Outcome::Retry : Outcome::Transient;
    } else if (code != 200) {
        // Integer division picks out the server errors: 503 / 100 is 5 and is retried, 404 / 100
        // is 4 and is dropped, since the same request would be refused again.
        outcome = code / 100 == 5 ? Outcome::Retry : Outcome::Rejected;
    } else {
        // Success is status 200 with an empty body; a 200 that carries text counts as a refusal.
        outcome = exchange->text().empty() ? Outcome::Sent : Outcome::Rejected;
    }
    if (outcome == Outcome::Retry) {
        // The new attempt takes over needServerCallBack, so the batch is not released here; that
        // is left to the attempt that ends it.
        CheakResend(url, envelope, json, needServerCallBack, attempt, resend);
        co_return;
    }
    if (outcome == Outcome::Rejected)
        sk::Log::Warning("QuillhollowHelper: the tracking service refused a request (status " + Decimal(code) +
                         "); its events are dropped");
    else if (outcome == Outcome::Transient)
        sk::Log::Warning("QuillhollowHelper: a request did not reach the tracking service (" + exchange->error() +
                         "); its events are kept for later");
    EndExchange(json, needServerCallBack, outcome);
}

void QuillhollowHelper::CheakResend(const std::string& url, const std::string& envelope, const std::string& json,
                                    bool needServerCallBack, int attempt, bool resend) {
    // Attempt 0 gets one retry; when attempt 1 fails as well, the events go to the queue. The
    // retry reuses the envelope, so its signature and sequence numbers stay the same.
    if (attempt + 1 > 1) {
        sk::Log::Warning("QuillhollowHelper: the tracking service failed twice; the events are kept for later");
        EndExchange(json, needServerCallBack, Outcome::Transient);
        return;
    }
    StartSequence(Post(url, envelope, json, needServerCallBack, attempt + 1, resend));
}

void QuillhollowHelper::EndExchange(const std::string& json, bool needServerCallBack, Outcome outcome) {
    // The consent is read again because it may have been withdrawn during the exchange; the events
    // are then dropped. Sent and Rejected store nothing.
    if (outcome == Outcome::Transient && IsQuillhollowEnabled()) {
        // Kept rather than lost; the queue rests a while before it tries the service again.
        QHBrokenNetworkLog::AddNewLog(json);
        QHBrokenNetworkLog::HoldOff(kFailureHoldOff);
    }
    if (needServerCallBack) ResetSend();
}

void QuillhollowHelper::SendInstallAnnouncement() {
    // Read from the store each time, since Awake and InitGDPRState both change the stored mark.
    installPending_ = Prefs::GetInt(KEY_INSTALL_GET_PENDING, 0) != 0;
    if (!installPending_ || s_installInFlight) return;
    if (!CanLeaveNow() || DOMESTIC_ACTIVE_URL.empty()) return;  // tried again at the next start or consent
    std::string os = NQUtils::GetDeviceOSFullname();
    // Removes the eight characters of the prefix, so "Android 13" is sent as 13; a text without it
    // stays whole.
    if (auto at = os.find("Android "); at != std::string::npos) os.erase(at, 8);
    // Starts with the app id because the signature covers everything after the base address.
    // Changing the order of the fields changes the signature too.
    const std::string query = AppID + "?id=" + UriEscape(NQUtils::GetDeviceUID()) + "&network=" +
                              UriEscape(NQUtils::GetChannelName()) + "&country=CN&deviceName=" +
                              UriEscape(NQUtils::GetOrbitBIStyleDeviceType()) + "&osName=android&osVersion=" +
                              UriEscape(os);
    sk::HttpRequest request;
    request.url = DOMESTIC_ACTIVE_URL + query;
    request.headers = {{"sign", Sign(query)}};
    request.timeoutSeconds = TIME_OUT;
    auto exchange = sk::HttpClient::Send(std::move(request));
    exchanges_.push_back(exchange);
    s_installInFlight = true;
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine's frame. Captures would live in the temporary lambda, which is gone while the
    // coroutine still waits.
    StartSequence([](QuillhollowHelper* self, std::shared_ptr<sk::HttpExchange> exchange) -> sk::Sequence {
        struct Release {
            sk::Handle<QuillhollowHelper> owner;
            std::shared_ptr<sk::HttpExchange> exchange;
            ~Release() {
                s_installInFlight = false;
                if (!exchange->isDone()) exchange->Abort();
                if (owner) std::erase(owner->exchanges_, exchange);
            }
        } release{sk::Handle<QuillhollowHelper>(self), exchange};
        // The condition holds a plain pointer: the exchange lives in this frame until the wait is over.
    co_await sk::WaitUntil([raw = exchange.get()] { return raw->isDone(); });
        if (exchange->error().empty()) {
            // Any answer counts, whatever its status; only an exchange that ends in an error
            // leaves the mark set.
            Prefs::SetInt(KEY_INSTALL_GET_PENDING, 0);
            Prefs::Save();
            if (release.owner) release.owner->installPending_ = false;
            sk::Log::Info("QuillhollowHelper: install announced (status " + Decimal(exchange->responseCode()) + ")");
        } else if (exchange->error() != sk::HttpExchange::kAbortedError) {
            sk::Log::Warning("QuillhollowHelper: the install announcement did not go out (" + exchange->error() +
                             "); it is tried again at the next start");
        }
    }(this, exchange));
}

// ---- Frames, sessions, midnight ----

void QuillhollowHelper::Update() {
    PumpResend();
    // An announcement that had to wait (for the consent, a network) goes once it can.
    if (installPending_ && !s_installInFlight && CanLeaveNow()) SendInstallAnnouncement();
    if (IsSendIng || SEND_JSON.empty()) return;
    // Unscaled time lets the batch go out even while the game's time scale is zero.
    CostTime += sk::Time::unscaledDeltaTime();
    if (CostTime >= SEND_GAP_TIME) TimeSend();
}

void QuillhollowHelper::OnApplicationQuit() {
    // What is batched leaves now (or waits in the queue) instead of being lost with the process.
    TimeSend();
    QHBrokenNetworkLog::Save();
}

void QuillhollowHelper::OnApplicationPause(bool paused) {
    if (paused) Background();
    else Resume();
}

void QuillhollowHelper::TriggerAppStartEvent() {
    // Gives the start of the app the same handling as a return from the background, including the
    // $login event and the session check.
    if (s_instance) s_instance->Resume();
}

void QuillhollowHelper::Resume() {
    const double now = sk::WallClock::NowSeconds();
    // Skips one resume that follows within two seconds of the one recorded below, so that a quick
    // repeat does not log a second $login. The counter moves on, so this can match only at the
    // value 2.
    if (OnApplicationPauseNum == 2 && FirstOnApplicationPauseTime && now - *FirstOnApplicationPauseTime < 2.0) {
        ++OnApplicationPauseNum;
        return;
    }
    if (OnApplicationPauseNum == 1) FirstOnApplicationPauseTime = now;
    ++OnApplicationPauseNum;
    TrackJust("$login");
    sessionStartTime = now;
    backTime.RecordTime();
    std::int64_t over = 0;
    const std::string stored = Prefs::GetString(KEY_SESSION_OVER, "0");
    // On unreadable text the value stays 0, so the gap becomes the whole Unix time.
    std::from_chars(stored.data(), stored.data() + stored.size(), over);
    const std::int64_t d = ConvertToUnixTimestamp(sessionStartTime) - over;
    // A long enough break starts a new session. A negative gap means the clock was set back, so
    // the break cannot be measured and also counts as a new session.
    if (d < 0 || d > SESSION_INTERUPTION_THRESHOLD) {
        Prefs::SetInt(KEY_SESSION_INDEX, Prefs::GetInt(KEY_SESSION_INDEX, 0) + 1);
        Prefs::Save();
    }
}

void QuillhollowHelper::Background() {
    // The batch goes first, since the app may not get another frame; the events below leave in
    // requests of their own.
    TimeSend();
    const double now = sk::WallClock::NowSeconds();
    TrackJust("background", {now - sessionStartTime, levelStartNum});
    levelStartNum = 0;
    backTime.StartRecord();
    // Kept as text because the seconds are a 64-bit value. Resume reads it to decide whether the
    // session goes on.
    Prefs::SetString(KEY_SESSION_OVER, Decimal(ConvertToUnixTimestamp(now)));
    Prefs::Save();
    const auto s = static_cast<std::int64_t>(std::floor(now - sessionStartTime));
    // A stay of less than a full second, such as 0.9, floors to 0 and is not reported, nor is a
    // negative one after a clock change.
    if (s > 0) TrackJust("$session", {s, Prefs::GetInt(KEY_SESSION_INDEX, 0)});
}

// Runs for the life of the component and has no exit of its own.
sk::Sequence QuillhollowHelper::Tick() {
    for (;;) {
        co_await sk::WaitSeconds(1.f);
        OnTickBySecond();
    }
}

void QuillhollowHelper::OnTickBySecond() {
    const std::tm t = sk::WallClock::LocalNow();
    const double now = sk::WallClock::NowSeconds();
    // A tick on the last second of the local day closes the session as Background does, but
    // without storing an end time, because the app stays in front.
    if (t.tm_hour == 23 && t.tm_min == 59 && t.tm_sec == 59) {
        TrackJust("background", {now - sessionStartTime, levelStartNum});
        levelStartNum = 0;
        TrackJust("$session", {static_cast<std::int64_t>(std::floor(now - sessionStartTime)),
                               Prefs::GetInt(KEY_SESSION_INDEX, 0)});
    } else if (t.tm_hour == 0 && t.tm_min == 0 && t.tm_sec == 0) {
        // A tick on the first second of the day opens a new session: login, new start time, next
        // index. The start time must move, or the next duration would include the day before.
        TrackJust("$login");
        GameData::SetLogin();
        sessionStartTime = now;
        Prefs::SetInt(KEY_SESSION_INDEX, Prefs::GetInt(KEY_SESSION_INDEX, 0) + 1);
        Prefs::Save();
    }
}

// ---- Time ----

std::int64_t QuillhollowHelper::ConvertToUnixTimestamp(double unixSeconds) {
    // Floor rounds towards the past on both sides of zero: 1.9 becomes 1 and -0.5 becomes -1,
    // where a plain cast would give 0.
    return static_cast<std::int64_t>(std::floor(unixSeconds));
}

std::time_t QuillhollowHelper::ConvertFromUnixTimestamp(double seconds) {
    return static_cast<std::time_t>(std::floor(seconds));
}

// Compares calendar days in UTC, not spans of 24 hours or local days: 86399 and 86400 differ
// although one second apart, while 0 and 86399 are the same day.
bool QuillhollowHelper::CheckDateChange(std::time_t a, std::time_t b) {
    std::tm x{}, y{};
    gmtime_r(&a, &x);
    gmtime_r(&b, &y);
    return x.tm_year != y.tm_year || x.tm_mon != y.tm_mon || x.tm_mday != y.tm_mday;
}

std::string QuillhollowHelper::TimeZoneText(long offsetSeconds) {
    // The sign is the offset's own, so half an hour west is "-00:30".
    const long a = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
    char buf[32];
    // An offset of 19800 gives 5 hours and a remainder of 1800 seconds, so "GMT+05:30". Seconds
    // beyond a whole minute are cut off.
    std::snprintf(buf, sizeof buf, "GMT%c%02ld:%02ld", offsetSeconds < 0 ? '-' : '+', a / 3600, (a % 3600) / 60);
    return buf;
}

// The offset is the one in force now, daylight saving included, so it can change between two
// envelopes.
std::string QuillhollowHelper::GetLocalTimeZone() { return TimeZoneText(sk::WallClock::LocalNow().tm_gmtoff); }

void QuillhollowHelper::ResetForTests() {
    s_instance.reset();
    QH_URL.clear();
    DOMESTIC_ACTIVE_URL.clear();
    AppID.clear();
    AppKey.clear();
    SEND_JSON.clear();
    WAIT_JSON.clear();
    fb_id.clear();
    adjust_id.clear();
    gamestate = playAdsGameState = GameState::OutTheGame;
    TIME_OUT = 40.0;
    FirstOnApplicationPauseTime.reset();
    gameTime = {};
    backTime = {};
    levelStartNum = 0;
    s_saidNoAddress = false;
    s_installInFlight = false;
    s_resendChain.clear();
    s_resendsInFlight = 0;
}

SK_REGISTER(QuillhollowHelper) {
    sk::RegisterComponent<QuillhollowHelper, sk::Behaviour>("QuillhollowHelper");
}

SK_REGISTER(QuillhollowHelperStatics) {
    sk::StaticResets::Add([] { QuillhollowHelper::ResetForTests(); });
}
