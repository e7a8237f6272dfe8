// 200 sprites and 20 texts in a 720x1280 headless frame, as a busy game screen draws them: once
// straight through the 2D renderer, once as scene objects with sprite renderers under a camera
// (sorted by the camera pass) with the texts drawn by an overlay pass, as a canvas would.
// Prints the median frame time and how many texts were rasterized per frame once warm (must be 0).
// The GL rasterizer works on threads of its own, so runs are sized and timed by real time (each
// frame ends with glFinish), and bounded: a fixed number of frames each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRasterizer.h"

namespace {

using namespace sk;

// Frames per run: enough for a steady median, few enough that a loaded machine still ends soon.
constexpr int kFrames = 60;

constexpr const char* kColours[] = {"#e94f37", "#3f88c5", "#44bba4", "#f6ae2d"};

struct Bench {
    bool ok = false;
    std::vector<Sprite> kinds;
    std::vector<std::shared_ptr<SpriteAsset>> assets;
    std::vector<std::string> labels;
    std::filesystem::path dir;
};

Bench* MakeBench() {
    static Bench* bench = [] {
        auto* b = new Bench();
        Log::SetOutputEnabled(false);
        if (!RenderSystem::Start({})) return b;
        b->ok = true;
        b->dir = std::filesystem::temp_directory_path() / ("sk_render_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(b->dir / "Resources" / "Art");
        Application::SetAssetsPath(b->dir);
        for (int i = 0; i < 4; ++i) {
            const std::string name = "Piece" + std::to_string(i);
            std::ofstream(b->dir / "Resources" / "Art" / (name + ".svg"))
                << "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='96'>"
                   "<rect x='4' y='4' width='88' height='88' rx='18' fill='"
                << kColours[i] << "' stroke='#222' stroke-width='4'/>"
                   "<circle cx='48' cy='48' r='20' fill='#fff' opacity='0.6'/></svg>";
            b->assets.push_back(Resources::Load<SpriteAsset>("Art/" + name));
            b->kinds.push_back(b->assets.back()->sprite());
        }
        for (int i = 0; i < 20; ++i)
            b->labels.push_back(i % 4 == 0 ? "关卡 " + std::to_string(i + 1) : "Level " + std::to_string(i + 1));
        return b;
    }();
    return bench;
}

Vector3 PlaceOf(int i) {
    return {-3.2f + static_cast<float>((i * 37) % 64) * 0.1f, -6.0f + static_cast<float>((i * 53) % 120) * 0.1f, 0.f};
}

void DrawTexts(Bench& b, Renderer2D& r) {
    r.SetViewProjection(Renderer2D::Ortho(0.f, 720.f, 0.f, 1280.f));
    TextStyle style;
    style.fontSize = 28.f;
    style.color = {0.1f, 0.1f, 0.1f, 1.f};
    style.alignment = TextAlignment::Center;
    for (int i = 0; i < 20; ++i) {
        style.language = i % 4 == 0 ? LanguageId::ChineseSimplified : LanguageId::English;
        TextImage t = RenderSystem::text()->Rasterize(b.labels[static_cast<std::size_t>(i)], style);
        const Rect box{static_cast<float>(40 + (i % 4) * 160), static_cast<float>(1100 - (i / 4) * 60), 160.f, 50.f};
        r.DrawQuad(t.texture.get(), {}, t.PlaceIn(box, VerticalAlignment::Middle), Color::white());
    }
}

void DrawRaw(Bench& b, bool interleaved, int frame) {
    GraphicsDevice& device = *RenderSystem::device();
    Renderer2D& r = *RenderSystem::renderer();
    device.BeginFrame();
    r.Begin();
    r.Clear({0.95f, 0.93f, 0.88f, 1.f});
    r.SetViewProjection(Renderer2D::OrthoCamera({0.f, 0.f}, 6.4f, 720.f / 1280.f));
    for (int i = 0; i < 200; ++i) {
        // Grouped: sorted by texture as a renderer sort by material would; interleaved: the worst case.
        const int kind = interleaved ? i % 4 : i / 50;
        const float angle = static_cast<float>((i * 17 + frame) % 360);
        r.DrawSprite(b.kinds[static_cast<std::size_t>(kind)],
                     Matrix4x4::TRS(PlaceOf(i), Quaternion::Euler(0, 0, angle), {0.8f, 0.8f, 1.f}), {1.f, 1.f, 1.f, 0.9f});
    }
    DrawTexts(b, r);
    r.End();
    device.Present();
}

template <typename DrawFn>
void Measure(benchmark::State& state, DrawFn draw) {
    Bench* b = MakeBench();
    if (!b->ok) {
        state.SkipWithError("no headless GL ES 3 context");
        return;
    }
    draw(0);  // warm: rasterizes the 20 texts once
    RenderSystem::device()->Finish();
    const int before = RenderSystem::text()->rasterizationCount();
    std::vector<double> ms;
    int frame = 1;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        draw(frame++);
        RenderSystem::device()->Finish();  // the frame time includes the rasterizer's work
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["draw_calls"] = RenderSystem::renderer()->stats().drawCalls;
    state.counters["text_rasterized_per_frame"] =
        static_cast<double>(RenderSystem::text()->rasterizationCount() - before) /
        std::max<double>(1.0, static_cast<double>(ms.size()));
    state.SetLabel(RenderSystem::device()->rendererName());
}

void BM_Frame_200Sprites20Texts_Grouped(benchmark::State& state) {
    Measure(state, [](int frame) { DrawRaw(*MakeBench(), false, frame); });
}
void BM_Frame_200Sprites20Texts_Interleaved(benchmark::State& state) {
    Measure(state, [](int frame) { DrawRaw(*MakeBench(), true, frame); });
}
BENCHMARK(BM_Frame_200Sprites20Texts_Grouped)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFrames);
BENCHMARK(BM_Frame_200Sprites20Texts_Interleaved)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFrames);

// The same screen as the game builds it: 200 sprite renderers (50 of each art, spinning) under a
// camera, the texts in an overlay pass; a frame is the render step alone.
void BM_Frame_200SpriteRenderers20Texts_Scene(benchmark::State& state) {
    Bench* b = MakeBench();
    if (!b->ok) {
        state.SkipWithError("no headless GL ES 3 context");
        return;
    }
    World::Reset();
    SceneObject* eye = SceneObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform()->setPosition({0.f, 0.f, -10.f});
    eye->AddComponent<Camera>()->backgroundColor = {0.95f, 0.93f, 0.88f, 1.f};
    std::vector<Transform*> pieces;
    for (int i = 0; i < 200; ++i) {
        SceneObject* o = SceneObject::Create("Piece");
        o->transform()->setPosition(PlaceOf(i));
        o->transform()->setLocalScale({0.8f, 0.8f, 1.f});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = b->assets[static_cast<std::size_t>(i % 4)];
        r->sortingOrder = i / 50;
        r->color = {1.f, 1.f, 1.f, 0.9f};
        pieces.push_back(o->transform());
    }
    EventToken texts = RenderSystem::AddPass(RenderSystem::kOverlayPassOrder, [b](Renderer2D& r) {
        r.Begin();
        DrawTexts(*b, r);
        r.End();
    });
    Measure(state, [&](int frame) {
        for (std::size_t i = 0; i < pieces.size(); ++i)
            pieces[i]->setLocalEulerAngles({0.f, 0.f, static_cast<float>((static_cast<int>(i) * 17 + frame) % 360)});
        RenderSystem::RenderFrame();
    });
    RenderSystem::RemovePass(texts);
    World::Reset();
}
BENCHMARK(BM_Frame_200SpriteRenderers20Texts_Scene)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFrames);

void BM_TextCacheHit(benchmark::State& state) {
    Bench* b = MakeBench();
    if (!b->ok) {
        state.SkipWithError("no headless GL ES 3 context");
        return;
    }
    TextStyle style;
    RenderSystem::text()->Rasterize("Coins: 1200", style);
    for (auto _ : state) benchmark::DoNotOptimize(RenderSystem::text()->Rasterize("Coins: 1200", style).texture);
}
BENCHMARK(BM_TextCacheHit)->MinTime(0.2);

}  // namespace
