#pragma once
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/WallClock.h"

// The save model: every getter reads the key-value store, every setter writes it and saves at once.
class GameData {
public:
    enum class GameModeType { Mode_Default = 0, Mode_B = 1, Mode_C = 2, Mode_OldUser = 3 };

    static inline const std::string KEY_COIN = "Coin";
    static inline const std::string KEY_DIAMOND = "Diamond";
    static inline const std::string KEY_GDPR_EU_USER = "GDPR_EUUser";
    static inline const std::string KEY_GDPR_VERIFY = "GDPR_Verify";
    static inline const std::string KEY_GDPR_ANALYTICS = "GDPR_ANALYTICS";
    static inline const std::string KEY_GDPR_ADS = "GDPR_ADS";
    static inline const std::string KEY_PLAYER_NAME = "PlayerName";
    static inline const std::string KEY_DATA_VERSION = "DataVersion";
    static inline const std::string KEY_VIBRATE = "Vibrate";
    static inline const std::string KEY_FIRST_LOGIN_DATE = "FirstLoginDate";
    static inline const std::string KEY_LOGIN_DATE = "LoginDate";
    static inline const std::string KEY_LOGIN_DAYS = "LoginDays";
    static inline const std::string KEY_LOGIN_AWARD_GET = "LoginAwardGET";
    static inline const std::string KEY_LOGIN_AWARD_INDEX = "LoginAwardIndex";
    static inline const std::string KEY_LAUNCH_TIMES = "LaunchTimes";
    static inline const std::string KEY_TOTAL_PLAY_TIMES = "TotalPlayTimes";
    static inline const std::string KEY_LEVEL_CLEAR_TIMES = "通关次数";
    static inline const std::string KEY_QH_BACKGROUND_PLAY = "QH_BackgroundPlay";
    static inline const std::string KEY_LEVEL_INDEX = "LevelIndex";
    static inline const std::string KEY_LEVEL_DATA = "LevelData";
    static inline const std::string KEY_LEVEL_LAST_PLAY = "LevelLastPlay";
    static inline const std::string KEY_OWN_KEY = "OwnKey";
    static inline const std::string KEY_TURNTABLE_PLAYED = "TurntablePlayed";
    static inline const std::string KEY_MISSIONDATA = "MissionData";
    static inline const std::string KEY_AB_TEST = "ABTest";
    static inline const std::string KEY_AB_INIT_VERSION = "ABInitVersion";

    // Balance changes: the new stored total and the screen position the coins come from, if any.
    static inline sk::Event<int, std::optional<sk::Vector3>> OnCoinUpdate;
    static inline sk::Event<int, std::optional<sk::Vector3>> OnDiamondUpdate;
    static inline sk::Event<int, sk::Vector3> OnExpUpdate;

    // A/B grouping held in memory for the process.
    static inline GameModeType ABGameType = GameModeType::Mode_Default;
    static inline std::string Version_ABTest;
    static inline int DEFAULT_AB_VERSION = 0;
    // Chooses the player's A/B mode (forced, or by the stored flags and the device id) and its version.
    static void InitABType(std::optional<GameModeType> forceSetType = std::nullopt);
    // The tracking client's install flag, read by the grouping.
    static inline const std::string KEY_QH_INSTALL = "_QH_INSTALL";
    // The developer's test window: `type` becomes the mode, its version the default one plus the mode.
    static void SetTestModeABType(GameModeType type);

    static int GetCoin();
    // The balance never goes below zero nor past the largest int: sums saturate there.
    static void SetCoin(int num, std::optional<sk::Vector3> startPos = std::nullopt, bool isAdd = false);
    // SetCoin in two steps, for a payment saved with the change that earns it and shown later:
    // StoreCoin stores and saves without the event, ShowCoin raises OnCoinUpdate with the stored balance.
    static int StoreCoin(int num, bool isAdd);
    static void ShowCoin(std::optional<sk::Vector3> startPos);
    static int GetDiamond();
    // A sum that would pass the int range stops at its end.
    static void SetDiamond(int num, std::optional<sk::Vector3> startPos = std::nullopt, bool isAdd = false);

    static bool GetGDPR_EUUser();
    static void SetGDPR_EUUser(int type);
    static bool GetGDPR_Verify();
    static void SetGDPR_Verify(bool verify);
    // False for an EU player until the consent window was answered.
    static bool GetGDPR_Analytics();
    static void SetGDPR_Analytics(bool allow);
    static bool GetGDPR_ADS();
    static bool ConsentAsked();
    static void SetGDPR_ADS(bool allow);
    // For an EU player: the stored answers applied to the attribution SDK, the tracking client and
    // the native advert layer. At every launch and after every answer.
    static void InitGDPRState();

    static std::string GetPlayerName();
    static void SetPlayerName(const std::string& name);
    static int GetDataVersion();
    static void SetDataVersion(std::optional<int> version = std::nullopt);
    static bool GetVibrate();
    static void SetVibrate(bool open);

    // A stored date that cannot be read counts as never logged in (1970-1-1).
    static sk::CalendarDate GetLoginDate();
    static int GetLoginDays();
    static bool GetLoginAwardGet();
    static void SetLoginAwardGet(bool isGet);
    static int GetLoginAwardIndex();
    static void SetLoginAwardIndex();
    static void SetLogin();
    static int GetLaunchTimes();
    static void SetLaunchTimes();
    static int GetTotalPlayTimes();
    static void AddTotalPlayTimes();

    static int GetLevelClearTimes();
    static void SetLevelClearTimes(bool clear);
    static int GetQHBackgroundPlay();
    static void AddQHBackgroundPlay(bool reset);
    static int GetLevelIndex();
    static void SetLevelIndex(int index);
    static std::string GetLevelData();
    static void SetLevelData(const std::string& json);
    static int GetLevelLastPlay();
    static void SetLevelLastPlay(int index);
    static int GetOwnKey();
    static void SetOwnKey(int num);
    static bool GetTurntablePlayed();
    static void SetTurntablePlayed(int turned);
    static std::string GetMissionData();
    static void SetMissionData(const std::string& json);

    static bool GetUserABTest();
    static void SetUserABTest(bool doTest);
    static std::string GetABInitVersion();
    static bool HadSetABVersionBefore();
    static void SetABInitVersion();

    // "{0}-{1}-{2}" without leading zeros, as the login keys store dates.
    static std::string DateText(const sk::CalendarDate& date);
};
