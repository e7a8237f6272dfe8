#include "game/levels/Recognizer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <numeric>
#include <limits>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

using sk::Vector2;

namespace {

constexpr int kReach = 10;  // points before and after for directions and turning
constexpr float kDiagonal = 1.4142135f;

float Dir(Vector2 v) { return std::atan2(v.y, v.x) * 57.29578f; }

// Signed smallest difference from a to b, in (-180, 180].
float Delta(float a, float b) {
    float d = sk::Mathf::Repeat(b - a, 360.f);
    if (d > 180.f) d -= 360.f;
    return d;
}

float Positive(float degrees) { return degrees < 0.f ? degrees + 360.f : degrees; }

// The sums below are added strictly in point order, one term after the other, so every way of computing them
// gives the same float. Where SSE2 is there, the terms are worked out four at a time with the very operations
// of the one-at-a-time code (no fused or reordered arithmetic), then added in order.
float PositionTerm(Vector2 a, Vector2 b) { return Vector2::Distance(a, b) / kDiagonal; }
float AngleTerm(float a, float b) { return std::fabs(Delta(a, b)) / 360.f; }
float CurvatureTerm(float a, float b) { return std::fabs(a - b) / 360.f; }

#if defined(__SSE2__)

#define SK_INLINE [[gnu::always_inline]] inline

// What std::floor gives, four at a time (the compiler's own inline sequence: truncate, step down below,
// keep the sign of zero; values of 2^23 and more, infinities and NaN pass unchanged).
SK_INLINE __m128 Floor4(__m128 x) {
    const __m128 sign = _mm_set1_ps(-0.f);
    const __m128 big = _mm_set1_ps(8388608.f);
    const __m128 small = _mm_cmplt_ps(_mm_andnot_ps(sign, x), big);
    __m128 f = _mm_cvtepi32_ps(_mm_cvttps_epi32(x));
    f = _mm_sub_ps(f, _mm_and_ps(_mm_cmpgt_ps(f, x), _mm_set1_ps(1.f)));
    f = _mm_or_ps(f, _mm_and_ps(x, sign));
    return _mm_or_ps(_mm_and_ps(small, f), _mm_andnot_ps(small, x));
}

// c ? a : b, lane by lane.
SK_INLINE __m128 Select(__m128 c, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(c, a), _mm_andnot_ps(c, b)); }

// Points i .. i + 3 given by the x of the first.
SK_INLINE __m128 PositionTerms4(const Vector2* a, const Vector2* b) {
    static_assert(sizeof(Vector2) == 2 * sizeof(float));
    const float* fa = &a->x;
    const float* fb = &b->x;
    const __m128 d01 = _mm_sub_ps(_mm_loadu_ps(fa), _mm_loadu_ps(fb));
    const __m128 d23 = _mm_sub_ps(_mm_loadu_ps(fa + 4), _mm_loadu_ps(fb + 4));
    const __m128 dx = _mm_shuffle_ps(d01, d23, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 dy = _mm_shuffle_ps(d01, d23, _MM_SHUFFLE(3, 1, 3, 1));
    const __m128 length = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)));
    return _mm_div_ps(length, _mm_set1_ps(kDiagonal));
}

// Delta, then its size: Repeat (t - floor(t / 360) * 360, clamped to 0 .. 360), folded to (-180, 180].
SK_INLINE __m128 AngleTerms4(const float* a, const float* b) {
    const __m128 full = _mm_set1_ps(360.f), half = _mm_set1_ps(180.f), zero = _mm_setzero_ps();
    const __m128 t = _mm_sub_ps(_mm_loadu_ps(b), _mm_loadu_ps(a));
    __m128 d = _mm_sub_ps(t, _mm_mul_ps(Floor4(_mm_div_ps(t, full)), full));
    d = Select(_mm_cmplt_ps(d, zero), zero, Select(_mm_cmpgt_ps(d, full), full, d));
    d = Select(_mm_cmpgt_ps(d, half), _mm_sub_ps(d, full), d);
    return _mm_div_ps(_mm_andnot_ps(_mm_set1_ps(-0.f), d), full);
}

SK_INLINE __m128 CurvatureTerms4(const float* a, const float* b) {
    const __m128 d = _mm_sub_ps(_mm_loadu_ps(a), _mm_loadu_ps(b));
    return _mm_div_ps(_mm_andnot_ps(_mm_set1_ps(-0.f), d), _mm_set1_ps(360.f));
}

struct Four {
    alignas(16) float v[4];
    explicit Four(__m128 x) { _mm_store_ps(v, x); }
};

#endif

float PositionSum(std::span<const Vector2> p1, std::span<const Vector2> p2) {
    const std::size_t n = std::min(p1.size(), p2.size());
    float sum = 0.f;
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        const Four t(PositionTerms4(&p1[i], &p2[i]));
        for (float v : t.v) sum += v;
    }
#endif
    for (; i < n; ++i) sum += PositionTerm(p1[i], p2[i]);
    return sum;
}

float AngleSum(std::span<const float> a1, std::span<const float> a2) {
    const std::size_t n = std::min(a1.size(), a2.size());
    float sum = 0.f;
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        const Four t(AngleTerms4(&a1[i], &a2[i]));
        for (float v : t.v) sum += v;
    }
#endif
    for (; i < n; ++i) sum += AngleTerm(a1[i], a2[i]);
    return sum;
}

float CurvatureSum(std::span<const float> c1, std::span<const float> c2) {
    const std::size_t n = std::min(c1.size(), c2.size());
    float sum = 0.f;
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        const Four t(CurvatureTerms4(&c1[i], &c2[i]));
        for (float v : t.v) sum += v;
    }
#endif
    for (; i < n; ++i) sum += CurvatureTerm(c1[i], c2[i]);
    return sum;
}

// A resampled stroke with its direction and turning arrays, worked out once per recognition.
struct Prepared {
    Recognizer::Points points;
    std::vector<float> angles;
    std::vector<float> curvature;

    static Prepared Of(Recognizer::Points pts) {
        Prepared p;
        p.angles = Recognizer::CalcAngles(pts);
        p.curvature = Recognizer::CalcCurvature(pts);
        p.points = std::move(pts);
        return p;
    }
};

// A stroke's arrays as Linear reads them.
struct StrokeView {
    std::span<const Vector2> points;
    std::span<const float> angles;
    std::span<const float> curvature;
};

StrokeView View(const Prepared& p) { return {p.points, p.angles, p.curvature}; }

// The three sums side by side: each is still added in point order, but the three run at once.
Score Linear(const StrokeView& a, const StrokeView& b) {
    if (a.points.empty() || b.points.empty()) return Score::MaxDistance();
    const std::size_t n = std::min(a.points.size(), b.points.size());
    if (std::min(a.angles.size(), b.angles.size()) != n || std::min(a.curvature.size(), b.curvature.size()) != n)
        return {PositionSum(a.points, b.points), CurvatureSum(a.curvature, b.curvature), AngleSum(a.angles, b.angles)};
    float position = 0.f, curvature = 0.f, angle = 0.f;
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        const Four p(PositionTerms4(&a.points[i], &b.points[i]));
        const Four c(CurvatureTerms4(&a.curvature[i], &b.curvature[i]));
        const Four t(AngleTerms4(&a.angles[i], &b.angles[i]));
        for (int k = 0; k < 4; ++k) {
            position += p.v[k];
            curvature += c.v[k];
            angle += t.v[k];
        }
    }
#endif
    for (; i < n; ++i) {
        position += PositionTerm(a.points[i], b.points[i]);
        curvature += CurvatureTerm(a.curvature[i], b.curvature[i]);
        angle += AngleTerm(a.angles[i], b.angles[i]);
    }
    return {position, curvature, angle};
}

// The least position sum at which a score can no longer be greater than the bar, whatever the other two sums:
// those add 0 or more, and the score never grows with any distance. Found over the float order, as the score
// only falls as the position sum grows. Infinity when even an infinite sum can beat the bar.
float PositionLimit(float bar) {
    auto beats = [bar](float position) { return Score(position, 0.f, 0.f).score() > bar; };
    const float inf = std::numeric_limits<float>::infinity();
    if (beats(inf)) return inf;
    if (!beats(0.f)) return 0.f;
    // Near where the score formula crosses the bar, then to the exact float a step at a time.
    float x = std::clamp(50.f * (1.f - (6.f * bar - 2.f) / 4.f), 0.f, 50.f);
    for (int step = 0; step < 64; ++step) {
        if (beats(x)) {
            x = std::nextafter(x, inf);
            continue;
        }
        const float below = std::nextafter(x, 0.f);
        if (x > 0.f && !beats(below)) {
            x = below;
            continue;
        }
        return x;
    }
    // Over the float order otherwise: positive floats order as their bits.
    std::uint32_t lo = 0, hi = 0x7f800000u;  // beats(lo), not beats(hi)
    while (hi - lo > 1) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        float f;
        std::memcpy(&f, &mid, sizeof f);
        (beats(f) ? lo : hi) = mid;
    }
    float limit;
    std::memcpy(&limit, &hi, sizeof limit);
    return limit;
}

// Linear, given up (false) as soon as the position sum reaches the limit: float sums of terms of 0 or more
// never shrink, so the score could not beat the bar the limit was found for.
bool LinearBelowLimit(const StrokeView& a, const StrokeView& b, float limit, Score& out) {
    if (a.points.empty() || b.points.empty()) {
        out = Score::MaxDistance();
        return true;
    }
    const std::size_t n = std::min(a.points.size(), b.points.size());
    if (std::min(a.angles.size(), b.angles.size()) != n || std::min(a.curvature.size(), b.curvature.size()) != n) {
        out = Linear(a, b);
        return true;
    }
    float position = 0.f;
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        const Four p(PositionTerms4(&a.points[i], &b.points[i]));
        for (float v : p.v) position += v;
        if (position >= limit) return false;
    }
#endif
    for (; i < n; ++i) position += PositionTerm(a.points[i], b.points[i]);
    if (position >= limit) return false;

    float curvature = 0.f, angle = 0.f;
    i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        const Four c(CurvatureTerms4(&a.curvature[i], &b.curvature[i]));
        const Four t(AngleTerms4(&a.angles[i], &b.angles[i]));
        for (int k = 0; k < 4; ++k) {
            curvature += c.v[k];
            angle += t.v[k];
        }
    }
#endif
    for (; i < n; ++i) {
        curvature += CurvatureTerm(a.curvature[i], b.curvature[i]);
        angle += AngleTerm(a.angles[i], b.angles[i]);
    }
    out = {position, curvature, angle};
    return true;
}

// A closed template stroke and every rotation of it (start moved to point r, start repeated at the end).
// Away from the ends of a rotation its chords are chords of the ring, so their directions and turning are
// worked out once; the few near the ends are worked out once per rotation. Every value is the float the
// rotated copy would give, and a rotation is read in place from the ring written out twice.
class Ring {
public:
    explicit Ring(Recognizer::Points pts) : p_(std::move(pts)) {
        const std::size_t m = p_.size();
        cached_ = m >= 2 * kReach;
        if (!cached_) return;
        const std::size_t n = m + 1;
        std::vector<float> mid(m), turn(m), back(m);
        for (std::size_t j = 0; j < m; ++j) {
            mid[j] = Positive(Dir(p_[(j + kReach) % m] - p_[(j + m - kReach) % m]));
            back[j] = Dir(p_[j] - p_[(j + m - kReach) % m]);
        }
        for (std::size_t j = 0; j < m; ++j) turn[j] = Delta(back[j], back[(j + kReach) % m]);
        twice_.resize(2 * m);
        mid2_.resize(2 * m);
        turn2_.resize(2 * m);
        for (std::size_t j = 0; j < 2 * m; ++j) {
            twice_[j] = p_[j % m];
            mid2_[j] = mid[j % m];
            turn2_[j] = turn[j % m];
        }
        // The directions of the first and last kReach points of each rotation.
        ends_.resize(m * 2 * kReach);
        for (std::size_t r = 0; r < m; ++r) {
            auto at = [&](std::size_t k) { return twice_[r + k]; };
            float* e = &ends_[r * 2 * kReach];
            for (std::size_t i = 0; i < static_cast<std::size_t>(kReach); ++i) {
                e[i] = Positive(Dir(at(std::min(i + kReach, n - 1)) - at(0)));
                const std::size_t j = n - kReach + i;
                e[kReach + i] = Positive(Dir(at(n - 1) - at(j - kReach)));
            }
        }
    }

    std::size_t size() const { return p_.size(); }

    // Rotation r, its arrays written to the scratch where they cannot be read in place.
    StrokeView Rotation(std::size_t r, Prepared& scratch) const {
        const std::size_t m = p_.size(), n = m + 1;
        if (!cached_) return Uncached(r, scratch);
        scratch.angles.resize(n);
        scratch.curvature.resize(n);
        const float* e = &ends_[r * 2 * kReach];
        std::copy(e, e + kReach, scratch.angles.begin());
        std::copy(mid2_.begin() + static_cast<std::ptrdiff_t>(r + kReach),
                  mid2_.begin() + static_cast<std::ptrdiff_t>(r + n - kReach), scratch.angles.begin() + kReach);
        std::copy(e + kReach, e + 2 * kReach, scratch.angles.begin() + static_cast<std::ptrdiff_t>(n - kReach));
        std::fill(scratch.curvature.begin(), scratch.curvature.begin() + kReach, 0.f);
        std::copy(turn2_.begin() + static_cast<std::ptrdiff_t>(r + kReach),
                  turn2_.begin() + static_cast<std::ptrdiff_t>(r + n - kReach), scratch.curvature.begin() + kReach);
        std::fill(scratch.curvature.begin() + static_cast<std::ptrdiff_t>(n - kReach), scratch.curvature.end(), 0.f);
        return {std::span<const Vector2>(twice_).subspan(r, n), scratch.angles, scratch.curvature};
    }

private:
    // Too short for chords of the ring: the rotated copy itself.
    StrokeView Uncached(std::size_t r, Prepared& out) const {
        const std::size_t m = p_.size(), n = m + 1;
        out.points.resize(n);
        for (std::size_t k = 0; k < n; ++k) out.points[k] = p_[(r + k) % m];
        out.angles = Recognizer::CalcAngles(out.points);
        out.curvature = Recognizer::CalcCurvature(out.points);
        return View(out);
    }

    Recognizer::Points p_;
    bool cached_ = false;
    Recognizer::Points twice_;
    std::vector<float> mid2_;
    std::vector<float> turn2_;
    std::vector<float> ends_;  // per rotation: the first kReach directions, then the last kReach
};

// The first rotation counts, then any strictly greater one replaces it. A rotation that cannot beat the best so
// far is never the answer and is given up early. With a floor, the caller only wants a score greater than it:
// rotations that cannot beat it are given up too, and the answer is exact only when it is above the floor.
Score Circular(const Prepared& a, const Ring& ring, Prepared& scratch, std::optional<float> floor) {
    if (a.points.empty() || ring.size() == 0) return Score::MaxDistance();
    const StrokeView drawn = View(a);
    Score best = Linear(drawn, ring.Rotation(0, scratch));
    float bestScore = best.score();
    float bar = std::numeric_limits<float>::quiet_NaN(), limit = 0.f;
    for (std::size_t r = 1; r < ring.size(); ++r) {
        float now = bestScore;
        if (floor) now = std::max(now, *floor);
        if (!(now == bar)) {
            bar = now;
            // A NaN bar is never beaten: a NaN best is never replaced.
            limit = bar == bar ? PositionLimit(bar) : -std::numeric_limits<float>::infinity();
        }
        Score s;
        if (!LinearBelowLimit(drawn, ring.Rotation(r, scratch), limit, s)) continue;
        const float score = s.score();
        if (score > bestScore) {
            best = s;
            bestScore = score;
        }
    }
    return best;
}

// One stroke of a template in one direction, ready for comparison.
struct TemplateStroke {
    std::optional<Prepared> open;
    std::optional<Ring> closed;
};

TemplateStroke PrepareTemplateStroke(Recognizer::Points pts, bool closed) {
    TemplateStroke t;
    if (closed)
        t.closed.emplace(std::move(pts));
    else
        t.open = Prepared::Of(std::move(pts));
    return t;
}

// With a floor, a score not greater than it may come back in place of the exact one.
Score ScoreAgainst(const Prepared& a, const TemplateStroke& t, Prepared& scratch, std::optional<float> floor = {}) {
    if (t.closed) return Circular(a, *t.closed, scratch, floor);
    if (!floor) return Linear(View(a), View(*t.open));
    Score s;
    return LinearBelowLimit(View(a), View(*t.open), PositionLimit(*floor), s) ? s : Score::MaxDistance();
}

// The orderings in the same sequence as Recognizer::GenPermutations, without building the list.
template <typename F>
void Permute(std::vector<int>& order, std::size_t k, F& visit) {
    if (k + 1 >= order.size()) {
        visit(std::span<const int>(order));
        return;
    }
    Permute(order, k + 1, visit);
    for (std::size_t i = k + 1; i < order.size(); ++i) {
        std::swap(order[k], order[i]);
        Permute(order, k + 1, visit);
        std::swap(order[k], order[i]);
    }
}

Recognizer::Points Reversed(const Recognizer::Points& pts) { return Recognizer::Points(pts.rbegin(), pts.rend()); }

// A template worked out for comparison, with what it was made from so that a change is noticed.
struct PreparedPattern {
    std::shared_ptr<const GesturePattern> source;  // null for a null entry of the list
    GestureData gesture;                           // the template's figure as it was prepared
    bool useLinesOrder = false;
    bool useLinesDirections = false;
    std::vector<TemplateStroke> forward;
    std::vector<TemplateStroke> backward;  // only when the directions are free
};

// Bit for bit, so a template holding NaN still counts as unchanged.
bool SameFigure(const GestureData& a, const GestureData& b) {
    if (a.lines.size() != b.lines.size()) return false;
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
        const auto& x = a.lines[i];
        const auto& y = b.lines[i];
        if (x.closedLine != y.closedLine || x.points.size() != y.points.size()) return false;
        if (!x.points.empty() && std::memcmp(x.points.data(), y.points.data(), x.points.size() * sizeof(Vector2)) != 0)
            return false;
    }
    return true;
}

bool Unchanged(const PreparedPattern& prepared, const std::shared_ptr<const GesturePattern>& now) {
    if (prepared.source != now) return false;
    if (!now) return true;
    return prepared.useLinesOrder == now->useLinesOrder && prepared.useLinesDirections == now->useLinesDirections &&
           SameFigure(prepared.gesture, now->gesture);
}

// Worker threads kept for the whole run: a recognition hands its template ranges to them and searches one
// itself, so no thread is started per call. Never destroyed: a detached asynchronous recognition may still
// be searching at exit.
class WorkerPool {
public:
    static WorkerPool& Get() {
        static auto* pool = new WorkerPool;
        return *pool;
    }

    // Runs task(0) .. task(count - 1) and returns when all have run: task 0 on the calling thread, the others
    // on the workers, or on the calling thread too when no worker has taken them yet (or none can be started).
    void Run(int count, const std::function<void(int)>& task) {
        if (count <= 0) return;
        if (count == 1) {
            task(0);
            return;
        }
        auto batch = std::make_shared<Batch>(task, count);
        {
            std::lock_guard lock(mutex_);
            Grow(std::min(count, Recognizer::MaxThreads) - 1);
            for (int i = 1; i < count; ++i) queue_.push_back(batch);
        }
        wake_.notify_all();
        batch->RunOne(0);
        batch->Drain();
        std::unique_lock lock(batch->mutex);
        batch->allDone.wait(lock, [&] { return batch->finished == batch->count; });
    }

private:
    struct Batch {
        Batch(const std::function<void(int)>& t, int n) : task(&t), count(n) {}
        const std::function<void(int)>* task;  // valid until every task has run
        const int count;
        std::atomic<int> next{1};  // task 0 is the caller's
        std::mutex mutex;
        std::condition_variable allDone;
        int finished = 0;

        void RunOne(int j) {
            (*task)(j);
            std::lock_guard lock(mutex);
            if (++finished == count) allDone.notify_all();
        }
        // Runs the tasks nobody has claimed yet.
        void Drain() {
            for (int j = next.fetch_add(1); j < count; j = next.fetch_add(1)) RunOne(j);
        }
    };

    void Grow(int wanted) {
        while (workers_ < wanted) {
            try {
                std::thread([this] { Work(); }).detach();
            } catch (const std::system_error&) {
                return;  // the callers search the ranges themselves
            }
            ++workers_;
        }
    }

    void Work() {
        for (;;) {
            std::shared_ptr<Batch> batch;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return !queue_.empty(); });
                batch = std::move(queue_.front());
                queue_.pop_front();
            }
            batch->Drain();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Batch>> queue_;
    int workers_ = 0;
};

}  // namespace

struct Recognizer::Query {
    std::vector<Prepared> strokes;
    bool allOrders = true;
};

struct Recognizer::Templates {
    std::vector<PreparedPattern> entries;  // one per pattern, in order
    std::size_t mostStrokes = 0;
};

// ---- Kept templates ----

Recognizer::Recognizer(const Recognizer& other)
    : sk::Behaviour(), numberOfThreads(other.numberOfThreads), patterns(other.patterns) {
    std::lock_guard lock(other.preparedMutex_);
    prepared_[0] = other.prepared_[0];
    prepared_[1] = other.prepared_[1];
}

Recognizer& Recognizer::operator=(const Recognizer& other) {
    if (this == &other) return *this;
    std::shared_ptr<const Templates> kept[2];
    {
        std::lock_guard lock(other.preparedMutex_);
        kept[0] = other.prepared_[0];
        kept[1] = other.prepared_[1];
    }
    numberOfThreads = other.numberOfThreads;
    patterns = other.patterns;
    std::lock_guard lock(preparedMutex_);
    prepared_[0] = std::move(kept[0]);
    prepared_[1] = std::move(kept[1]);
    return *this;
}

std::shared_ptr<const Recognizer::Templates> Recognizer::PreparedTemplates(bool normalizeScale) const {
    std::lock_guard lock(preparedMutex_);
    auto& kept = prepared_[normalizeScale ? 1 : 0];
    if (kept && kept->entries.size() == patterns.size() &&
        std::equal(kept->entries.begin(), kept->entries.end(), patterns.begin(), Unchanged))
        return kept;

    auto made = std::make_shared<Templates>();
    made->entries.reserve(patterns.size());
    for (const auto& pattern : patterns) {
        PreparedPattern& entry = made->entries.emplace_back();
        entry.source = pattern;
        if (!pattern) continue;
        entry.gesture = pattern->gesture;
        entry.useLinesOrder = pattern->useLinesOrder;
        entry.useLinesDirections = pattern->useLinesDirections;
        made->mostStrokes = std::max(made->mostStrokes, pattern->gesture.lines.size());
        const GestureData figure = NormalizeData(pattern->gesture, normalizeScale);
        for (const auto& line : figure.lines) {
            if (!pattern->useLinesDirections)
                entry.backward.push_back(PrepareTemplateStroke(Reversed(line.points), line.closedLine));
            entry.forward.push_back(PrepareTemplateStroke(line.points, line.closedLine));
        }
    }
    kept = std::move(made);
    return kept;
}

// ---- Recognition ----

Recognizer::ResultPtr Recognizer::Recognize(const GestureData& figure, bool normalizeScale) const {
    if (patterns.empty()) return Run(Templates(), numberOfThreads, figure, normalizeScale);
    return Run(*PreparedTemplates(normalizeScale), numberOfThreads, figure, normalizeScale);
}

Recognizer::ResultPtr Recognizer::Run(const Templates& templates, int threads, const GestureData& figure,
                                      bool normalizeScale) {
    const auto start = std::chrono::steady_clock::now();
    GestureData query = NormalizeData(figure, normalizeScale);
    auto result = findPattern(query, templates, threads);
    auto timed = std::make_shared<RecognitionResult>(*result);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    timed->recognitionTime = static_cast<float>(ms.count()) / 1000.f;
    return timed;
}

Recognizer::ResultPtr Recognizer::findPattern(const GestureData& query, const Templates& prepared, int threads) {
    auto none = [] {
        auto r = std::make_shared<RecognitionResult>();
        r->score = Score::MaxDistance();
        return ResultPtr(std::move(r));
    };
    const Templates* templates = &prepared;
    const std::size_t strokes = query.lines.size();
    if (templates->entries.empty() || strokes == 0) return none();
    const std::size_t most = templates->mostStrokes;
    if (strokes > most) {
        sk::Log::Warning(fmt::format("Recognizer: a figure of {} strokes has more than any template ({}); not matched",
                                     strokes, most));
        return none();
    }

    Query q;
    q.allOrders = strokes <= static_cast<std::size_t>(MaxStrokesForAllOrders);
    if (!q.allOrders)
        sk::Log::Warning(fmt::format("Recognizer: a figure of {} strokes has too many to try every order; only the "
                                     "drawn order is tried",
                                     strokes));
    q.strokes.reserve(strokes);
    for (const auto& line : query.lines) q.strokes.push_back(Prepared::Of(line.points));

    const int count = static_cast<int>(templates->entries.size());
    // Handing a range to another thread costs more than searching a few templates, so each worker gets
    // a share worth the handoff (the winner is the same for any number of workers).
    const int worthWorkers = std::max(1, count / TemplatesPerWorker);
    const int workers = std::clamp(std::min({threads, MaxThreads, worthWorkers}), 1, count);
    std::vector<Best> bests(static_cast<std::size_t>(workers));
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(workers));
    const std::function<void(int)> range = [&](int j) {
        const int first = static_cast<int>(static_cast<long long>(count) * j / workers);
        const int last = static_cast<int>(static_cast<long long>(count) * (j + 1) / workers) - 1;
        try {
            bests[static_cast<std::size_t>(j)] = SearchThroughPatterns(first, last, q, *templates);
        } catch (...) {
            errors[static_cast<std::size_t>(j)] = std::current_exception();
        }
    };
    WorkerPool::Get().Run(workers, range);
    for (auto& e : errors)
        if (e) std::rethrow_exception(e);

    // Merged in range order, so ties go to the earlier template as in a single-threaded search.
    Best best;
    for (const auto& b : bests)
        if (b.index >= 0 && b.score > best.score) best = b;
    auto result = std::make_shared<RecognitionResult>();
    result->score = best.score;
    if (best.index >= 0) result->gesture = templates->entries[static_cast<std::size_t>(best.index)].source;
    return result;
}

Recognizer::Best Recognizer::SearchThroughPatterns(int first, int last, const Query& query, const Templates& templates) {
    Best best;
    const std::size_t k = query.strokes.size();
    Prepared scratch;
    std::vector<int> order(k);
    std::vector<std::optional<Score>> pairs(k * k);
    for (int index = first; index <= last; ++index) {
        const PreparedPattern& pattern = templates.entries[static_cast<std::size_t>(index)];
        if (!pattern.source || pattern.forward.size() != k) continue;

        const bool bothWays = !pattern.useLinesDirections;
        // Drawn stroke q against template stroke t, the better direction; each pair is worked out once.
        std::fill(pairs.begin(), pairs.end(), std::nullopt);
        auto pair = [&](std::size_t q, std::size_t t) -> const Score& {
            auto& slot = pairs[q * k + t];
            if (!slot) {
                Score s = ScoreAgainst(query.strokes[q], pattern.forward[t], scratch);
                if (bothWays) {
                    // Only a greater score counts, so the other way is given up once it cannot be.
                    Score r = ScoreAgainst(query.strokes[q], pattern.backward[t], scratch, s.score());
                    if (r > s) s = r;
                }
                slot = s;
            }
            return *slot;
        };
        auto visit = [&](std::span<const int> candidate) {
            const auto n = static_cast<float>(k);
            // A closed template stroke is costly to score: first see whether the order could win with that
            // stroke's distances taken as 0 (the sums of distances of 0 or more only grow, so this is a
            // bound), and give the order up when it could not.
            bool pending = false;
            float p = 0.f, c = 0.f, a = 0.f;
            for (std::size_t i = 0; i < k; ++i) {
                const std::size_t q = static_cast<std::size_t>(candidate[i]);
                if (!pairs[q * k + i] && pattern.forward[i].closed) {
                    pending = true;
                    continue;
                }
                const Score& s = pair(q, i);
                p += s.positionDistance;
                c += s.curvatureDistance;
                a += s.angleDistance;
            }
            if (pending && !(Score(p / n, c / n, a / n) > best.score)) return;

            float position = 0.f, curvature = 0.f, angle = 0.f;
            for (std::size_t i = 0; i < k; ++i) {
                const Score& s = pair(static_cast<std::size_t>(candidate[i]), i);
                position += s.positionDistance;
                curvature += s.curvatureDistance;
                angle += s.angleDistance;
            }
            Score total(position / n, curvature / n, angle / n);
            if (total > best.score) best = {total, index};
        };
        std::iota(order.begin(), order.end(), 0);
        if (pattern.useLinesOrder || !query.allOrders)
            visit(order);
        else
            Permute(order, 0, visit);
    }
    return best;
}

// ---- Asynchronous recognition ----

Recognizer::AsyncRecognition::~AsyncRecognition() {
    if (!thread_.joinable()) return;
    // The worker owns its share of the state, so it may finish after its handle has gone.
    if (state_->finished.load(std::memory_order_acquire))
        thread_.join();
    else
        thread_.detach();
}

bool Recognizer::AsyncRecognition::Poll() {
    if (delivered_) return true;
    if (!state_->finished.load(std::memory_order_acquire)) return false;
    if (thread_.joinable()) thread_.join();
    delivered_ = true;
    if (!state_->error.empty()) sk::Log::Error("Recognizer: recognition failed: " + state_->error);
    if (callback_) callback_(state_->result ? state_->result : RecognitionResult::Empty());
    return true;
}

std::unique_ptr<Recognizer::AsyncRecognition> Recognizer::StartAsync(const GestureData& figure,
                                                                      ResultCallback callback,
                                                                      bool normalizeScale) const {
    std::unique_ptr<AsyncRecognition> job(new AsyncRecognition());
    job->callback_ = std::move(callback);
    // The worker gets the templates as they are now, prepared here; the recognizer itself (a component of
    // the main thread) is never touched from the worker.
    std::shared_ptr<const Templates> templates =
        patterns.empty() ? std::make_shared<const Templates>() : PreparedTemplates(normalizeScale);
    auto work = [state = job->state_, templates, threads = numberOfThreads, figure, normalizeScale] {
        try {
            state->result = Run(*templates, threads, figure, normalizeScale);
        } catch (const std::exception& e) {
            state->error = e.what();
        } catch (...) {
            state->error = "unknown failure";
        }
        state->finished.store(true, std::memory_order_release);
    };
    try {
        job->thread_ = std::thread(work);
    } catch (const std::system_error&) {
        work();
    }
    return job;
}

sk::Sequence Recognizer::WaitForAsync(std::shared_ptr<AsyncRecognition> job) {
    // Never inside the call that starts it, however fast the worker is.
    do {
        co_await sk::NextFrame();
    } while (!job->Poll());
}

sk::SequenceId Recognizer::RecognizeAsync(const GestureData& figure, ResultCallback callback, bool normalizeScale) {
    if (!sceneObject()) {
        sk::Log::Error("Recognizer: RecognizeAsync needs a recognizer in a scene");
        return 0;
    }
    std::shared_ptr<AsyncRecognition> job = StartAsync(figure, std::move(callback), normalizeScale);
    return StartSequence(WaitForAsync(std::move(job)));
}

// ---- Steps ----

GestureData Recognizer::NormalizeData(const GestureData& figure, bool normalizeScale) {
    GestureData data = NormalizeClosedLines(figure);
    if (normalizeScale) data = NormalizeScale(data);
    return NormalizeDistribution(data, Detail);
}

GestureData Recognizer::NormalizeClosedLines(const GestureData& figure) {
    GestureData out = figure;
    for (auto& line : out.lines)
        if (line.closedLine && !line.points.empty())
            line.points.push_back(Vector2::Lerp(line.points.back(), line.points.front(), 0.99f));
    return out;
}

sk::Rect Recognizer::CalcRect(const GestureData& figure) {
    bool any = false;
    float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;
    for (const auto& line : figure.lines)
        for (const auto& p : line.points) {
            if (!any) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
                continue;
            }
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    const float width = maxX - minX, height = maxY - minY;
    const float side = std::max(width, height);
    const float cx = minX + width / 2.f, cy = minY + height / 2.f;
    return {cx - side / 2.f, cy - side / 2.f, side, side};
}

GestureData Recognizer::NormalizeScale(const GestureData& figure) {
    const sk::Rect rect = CalcRect(figure);
    const float s = rect.width;
    GestureData out = figure;
    for (auto& line : out.lines)
        for (auto& p : line.points) {
            if (s == 0.f) {
                p = Vector2(0.f, 0.f);
                continue;
            }
            p = Vector2(sk::Mathf::Clamp01((p.x - rect.x) / s), sk::Mathf::Clamp01((p.y - rect.y) / s));
        }
    return out;
}

GestureData Recognizer::NormalizeDistribution(const GestureData& figure, int n) {
    GestureData out;
    out.lines.reserve(figure.lines.size());
    for (const auto& line : figure.lines) {
        GestureLine l;
        l.closedLine = line.closedLine;
        l.points = NormalizeDistribution(line.points, n);
        out.lines.push_back(std::move(l));
    }
    return out;
}

Recognizer::Points Recognizer::NormalizeDistribution(std::span<const Vector2> points, int n) {
    if (points.empty() || n < 0) return {};
    const std::size_t count = points.size();
    std::vector<float> t(count, 0.f);
    for (std::size_t i = 1; i < count; ++i) t[i] = t[i - 1] + Vector2::Distance(points[i], points[i - 1]);
    const float total = t.back();
    // A stroke without length would divide 0 by 0: it becomes copies of its point.
    if (!(total > 0.f)) return Points(static_cast<std::size_t>(n) + 1, points.front());
    for (auto& v : t) v /= total;
    const bool ordered = std::isfinite(total);

    Points out;
    out.reserve(static_cast<std::size_t>(n) + 1);
    std::size_t from = 0;
    for (int k = 0; k <= n; ++k) {
        const float u = static_cast<float>(k) / static_cast<float>(n);
        // The lengths only grow, so the first matching segment for u never lies before that of the last u.
        std::size_t i = ordered ? from : 0;
        while (i + 1 < count && !(t[i] <= u && u <= t[i + 1])) ++i;
        if (i + 1 < count) {
            from = i;
            const float span = t[i + 1] - t[i];
            const float f = span == 0.f ? 0.f : (u - t[i]) / span;
            out.push_back(Vector2::Lerp(points[i], points[i + 1], f));
        } else {
            out.push_back(FindByNormalized(points, t, u));
        }
    }
    return out;
}

Vector2 Recognizer::FindByNormalized(std::span<const Vector2> points, std::span<const float> lengths, float u) {
    if (points.empty()) return {};
    const std::size_t count = std::min(points.size(), lengths.size());
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (lengths[i] <= u && u <= lengths[i + 1]) {
            const float span = lengths[i + 1] - lengths[i];
            const float f = span == 0.f ? 0.f : (u - lengths[i]) / span;
            return Vector2::Lerp(points[i], points[i + 1], f);
        }
    }
    return u <= 0.5f ? points.front() : points.back();
}

std::vector<std::vector<int>> Recognizer::GenPermutations(int count) {
    std::vector<std::vector<int>> all;
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    auto collect = [&](std::span<const int> o) { all.emplace_back(o.begin(), o.end()); };
    Permute(order, 0, collect);
    return all;
}

GestureData Recognizer::makePermutation(const GestureData& figure, std::span<const int> order) {
    GestureData out;
    out.lines.reserve(order.size());
    for (int i : order) out.lines.push_back(figure.lines.at(static_cast<std::size_t>(i)));
    return out;
}

Score Recognizer::CalcScore(const GestureData& a, const GestureData& b, bool useLinesDirections) {
    if (a.lines.size() != b.lines.size() || a.lines.empty()) return Score::MaxDistance();
    float position = 0.f, curvature = 0.f, angle = 0.f;
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
        const auto& drawn = a.lines[i].points;
        const auto& tmpl = b.lines[i];
        Score s = CalcListScore(drawn, tmpl.points, tmpl.closedLine);
        if (!useLinesDirections) {
            Points reversed = Reversed(tmpl.points);
            Score r = CalcListScore(drawn, reversed, tmpl.closedLine);
            if (r > s) s = r;
        }
        position += s.positionDistance;
        curvature += s.curvatureDistance;
        angle += s.angleDistance;
    }
    const auto n = static_cast<float>(a.lines.size());
    return {position / n, curvature / n, angle / n};
}

Score Recognizer::CalcListScore(std::span<const Vector2> p1, std::span<const Vector2> p2, bool p2Closed) {
    return p2Closed ? CalcCircularListScore(p1, p2) : CalcLinearListScore(p1, p2);
}

Score Recognizer::CalcLinearListScore(std::span<const Vector2> p1, std::span<const Vector2> p2) {
    if (p1.empty() || p2.empty()) return Score::MaxDistance();
    return {CalcPositionDistance(p1, p2), CalcCurvatureDistance(p1, p2), CalcAngleDistance(p1, p2)};
}

Score Recognizer::CalcCircularListScore(std::span<const Vector2> p1, std::span<const Vector2> p2) {
    if (p1.empty() || p2.empty()) return Score::MaxDistance();
    const std::size_t m = p2.size();
    Score best;
    Points rotated(m + 1);
    for (std::size_t r = 0; r < m; ++r) {
        for (std::size_t k = 0; k <= m; ++k) rotated[k] = p2[(r + k) % m];
        Score s = CalcLinearListScore(p1, rotated);
        if (r == 0 || s > best) best = s;
    }
    return best;
}

float Recognizer::CalcPositionDistance(std::span<const Vector2> p1, std::span<const Vector2> p2) {
    return PositionSum(p1, p2);
}

float Recognizer::CalcCurvatureDistance(std::span<const Vector2> p1, std::span<const Vector2> p2) {
    return CurvatureSum(CalcCurvature(p1), CalcCurvature(p2));
}

float Recognizer::CalcAngleDistance(std::span<const Vector2> p1, std::span<const Vector2> p2) {
    return AngleSum(CalcAngles(p1), CalcAngles(p2));
}

std::vector<float> Recognizer::CalcAngles(std::span<const Vector2> points) {
    const std::size_t n = points.size();
    std::vector<float> a(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t hi = std::min(i + kReach, n - 1), lo = i >= kReach ? i - kReach : 0;
        a[i] = Positive(Dir(points[hi] - points[lo]));
    }
    return a;
}

std::vector<float> Recognizer::CalcCurvature(std::span<const Vector2> points) {
    const std::size_t n = points.size();
    std::vector<float> c(n, 0.f);
    if (n < 2 * kReach + 1) return c;
    // The chord back from point j; the chord ahead of point i is the one back from i + kReach.
    std::vector<float> back(n);
    for (std::size_t j = kReach; j < n; ++j) back[j] = Dir(points[j] - points[j - kReach]);
    for (std::size_t i = kReach; i + kReach + 1 <= n; ++i) c[i] = Delta(back[i], back[i + kReach]);
    return c;
}

SK_REGISTER(Recognizer) {
    sk::RegisterComponent<Recognizer, sk::Behaviour>("Recognizer")
        .Field("numberOfThreads", &Recognizer::numberOfThreads)
        .Field("patterns", &Recognizer::patterns);
}
