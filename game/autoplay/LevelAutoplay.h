#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/LevelConfig.h"

#include "game/levels/GameManager.h"

namespace sk {
class FrameCapture;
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
    // The same when the game itself has asked for the level (a menu or the game-over window): waits up
    // to `loadFrames` for a level manager other than `before` to come up in the level's scene.
    static Result PlayWhenLoaded(const std::shared_ptr<LevelConfig>& level, const std::string& script, const Output& out,
                                 float maxSeconds, int loadFrames, sk::Handle<GameManager> before);
    // The level the game itself chose to load (a saved level, the next one...): waits up to
    // `loadFrames` for a level manager other than `before` to come up in the scene of the level the
    // game asked for, and answers that level; null when none came up.
    static std::shared_ptr<LevelConfig> WaitForLoadedLevel(int loadFrames, sk::Handle<GameManager> before);
    // The scripts of a level: "<assets>/Autoplay/<scene name>.<script>.json".
    static std::filesystem::path ScriptPath(const LevelConfig& level, const std::string& script);

    // One frame of 1/60 s, kept as a screenshot when the run asks for one.
    static void Step();
    static void SetCapture(sk::FrameCapture* capture);
};
