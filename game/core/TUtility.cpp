/*
 * Formats countdown times, draws awards by weight and answers small questions about the device and
 * the pointer. The sorting, picking and limiting draws all go through CaculatWeight, which gives
 * every award a random score scaled by its weight and orders the indices by it.
 * GetRandomAwardByMulti works apart from them, drawing from a pool of repeated indices.
 */
#include "game/core/TUtility.h"

#include <algorithm>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "game/core/NQUtils.h"
#include "game/data/AwardConfig.h"
#include "game/data/GameData.h"
#include "game/data/LocalizationSetting.h"

namespace {

// Decimal, at least two characters, '0' on the left; a negative value keeps its sign inside.
std::string Pad2(long long v) {
    std::string s = std::to_string(v);
    if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return s;
}

std::string DayWord() {
    // Without a localization instance the key itself is shown.
    LocalizationSetting* l = LocalizationSetting::Instance();
    return l ? l->GetString("2087") : std::string("2087");
}

}  // namespace

void TUtility::Vibrate(int intensity) {
    if (GameData::GetVibrate()) NQUtils::PlayUIImpactFeedback(intensity);
}

std::int64_t TUtility::TimeStampNow() { return static_cast<std::int64_t>(sk::WallClock::Now()); }

// Minutes are not wrapped into hours: 3725 gives 62:05.
std::string TUtility::GetTimeLED_Min(int total) { return Pad2(total / 60) + ":" + Pad2(total % 60); }

std::string TUtility::GetTimeLED_Hour(int total) {
    // Hours may pass 24: 90000 gives 25:00:00.
    int rest = total % 3600;
    return Pad2(total / 3600) + ":" + Pad2(rest / 60) + ":" + Pad2(rest % 60);
}

std::string TUtility::GetTimeLED_Day(int total) {
    if (total < 0) total = 0;
    // 90061 is one day and 3661 seconds, shown as 1, the day word and 01:01:01.
    int rest = total % 86400;
    return std::to_string(total / 86400) + DayWord() + " " + Pad2(rest / 3600) + ":" + Pad2(rest % 3600 / 60) + ":" +
           Pad2(rest % 60);
}

std::string TUtility::GetTimeLED_DayToHour(int total) {
    if (total < 0) total = 0;
    // From one day up the remainder is dropped, so 172799 still shows 1 day.
    if (total >= 86400) return std::to_string(total / 86400) + DayWord();
    return GetTimeLED_Hour(total);
}

std::vector<std::pair<int, long long>> TUtility::CaculatWeight(const Awards& awards) {
    // Starts at 1 so that the roll below has a non-empty range even when no award has weight.
    long long w = 1;
    for (auto& a : awards) w += a ? std::max(0, a->Weight) : 0;
    int cap = w > 0x7fffffff ? 0x7fffffff : static_cast<int>(w);
    std::vector<std::pair<int, long long>> scores;
    for (std::size_t i = 0; i < awards.size(); ++i) {
        long long weight = awards[i] ? std::max(0, awards[i]->Weight) : 0;
        // The + 1 lets an award of weight 0 score as well. Weights 3 and 1 give a cap of 5, so
        // rolls of 0..4 are multiplied by 4 and 2; heavier awards tend to lead, but not in exact
        // proportion. The product is taken in 64 bits because it can exceed an int.
        scores.emplace_back(static_cast<int>(i), static_cast<long long>(sk::Random::Range(0, cap)) * (weight + 1));
    }
    // Highest score first; stable, so equal scores keep the input order.
    std::stable_sort(scores.begin(), scores.end(), [](auto& a, auto& b) { return a.second > b.second; });
    return scores;
}

int TUtility::GetAwardIndexByWeight(const Awards& awards) {
    if (awards.empty()) return -1;
    return CaculatWeight(awards).front().first;
}

// The pointer stays owned by awards and may be null if the chosen entry is null.
AwardConfig* TUtility::GetAwardConfigByWeight(const Awards& awards) {
    int i = GetAwardIndexByWeight(awards);
    return i < 0 ? nullptr : awards[static_cast<std::size_t>(i)].get();
}

TUtility::Awards TUtility::GetSortAwardByWeight(const Awards& awards) {
    Awards out;
    for (auto& [index, score] : CaculatWeight(awards)) out.push_back(awards[static_cast<std::size_t>(index)]);
    return out;
}

TUtility::Awards TUtility::GetRandomAwardByWeight(const Awards& awards, int count) {
    Awards sorted = GetSortAwardByWeight(awards);
    if (count < 0) count = 0;
    // Keeps the best scored entries, so no entry is drawn twice. A count beyond the size returns
    // them all, a negative one none.
    if (static_cast<std::size_t>(count) < sorted.size()) sorted.resize(static_cast<std::size_t>(count));
    return sorted;
}

AwardConfig* TUtility::GetRandomAwardByMulti(const Awards& awards, const Awards& ignore) {
    // The pool holds each award once per unit of weight; drawing again while the draw is ignored.
    std::vector<int> pool;
    // Weights 3 and 1 give the pool 0, 0, 0, 1. Null awards and weights of 0 or less add nothing.
    for (std::size_t i = 0; i < awards.size(); ++i)
        for (int k = 0; awards[i] && k < awards[i]->Weight; ++k) pool.push_back(static_cast<int>(i));
    auto ignored = [&](const std::shared_ptr<AwardConfig>& a) {
        // Compares pointers, so an equal copy of an award is not ignored.
        return std::find(ignore.begin(), ignore.end(), a) != ignore.end();
    };
    bool anyLeft = std::any_of(pool.begin(), pool.end(), [&](int i) { return !ignored(awards[static_cast<std::size_t>(i)]); });
    if (!anyLeft) {
        // A draw that can never succeed would loop for ever.
        sk::Log::Error("GetRandomAwardByMulti: no award of positive weight outside the ignore list");
        return nullptr;
    }
    for (;;) {
        // Redrawing keeps the odds among the remaining awards in proportion to their weights.
        int i = pool[static_cast<std::size_t>(sk::Random::Range(0, static_cast<int>(pool.size())))];
        if (!ignored(awards[static_cast<std::size_t>(i)])) return awards[static_cast<std::size_t>(i)].get();
    }
}

bool TUtility::IsIphoneXSeries() {
    static const char* kModels[] = {"iPhoneX", "iPhoneXS", "iPhoneXSMax", "iPhoneXR", "iPhone11",
                                    "iPhone11Pro", "iPhone11ProMax", "iPhone12", "iPhone12ProMax"};
    std::string type = NQUtils::GetDeviceType();
    for (const char* m : kModels)
        if (type == m) return true;
    return false;
}

bool TUtility::CheckMouseOnPointUI(int mouseButton) {
    if (!sk::Input::GetMouseButton(mouseButton)) return false;
    sk::Camera* camera = sk::Camera::main();
    if (!camera) return false;
    sk::Vector3 mouse = sk::Input::mousePosition();
    sk::RaycastHit hit;
    // Only the first collider on the ray counts, so one in front of the UI makes this false.
    if (!sk::Physics::Raycast(camera->ScreenPointToRay({mouse.x, mouse.y}), hit)) return false;
    return hit.collider && hit.collider->sceneObject()->layer() == sk::LayerMask::NameToLayer("UI");
}

float MinMax::GetRandom() const { return sk::Random::Range(Min, Max); }
// Both ends are included, hence the + 1 on Range's exclusive upper bound: 2 and 4 give 2, 3 or 4.
// Swapped limits are accepted.
int MinMaxInt::GetRandom() const { return Min <= Max ? sk::Random::Range(Min, Max + 1) : sk::Random::Range(Max, Min + 1); }
