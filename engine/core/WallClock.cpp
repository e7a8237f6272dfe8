#include "engine/core/WallClock.h"

#include <cstdio>

namespace sk {
namespace {
std::function<std::time_t()> g_override;
}

std::time_t WallClock::Now() { return g_override ? g_override() : std::time(nullptr); }

std::tm WallClock::Local(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::tm WallClock::LocalNow() { return Local(Now()); }

CalendarDate WallClock::Today() {
    std::tm tm = LocalNow();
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
