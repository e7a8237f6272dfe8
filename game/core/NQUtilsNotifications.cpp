// NQUtils: the reminders planned when the player leaves.
#include <cmath>
#include <ctime>

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "game/core/NQUtils.h"

// Picks one of the texts separated by "|||". The tail is added even when no separator occurs, so
// pieces is never empty and an empty str returns an empty text.
std::string NQUtils::getRandomString(const std::string& str) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at; (at = str.find("|||", from)) != std::string::npos; from = at + 3) pieces.push_back(str.substr(from, at - from));
    pieces.push_back(str.substr(from));
    return pieces[static_cast<std::size_t>(sk::Random::Range(0, static_cast<int>(pieces.size())))];
}

namespace {
// Whole seconds from `now` to the local time `hour`:00:00 of today's date plus `days`.
float SecondsUntil(std::time_t now, int days, int hour) {
    std::tm target = sk::WallClock::Local(now);
    // The day may run past the end of the month; mktime carries it into the next one.
    target.tm_mday += days;
    target.tm_hour = hour;
    target.tm_min = target.tm_sec = 0;
    target.tm_isdst = -1;  // the zone's own rule for that day
    return static_cast<float>(std::trunc(std::difftime(std::mktime(&target), now)));
}
}  // namespace

void NQUtils::AddCommonLocalNotifications(const std::string& morrowMsg, const std::string& day357Msg,
                                          const std::string& day468Msg) {
    const std::time_t now = sk::WallClock::Now();
    const int hour = sk::WallClock::Local(now).tm_hour;
    const bool early = hour < 6;
    const char* sound = "notifi.mp3";
    // Normally exactly one day. Leaving at 02:00 gives 22:00 the same day, 72000 s; leaving at
    // 23:30 gives 22:00 the next day, 81000 s, barring a clock change.
    float morrow = 86400.f;
    if (early) morrow = SecondsUntil(now, 0, 22);
    else if (hour == 23) morrow = SecondsUntil(now, 1, 22);
    AddLocalNotification(getRandomString(morrowMsg), morrow, false, sound);
    // Before 06:00 still counts as the previous day, so the later reminders come one calendar day
    // sooner.
    const int shift = early ? 1 : 0;
    for (int day : {2, 4, 6}) AddLocalNotification(getRandomString(day357Msg), SecondsUntil(now, day - shift, 12), false, sound);
    for (int day : {3, 5, 7}) AddLocalNotification(getRandomString(day468Msg), SecondsUntil(now, day - shift, 18), false, sound);
}

// Packs the four values into one text for the native action, for example "Hi|86400|0|notifi.mp3".
void NQUtils::AddLocalNotification(const std::string& notifiText, float waitSecond, bool clearAllNotifi,
                                   const std::string& soundFileName) {
    // Every delay is whole seconds; written without a fraction.
    const std::string request = notifiText + "|" + std::to_string(static_cast<long long>(waitSecond)) + "|" +
                                (clearAllNotifi ? "1" : "0") + "|" + soundFileName;
    CallAction_Void(_ACTION_VOID_LOCAL_NOTIFI_ADD, request);
}
