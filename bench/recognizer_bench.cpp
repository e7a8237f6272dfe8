// Recognition of a two-stroke drawing against 16 and 48 one- and two-stroke templates, with 1 and with 4
// threads, beside the classic $1 recognizer on the same templates and drawing. Two sets of templates: open
// strokes only, and one template in four with a closed stroke (a closed stroke is tried from each of its
// 101 starts, which $1 has no counterpart for).
//
// Goal: the game's recognizer is at most as slow as $1 ("vs_dollar1" at most 1). $1 here is the unistroke
// recognizer as published by Wobbrock, Wilson and Li (2007): 64 points, rotation to the indicative angle,
// scaling to a 250 square, golden-section search over +-45 degrees down to 2 degrees. It knows one stroke
// only, so a figure's strokes are joined in drawn order (as $1 sees a multistroke drawing); templates are
// prepared once, the drawing on every call, as in the game's recognizer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/levels/Recognizer.h"

namespace {

using sk::Vector2;

GestureLine Stroke(std::vector<Vector2> corners, int steps, bool closed = false) {
    GestureLine l;
    for (std::size_t i = 0; i + 1 < corners.size(); ++i)
        for (int s = 0; s < steps; ++s) l.points.push_back(Vector2::Lerp(corners[i], corners[i + 1], float(s) / steps));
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

// Half one-stroke, half two-stroke templates; with `closed`, one in four has a closed stroke.
std::vector<std::shared_ptr<const GesturePattern>> Templates(int count, bool closed) {
    std::vector<std::shared_ptr<const GesturePattern>> out;
    auto add = [&](std::vector<GestureLine> lines) {
        auto p = std::make_shared<GesturePattern>();
        p->id = p->name = "t" + std::to_string(out.size());
        p->gesture.lines = std::move(lines);
        out.push_back(p);
    };
    const int half = count / 2;
    for (int i = 0; i < half; ++i) {
        float k = float(i % 8), v = float(i / 8);
        if (i % 4 == 3)
            add({Circle(0.5f, 0.5f, 0.4f - 0.03f * v, 30 * k, 40, closed)});
        else
            add({Stroke({{0, 0}, {0.3f + 0.05f * k, 1 - 0.1f * v}, {0.7f, 0.1f * k}, {1, 1}}, 12)});
    }
    for (int i = 0; i < count - half; ++i) {
        float k = float(i % 8), v = float(i / 8);
        GestureLine second = i % 4 == 1 ? Circle(0.5f, 0.4f, 0.2f + 0.02f * k, 0, 30, closed)
                                        : Stroke({{0.5f, 0.9f - 0.1f * v}, {0.5f, 0.1f * k}, {0.9f, 0.2f}}, 10);
        add({Stroke({{0, 1}, {1, 1 - 0.05f * k - 0.02f * v}}, 15), second});
    }
    return out;
}

GestureData Drawing() {
    GestureData drawing;
    drawing.lines = {Stroke({{0, 300}, {290, 285}}, 40), Circle(150, 120, 60, 80, 70, false)};
    return drawing;
}

// ---- The classic $1 recognizer ----

class DollarOne {
public:
    static constexpr int kPoints = 64;
    static constexpr float kSize = 250.f;

    explicit DollarOne(const std::vector<std::shared_ptr<const GesturePattern>>& patterns) {
        for (const auto& p : patterns) templates_.push_back(Normalize(Joined(p->gesture)));
    }

    // The index of the best template and its score in [0, 1].
    std::pair<int, float> Recognize(const GestureData& drawing) const {
        const std::vector<Vector2> points = Normalize(Joined(drawing));
        float best = std::numeric_limits<float>::infinity();
        int index = -1;
        for (std::size_t t = 0; t < templates_.size(); ++t) {
            const float d = DistanceAtBestAngle(points, templates_[t]);
            if (d < best) {
                best = d;
                index = static_cast<int>(t);
            }
        }
        const float halfDiagonal = 0.5f * std::sqrt(2.f * kSize * kSize);
        return {index, 1.f - best / halfDiagonal};
    }

private:
    static std::vector<Vector2> Joined(const GestureData& figure) {
        std::vector<Vector2> out;
        for (const auto& l : figure.lines) out.insert(out.end(), l.points.begin(), l.points.end());
        return out;
    }

    static float PathLength(const std::vector<Vector2>& pts) {
        float d = 0.f;
        for (std::size_t i = 1; i < pts.size(); ++i) d += Vector2::Distance(pts[i - 1], pts[i]);
        return d;
    }

    // Every interval along the path, the point at which it ends is taken and the walk goes on from there.
    static std::vector<Vector2> Resample(const std::vector<Vector2>& pts) {
        const float interval = PathLength(pts) / (kPoints - 1);
        std::vector<Vector2> out{pts.front()};
        Vector2 from = pts.front();
        float walked = 0.f;
        for (std::size_t i = 1; i < pts.size() && out.size() < kPoints;) {
            const float d = Vector2::Distance(from, pts[i]);
            if (d > 0.f && walked + d >= interval) {
                from = from + (pts[i] - from) * ((interval - walked) / d);
                out.push_back(from);
                walked = 0.f;
            } else {
                walked += d;
                from = pts[i++];
            }
        }
        while (out.size() < kPoints) out.push_back(pts.back());  // rounding can leave the last one out
        out.resize(kPoints);
        return out;
    }

    static Vector2 Centroid(const std::vector<Vector2>& pts) {
        Vector2 c(0, 0);
        for (const auto& p : pts) c += p;
        return c * (1.f / static_cast<float>(pts.size()));
    }

    static void RotateBy(const std::vector<Vector2>& pts, float radians, std::vector<Vector2>& out) {
        const Vector2 c = Centroid(pts);
        const float cs = std::cos(radians), sn = std::sin(radians);
        out.resize(pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Vector2 d = pts[i] - c;
            out[i] = {d.x * cs - d.y * sn + c.x, d.x * sn + d.y * cs + c.y};
        }
    }

    static std::vector<Vector2> Normalize(const std::vector<Vector2>& raw) {
        std::vector<Vector2> pts = Resample(raw), rotated;
        const Vector2 c = Centroid(pts);
        RotateBy(pts, -std::atan2(c.y - pts[0].y, c.x - pts[0].x), rotated);
        float minX = rotated[0].x, maxX = minX, minY = rotated[0].y, maxY = minY;
        for (const auto& p : rotated) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const float w = std::max(maxX - minX, 1e-6f), h = std::max(maxY - minY, 1e-6f);
        for (auto& p : rotated) p = {p.x * kSize / w, p.y * kSize / h};
        const Vector2 moved = Centroid(rotated);
        for (auto& p : rotated) p -= moved;
        return rotated;
    }

    static float PathDistance(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
        float d = 0.f;
        for (std::size_t i = 0; i < a.size(); ++i) d += Vector2::Distance(a[i], b[i]);
        return d / static_cast<float>(a.size());
    }

    float DistanceAtAngle(const std::vector<Vector2>& pts, const std::vector<Vector2>& tmpl, float radians) const {
        RotateBy(pts, radians, scratch_);
        return PathDistance(scratch_, tmpl);
    }

    float DistanceAtBestAngle(const std::vector<Vector2>& pts, const std::vector<Vector2>& tmpl) const {
        const float phi = 0.5f * (-1.f + std::sqrt(5.f));
        float a = -45.f * sk::kDeg2Rad, b = 45.f * sk::kDeg2Rad;
        const float precision = 2.f * sk::kDeg2Rad;
        float x1 = phi * a + (1 - phi) * b, f1 = DistanceAtAngle(pts, tmpl, x1);
        float x2 = (1 - phi) * a + phi * b, f2 = DistanceAtAngle(pts, tmpl, x2);
        while (std::fabs(b - a) > precision) {
            if (f1 < f2) {
                b = x2;
                x2 = x1;
                f2 = f1;
                x1 = phi * a + (1 - phi) * b;
                f1 = DistanceAtAngle(pts, tmpl, x1);
            } else {
                a = x1;
                x1 = x2;
                f1 = f2;
                x2 = (1 - phi) * a + phi * b;
                f2 = DistanceAtAngle(pts, tmpl, x2);
            }
        }
        return std::min(f1, f2);
    }

    std::vector<std::vector<Vector2>> templates_;
    mutable std::vector<Vector2> scratch_;
};

// Milliseconds per call of each, measured in turns so that both see the same load on the machine: the
// medians over the turns.
struct Compared {
    double ours = 0, theirs = 0;
};
template <typename A, typename B>
Compared MillisecondsPerCall(A&& ours, B&& theirs) {
    using Clock = std::chrono::steady_clock;
    auto time = [](auto& call, int calls) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i) call();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / calls;
    };
    // Batches of about 5 ms each.
    const int ourCalls = std::max(1, static_cast<int>(5.0 / std::max(time(ours, 3), 1e-4)));
    const int theirCalls = std::max(1, static_cast<int>(5.0 / std::max(time(theirs, 3), 1e-4)));
    std::vector<double> a, b;
    for (int turn = 0; turn < 21; ++turn) {
        a.push_back(time(ours, ourCalls));
        b.push_back(time(theirs, theirCalls));
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    return {median(a), median(b)};
}

// Args: templates, threads, closed strokes (0 or 1).
void BM_Recognize(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool closed = state.range(2) != 0;
    Recognizer r;
    r.patterns = Templates(count, closed);
    r.numberOfThreads = static_cast<int>(state.range(1));
    const GestureData drawing = Drawing();
    r.Recognize(drawing, true);  // the templates are prepared on the first call after they are set
    for (auto _ : state) benchmark::DoNotOptimize(r.Recognize(drawing, true));

    const DollarOne dollar(r.patterns);
    const Compared c = MillisecondsPerCall([&] { benchmark::DoNotOptimize(r.Recognize(drawing, true)); },
                                           [&] { benchmark::DoNotOptimize(dollar.Recognize(drawing)); });
    state.counters["ms"] = c.ours;
    state.counters["dollar1_ms"] = c.theirs;
    state.counters["vs_dollar1"] = c.ours / c.theirs;
    state.SetLabel(std::to_string(count) + (closed ? " templates (1 in 4 closed), " : " open templates, ") +
                   std::to_string(r.numberOfThreads) + " thread(s); goal: vs_dollar1 <= 1");
}
BENCHMARK(BM_Recognize)
    ->ArgsProduct({{16, 48}, {1, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
