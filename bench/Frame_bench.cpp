// Frame overhead of the object model: 1,000 scene objects, each with a per-frame callback.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

// The callback does a single addition, so the measured time is nearly all the engine's cost of
// reaching each object.
class Spinner : public sk::Behaviour {
public:
    float angle = 0.f;
    void Update() override { angle += 1.f; }
};

SK_REGISTER(FrameBenchTypes) { sk::RegisterComponent<Spinner, sk::Behaviour>("BenchSpinner"); }

void BM_FrameWithObjects(benchmark::State& state) {
    sk::Log::SetOutputEnabled(false);
    sk::World::Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) sk::SceneObject::Create("o")->AddComponent<Spinner>();
    // One untimed frame first, so that work done once for new objects stays out of the figures.
    sk::Engine::Frame(1.f / 60.f);
    for (auto _ : state) sk::Engine::Frame(1.f / 60.f);
    state.counters["objects"] = count;
    sk::World::Reset();
}
// The run with 0 objects gives the bare frame; subtract it from the 1000 run and divide by 1000
// for the cost per object.
BENCHMARK(BM_FrameWithObjects)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
