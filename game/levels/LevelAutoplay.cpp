#include "game/levels/LevelAutoplay.h"

#include <cstdio>

#include "engine/app/AppRunner.h"
#include "engine/app/FrameCapture.h"
#include "engine/app/RunOptions.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputPlayback.h"
#include "engine/input/InputScript.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelTrace.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPreloading.h"

namespace {
constexpr float kFrame = 1.f / 60.f;
// Frames run since the autoplay began, and the screenshots asked for on the command line.
int s_frames = 0;
sk::FrameCapture* s_capture = nullptr;
void Step() {
    if (s_capture) s_capture->Arm(++s_frames);
    sk::Engine::Frame(kFrame);
}
// Frames a level scene may take to come up after it was asked for (the loading window waits 0.5 s).
constexpr int kLoadFrames = 120;
// Frames played after the level is decided, so that what it does at its end is seen too.
constexpr int kAfterFrames = 30;
}  // namespace

std::filesystem::path LevelAutoplay::ScriptPath(const LevelConfig& level, const std::string& script) {
    return sk::Application::assetsPath() / "Autoplay" / (level.SceneName() + "." + script + ".json");
}

LevelAutoplay::Result LevelAutoplay::Play(const std::shared_ptr<LevelConfig>& level, const std::string& script,
                                          const Output& out, float maxSeconds) {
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

    // Through the loading window, as the menus open a level; straight to the scene without a UI root.
    bool loaded = false;
    sk::EventToken loading = sk::SceneManager::sceneLoaded.Add([&loaded, &result](sk::Scene* scene, sk::LoadSceneMode) {
        if (scene && scene->name() == result.level) loaded = true;
    });
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->OpenWindow<UIPreloading>(EUIName::Preloading, [level](UIPreloading* w) { w->OpenLevel(level); }))
        GameManager::SetConfigToLoadScene(level, false);
    for (int i = 0; i < kLoadFrames && !loaded; ++i) Step();
    sk::SceneManager::sceneLoaded.Remove(loading);
    GameManager* manager = loaded ? GameManager::Instance() : nullptr;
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
    if (!ui || !UIManager::Instance() || !UIManager::Instance()->FindOpenWindow(EUIName::GamePlay)) manager->GameStart();
    sk::InputPlayback::Start(std::move(*input));
    const int maxFrames = static_cast<int>(maxSeconds * 60.f);
    int after = 0;
    for (; result.frames < maxFrames && after < kAfterFrames; ++result.frames) {
        Step();
        if (result.decided) ++after;
    }
    if (watched) watched->OnGameOver.Remove(over);
    return finish(result);
}

std::vector<LevelAutoplay::Result> LevelAutoplay::PlayChapter(const Output& out) {
    std::vector<Result> results;
    LevelSetting* table = LevelSetting::Instance();
    if (!table || table->Chapters.empty() || !table->Chapters.front()) {
        Result r;
        r.error = "there is no level table with a first chapter";
        if (out) out("error: " + r.error);
        results.push_back(r);
        return results;
    }
    for (auto& level : table->Chapters.front()->Levels) {
        results.push_back(Play(level, "win", out));
        if (level && std::filesystem::exists(ScriptPath(*level, "lose"))) results.push_back(Play(level, "lose", out));
    }
    return results;
}

int LevelAutoplay::Run(const sk::RunOptions& options) {
    auto print = [](const std::string& line) {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
    // The application object comes up first, as in a normal start, and stays through the levels.
    const std::string first = sk::SceneManager::SceneNameAt(0);
    if (first.empty() || !sk::SceneManager::LoadNow(first)) {
        std::fprintf(stderr, "storyknots: the first scene of the scene list could not be loaded\n");
        return 1;
    }
    sk::FrameCapture capture(options);
    s_capture = &capture;
    s_frames = 0;
    for (int i = 0; i < 10; ++i) Step();
    auto results = PlayChapter(print);
    s_capture = nullptr;
    if (capture.failed()) {
        std::fprintf(stderr, "storyknots: %s\n", capture.error().c_str());
        return 1;
    }
    int good = 0;
    for (auto& r : results) good += r.asExpected() ? 1 : 0;
    print("autoplay: " + std::to_string(good) + " of " + std::to_string(results.size()) + " plays ended as their scripts say");
    return good == static_cast<int>(results.size()) ? 0 : 1;
}

SK_REGISTER(LevelAutoplay) { sk::AppRunner::autoplay = &LevelAutoplay::Run; }
