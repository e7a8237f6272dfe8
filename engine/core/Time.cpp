#include "engine/core/Time.h"

#include <chrono>

namespace sk {
namespace {
using SteadyClock = std::chrono::steady_clock;
// Where the steady clock stood when real time moved onto it, and the real time it carried on from.
SteadyClock::time_point g_steadyStart;
double g_steadyBase = 0.0;
std::function<double()> g_realtimeSource;

double SteadyRealtime() {
    return g_steadyBase + std::chrono::duration<double>(SteadyClock::now() - g_steadyStart).count();
}
}  // namespace

double Time::realtimeSinceStartup() {
    if (g_realtimeSource) return g_realtimeSource();
    return steadyRealtime_ ? SteadyRealtime() : frameRealtime_;
}

void Time::SetRealtimeFromSteadyClock(bool on) {
    if (on == steadyRealtime_) return;
    if (on) {
        g_steadyBase = frameRealtime_;
        g_steadyStart = SteadyClock::now();
    } else {
        frameRealtime_ = SteadyRealtime();
    }
    steadyRealtime_ = on;
}

void Time::SetRealtimeSourceForTests(std::function<double()> source) { g_realtimeSource = std::move(source); }

void Time::BeginFrame(float unscaledDelta) {
    delta_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    time_ += static_cast<double>(unscaledDelta) * scale_;
    // Real time only ever moves on (a NaN or negative delta leaves it).
    if (unscaledDelta > 0.f) frameRealtime_ += unscaledDelta;
    ++frameCount_;
}

void Time::Reset() {
    // Real time since start is left alone: statics that remember a moment of it (click debounces,
    // sound start times) must never see it run backwards.
    delta_ = 0.f;
    scale_ = 1.f;
    time_ = unscaledTime_ = levelLoadTime_ = 0.0;
    frameCount_ = 0;
    targetFrameRate_ = -1;
    inFixed_ = false;
}

}  // namespace sk
