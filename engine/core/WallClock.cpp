/*
 * Answers the current time from one of three sources, tried in order: the test function, the
 * system clock once real time is on the steady clock, and otherwise the process start plus the
 * real time since. LocalNow, Today and LocalText all go through Now, so dates follow the same
 * source.
 */
#include "engine/core/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"

namespace sk {
namespace {
std::function<std::time_t()> g_override;
// Taken before any frame ran, when real time since start is 0.
const std::time_t g_processStart = std::time(nullptr);
}  // namespace

std::time_t WallClock::Now() {
    if (g_override) return g_override();
    if (Time::realtimeFromSteadyClock()) return std::time(nullptr);
    double since = Time::realtimeSinceStartup();
    // Converting NaN, infinity or a value out of range to an integer is undefined, so it is
    // bounded first: -3 and NaN give 0, and 5.7 adds 5 seconds.
    since = std::isfinite(since) ? std::clamp(since, 0.0, 1e12) : 0.0;  // a test's odd source stays harmless
    return g_processStart + static_cast<std::time_t>(since);
}

double WallClock::NowSeconds() {
    if (g_override) return static_cast<double>(g_override());
    if (Time::realtimeFromSteadyClock()) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration<double>(now).count();
    }
    double since = Time::realtimeSinceStartup();
    since = std::isfinite(since) ? std::clamp(since, 0.0, 1e12) : 0.0;
    return static_cast<double>(g_processStart) + since;
}

std::tm WallClock::Local(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::tm WallClock::LocalNow() { return Local(Now()); }

CalendarDate WallClock::Today() {
    std::tm tm = LocalNow();
    // tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::string WallClock::LocalText() {
    std::tm tm = LocalNow();
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

void WallClock::SetForTests(std::function<std::time_t()> now) { g_override = std::move(now); }

}  // namespace sk
