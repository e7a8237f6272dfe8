#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/dialogue/ActionTask.h"
#include "engine/dialogue/DialogueTreeController.h"

namespace {

// Runs until its time is up, reading a bound parameter every frame as the game's motion tasks do.
class HoldTask : public sk::ActionTask {
public:
    sk::BBParameter<float> time = 1e9f;

protected:
    void OnUpdate() override {
        if (elapsedTime() >= time.value()) EndAction();
    }
};

SK_REGISTER(DialogueBenchTypes) { sk::RegisterTask<HoldTask, sk::ActionTask>("HoldTask").Field("time", &HoldTask::time); }

// The per-frame cost of `trees` running stage trees, each on a parallel action node of four tasks.
void BM_DialogueTreesFrame(benchmark::State& state) {
    sk::Log::SetOutputEnabled(false);
    sk::World::Reset();
    const char* tree = R"({"blackboard": {"t": {"type": "float", "value": 1e9}}, "nodes": [
        {"id": "a", "type": "ActionNode", "executionMode": "Parallel", "actions": [
          {"type": "HoldTask", "time": {"bind": "t"}}, {"type": "HoldTask"},
          {"type": "HoldTask", "time": {"bind": "t"}}, {"type": "HoldTask"}]}]})";
    for (int i = 0; i < state.range(0); ++i) {
        auto* c = sk::SceneObject::Create("Stage" + std::to_string(i))->AddComponent<sk::DialogueTreeController>();
        sk::ReadContext ctx("bench");
        c->tree.Load(sk::Json::parse(tree), ctx);
        c->StartDialogue();
    }
    sk::Engine::Frame(1.f / 60.f);
    for (auto _ : state) sk::Engine::Frame(1.f / 60.f);
    sk::World::Reset();
}
BENCHMARK(BM_DialogueTreesFrame)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
