#pragma once
#include <memory>
#include <string>

#include "game/data/LocalizatoinConfig.h"

// The room's texts by key, and the names of its heroes and items in the player's language.
class RoomText {
public:
    static inline const std::string AreaUnlockTip = "7201";    // "{0}" = the hero's name
    static inline const std::string VisitorInvite = "7202";
    static inline const std::string VisitorLevelUp = "7203";
    static inline const std::string LockedLevelTip = "7204";   // "{0}" = the level's number
    static inline const std::string NotEnoughCoins = "7205";
    static inline const std::string LockedTip = "7206";        // locked by an item or an area: no number

    static std::string Get(const std::string& key);
    static std::string Format(const std::string& key, const std::string& arg);
    static std::string Of(const std::shared_ptr<UI::Localization::LocalizatoinConfig>& text);
};
