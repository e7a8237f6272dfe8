#pragma once
#include <string>
#include <vector>

// The older install-time grouping. Its switch is off in this game, so it groups nobody; the tracking
// client still calls it as it starts.
class AbTest {
public:
    static inline bool IsOpenABTest = false;
    static inline const std::string ABTESTSIGN = "A_BTEST1.0.0";
    static inline std::vector<float> GroupNumProbability = {1.0f};
    static inline std::string confVersion;
    static inline std::string ABTYPE;

    // Marks the player as grouped at install (the caller saves).
    static void InstallInit();
    static void LoginInit();
    static bool IsGrouping();
    static std::string ASCIIToChar(int asciiCode);

    static void ResetForTests();
};
