#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AwardConfig;

// Haptics, time texts and weighted reward draws shared by the whole game.
class TUtility {
public:
    using Awards = std::vector<std::shared_ptr<AwardConfig>>;

    // 1 light, 2 strong; nothing when the player switched vibration off.
    static void Vibrate(int intensity);
    static std::int64_t TimeStampNow();

    static std::string GetTimeLED_Min(int total);
    static std::string GetTimeLED_Hour(int total);
    static std::string GetTimeLED_Day(int total);
    static std::string GetTimeLED_DayToHour(int total);

    // Every award scored (random 0..W-1 times its weight + 1, W = 1 + all weights), highest first.
    static std::vector<std::pair<int, long long>> CaculatWeight(const Awards& awards);
    // -1 (or null) when there are no awards.
    static int GetAwardIndexByWeight(const Awards& awards);
    static AwardConfig* GetAwardConfigByWeight(const Awards& awards);
    static Awards GetSortAwardByWeight(const Awards& awards);
    // At most as many as there are.
    static Awards GetRandomAwardByWeight(const Awards& awards, int count);
    // Null when no award of positive weight lies outside `ignore`.
    static AwardConfig* GetRandomAwardByMulti(const Awards& awards, const Awards& ignore);

    static bool IsIphoneXSeries();
    // The button is held and a 3D ray from the main camera through the pointer hits an object on the "UI" layer.
    static bool CheckMouseOnPointUI(int mouseButton);
};

// A range to draw a random value from.
struct MinMax {
    float Min = 0, Max = 0;
    MinMax() = default;
    MinMax(float min, float max) : Min(min), Max(max) {}
    float GetRandom() const;
};

struct MinMaxInt {
    int Min = 0, Max = 0;
    MinMaxInt() = default;
    MinMaxInt(int min, int max) : Min(min), Max(max) {}
    // Both ends included.
    int GetRandom() const;
};
