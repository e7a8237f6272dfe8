#include "game/autoplay/LevelAutoplay.h"

#include "engine/app/FrameCapture.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/InputPlayback.h"
#include "engine/input/InputScript.h"
#include "game/levels/LevelTrace.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPreloading.h"

namespace {
constexpr float kFrame = 1.f / 60.f;
// Frames run since the autoplay began, and the screenshots asked for on the command line.
int s_frames = 0;
sk::FrameCapture* s_capture = nullptr;
// Frames a level scene may take to come up after it was asked for (the loading window waits 0.5 s).
constexpr int kLoadFrames = 120;
// Frames played after the level is decided, so that what it does at its end is seen too.
constexpr int kAfterFrames = 30;

// A level manager other than the one before, in the scene `sceneName`.
GameManager* ArrivedIn(const std::string& sceneName, const sk::Handle<GameManager>& before) {
    GameManager* m = GameManager::Instance();
    if (!m || (before && before.get() == m)) return nullptr;
    sk::Scene* scene = m->sceneObject()->scene();
    return scene && scene->name() == sceneName ? m : nullptr;
}
}  // namespace

std::shared_ptr<LevelConfig> LevelAutoplay::WaitForLoadedLevel(int loadFrames, sk::Handle<GameManager> before) {
    // The configuration the game loads its level scene by: what it chose, whatever the table order.
    auto loaded = [&] {
        const auto& level = GameManager::CurrentLevel;
        return level && ArrivedIn(level->SceneName(), before) ? level : nullptr;
    };
    for (int i = 0; i < loadFrames && !loaded(); ++i) Step();
    return loaded();
}

std::filesystem::path LevelAutoplay::ScriptPath(const LevelConfig& level, const std::string& script) {
    return sk::Application::assetsPath() / "Autoplay" / (level.SceneName() + "." + script + ".json");
}

LevelAutoplay::Result LevelAutoplay::Play(const std::shared_ptr<LevelConfig>& level, const std::string& script,
                                          const Output& out, float maxSeconds) {
    // Through the loading window, as the menus open a level; straight to the scene without a UI root.
    sk::Handle<GameManager> before(GameManager::Instance());
    if (level && !UIPreloading::ShowForLevel(level)) GameManager::SetConfigToLoadScene(level, false);
    return PlayWhenLoaded(level, script, out, maxSeconds, kLoadFrames, before);
}

LevelAutoplay::Result LevelAutoplay::PlayWhenLoaded(const std::shared_ptr<LevelConfig>& level, const std::string& script,
                                                    const Output& out, float maxSeconds, int loadFrames,
                                                    sk::Handle<GameManager> before) {
    Result result;
    result.script = script;
    if (!level) {
        result.error = "no level";
        return result;
    }
    result.level = level->SceneName();
    std::string why;
    auto input = sk::InputScript::Load(ScriptPath(*level, script), why);
    if (!input) {
        result.error = why;
        return result;
    }

    if (out) out("level " + result.level + " (" + script + " script)");
    sk::EventToken lines = LevelTrace::OnLine.Add([&out](const std::string& line) {
        if (out) out("  " + line);
    });
    auto finish = [&](Result r) {
        LevelTrace::OnLine.Remove(lines);
        sk::InputPlayback::Stop();
        if (out) {
            if (!r.error.empty()) out("  error: " + r.error);
            else if (!r.decided) out("  level " + r.level + " undecided");
            else out(std::string("  level ") + (r.won ? "won" : "lost"));
        }
        return r;
    };

    auto arrived = [&] { return ArrivedIn(result.level, before); };
    for (int i = 0; i < loadFrames && !arrived(); ++i) Step();
    GameManager* manager = arrived();
    if (!manager) {
        result.error = "the scene \"" + result.level + "\" did not come up with a level manager";
        return finish(result);
    }
    // Its first-active step (which stops every tree) runs in the frame after the load.
    Step();
    sk::Handle<GameManager> watched(manager);
    sk::EventToken over = manager->OnGameOver.Add([&result, watched](bool win) {
        if (!watched || result.decided) return;
        if (!win || watched->IsEnd()) {
            result.decided = true;
            result.won = win;
        }
    });
    // The in-level window starts the level when there is one; until then this stands in for it.
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->FindOpenWindow(EUIName::GamePlay)) manager->GameStart();
    sk::InputPlayback::Start(std::move(*input));
    const int maxFrames = static_cast<int>(maxSeconds * 60.f);
    int after = 0;
    for (; result.frames < maxFrames && after < kAfterFrames; ++result.frames) {
        Step();
        if (!sk::InputPlayback::error().empty()) {
            result.error = sk::InputPlayback::error();
            break;
        }
        if (result.decided) ++after;
    }
    if (watched) watched->OnGameOver.Remove(over);
    return finish(result);
}

void LevelAutoplay::Step() {
    if (s_capture) s_capture->Arm(++s_frames);
    sk::Engine::Frame(kFrame);
}

void LevelAutoplay::SetCapture(sk::FrameCapture* capture) {
    s_capture = capture;
    s_frames = 0;
}

