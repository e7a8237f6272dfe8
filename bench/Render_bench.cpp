// 200 sprites and 20 text quads in a 720x1280 headless frame, as a busy game screen draws them.
// Prints the median frame time and how many texts were rasterized per frame once warm (must be 0).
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

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/render/TextRasterizer.h"

namespace {

using namespace sk;

struct Scene {
    std::unique_ptr<GraphicsDevice> device;
    std::unique_ptr<SpriteRasterizer> sprites;
    std::unique_ptr<TextRasterizer> text;
    std::unique_ptr<Renderer2D> renderer;
    std::vector<Sprite> kinds;
    std::vector<std::string> labels;
    std::filesystem::path dir;
};

Scene* MakeScene() {
    static Scene* scene = [] {
        auto* s = new Scene();
        s->device = GraphicsDevice::Create({});
        if (!s->device) return s;
        s->dir = std::filesystem::temp_directory_path() / ("sk_render_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(s->dir);
        const char* colours[] = {"#e94f37", "#3f88c5", "#44bba4", "#f6ae2d"};
        s->sprites = std::make_unique<SpriteRasterizer>(*s->device);
        for (int i = 0; i < 4; ++i) {
            auto path = s->dir / ("Piece" + std::to_string(i) + ".svg");
            std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='96'>"
                                   "<rect x='4' y='4' width='88' height='88' rx='18' fill='"
                                << colours[i] << "' stroke='#222' stroke-width='4'/>"
                                   "<circle cx='48' cy='48' r='20' fill='#fff' opacity='0.6'/></svg>";
            s->kinds.push_back(s->sprites->Load(path, 100.f));
        }
        s->text = std::make_unique<TextRasterizer>();
        for (int i = 0; i < 20; ++i) s->labels.push_back(i % 4 == 0 ? "关卡 " + std::to_string(i + 1)
                                                                    : "Level " + std::to_string(i + 1));
        s->renderer = std::make_unique<Renderer2D>(*s->device);
        return s;
    }();
    return scene;
}

void DrawFrame(Scene& s, bool interleaved, int frame) {
    Renderer2D& r = *s.renderer;
    s.device->BeginFrame();
    r.Begin();
    r.Clear({0.95f, 0.93f, 0.88f, 1.f});
    r.SetViewProjection(Renderer2D::OrthoCamera({0.f, 0.f}, 6.4f, 720.f / 1280.f));
    for (int i = 0; i < 200; ++i) {
        // Grouped: sorted by texture as a renderer sort by material would; interleaved: the worst case.
        const int kind = interleaved ? i % 4 : i / 50;
        const float x = -3.2f + static_cast<float>((i * 37) % 64) * 0.1f;
        const float y = -6.0f + static_cast<float>((i * 53) % 120) * 0.1f;
        const float angle = static_cast<float>((i * 17 + frame) % 360);
        r.DrawSprite(s.kinds[kind], Matrix4x4::TRS({x, y, 0.f}, Quaternion::Euler(0, 0, angle), {0.8f, 0.8f, 1.f}),
                     {1.f, 1.f, 1.f, 0.9f});
    }
    r.SetViewProjection(Renderer2D::Ortho(0.f, 720.f, 0.f, 1280.f));
    TextStyle style;
    style.fontSize = 28.f;
    style.color = {0.1f, 0.1f, 0.1f, 1.f};
    style.alignment = TextAlignment::Center;
    for (int i = 0; i < 20; ++i) {
        style.language = i % 4 == 0 ? LanguageId::ChineseSimplified : LanguageId::English;
        TextImage t = s.text->Rasterize(s.labels[i], style);
        const Rect box{static_cast<float>(40 + (i % 4) * 160), static_cast<float>(1100 - (i / 4) * 60), 160.f, 50.f};
        r.DrawQuad(t.texture.get(), {}, t.PlaceIn(box, VerticalAlignment::Middle), Color::white());
    }
    r.End();
    s.device->Present();
    s.device->Finish();  // the frame time includes the rasterizer's work
}

void Frame(benchmark::State& state, bool interleaved) {
    Log::SetOutputEnabled(false);
    Scene* s = MakeScene();
    if (!s->device) {
        state.SkipWithError("no headless GL ES 3 context");
        return;
    }
    DrawFrame(*s, interleaved, 0);  // warm: rasterizes the 20 texts once
    const int before = s->text->rasterizationCount();
    std::vector<double> ms;
    int frame = 1;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        DrawFrame(*s, interleaved, frame++);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["draw_calls"] = s->renderer->stats().drawCalls;
    state.counters["text_rasterized_per_frame"] =
        static_cast<double>(s->text->rasterizationCount() - before) / std::max<double>(1.0, static_cast<double>(ms.size()));
    state.SetLabel(s->device->rendererName());
}

void BM_Frame_200Sprites20Texts_Grouped(benchmark::State& state) { Frame(state, false); }
void BM_Frame_200Sprites20Texts_Interleaved(benchmark::State& state) { Frame(state, true); }
BENCHMARK(BM_Frame_200Sprites20Texts_Grouped)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Frame_200Sprites20Texts_Interleaved)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_TextCacheHit(benchmark::State& state) {
    Scene* s = MakeScene();
    if (!s->device) {
        state.SkipWithError("no headless GL ES 3 context");
        return;
    }
    TextStyle style;
    s->text->Rasterize("Coins: 1200", style);
    for (auto _ : state) benchmark::DoNotOptimize(s->text->Rasterize("Coins: 1200", style).texture);
}
BENCHMARK(BM_TextCacheHit);

}  // namespace
