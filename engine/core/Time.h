#pragma once
#include <cstdint>
#include <functional>

namespace sk {

// Frame clocks. The frame loop advances them; headless runs step exactly 1/60 s a frame.
class Time {
public:
    static float deltaTime() { return inFixed_ ? fixedDelta_ : delta_ * scale_; }
    static float unscaledDeltaTime() { return delta_; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static double timeSinceLevelLoad() { return time_ - levelLoadTime_; }
    // Real seconds since the process started: unscaled, never paused, never reset and never the wall
    // clock. They advance with the frames (each frame's unscaled delta), so a headless run repeats
    // exactly; a windowed run moves them onto the steady clock.
    static double realtimeSinceStartup();
    // On: real time follows the steady clock from now on; off: the frames again. Either way it carries
    // on from where it stands, so it never runs backwards.
    static void SetRealtimeFromSteadyClock(bool on);
    static bool realtimeFromSteadyClock() { return steadyRealtime_; }
    // Tests only: answers realtimeSinceStartup from the given source; an empty function restores the
    // clock above.
    static void SetRealtimeSourceForTests(std::function<double()> source);
    static float fixedDeltaTime() { return fixedDelta_; }
    static float timeScale() { return scale_; }
    static void setTimeScale(float scale) { scale_ = scale < 0.f ? 0.f : scale; }
    static std::int64_t frameCount() { return frameCount_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // True while fixed-step callbacks run (deltaTime then answers the fixed step).
    static bool inFixedStep() { return inFixed_; }

    // Frame loop and tests only.
    static void BeginFrame(float unscaledDelta);
    static void MarkLevelLoaded() { levelLoadTime_ = time_; }
    static void SetInFixedStep(bool inFixed) { inFixed_ = inFixed; }
    static void Reset();

private:
    static inline float delta_ = 0.f;
    static inline float scale_ = 1.f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double levelLoadTime_ = 0.0;
    static inline float fixedDelta_ = 0.02f;
    static inline std::int64_t frameCount_ = 0;
    static inline int targetFrameRate_ = -1;
    static inline bool inFixed_ = false;
    static inline double frameRealtime_ = 0.0;
    static inline bool steadyRealtime_ = false;
};

}  // namespace sk
