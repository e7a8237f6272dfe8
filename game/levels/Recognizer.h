#pragma once
// Recognizer: matches a drawn figure (one or more strokes) against gesture templates. Every stroke is
// resampled to Detail + 1 points evenly along its length, optionally scaled into the unit square, and compared
// point by point by position, direction and turning, over every order of the drawn strokes and both directions
// of each (unless the template fixes them) and every start of a closed template stroke. The templates can be
// searched by several worker threads, kept for the whole run; a search is over before Recognize returns, and
// ties go to the earlier template whatever the number of threads.
//
// The templates are normalized and prepared once and kept until `patterns` change (another list, another
// template, or a template edited in place); the kept work gives exactly the results of working them out anew.
//
// The work is bounded: a figure with more strokes than any template is refused, and above
// MaxStrokesForAllOrders strokes only the drawn order is tried (both logged).
//
// A scene component of the draw levels ("patterns" lists the level's template assets); it also works on
// its own, outside any scene, for tools and tests.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/levels/GestureData.h"
#include "game/levels/GesturePattern.h"
#include "game/levels/RecognitionResult.h"
#include "game/levels/Score.h"

class Recognizer : public sk::Behaviour {
public:
    using Points = std::vector<sk::Vector2>;
    using ResultPtr = std::shared_ptr<const RecognitionResult>;
    using ResultCallback = std::function<void(const ResultPtr&)>;

    // Resampling segments per stroke.
    static constexpr int Detail = 100;
    static constexpr int MaxStrokesForAllOrders = 8;

    // Most worker threads used for one recognition (at least one, at most MaxThreads, and no more than one
    // per TemplatesPerWorker templates).
    int numberOfThreads = 1;
    static constexpr int MaxThreads = 32;
    static constexpr int TemplatesPerWorker = 32;  // the least share that pays for a worker
    // The templates, in priority order.
    std::vector<std::shared_ptr<const GesturePattern>> patterns;

    // Synchronous; returns a new result (no gesture and score 0 when nothing matched).
    ResultPtr Recognize(const GestureData& figure, bool normalizeScale = true) const;

    Recognizer() = default;
    // A copy (not attached to any object) shares the prepared templates (they are never changed, only
    // replaced).
    Recognizer(const Recognizer& other);
    Recognizer& operator=(const Recognizer& other);

    // A recognition running on its own thread, with copies of the figure and the templates. The owner polls
    // it once a frame; the callback runs inside the Poll that sees the work finished.
    class AsyncRecognition {
    public:
        ~AsyncRecognition();
        AsyncRecognition(const AsyncRecognition&) = delete;
        AsyncRecognition& operator=(const AsyncRecognition&) = delete;
        // True once the callback has run.
        bool Poll();

    private:
        friend class Recognizer;
        struct State {
            std::atomic<bool> finished{false};
            ResultPtr result;
            std::string error;
        };
        AsyncRecognition() = default;
        std::shared_ptr<State> state_ = std::make_shared<State>();
        std::thread thread_;
        ResultCallback callback_;
        bool delivered_ = false;
    };
    std::unique_ptr<AsyncRecognition> StartAsync(const GestureData& figure, ResultCallback callback,
                                                 bool normalizeScale = true) const;
    // A resumable sequence of this component that recognizes on one worker thread, waits frame by frame
    // until it is done and then calls `callback` with the result on the main thread, in a later frame. It
    // ends with the object (the callback is then never called). 0 when this recognizer is not in a scene.
    sk::SequenceId RecognizeAsync(const GestureData& figure, ResultCallback callback, bool normalizeScale = true);

    // ---- The steps, each a pure function of its inputs ----
    static GestureData NormalizeData(const GestureData& figure, bool normalizeScale);
    // Closed strokes get one more point, 99 % of the way from their last point back to their first.
    static GestureData NormalizeClosedLines(const GestureData& figure);
    // Into the unit square of the figure's bounding square.
    static GestureData NormalizeScale(const GestureData& figure);
    // The bounding box of every point, widened to a square about the same centre.
    static sk::Rect CalcRect(const GestureData& figure);
    static GestureData NormalizeDistribution(const GestureData& figure, int n);
    // n + 1 points evenly spaced along the stroke's length (copies of the point when it has no length).
    static Points NormalizeDistribution(std::span<const sk::Vector2> points, int n);
    static sk::Vector2 FindByNormalized(std::span<const sk::Vector2> points, std::span<const float> lengths, float u);
    // Every ordering of 0 .. count - 1, the drawn order first (012, 021, 102, 120, 210, 201).
    static std::vector<std::vector<int>> GenPermutations(int count);
    static GestureData makePermutation(const GestureData& figure, std::span<const int> order);
    static Score CalcScore(const GestureData& a, const GestureData& b, bool useLinesDirections);
    static Score CalcListScore(std::span<const sk::Vector2> p1, std::span<const sk::Vector2> p2, bool p2Closed);
    static Score CalcLinearListScore(std::span<const sk::Vector2> p1, std::span<const sk::Vector2> p2);
    static Score CalcCircularListScore(std::span<const sk::Vector2> p1, std::span<const sk::Vector2> p2);
    static float CalcPositionDistance(std::span<const sk::Vector2> p1, std::span<const sk::Vector2> p2);
    static float CalcCurvatureDistance(std::span<const sk::Vector2> p1, std::span<const sk::Vector2> p2);
    static float CalcAngleDistance(std::span<const sk::Vector2> p1, std::span<const sk::Vector2> p2);
    // Direction in [0, 360) of the chord from 10 points before to 10 points after each point.
    static std::vector<float> CalcAngles(std::span<const sk::Vector2> points);
    // Turning at each point between the chords to 10 points before and 10 after; 0 for the first and last 10.
    static std::vector<float> CalcCurvature(std::span<const sk::Vector2> points);

private:
    struct Query;
    struct Templates;
    struct Best {
        Score score = Score::MaxDistance();
        int index = -1;
    };
    // The templates as `patterns` are now, prepared for the scale mode; made anew only after a change.
    std::shared_ptr<const Templates> PreparedTemplates(bool normalizeScale) const;
    static ResultPtr Run(const Templates& templates, int threads, const GestureData& figure, bool normalizeScale);
    static ResultPtr findPattern(const GestureData& query, const Templates& templates, int threads);
    static sk::Sequence WaitForAsync(std::shared_ptr<AsyncRecognition> job);
    static Best SearchThroughPatterns(int first, int last, const Query& query, const Templates& templates);

    mutable std::mutex preparedMutex_;
    // Indexed by normalizeScale.
    mutable std::shared_ptr<const Templates> prepared_[2];
};
