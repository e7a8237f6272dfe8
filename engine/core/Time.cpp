#include "engine/core/Time.h"

#include <chrono>

namespace sk {
namespace {
const auto g_start = std::chrono::steady_clock::now();
std::function<double()> g_realtimeSource;
}

double Time::realtimeSinceStartup() {
    if (g_realtimeSource) return g_realtimeSource();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

void Time::SetRealtimeSourceForTests(std::function<double()> source) { g_realtimeSource = std::move(source); }

void Time::BeginFrame(float unscaledDelta) {
    delta_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    time_ += static_cast<double>(unscaledDelta) * scale_;
    ++frameCount_;
}

void Time::Reset() {
    delta_ = 0.f;
    scale_ = 1.f;
    time_ = unscaledTime_ = levelLoadTime_ = 0.0;
    frameCount_ = 0;
    targetFrameRate_ = -1;
    inFixed_ = false;
}

}  // namespace sk
