/*
 * Holds an event as a name and a map of typed parameters, next to the fixed strings that callers
 * can pick names and keys from. The two nested structs only group constants; neither constructor
 * checks its arguments against them, so other text is accepted too. Both parts are public and can
 * be changed after construction, for instance to add a parameter.
 */
#pragma once
#include <map>
#include <string>

#include "engine/native/NativeValue.h"

// An event in the second publisher's vocabulary, with its names and parameter names.
class KiteEvent {
public:
    std::string EventName;
    // A key occurs once, and iteration follows the sorted keys, not the order of insertion: score
    // added before level still comes out after it.
    std::map<std::string, sk::NativeValue> EventParams;

    // Leaves the parameters empty. Being explicit, it keeps a plain string from turning into an
    // event unnoticed.
    explicit KiteEvent(std::string name) : EventName(std::move(name)) {}
    // Takes both arguments by value and moves them in, so a caller that passes temporaries pays
    // for no copy of the map.
    KiteEvent(std::string name, std::map<std::string, sk::NativeValue> params)
        : EventName(std::move(name)), EventParams(std::move(params)) {}

    // The text does not follow from the member name: LevelStart is level_started and LevelFail is
    // level_failed, yet LevelComplete is level_complete. Renaming a member leaves the event as it
    // was; editing its text changes it.
    struct Name {
        static inline const std::string PlaySession = "play_session";
        static inline const std::string GameStarted = "game_started";
        static inline const std::string LevelAttempt = "level_attempt";
        static inline const std::string LevelStart = "level_started";
        static inline const std::string LevelRestart = "level_restarted";
        static inline const std::string LevelSkip = "level_skipped";
        static inline const std::string LevelFail = "level_failed";
        static inline const std::string LevelComplete = "level_complete";
        static inline const std::string AllLevelsComplete = "completed_all_levels";
        static inline const std::string RoundStarted = "round_started";
        static inline const std::string RoundComplete = "round_complete";
        static inline const std::string TutorialAttempt = "tutorial_attempt";
        static inline const std::string TutorialComplete = "tutorial_complete";
        static inline const std::string HighScore = "high_score";
        static inline const std::string ItemUpgrade = "item_upgrade";
        static inline const std::string CharacterUpgrade = "character_upgrade";
        static inline const std::string BuildingUpgrade = "building_upgrade";
        static inline const std::string HintUsage = "hint_usage";
        static inline const std::string SpentCredits = "spent_credits";
        static inline const std::string ContentUnlocked = "content_unlocked";
        static inline const std::string RewardedVideoStart = "rv_start";
        static inline const std::string RewardedVideoEnd = "rv_end";
        static inline const std::string RewardedVideoClick = "rv_click";
        static inline const std::string RewardedVideoRewardReceived = "rv_reward_received";
        static inline const std::string InterstitialStart = "interstitial_start";
        static inline const std::string InterstitialEnd = "interstitial_end";
        static inline const std::string InterstitialClick = "interstitial_click";
    };

    // Keys meant for EventParams. A misspelt literal would compile and become a separate key,
    // whereas a misspelt member of this struct does not compile.
    struct Param {
        static inline const std::string SessionCount = "session_count";
        static inline const std::string Level = "level";
        static inline const std::string Rank = "rank";
        static inline const std::string UpgradeLevel = "upgrade_level";
        static inline const std::string Tutorial = "tutorial";
        static inline const std::string Item = "item";
        static inline const std::string Upgrade = "upgrade";
        static inline const std::string Character = "character";
        static inline const std::string Building = "building";
        static inline const std::string Score = "score";
        static inline const std::string Success = "success";
        static inline const std::string VirtualCurrencyName = "virtual_currency_name";
        static inline const std::string NumAttempts = "num_attempts";
        static inline const std::string TestGroup = "test_group";
        static inline const std::string ProductIdentifier = "product_identifier";
        static inline const std::string Currency = "currency";
        static inline const std::string Price = "price";
        static inline const std::string Quantity = "quantity";
        static inline const std::string OrderId = "order_id";
        static inline const std::string Content = "content";
        static inline const std::string ContentId = "content_id";
        static inline const std::string Result = "result";
        static inline const std::string Placement = "placement";
        static inline const std::string Cost = "cost";
        static inline const std::string Step = "step";
    };
};
