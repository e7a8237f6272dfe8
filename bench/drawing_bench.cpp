// The drawing levels' per-stroke work.
// - BM_EraseStamp: one brush stamp (radius 50) on a 512x512 picture in a headless GL context: the pixels
//   cleared in memory and the changed region uploaded, finished on the GPU (glFinish). Goal: under 1 ms.
// - BM_RecognizeKite: the kite level's drawing matched against the level's templates (the one the template
//   tool made, shipped in assets/) with 4 threads. Goal: under 2 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/GModeEraseDrag.h"
#include "game/levels/Recognizer.h"

namespace {

using namespace sk;

GModeEraseDrag* Picture() {
    static GModeEraseDrag* mode = []() -> GModeEraseDrag* {
        Log::SetOutputEnabled(false);
        if (!RenderSystem::Start({})) return nullptr;
        const auto dir = std::filesystem::temp_directory_path() / ("sk_drawing_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "Resources" / "Art");
        std::ofstream(dir / "Resources" / "Art" / "fog.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' width='512' height='512'>"
               "<rect width='512' height='512' fill='#dfe6eb'/><circle cx='200' cy='220' r='120' fill='#c9d3da'/></svg>";
        Application::SetAssetsPath(dir);
        SceneObject* o = SceneObject::Create("Fog");
        o->AddComponent<SpriteRenderer>()->sprite = Resources::Load<SpriteAsset>("Art/fog");
        auto* m = o->AddComponent<GModeEraseDrag>();
        m->m_FinishRate = 101;  // never done: every stamp does the whole work
        // Gone before the renderers' tables are, at exit.
        std::atexit([] { World::Reset(); });
        return m->prepared() && m->showTexture ? m : nullptr;
    }();
    return mode;
}

void BM_EraseStamp(benchmark::State& state) {
    GModeEraseDrag* m = Picture();
    if (!m) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const std::vector<Color32> full = m->alphaArry;
    int i = 0;
    for (auto _ : state) {
        // Centres across the picture, row by row; a whole pass cleared, the picture is put back.
        const int x = (i % 9) * 50 - 200, y = ((i / 9) % 9) * 50 - 200;
        if (++i % 81 == 0) {
            state.PauseTiming();
            m->alphaArry = full;
            m->nowCount = 0.f;
            state.ResumeTiming();
        }
        m->CheckPoint({x / 100.f, y / 100.f, 0.f});
        glFinish();
    }
}
BENCHMARK(BM_EraseStamp)->Unit(benchmark::kMicrosecond);

void BM_RecognizeKite(benchmark::State& state) {
    Application::SetAssetsPath(SK_ASSETS_DIR);
    auto kite = Resources::Load<GesturePattern>("Levels/Gestures/level25_kite");
    if (!kite) {
        state.SkipWithError("the kite template is missing");
        return;
    }
    Recognizer recognizer;
    recognizer.patterns = {kite};
    recognizer.numberOfThreads = 4;
    // The level's winning stroke (reference pixels), a point every 24 px as the script moves.
    GestureData figure;
    GestureLine line;
    const Vector2 corners[] = {{360, 910}, {470, 780}, {360, 610}, {250, 780}, {360, 910}};
    for (int c = 0; c + 1 < 5; ++c)
        for (int s = 0; s < 8; ++s) line.points.push_back(Vector2::Lerp(corners[c], corners[c + 1], s / 8.f));
    line.points.push_back(corners[4]);
    figure.lines.push_back(line);
    float score = 0.f;
    for (auto _ : state) {
        auto result = recognizer.Recognize(figure, true);
        score = result->score.score();
        benchmark::DoNotOptimize(result);
    }
    state.counters["score"] = score;
}
BENCHMARK(BM_RecognizeKite)->Unit(benchmark::kMicrosecond);

}  // namespace
