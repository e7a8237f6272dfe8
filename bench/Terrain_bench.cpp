// The sand of the dig level (Level27_Dune): one finger stroke through it (the capsule clips of the
// cells, the wall mesh and the collider rebuilt for the physics), and one frame of the level drawn at
// 720x1280 with the dug face showing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/mechanics/DestructibleTerrainManager.h"
#include "game/mechanics/DestructibleTrunk.h"
#include "game/mechanics/RuntimeCircleClipper.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr const char* kLevel = "Level27_Dune";

// The win script's path down to the basket, as the finger's capsules cut it at 0.08 units a frame
// with the anchor moving on every 0.1 travelled: the capsules of one stroke.
std::vector<std::pair<sk::Vector2, sk::Vector2>> StrokeCapsules() {
    const sk::Vector2 path[] = {{0.f, 0.9f}, {0.8f, -0.4f}, {1.7f, -2.0f}, {2.0f, -3.1f}};
    std::vector<sk::Vector2> samples{path[0]};
    for (int s = 0; s + 1 < 4; ++s) {
        const sk::Vector2 a = path[s], b = path[s + 1];
        const int steps = static_cast<int>(std::ceil(sk::Vector2::Distance(a, b) / 0.08f));
        for (int i = 1; i <= steps; ++i) samples.push_back(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    std::vector<std::pair<sk::Vector2, sk::Vector2>> capsules;
    sk::Vector2 anchor = samples.front();
    for (sk::Vector2 p : samples) {
        if (sk::Vector2::Distance(anchor, p) <= 0.1f) continue;
        capsules.push_back({anchor, p});
        anchor = p;
    }
    return capsules;
}

std::shared_ptr<LevelConfig> LevelNamed(const std::string& name) {
    LevelSetting* table = LevelSetting::Instance();
    if (!table) return nullptr;
    for (auto& l : table->Levels())
        if (l && l->SceneName() == name) return l;
    return nullptr;
}

// Loads the level and runs its first frames; the level's own finger clipper, or null.
RuntimeCircleClipper* LoadLevel(benchmark::State& state) {
    sk::Log::SetOutputEnabled(false);
    sk::World::Reset();
    sk::Resources::ClearCache();
    sk::Application::SetAssetsPath(SK_ASSETS_DIR);
    sk::SceneManager::ReloadSceneList();
    LevelSetting::ResetForTests();
    GameManager::ResetForTests();
    DestructibleTerrainManager::ResetForTests();
    auto config = LevelNamed(kLevel);
    if (!config) {
        state.SkipWithError("the dig level is not in the level table");
        return nullptr;
    }
    GameManager::SetConfigToLoadScene(config, false);
    for (int i = 0; i < 10 && !GameManager::Instance(); ++i) sk::Engine::Frame(kFrame);
    if (!GameManager::Instance()) {
        state.SkipWithError("the level scene did not come up");
        return nullptr;
    }
    for (int i = 0; i < 5; ++i) sk::Engine::Frame(kFrame);
    for (sk::SceneObject* o : sk::SceneObject::AllActive())
        if (auto* c = o->GetComponent<RuntimeCircleClipper>()) return c;
    state.SkipWithError("the level has no finger clipper");
    return nullptr;
}

void Cut(RuntimeCircleClipper& finger, sk::Vector2 from, sk::Vector2 to) {
    finger.touchPhase = sk::TouchPhase::Moved;
    finger.previousTouchPoint = from;
    finger.currentTouchPoint = to;
    finger.Build(from, to);
    DestructibleTerrainManager::Instance()->Clip(finger, finger.clipType);
}

void TearDown() {
    GameManager::ResetForTests();
    LevelSetting::ResetForTests();
    sk::World::Reset();
}

// A whole stroke from the ball down to the basket, each iteration on a fresh dune: every capsule
// clipped into the cells it reaches, the walls joined again, and the collider rebuilt (a physics
// query asks for it, as the next step would).
void BM_DigStroke(benchmark::State& state) {
    RuntimeCircleClipper* finger = LoadLevel(state);
    if (!finger) return;
    const auto capsules = StrokeCapsules();
    DestructibleTrunk* trunk = nullptr;
    for (sk::SceneObject* o : sk::SceneObject::AllActive())
        if (auto* t = o->GetComponent<DestructibleTrunk>()) trunk = t;
    if (!trunk) {
        state.SkipWithError("the level has no sand");
        return;
    }
    // The cells of a fresh dune, put back before each stroke.
    std::vector<ClipperLib::Paths> fresh;
    for (auto& block : trunk->blocks) fresh.push_back(block.polygons);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            ClipperLib::Paths cell = fresh[i];
            trunk->blocks[i].UpdateSubEdgeMesh(std::move(cell), trunk->depth);
        }
        trunk->UpdateEdgeMesh();
        // A frame with a physics step, as the game has between strokes: Box2D lets go of the moved
        // proxies it still lists.
        sk::Engine::Frame(kFrame);
        sk::Engine::Frame(kFrame);
        state.ResumeTiming();
        for (auto& [from, to] : capsules) {
            Cut(*finger, from, to);
            benchmark::DoNotOptimize(sk::Physics2D::OverlapPoint({-10.f, 10.f}));
        }
    }
    state.counters["capsules"] = static_cast<double>(capsules.size());
    state.counters["edges"] = static_cast<double>(trunk->edgeMesh->vertices.size() / 2);
    TearDown();
}
BENCHMARK(BM_DigStroke)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The level drawn at 720x1280 once the stroke has been dug: background, the face through its mask,
// the props and the in-level window.
void BM_DigLevelFrameDrawn(benchmark::State& state) {
    if (!sk::RenderSystem::active() && !sk::RenderSystem::Start({})) {
        state.SkipWithError("no headless GL ES 3 context");
        return;
    }
    sk::RenderSystem::device()->Resize(720, 1280);
    sk::Screen::SetSize(720, 1280);
    RuntimeCircleClipper* finger = LoadLevel(state);
    if (!finger) return;
    for (auto& [from, to] : StrokeCapsules()) Cut(*finger, from, to);
    for (int i = 0; i < 5; ++i) sk::Engine::Frame(kFrame);
    sk::RenderSystem::RenderFrame();
    sk::RenderSystem::device()->Finish();
    for (auto _ : state) {
        sk::RenderSystem::RenderFrame();
        sk::RenderSystem::device()->Finish();
    }
    state.SetLabel(sk::RenderSystem::device()->rendererName());
    TearDown();
}
BENCHMARK(BM_DigLevelFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120);

}  // namespace
