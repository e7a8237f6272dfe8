// The room meta-game's costs. TenHeroes: ten animated heroes of the game (the two skeletons, each
// with its animator) advanced and turned into meshes every frame, without drawing: the skeletal
// runtime's per-frame work, which must stay under 1 ms. RoomScene: one drawn frame of "HouseScene" at
// 720x1280 under the room window, timed by real time until GL has finished (must stay under 5 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ReturningPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/native/DesktopNativeSettings.h"
#include "engine/native/NativePlatform.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "game/autoplay/LevelAutoplay.h"
#include "game/autoplay/SessionAutoplay.h"
#include "game/data/GameData.h"
#include "game/meta/RoomDataManager.h"
#include "game/meta/RoomSceneManager.h"
#include "game/ui/UIManager.h"

namespace {

void BM_TenHeroes(benchmark::State& state) {
    sk::Log::SetOutputEnabled(false);
    sk::World::Reset();
    sk::Resources::ClearCache();
    sk::Application::SetAssetsPath(SK_ASSETS_DIR);
    std::vector<sk::SkeletonRenderer*> heroes;
    for (int i = 0; i < 10; ++i) {
        auto tpl = sk::Resources::Load<sk::ObjectTemplate>(i % 2 ? "Hero/Tom" : "Hero/Mia");
        if (!tpl) {
            state.SkipWithError("no hero templates");
            return;
        }
        sk::SceneObject* o = tpl->Instantiate();
        auto* r = o->GetComponent<sk::SkeletonRenderer>();
        if (!r || !(r->valid() || r->Initialize(false))) {
            state.SkipWithError("a hero did not build");
            return;
        }
        r->Advance(0.07f * static_cast<float>(i));  // out of step, as visitors are
        heroes.push_back(r);
    }
    std::size_t vertices = 0;
    for (auto _ : state) {
        vertices = 0;
        for (auto* r : heroes) {
            r->Advance(1.f / 60.f);
            for (const auto& s : r->BuildMeshes()) vertices += s.mesh.vertices.size();
        }
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["vertices"] = static_cast<double>(vertices);
    sk::World::Reset();
}
BENCHMARK(BM_TenHeroes)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_RoomScene(benchmark::State& state) {
    sk::Log::SetOutputEnabled(false);
    if (!sk::RenderSystem::active() && !sk::RenderSystem::Start({})) {
        state.SkipWithError("no GL ES 3 context");
        return;
    }
    StartAsReturningPlayer("room_bench");
    sk::Prefs::SetInt(GameData::KEY_LEVEL_INDEX, 8);
    sk::Prefs::SetInt("_FirstShowMuseum_", 1);
    sk::Prefs::SetString(RoomDataManager::DATE_KEY,
                         R"({"OwnItem":["Rug","Lamp","Sofa","Table","Plant"],"List_Visitor":[{"Key":"Mia","Level":1},{"Key":"Tom","Level":0}]})");
    sk::Prefs::Save();
    // Mode C comes from the remote configuration the device fetched, as --remote-value gives it.
    sk::DesktopNativeSettings device;
    device.remoteConfig = {{"confversion", "1072"}};
    sk::NativePlatform::InstallDesktopDefaults(device);
    SessionAutoplay session(nullptr);
    bool ok = session.Launch() && session.WaitForWindow(EUIName::MainMenu, 900) && session.Tap(EUIName::MainMenu, "Btn_Room") &&
              session.WaitForWindow(EUIName::Room, 600);
    if (!ok) {
        state.SkipWithError(("the room did not come up: " + session.error()).c_str());
        return;
    }
    for (auto _ : state) {
        sk::Engine::Frame(1.f / 60.f);
        sk::RenderSystem::device()->Finish();
    }
    sk::World::Reset();
    sk::Prefs::Close();
}
BENCHMARK(BM_RoomScene)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(120)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
