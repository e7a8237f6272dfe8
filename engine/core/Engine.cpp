/*
 * Drives a frame through a fixed sequence of Time, World and SceneManager calls with hook lists
 * run between them, and passes on focus, pause and quit notices. The static methods share one
 * unlocked state: hook lists, token counter and fixed-step accumulator. Frame drains that
 * accumulator in whole steps and carries the rest into the next frame.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Guard.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace sk {
namespace {

struct HookEntry {
    EventToken token;
    std::function<void()> fn;
};

struct EngineState {
    std::array<std::vector<HookEntry>, static_cast<std::size_t>(Engine::Hook::Count)> hooks;
    EventToken next = 1;
    double fixedAccumulator = 0.0;
};

EngineState& E() {
    static EngineState e;
    return e;
}

// Works on a copy, so a hook removed by an earlier one in the same pass still runs in that pass,
// and one added waits for the next.
void RunHooks(Engine::Hook hook) {
    auto list = E().hooks[static_cast<std::size_t>(hook)];  // a hook may add or remove hooks
    for (auto& h : list) Guarded("engine hook", nullptr, h.fn);
}

}  // namespace

EventToken Engine::AddHook(Hook hook, std::function<void()> fn) {
    EventToken t = E().next++;
    E().hooks[static_cast<std::size_t>(hook)].push_back({t, std::move(fn)});
    return t;
}

void Engine::RemoveHook(Hook hook, EventToken token) {
    auto& list = E().hooks[static_cast<std::size_t>(hook)];
    list.erase(std::remove_if(list.begin(), list.end(), [token](const HookEntry& h) { return h.token == token; }),
               list.end());
}

void Engine::Frame(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    RunHooks(Hook::Input);
    RunHooks(Hook::NativeMessages);
    World::RunStarts();

    auto& e = E();
    // From an empty accumulator and with a step of 0.02, a delta of 2 seconds adds only 1/3: 16
    // steps run and about 0.0133 stays.
    e.fixedAccumulator += std::min(static_cast<double>(Time::deltaTime()), static_cast<double>(kMaximumDeltaTime));
    const double step = Time::fixedDeltaTime();
    // The tolerance lets a sum that rounding left just short of a step count as whole, so the
    // accumulator may end slightly below zero.
    while (e.fixedAccumulator + 1e-9 >= step) {
        e.fixedAccumulator -= step;
        Time::SetInFixedStep(true);
        World::RunFixedUpdate();
        RunHooks(Hook::PhysicsStep);
        RunHooks(Hook::AfterPhysicsStep);
        World::ResumeSequences(World::SequencePhase::FixedStep);
        Time::SetInFixedStep(false);
    }

    World::RunUpdate();
    World::RunInvokes();
    World::ResumeSequences(World::SequencePhase::Frame);
    RunHooks(Hook::Animation);
    World::RunLateUpdate();
    RunHooks(Hook::Render);
    World::ResumeSequences(World::SequencePhase::EndOfFrame);
    RunHooks(Hook::EndOfFrame);
    World::ProcessDestroys();
    SceneManager::ProcessPending();
    World::Compact();
}

void Engine::NotifyFocus(bool focused) {
    if (Application::isFocused() == focused) return;
    Application::SetFocused(focused);
    World::BroadcastFocus(focused);
    // The handlers share one guard, so an exception in one skips those after it.
    Guarded("focus notice", nullptr, [focused] { Application::focusChanged.Raise(focused); });
}

void Engine::NotifyPause(bool paused) {
    World::BroadcastPause(paused);
    Guarded("pause notice", nullptr, [paused] { Application::pauseChanged.Raise(paused); });
}

void Engine::Shutdown() { World::BroadcastQuit(); }

}  // namespace sk
