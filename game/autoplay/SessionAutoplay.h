#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/autoplay/LevelAutoplay.h"
#include "game/ui/EUIName.h"

namespace sk {
struct RunOptions;
}

// Plays the game headless through its screens as a player would: taps the buttons of the windows on
// screen and plays each level with its solution script, writing a line per step.
class SessionAutoplay {
public:
    using Output = LevelAutoplay::Output;
    explicit SessionAutoplay(Output out) : out_(std::move(out)) {}
    void SetOutput(Output out) { out_ = std::move(out); }

    // The first scene of the scene list, as a start of the game does.
    bool Launch();
    // Runs frames until the window is open (and a little more, so that its first frame has run).
    bool WaitForWindow(EUIName window, int maxFrames = 600);
    // Taps the centre of the object `objectName` inside the open window, through the real input.
    bool Tap(EUIName window, const std::string& objectName);
    // Plays the level the game is loading (or showing) with its script, then waits for the game-over
    // window and for its coins to be paid.
    LevelAutoplay::Result PlayLevel(const std::shared_ptr<LevelConfig>& level, const std::string& script);
    // The number shown by the coin bar of the open window; nullopt without one.
    std::optional<int> CoinsShown(EUIName window) const;
    // Where the centre of the object is, in the 720×1280 reference space of input scripts.
    std::optional<sk::Vector2> ReferencePointOf(EUIName window, const std::string& objectName) const;

    const std::string& error() const { return error_; }
    const std::vector<LevelAutoplay::Result>& results() const { return results_; }

    // The whole game: every level of every chapter, each lost and replayed when it has a lose script,
    // then won and continued; back to the menu after the last one.
    bool PlayEveryLevel();
    // The --autoplay run; 0 when every level ended as its script says and every screen came up.
    static int Run(const sk::RunOptions& options);

private:
    void Say(const std::string& line) const {
        if (out_) out_(line);
    }
    bool Fail(const std::string& why);
    void DescribeMenu();

    Output out_;
    std::string error_;
    std::vector<LevelAutoplay::Result> results_;
    // The level manager on screen before the last step that asked for a level.
    sk::Handle<GameManager> previous_;
};
