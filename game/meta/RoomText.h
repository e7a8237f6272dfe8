#pragma once
#include <memory>
#include <string>

#include "game/data/LocalizatoinConfig.h"

// The room's texts by key, and the names of its heroes and items in the player's language.
class RoomText {
public:
    static inline const std::string AreaUnlockTip = "9201";    // "{0}" = the hero's name
    static inline const std::string VisitorInvite = "9202";
    static inline const std::string VisitorLevelUp = "9203";
    static inline const std::string LockedLevelTip = "9204";   // "{0}" = the level's number
    static inline const std::string NotEnoughCoins = "9205";
    static inline const std::string LockedTip = "9206";        // locked by an item or an area: no number

    static std::string Get(const std::string& key);
    static std::string Format(const std::string& key, const std::string& arg);
    static std::string Of(const std::shared_ptr<UI::Localization::LocalizatoinConfig>& text);
};
