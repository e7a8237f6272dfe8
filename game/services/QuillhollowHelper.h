#pragma once
#include <cstdint>
#include <deque>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "game/core/TimeRecord.h"

namespace sk {
class HttpExchange;
}

// The first publisher's tracking client: named events with up to eight parameters become JSON event
// objects, batched every 2 s or sent at once, signed with the MD5 of the body and the application's
// key. Events that cannot go out (no network, no address in this build, consent not given yet) wait in
// the offline queue; an EU player who refused is not tracked at all. Nearly all state is static; the
// component on "__Quill__Hollow__Helper__" gives it its frames.
class QuillhollowHelper : public sk::Behaviour {
public:
    enum class LevelStartType {
        None = 0, MainStart = 1, WinContinue = 2, WinReplay = 3, GamePlaySkip = 4, FailAutoReplay = 5, FailSkip = 6,
        FailClickReplay = 7, GamePlayReplay = 8, GameOverHintReplay = 9, RoomNextLevel = 10, MissionNextLevel = 11,
    };
    enum class LevelEndType { Fail = 0, Win = 1, GamePlaySkip = 2, GamePlayReplay = 3 };
    enum class GameState { InTheGame = 0, OutTheGame = 1 };
    enum class ADS_FAILED { None = 0, NetworkNotReachable = 1, NotReady = 2, UserCancel = 3, Timeout = 4, Cooldown = 5 };
    static const char* ADS_FAILEDName(ADS_FAILED failed);

    // One event parameter: a whole number, a fractional number or a text.
    using Param = std::variant<int, std::int64_t, double, std::string>;
    using Params = std::vector<Param>;

    static inline std::string QH_URL;
    static inline std::string DOMESTIC_ACTIVE_URL;
    static inline std::string AppID;
    static inline std::string AppKey;
    static inline std::string SEND_JSON;
    static inline std::string WAIT_JSON;
    static inline std::string fb_id;
    static inline std::string adjust_id;
    static inline GameState gamestate = GameState::OutTheGame;
    static inline GameState playAdsGameState = GameState::OutTheGame;

    static constexpr float SEND_GAP_TIME = 2.0f;
    static inline double TIME_OUT = 40.0;  // tests shorten it
    static inline const std::string APP_VERSION = "1.0.7";
    static constexpr int SESSION_INTERUPTION_THRESHOLD = 60;
    static constexpr int kMaxParams = 8;
    // Real seconds the offline queue rests after the service failed to take an entry.
    static constexpr double kFailureHoldOff = 30.0;

    static inline const std::string KEY_SEQ = "QuillhollowSeq";
    static inline const std::string KEY_INSTALL = "_QH_INSTALL";
    // Set with the install flag, cleared once the install announcement got an answer.
    static inline const std::string KEY_INSTALL_GET_PENDING = "_QH_INSTALL_GET";
    static inline const std::string KEY_SESSION_INDEX = "SessionIndex";
    static inline const std::string KEY_SESSION_OVER = "SessionOver";

    static QuillhollowHelper* Instance() { return s_instance.get(); }

    static void Init(const std::string& appId, const std::string& appKey);
    static bool IsInited() { return static_cast<bool>(s_instance); }

    static void Track(const std::string& name, const Params& param = {});
    static void TrackJust(const std::string& name, const Params& param = {});
    static void TrackADS(const std::string& eventName, int actionID, int originID, ADS_FAILED failed);
    static void SetAdsGameState() { playAdsGameState = gamestate; }
    static void LevelStart(LevelStartType type);
    static void LevelEnd(LevelEndType type);
    static void LevelOpen() { gamestate = GameState::InTheGame; }
    static void LevelClose() { gamestate = GameState::OutTheGame; }
    static void TriggerAppStartEvent();
    static void TrackDeviceInfo();

    // The consent gate: false for an EU player who refused analytics.
    static bool IsQuillhollowEnabled();
    // Whether the answer is still awaited: the start-up has not yet learnt whether consent is needed,
    // or an EU player has not answered. Meanwhile events wait on the device and nothing names it.
    static bool IsConsentPending();
    // Applies the stored consent answers at once: after a refusal nothing made so far leaves the device
    // (the queue, the batches and the requests on their way are dropped); after a consent what waited is
    // sent. The consent window calls it when the player answers (through GameData::InitGDPRState too).
    static void InitGDPRState();

    static std::string GetConfVersion();
    // Whole seconds since 1970 UTC, the fraction dropped towards minus infinity.
    static std::int64_t ConvertToUnixTimestamp(double unixSeconds);
    static std::time_t ConvertFromUnixTimestamp(double seconds);
    static bool CheckDateChange(std::time_t a, std::time_t b);
    // "GMT+08:00" for an offset of east seconds from UTC.
    static std::string TimeZoneText(long offsetSeconds);
    // Runs of texture formats: 1, 3, 4, 5, 10 -> "1|3-3|A".
    static std::string TextureFormatRuns(const std::vector<int>& supported);

    void ResendTrackQHEvent(const std::string& json);
    virtual std::string GetLocalTimeZone();

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Internal steps, public for the tests that drive them.
    static std::string ToJson(const std::string& name, const Params& param, const std::string& propsJson = {});
    static int GetSeq();
    static int QuillhollowHelperLevel(const std::string& name);
    void DoSend(const std::string& json, bool needServerCallBack);
    void TimeSend();
    void ResetSend();
    void OnTickBySecond();

    bool IsSendIng = false;
    float CostTime = 0.f;
    int OnApplicationPauseNum = 1;
    double sessionStartTime = 0.0;  // wall-clock seconds
    static inline std::optional<double> FirstOnApplicationPauseTime;
    static inline TimeRecord gameTime;
    static inline TimeRecord backTime;
    static inline int levelStartNum = 0;

    static void ResetForTests();

private:
    enum class Outcome { Sent, Retry, Transient, Rejected };
    sk::Sequence Post(std::string url, std::string envelope, std::string json, bool needServerCallBack, int attempt,
                      bool resend);
    sk::Sequence Tick();
    void CheakResend(const std::string& url, const std::string& envelope, const std::string& json,
                     bool needServerCallBack, int attempt, bool resend);
    void PumpResend();
    static bool QueueMayHandBack();
    void EndExchange(const std::string& json, bool needServerCallBack, Outcome outcome);
    void SendInstallAnnouncement();
    void Resume();
    void Background();
    std::string Envelope(const std::string& json);
    void Purge();

    static bool CanLeaveNow();
    static void QueueOrDrop(const std::string& json);
    static std::string Sign(const std::string& text);

    static inline sk::Handle<QuillhollowHelper> s_instance;
    static inline bool s_saidNoAddress = false;
    static inline std::deque<std::string> s_resendChain;
    static inline int s_resendsInFlight = 0;
    std::vector<std::shared_ptr<sk::HttpExchange>> exchanges_;
    bool installPending_ = false;
};
