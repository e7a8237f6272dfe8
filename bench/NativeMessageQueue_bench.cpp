#include <benchmark/benchmark.h>

#include "engine/native/NativeMessageQueue.h"

namespace {

// The frame loop drains every frame; almost always nothing is due.
void BM_DrainEmpty(benchmark::State& state) {
    sk::NativeMessageQueue queue;
    double now = 0.0;
    for (auto _ : state) {
        auto due = queue.Drain(now);
        benchmark::DoNotOptimize(due);
        now += 1.0 / 60.0;
    }
}
BENCHMARK(BM_DrainEmpty);

// A burst of callbacks (a video's start, reward and close) posted and drained.
void BM_PostAndDrain(benchmark::State& state) {
    sk::NativeMessageQueue queue;
    const int n = static_cast<int>(state.range(0));
    double now = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) queue.Post("_OVLibraryVela_", "Native_Callback", "1#$#MissionFinish#$#55", i * 0.01);
        now += 10.0;
        auto due = queue.Drain(now);
        benchmark::DoNotOptimize(due);
    }
}
BENCHMARK(BM_PostAndDrain)->Arg(3)->Arg(64);

}  // namespace
