#pragma once
// The levels of the later chapters are played by their own test files; each registers here the scripts it
// plays and what each prints, so that the checks of the whole level table and of the whole game's run see
// every level.
#include <string>
#include <utility>
#include <vector>

namespace sk::test {

struct PlayedScript {
    std::string level;   // the scene name
    std::string script;  // "win", "lose"
    std::vector<std::string> lines;  // what the level prints, line for line
};

inline std::vector<PlayedScript>& PlayedElsewhere() {
    static std::vector<PlayedScript> played;
    return played;
}

struct PlayedElsewhereEntry {
    PlayedElsewhereEntry(std::string level, std::string script, std::vector<std::string> lines) {
        PlayedElsewhere().push_back({std::move(level), std::move(script), std::move(lines)});
    }
};

}  // namespace sk::test
