// Recognition of a two-stroke drawing against 16 one- and two-stroke templates, with 1 and with 4 threads.
#include <benchmark/benchmark.h>

#include <cmath>

#include "game/levels/Recognizer.h"

namespace {

GestureLine Stroke(std::vector<sk::Vector2> corners, int steps, bool closed = false) {
    GestureLine l;
    for (std::size_t i = 0; i + 1 < corners.size(); ++i)
        for (int s = 0; s < steps; ++s) l.points.push_back(sk::Vector2::Lerp(corners[i], corners[i + 1], float(s) / steps));
    l.points.push_back(corners.back());
    l.closedLine = closed;
    return l;
}

GestureLine Circle(float cx, float cy, float r, float start, int n, bool closed) {
    GestureLine l;
    for (int i = 0; i < n; ++i) {
        float a = (start + 360.f * i / n) * sk::kDeg2Rad;
        l.points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    l.closedLine = closed;
    return l;
}

std::vector<std::shared_ptr<const GesturePattern>> Templates() {
    std::vector<std::shared_ptr<const GesturePattern>> out;
    auto add = [&](std::vector<GestureLine> lines) {
        auto p = std::make_shared<GesturePattern>();
        p->id = p->name = "t" + std::to_string(out.size());
        p->gesture.lines = std::move(lines);
        out.push_back(p);
    };
    for (int i = 0; i < 8; ++i) {
        float k = float(i);
        if (i % 4 == 3)
            add({Circle(0.5f, 0.5f, 0.4f, 30 * k, 40, true)});
        else
            add({Stroke({{0, 0}, {0.3f + 0.05f * k, 1}, {0.7f, 0.1f * k}, {1, 1}}, 12)});
    }
    for (int i = 0; i < 8; ++i) {
        float k = float(i);
        GestureLine second = i % 4 == 1 ? Circle(0.5f, 0.4f, 0.2f + 0.02f * k, 0, 30, true)
                                        : Stroke({{0.5f, 0.9f}, {0.5f, 0.1f * k}, {0.9f, 0.2f}}, 10);
        add({Stroke({{0, 1}, {1, 1 - 0.05f * k}}, 15), second});
    }
    return out;
}

void BM_RecognizeTwoStrokes(benchmark::State& state) {
    Recognizer r;
    r.patterns = Templates();
    r.numberOfThreads = static_cast<int>(state.range(0));
    GestureData drawing;
    drawing.lines = {Stroke({{0, 300}, {290, 285}}, 40), Circle(150, 120, 60, 80, 70, false)};
    for (auto _ : state) benchmark::DoNotOptimize(r.Recognize(drawing, true));
    state.SetLabel(std::to_string(r.numberOfThreads) + " thread(s), 16 templates");
}
BENCHMARK(BM_RecognizeTwoStrokes)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
