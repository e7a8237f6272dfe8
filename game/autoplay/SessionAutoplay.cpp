/*
 * Drives the game as a player would, tapping buttons and playing level scripts, and turns the
 * outcome into an exit code. Run sets up output and screenshots; PlayEveryLevel then launches the
 * first scene, follows the game to the level it picks and walks the table from there to its end
 * and back to the menu. Time advances through LevelAutoplay::Step, so waits are counted in frames.
 * previous_ links the steps: it holds the level manager from before the last launch or tap, so
 * that a wait for a level does not take the old one for the new.
 */
#include "game/autoplay/SessionAutoplay.h"

#include <cstdio>
#include <functional>

#include "engine/app/AppRunner.h"
#include "engine/app/FrameCapture.h"
#include "engine/app/RunOptions.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Json.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputPlayback.h"
#include "engine/input/InputScript.h"
#include "engine/input/ObjectLocator.h"
#include "game/data/GameData.h"
#include "game/data/LevelSetting.h"
#include "game/ui/PlayerInfoCurrency.h"
#include "game/ui/UIManager.h"

namespace {
// The buttons a player presses on the way through the game.
constexpr const char* kPlayButton = "Btn_Play";
constexpr const char* kContinueButton = "Btn_Continue";
constexpr const char* kSkinDeclineButton = "Btn_NoThanks";
constexpr const char* kLossReplayButton = "Btn_GiveUpSkip";
constexpr const char* kMenuButton = "Btn_Main";
// Frames the start-up may take to the first screen (the launch window alone lasts 3.2 s).
constexpr int kLaunchFrames = 900;
// Frames a level may take to come up once a screen asked for it.
constexpr int kLevelLoadFrames = 240;
// Frames the game-over window is given to pay its coins (the count-up lasts a second).
constexpr int kPayFrames = 90;

UIWindowBase* OpenWindow(EUIName name) {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->FindOpenWindow(name) : nullptr;
}

}  // namespace

// Returns false so that a caller can report and leave in one statement. A later failure replaces
// the text in error_.
bool SessionAutoplay::Fail(const std::string& why) {
    error_ = why;
    Say("error: " + why);
    return false;
}

bool SessionAutoplay::Launch() {
    const std::string first = sk::SceneManager::SceneNameAt(0);
    // Read before the load, which may bring up another level manager.
    previous_ = GameManager::Instance();
    if (first.empty() || !sk::SceneManager::LoadNow(first)) return Fail("the first scene of the scene list could not be loaded");
    LevelAutoplay::Step();
    return true;
}

bool SessionAutoplay::WaitForWindow(EUIName window, int maxFrames) {
    // A window that is already open costs no waiting here, only the two frames below.
    for (int i = 0; i < maxFrames && !OpenWindow(window); ++i) LevelAutoplay::Step();
    if (!OpenWindow(window)) return Fail(std::string("the window ") + std::string(EUINameText(window)) + " did not open");
    // Its first frame (where windows set themselves up) runs before anyone looks at it.
    LevelAutoplay::Step();
    LevelAutoplay::Step();
    return OpenWindow(window) != nullptr || Fail(std::string("the window ") + std::string(EUINameText(window)) + " closed at once");
}

// Empty when the window is closed, when no active object under it has the name, or when the
// locator gives no point. Of several matches the first is used.
std::optional<sk::Vector2> SessionAutoplay::ReferencePointOf(EUIName window, const std::string& objectName) const {
    UIWindowBase* w = OpenWindow(window);
    if (!w) return std::nullopt;
    const std::vector<sk::SceneObject*> found = sk::ObjectLocator::FindActive(objectName, w->sceneObject());
    return found.empty() ? std::nullopt : sk::ObjectLocator::ReferencePointOf(*found.front());
}

bool SessionAutoplay::Tap(EUIName window, const std::string& objectName) {
    auto at = ReferencePointOf(window, objectName);
    if (!at) return Fail(std::string("no ") + objectName + " to tap on " + std::string(EUINameText(window)));
    // A script of one event, so that the tap goes through the same playback as the level scripts.
    sk::Json script = {{"events", sk::Json::array({{{"frame", 0}, {"type", "tap"}, {"x", at->x}, {"y", at->y}}})}};
    std::string why;
    auto input = sk::InputScript::Parse(script, why);
    if (!input) return Fail(why);
    // Must come before the tap: the button may load a level, and PlayWhenLoaded has to tell its
    // manager from this one.
    previous_ = GameManager::Instance();
    Say(std::string("tap ") + objectName + " on " + std::string(EUINameText(window)));
    sk::InputPlayback::Start(std::move(*input));
    for (int i = 0; i < 4; ++i) LevelAutoplay::Step();
    sk::InputPlayback::Stop();
    return true;
}

std::optional<int> SessionAutoplay::CoinsShown(EUIName window) const {
    UIWindowBase* w = OpenWindow(window);
    auto* coins = w ? w->sceneObject()->GetComponentInChildren<PlayerInfoCurrency>() : nullptr;
    if (!coins) return std::nullopt;
    return coins->shownNumber();
}

LevelAutoplay::Result SessionAutoplay::PlayLevel(const std::shared_ptr<LevelConfig>& level, const std::string& script) {
    auto result = LevelAutoplay::PlayWhenLoaded(level, script, out_, 90.f, kLevelLoadFrames, previous_);
    // Recorded before the checks below, so that failed plays count in the total that Run prints.
    results_.push_back(result);
    if (!result.error.empty() || !result.decided) return result;
    // A window that does not open leaves the result as it is and only sets error_, which is why
    // PlayEveryLevel tests both.
    if (!WaitForWindow(EUIName::GameOver)) return result;
    for (int i = 0; i < kPayFrames; ++i) LevelAutoplay::Step();
    auto shown = CoinsShown(EUIName::GameOver);
    // What a restart would find, read from the file: memory keeps coins a failed save lost.
    const std::optional<int> saved = sk::Prefs::store().ReadSavedInt(GameData::KEY_COIN);
    Say(std::string("game over: ") + (result.won ? "won" : "lost") + ", coins " +
        (shown ? std::to_string(*shown) : std::string("not shown")) +
        (saved ? " (saved " + std::to_string(*saved) + ")" : std::string(" (nothing saved)")));
    return result;
}

void SessionAutoplay::DescribeMenu() {
    auto shown = CoinsShown(EUIName::MainMenu);
    Say("main menu: " + std::to_string(GameData::GetLevelIndex()) + " levels passed, coins " +
        (shown ? std::to_string(*shown) : std::string("not shown")));
}

bool SessionAutoplay::PlayEveryLevel() {
    LevelSetting* table = LevelSetting::Instance();
    if (!table || table->Levels().empty()) return Fail("there is no level table");
    if (!Launch()) return false;
    // A returning player lands in the menu; a first-time player goes straight into the first level.
    for (int i = 0; i < kLaunchFrames && !OpenWindow(EUIName::MainMenu) && !GameManager::CurrentLevel; ++i)
        LevelAutoplay::Step();
    // Only the menu needs a tap. When the game went straight into a level, previous_ still dates
    // from Launch.
    if (OpenWindow(EUIName::MainMenu)) {
        if (!WaitForWindow(EUIName::MainMenu)) return false;
        DescribeMenu();
        if (!Tap(EUIName::MainMenu, kPlayButton)) return false;
    } else if (!GameManager::CurrentLevel) {
        return Fail("neither the menu nor a level came up after the launch");
    }
    // The game picks where to carry on (the saved level); the autoplay follows it from there.
    auto loaded = LevelAutoplay::WaitForLoadedLevel(kLevelLoadFrames, previous_);
    if (!loaded) return Fail("no level came up after the launch and the menu");
    const auto levels = table->Levels();
    // Matched by object and not by name, so the loaded level has to be the table's own entry. If
    // the game resumes at index 3 of 10 levels, indices 3 to 9 are played.
    std::size_t first = 0;
    while (first < levels.size() && levels[first] != loaded) ++first;
    if (first == levels.size()) return Fail("the game loaded the level " + loaded->SceneName() + ", which is not in the level table");
    for (std::size_t i = first; i < levels.size(); ++i) {
        const auto& level = levels[i];
        // The lose script is optional and is played first: the replay button then brings the same
        // level up again for the win, after which the session moves on. A missing win script, in
        // contrast, fails the session.
        if (level && std::filesystem::exists(LevelAutoplay::ScriptPath(*level, "lose"))) {
            auto lost = PlayLevel(level, "lose");
            if (!lost.asExpected() || !error_.empty()) return Fail("the level " + lost.level + " did not end as its lose script says");
            if (!Tap(EUIName::GameOver, kLossReplayButton)) return false;
        }
        auto won = PlayLevel(level, "win");
        if (!won.asExpected() || !error_.empty()) return Fail("the level " + won.level + " did not end as its win script says");
        // With ten levels this is true at i = 9, where the menu button is tapped because there is
        // no next level to continue to.
        const bool last = i + 1 == levels.size();
        // A completed outfit offers itself over the result: the autoplay declines it and goes on.
        if (OpenWindow(EUIName::SkinUnlock) && !Tap(EUIName::SkinUnlock, kSkinDeclineButton)) return false;
        if (!Tap(EUIName::GameOver, last ? kMenuButton : kContinueButton)) return false;
    }
    if (!WaitForWindow(EUIName::MainMenu, kLevelLoadFrames)) return false;
    DescribeMenu();
    return true;
}

int SessionAutoplay::Run(const sk::RunOptions& options) {
    auto print = [](const std::string& line) {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        // Flushed after each line, so that progress shows at once even when stdout is a pipe.
        std::fflush(stdout);
    };
    sk::FrameCapture capture(options);
    LevelAutoplay::SetCapture(&capture);
    SessionAutoplay session(print);
    const bool ok = session.PlayEveryLevel();
    // Step reaches the capture through a stored pointer, so it is detached before this local goes
    // out of scope.
    LevelAutoplay::SetCapture(nullptr);
    // A failed capture fails the run however the plays ended, and skips the summary.
    if (capture.failed()) {
        std::fprintf(stderr, "storyknots: %s\n", capture.error().c_str());
        return 1;
    }
    int good = 0;
    for (auto& r : session.results()) good += r.asExpected() ? 1 : 0;
    print("autoplay: " + std::to_string(good) + " of " + std::to_string(session.results().size()) +
          " plays ended as their scripts say");
    // Both tests are needed: a failed launch gives 0 good plays of 0, which match, and only ok
    // tells that nothing was played.
    return ok && good == static_cast<int>(session.results().size()) ? 0 : 1;
}
