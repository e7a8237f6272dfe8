#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/LevelConfig.h"

namespace sk {
struct RunOptions;
}

// Plays demo levels headless through their real scenes with the solution input scripts of
// "Autoplay/<Level>.win.json" and ".lose.json", writing what happens a line at a time.
class LevelAutoplay {
public:
    using Output = std::function<void(const std::string&)>;

    struct Result {
        std::string level;
        std::string script;  // "win" or "lose"
        bool decided = false;
        bool won = false;
        int frames = 0;
        std::string error;  // why the level could not be played
        bool asExpected() const { return error.empty() && decided && won == (script == "win"); }
    };

    // Plays `level` once with its "win" or "lose" script. The level is started when its scene is up,
    // and given at most `maxSeconds` of game time to be decided.
    static Result Play(const std::shared_ptr<LevelConfig>& level, const std::string& script, const Output& out,
                       float maxSeconds = 90.f);
    // Every level of the first chapter of the level table, each with its win script and, when there is
    // one, its lose script. The results in play order.
    static std::vector<Result> PlayChapter(const Output& out);
    // The scripts of a level: "<assets>/Autoplay/<scene name>.<script>.json".
    static std::filesystem::path ScriptPath(const LevelConfig& level, const std::string& script);
    // The --autoplay run: the first scene, then the chapter; 0 when every level ended as its script says.
    static int Run(const sk::RunOptions& options);
};
