// NQUtils: click debounce, time stamps, random index and text digest.
#include <ctime>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/core/CryptUtils.h"
#include "game/core/NQUtils.h"

namespace {

// Time of the last accepted click per key, in seconds of real time since start.
std::map<std::string, float>& s_canClickLastTimeMap() {
    static std::map<std::string, float> map;
    return map;
}

std::string LocalStamp(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::size_t n = std::strftime(text, sizeof text, format, &local);
    return std::string(text, n);
}

}  // namespace

bool NQUtils::CanClick(float t) { return CanClick("_default_", t); }

bool NQUtils::CanClick(const std::string& key, float t) {
    const auto now = static_cast<float>(sk::Time::realtimeSinceStartup());
    auto& map = s_canClickLastTimeMap();
    auto it = map.find(key);
    if (it == map.end()) {
        map.emplace(key, now);
        return true;
    }
    if (now - it->second > t) {
        it->second = now;
        return true;
    }
    return false;
}

std::string NQUtils::GetSystemYMDHMS() { return LocalStamp("%Y%m%d%H%M%S"); }

std::string NQUtils::GetSystemYMD() { return LocalStamp("%Y%m%d"); }

int NQUtils::RandomInt(int count) { return count <= 0 ? 0 : sk::Random::Range(0, count); }

std::string NQUtils::Md5(const std::string& input) {
    return ORVEX::CryptUtils::Md5(input, ORVEX::CryptUtils::TextEncoding::ASCII);
}
