/*
 * Works out a player's test group and keeps it in memory, as a letter in ABTYPE and as a number in
 * confVersion. InstallInit has to come first for a new player: LoginInit reads the stored flag it
 * leaves to tell new players from earlier ones. Nobody is grouped while IsOpenABTest is off.
 */
#include "game/data/AbTest.h"

#include <charconv>

#include "engine/core/Prefs.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/NQUtils.h"

void AbTest::InstallInit() {
    if (IsOpenABTest) sk::Prefs::SetInt(ABTESTSIGN, 1);
}

// The audit packages of other markets group nobody; this build is none.
bool AbTest::IsGrouping() { return true; }

std::string AbTest::ASCIIToChar(int asciiCode) {
    if (asciiCode >= 97 && asciiCode <= 122) return std::string(1, static_cast<char>(asciiCode));
    return "a";
}

void AbTest::LoginInit() {
    // A filled ABTYPE means the group is already chosen, so repeated calls keep it.
    if (!IsOpenABTest || !ABTYPE.empty()) return;
    const bool grouping = IsGrouping();
    const bool oneGroupCount = GroupNumProbability.size() == 1 && GroupNumProbability[0] >= 1.0f;
    int group = 0;
    if (sk::Prefs::GetInt(ABTESTSIGN, 0) == 0) {
        // Grouped after install: the letter after the last group.
        if (grouping) group = oneGroupCount ? static_cast<int>(GroupNumProbability[0]) : static_cast<int>(GroupNumProbability.size());
    } else if (grouping) {
        const std::string uid = NQUtils::GetDeviceUID();
        unsigned long n = 0;
        if (uid.size() >= 6) {
            const char* begin = uid.data() + uid.size() - 6;
            auto [ptr, ec] = std::from_chars(begin, uid.data() + uid.size(), n, 16);
            // All six characters must be hexadecimal; a stray one makes n 0, as a shorter id does.
            if (ec != std::errc() || ptr != uid.data() + uid.size()) n = 0;
        }
        if (oneGroupCount) {
            // A lone entry of 1 or more is a number of equal groups, not a share: 3.0 with n = 7
            // gives group 1, "b".
            const int count = static_cast<int>(GroupNumProbability[0]);
            group = static_cast<int>(n % static_cast<unsigned long>(count));
        } else {
            const float x = static_cast<float>(n % 100) * 0.01f;
            float sum = 0.f;
            int found = -1;
            // Shares add up until they reach x: with {0.5, 0.5} and n = 173, x is 0.73 and the
            // second group is taken.
            for (std::size_t i = 0; i < GroupNumProbability.size() && found < 0; ++i) {
                sum += GroupNumProbability[i];
                if (sum >= x) found = static_cast<int>(i);
            }
            // Shares that add up to less than x leave ABTYPE empty, so a later call tries again.
            if (found < 0) return;
            group = found;
        }
    }
    ABTYPE = ASCIIToChar(97 + group);
    confVersion = std::to_string(group);
}

void AbTest::ResetForTests() {
    IsOpenABTest = false;
    GroupNumProbability = {1.0f};
    confVersion.clear();
    ABTYPE.clear();
}

SK_REGISTER(AbTestStatics) {
    sk::StaticResets::Add([] { AbTest::ResetForTests(); });
}
