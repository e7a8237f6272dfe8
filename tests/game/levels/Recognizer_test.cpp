/*
 * Tests the stroke recognizer in two layers: first the static steps that close, scale, resample
 * and permute strokes, on figures small enough to work out by hand, then whole recognitions over
 * short template lists. The helpers at the top build strokes, figures and templates, and Reference
 * puts the same static steps together into a plain exhaustive search whose winner and score the
 * real search must equal. Templates are told apart by pointer, so a result is traced back to its
 * place in the list and ties can be checked. Exact float comparison is used where both sides go
 * through the same arithmetic, a tolerance where rounding may differ.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <set>
#include <thread>

#include "engine/core/Log.h"
#include "game/levels/Recognizer.h"
#include "support/LogCapture.h"

using sk::Vector2;

namespace {
using sk::test::LogCapture;

using PatternPtr = std::shared_ptr<const GesturePattern>;

GestureLine Line(std::vector<Vector2> points, bool closed = false) {
    GestureLine l;
    l.points = std::move(points);
    l.closedLine = closed;
    return l;
}

// n points round a circle, from startDeg, counter-clockwise unless told otherwise; the start is not repeated.
GestureLine Circle(Vector2 c, float r, float startDeg, int n, bool closed, bool ccw = true) {
    std::vector<Vector2> pts;
    for (int i = 0; i < n; ++i) {
        // Dividing by n leaves the last point one step short of the start: n = 4 from 0 degrees
        // gives 0, 90, 180 and 270. The factor 360.f comes before i, so the division by n is done
        // in float and keeps its fraction.
        float a = (startDeg + (ccw ? 1.f : -1.f) * 360.f * i / n) * sk::kDeg2Rad;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Line(pts, closed);
}

// A stroke through the corners with `steps` points per leg, as a finger would leave it.
GestureLine Through(std::vector<Vector2> corners, int steps = 8) {
    std::vector<Vector2> pts;
    // Each leg leaves out its end corner, because the next leg begins with it; three corners at 8
    // steps give 8 + 8 + 1 = 17 points with no duplicate at the bend.
    for (std::size_t i = 0; i + 1 < corners.size(); ++i)
        for (int s = 0; s < steps; ++s) pts.push_back(Vector2::Lerp(corners[i], corners[i + 1], float(s) / steps));
    // The loop stops at 7/8 of the last leg by default, so the final corner is added by hand. The
    // list needs at least one corner, as back() is read without a check.
    pts.push_back(corners.back());
    return Line(pts);
}

GestureData Figure(std::vector<GestureLine> lines) {
    GestureData d;
    d.lines = std::move(lines);
    return d;
}

// Hands the template out as a pointer to const, and its address serves as its identity: the tests
// compare result->gesture with this very pointer. Order and directions are free unless asked for.
PatternPtr Pattern(const std::string& id, std::vector<GestureLine> lines, bool order = false, bool directions = false) {
    auto p = std::make_shared<GesturePattern>();
    p->id = id;
    p->name = id;
    p->gesture = Figure(std::move(lines));
    p->useLinesOrder = order;
    p->useLinesDirections = directions;
    return p;
}

// Works on its own copy, so the shared stroke constants below can be passed in and stay as they
// are.
GestureLine Reverse(GestureLine l) {
    std::reverse(l.points.begin(), l.points.end());
    return l;
}

// Starts at no template and the worst score, 0, so a candidate must do strictly better than that
// to be recorded at all.
struct Found {
    int index = -1;
    Score score = Score::MaxDistance();
};

// The search as written, step by step, with every candidate figure built: the oracle for the fast search.
Found Reference(const std::vector<PatternPtr>& patterns, const GestureData& figure, bool normalizeScale,
                bool allOrders = true) {
    // The figure is normalized once, as a whole, before its strokes are reordered; the orders
    // below only rearrange strokes that are already prepared.
    GestureData q = Recognizer::NormalizeData(figure, normalizeScale);
    // The first order is the drawn one, and the case of a single candidate relies on it. The full
    // list is built even when just that one is used: nine strokes make 362880 orders.
    auto orders = Recognizer::GenPermutations(static_cast<int>(q.lines.size()));
    Found best;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        GestureData t = Recognizer::NormalizeData(patterns[i]->gesture, normalizeScale);
        // Beyond skipping figures that cannot be paired stroke by stroke, this keeps the two line
        // lists the same length for CalcScore.
        if (t.lines.size() != q.lines.size()) continue;
        // The condition reads as (useLinesOrder || !allOrders) ? 1 : all. Three strokes thus give
        // 6 candidates for a free template and 1 for an ordered one.
        std::size_t candidates = patterns[i]->useLinesOrder || !allOrders ? 1 : orders.size();
        for (std::size_t o = 0; o < candidates; ++o) {
            Score s = Recognizer::CalcScore(Recognizer::makePermutation(q, orders[o]), t, patterns[i]->useLinesDirections);
            // Strictly greater keeps the first of equals: with identical templates at 1 and 5,
            // index 1 stays. Changing this to >= would turn every tie round and disagree with the
            // recognizer.
            if (s > best.score) best = {static_cast<int>(i), s};
        }
    }
    return best;
}

// Compares addresses, not contents, so two equal templates remain distinct. A result without a
// gesture gives -1, provided the list holds no null entry.
int IndexOf(const std::vector<PatternPtr>& patterns, const Recognizer::ResultPtr& r) {
    for (std::size_t i = 0; i < patterns.size(); ++i)
        if (patterns[i] == r->gesture) return static_cast<int>(i);
    return -1;
}

// The three distances are compared one by one and exactly, since a single combined score could
// hide two differences that cancel out.
void ExpectSameScore(const Score& a, const Score& b) {
    EXPECT_EQ(a.positionDistance, b.positionDistance);
    EXPECT_EQ(a.curvatureDistance, b.curvatureDistance);
    EXPECT_EQ(a.angleDistance, b.angleDistance);
}

// Open strokes shared by the tests below. With 8 steps per leg the zigzag and the hook have 25
// points each, kTop has 9 and kSide 17.
const GestureLine kZigzag = Through({{0, 0}, {40, 80}, {80, 0}, {120, 80}});
const GestureLine kHook = Through({{0, 100}, {0, 0}, {60, 0}, {60, 30}});
const GestureLine kTop = Through({{0, 100}, {100, 100}});
const GestureLine kSide = Through({{50, 80}, {50, 0}, {90, 10}});

}  // namespace

TEST(RecognizerSteps, PermutationsComeInTheSwapOrder) {
    using O = std::vector<std::vector<int>>;
    // The last pair shows that this is not dictionary order: swapping the first and third of 0 1 2
    // gives 2 1 0, and only then is its tail swapped to give 2 0 1.
    EXPECT_EQ(Recognizer::GenPermutations(3), (O{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 1, 0}, {2, 0, 1}}));
    EXPECT_EQ(Recognizer::GenPermutations(1), (O{{0}}));
    EXPECT_EQ(Recognizer::GenPermutations(2), (O{{0, 1}, {1, 0}}));
    auto four = Recognizer::GenPermutations(4);
    EXPECT_EQ(four.size(), 24u);
    // A set drops duplicates, so 24 entries here as well as in the list mean that each order of
    // four occurs exactly once.
    EXPECT_EQ(std::set<std::vector<int>>(four.begin(), four.end()).size(), 24u);
    EXPECT_EQ(four[0], (std::vector<int>{0, 1, 2, 3}));
    GestureData f = Figure({kTop, kSide, kHook});
    // Position k of the result takes stroke order[k], so {2, 0, 1} puts kHook first and kTop
    // second. The inverse reading, stroke k moved to position order[k], would put kSide first.
    GestureData p = Recognizer::makePermutation(f, std::vector<int>{2, 0, 1});
    EXPECT_EQ(p.lines[0], kHook);
    EXPECT_EQ(p.lines[1], kTop);
}

TEST(RecognizerSteps, Normalization) {
    GestureData f = Figure({Line({{0, 0}, {10, 0}, {10, 10}}, true), Line({{0, 0}, {200, 100}})});
    GestureData closed = Recognizer::NormalizeClosedLines(f);
    // Closing adds one point just short of the start: here (0.1, 0.1), one hundredth of the way
    // from (0, 0) towards the last point (10, 10). The open stroke beside it is left alone.
    ASSERT_EQ(closed.lines[0].points.size(), 4u);
    EXPECT_NEAR(closed.lines[0].points[3].x, 0.1f, 1e-6);
    EXPECT_NEAR(closed.lines[0].points[3].y, 0.1f, 1e-6);
    EXPECT_EQ(closed.lines[1], f.lines[1]);
    EXPECT_EQ(f.lines[0].points.size(), 3u);  // the input is not changed

    // Bounding box 0..200 x 0..100, widened to a square of 200 about its centre.
    sk::Rect r = Recognizer::CalcRect(f);
    EXPECT_EQ(r, (sk::Rect{0, -50, 200, 200}));
    // The square starts at y = -50 with side 200, so (0, 0) maps to (0, 50/200) = (0, 0.25) and
    // (200, 100) to (1, 150/200) = (1, 0.75). One divisor for both axes keeps the proportions.
    GestureData scaled = Recognizer::NormalizeScale(Figure({f.lines[1]}));
    EXPECT_EQ(scaled.lines[0].points, (std::vector<Vector2>{{0, 0.25f}, {1, 0.75f}}));
    // Both points coincide, so the box has no size to divide by; the outcome must be plain zeros
    // and not NaN.
    EXPECT_EQ(Recognizer::NormalizeScale(Figure({Line({{5, 5}, {5, 5}})})).lines[0].points,
              (std::vector<Vector2>{{0, 0}, {0, 0}}));

    // Even spacing along the length, whatever the input spacing.
    auto even = Recognizer::NormalizeDistribution(std::vector<Vector2>{{0, 0}, {1, 0}, {10, 0}}, Recognizer::Detail);
    // The count passed in is the number of intervals, so there is one point more: 101 here, and 5
    // for the 4 intervals used below.
    ASSERT_EQ(even.size(), 101u);
    for (int k = 0; k <= 100; ++k) ASSERT_NEAR(even[k].x, k / 10.f, 1e-5) << k;
    // The length is 8, so 4 intervals are 2 apart, and the corner at length 4 falls exactly on the
    // third point.
    auto corner = Recognizer::NormalizeDistribution(std::vector<Vector2>{{0, 0}, {4, 0}, {4, 4}}, 4);
    EXPECT_EQ(corner, (std::vector<Vector2>{{0, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}}));
    GestureData full = Recognizer::NormalizeData(f, true);
    for (const auto& l : full.lines) EXPECT_EQ(l.points.size(), 101u);
    EXPECT_TRUE(full.lines[0].closedLine);
}

TEST(RecognizerSteps, DegenerateStrokesResampleToCopiesOfTheirPoint) {
    // A lone point and three equal points both have length zero, which leaves no proportion along
    // the stroke to work with.
    const std::vector<std::vector<Vector2>> strokes = {{{3, 4}}, {{3, 4}, {3, 4}, {3, 4}}};
    for (const auto& s : strokes) {
        auto pts = Recognizer::NormalizeDistribution(s, Recognizer::Detail);
        EXPECT_EQ(pts, std::vector<Vector2>(101, Vector2(3, 4)));
    }
    // Without a point there is nothing to copy, so the result stays empty; callers cannot count on
    // 101 points for such a stroke.
    EXPECT_TRUE(Recognizer::NormalizeDistribution(std::vector<Vector2>{}, Recognizer::Detail).empty());
    // Outside every segment: the first point up to one half, the last after.
    const std::vector<Vector2> pts = {{0, 0}, {1, 1}};
    // The lengths deliberately start above 0 and end below 1, which leaves a gap on each side of
    // the only segment. Inside it, 0.3 lies (0.3 - 0.2) / (0.4 - 0.2) = half way.
    const std::vector<float> lengths = {0.2f, 0.4f};
    EXPECT_EQ(Recognizer::FindByNormalized(pts, lengths, 0.1f), Vector2(0, 0));
    EXPECT_EQ(Recognizer::FindByNormalized(pts, lengths, 0.9f), Vector2(1, 1));
    Vector2 mid = Recognizer::FindByNormalized(pts, lengths, 0.3f);
    EXPECT_NEAR(mid.x, 0.5f, 1e-6);
    EXPECT_NEAR(mid.y, 0.5f, 1e-6);
}

TEST(RecognizerSteps, DirectionAndTurningArrays) {
    // A right angle: the turning shows where the chords of 10 points each side meet it.
    auto pts = Recognizer::NormalizeDistribution(std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}}, Recognizer::Detail);
    // Both legs have length 1, so the corner falls on sample 50. The direction there is 45, midway
    // between the legs at 0 and 90, while the turning shows the full 90.
    auto angles = Recognizer::CalcAngles(pts);
    auto turning = Recognizer::CalcCurvature(pts);
    ASSERT_EQ(angles.size(), 101u);
    ASSERT_EQ(turning.size(), 101u);
    EXPECT_NEAR(angles[0], 0.f, 1e-3);
    EXPECT_NEAR(angles[100], 90.f, 1e-3);
    EXPECT_NEAR(angles[50], 45.f, 1e-3);
    // The first and last ten samples lack a full chord of 10 points on one side, so their turning
    // is exactly zero and not merely small.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(turning[i], 0.f);
    for (int i = 91; i < 101; ++i) EXPECT_EQ(turning[i], 0.f);
    EXPECT_NEAR(turning[50], 90.f, 1e-3);
    // Sample 20 lies 30 samples before the corner, out of reach of its chords, and so counts as
    // straight.
    EXPECT_NEAR(turning[20], 0.f, 1e-3);
    // Directions are kept in [0, 360).
    auto down = Recognizer::CalcAngles(std::vector<Vector2>{{0, 0}, {0, -1}});
    // Straight down is -90 degrees as a signed angle and has to come out as 270.
    EXPECT_NEAR(down[0], 270.f, 1e-3);
}

TEST(Recognizer, ExactDrawingScoresOne) {
    Recognizer r;
    r.patterns = {Pattern("zigzag", {kZigzag}), Pattern("hook", {kHook})};
    for (bool normalizeScale : {true, false}) {
        auto result = r.Recognize(Figure({kHook}), normalizeScale);
        EXPECT_EQ(result->gesture, r.patterns[1]);
        // Exact equality is fair here: drawing and template hold the same points and go through
        // the same steps, so their differences are true zeros.
        EXPECT_EQ(result->score.score(), 1.f);
        EXPECT_EQ(result->score.positionDistance, 0.f);
        EXPECT_GE(result->recognitionTime, 0.f);
    }
    // Size and place do not matter when the figure is scaled into the unit square.
    GestureLine big = kHook;
    // Grows the hook threefold and then moves it. The rounding this brings in is why the score
    // below is compared with a tolerance.
    for (auto& p : big.points) p = p * 3.f + Vector2(500, -40);
    EXPECT_NEAR(r.Recognize(Figure({big}), true)->score.score(), 1.f, 1e-5);
}

// Half a circle in unit-square coordinates, from (0.8, 0.3) over the top to (0.2, 0.3).
GestureLine Arc(Vector2 offset = {0, 0}) {
    GestureLine arc;
    for (int i = 0; i <= 40; ++i) {
        float a = i / 40.f * sk::kPi;
        arc.points.push_back(Vector2(0.5f + 0.3f * std::cos(a), 0.3f + 0.3f * std::sin(a)) + offset);
    }
    return arc;
}

// Unscaled, a copy of the template drawn elsewhere loses score the further away it is, for its place
// alone; far enough away, the distance no longer matters and only the shape still counts.
TEST(Recognizer, AMovedCopyScoresLessTheFurtherItIsUntilOnlyItsShapeCounts) {
    Recognizer r;
    r.patterns = {Pattern("arc", {Arc()})};
    // (0.6, 0.8) has length 1, so the argument is the real distance moved: 0.05 shifts each point
    // by (0.03, 0.04).
    auto drawnAt = [&](float distance) {
        return r.Recognize(Figure({Arc(Vector2(0.6f, 0.8f) * distance)}), false);
    };
    // Lies above the exact score of 1, so the first comparison, at distance 0, can pass.
    float previous = 2.f;
    for (float d : {0.f, 0.01f, 0.05f, 0.1f, 0.2f, 0.4f, 0.6f}) {
        SCOPED_TRACE(d);
        auto result = drawnAt(d);
        ASSERT_EQ(result->gesture, r.patterns[0]);
        EXPECT_LT(result->score.score(), previous);
        // Moving a stroke changes neither its directions nor its turning, so the whole loss must
        // come from the position distance.
        EXPECT_NEAR(result->score.curvatureDistance, 0.f, 1e-3);
        EXPECT_NEAR(result->score.angleDistance, 0.f, 1e-3);
        previous = result->score.score();
    }
    const float far = drawnAt(1.f)->score.score();
    EXPECT_LT(far, previous);
    EXPECT_GT(far, 0.f);
    EXPECT_LT(far, 0.5f) << "the place weighs more than the turning and the direction together";
    // From distance 1 on the score must have levelled off: 2 and 10 give the value found at 1,
    // which is still above zero because the shape fits.
    for (float d : {2.f, 10.f}) EXPECT_NEAR(drawnAt(d)->score.score(), far, 1e-5) << d;
    // Scaled into the unit square, the place is gone: every copy is exact.
    EXPECT_NEAR(r.Recognize(Figure({Arc({0.6f * 10, 0.8f * 10})}), true)->score.score(), 1.f, 1e-5);
}

// Unscaled, where a figure is drawn weighs more than its shape: a different shape drawn in the template's
// place beats the right shape drawn far away. Scaled, only the shape counts.
TEST(Recognizer, UnscaledThePlaceOutweighsTheShape) {
    Recognizer r;
    // The first template has the right shape but lies about 7 units away, well past the distance
    // where the score levels off. The chord joins the ends of the drawn arc and is at most 0.3
    // from it, at the middle.
    r.patterns = {Pattern("arc far away", {Arc({5, 5})}), Pattern("chord here", {Through({{0.8f, 0.3f}, {0.2f, 0.3f}})})};
    auto unscaled = r.Recognize(Figure({Arc()}), false);
    EXPECT_EQ(unscaled->gesture, r.patterns[1]);
    auto scaled = r.Recognize(Figure({Arc()}), true);
    EXPECT_EQ(scaled->gesture, r.patterns[0]);
    EXPECT_GT(scaled->score.score(), unscaled->score.score());
}

TEST(Recognizer, ReversedStrokesMatchUnlessDirectionsAreFixed) {
    Recognizer r;
    r.patterns = {Pattern("zigzag", {kZigzag})};
    auto backwards = r.Recognize(Figure({Reverse(kZigzag)}));
    EXPECT_EQ(backwards->gesture, r.patterns[0]);
    // Resampling a reversed stroke adds up its lengths from the other end, so the last digits may
    // differ and a tolerance is needed.
    EXPECT_NEAR(backwards->score.score(), 1.f, 1e-4);

    r.patterns = {Pattern("zigzag", {kZigzag}, false, true)};
    // Rules out a fixed direction that simply refuses everything: the same template must still
    // accept the stroke drawn forwards.
    EXPECT_EQ(r.Recognize(Figure({kZigzag}))->score.score(), 1.f);
    auto fixed = r.Recognize(Figure({Reverse(kZigzag)}));
    EXPECT_LT(fixed->score.score(), 0.9f);
}

TEST(Recognizer, StrokeOrderMattersOnlyWhenTheTemplateSaysSo) {
    Recognizer r;
    r.patterns = {Pattern("tee", {kTop, kSide})};
    auto swapped = r.Recognize(Figure({kSide, kTop}));
    EXPECT_EQ(swapped->gesture, r.patterns[0]);
    // Reordering leaves the points and the common bounding box as they were, so the right pairing
    // scores exactly 1, without a tolerance.
    EXPECT_EQ(swapped->score.score(), 1.f);

    r.patterns = {Pattern("tee", {kTop, kSide}, true)};
    EXPECT_EQ(r.Recognize(Figure({kTop, kSide}))->score.score(), 1.f);
    EXPECT_LT(r.Recognize(Figure({kSide, kTop}))->score.score(), 0.9f);
}

TEST(Recognizer, ClosedLoopsMatchFromAnyStart) {
    Recognizer r;
    auto closed = Pattern("circle", {Circle({0, 0}, 1, 0, 64, true)});
    auto open = Pattern("arc", {Circle({0, 0}, 1, 0, 64, false)});
    for (float start : {0.f, 37.f, 137.f, 250.f}) {
        for (bool ccw : {true, false}) {
            SCOPED_TRACE(std::to_string(start) + (ccw ? " ccw" : " cw"));
            // Differs from the template in centre, radius, number of points and, in half the
            // cases, direction, so scaling and resampling have to even all of this out before the
            // start point matters.
            GestureLine drawn = Circle({10, 10}, 5, start, 90, false, ccw);
            r.patterns = {closed};
            float asLoop = r.Recognize(Figure({drawn}))->score.score();
            EXPECT_GT(asLoop, 0.97f);
            r.patterns = {open};
            float asArc = r.Recognize(Figure({drawn}))->score.score();
            // Starting at 0 the drawing lines up with the open template too, so no gap is required
            // there; from 37 degrees on only the closed template may still fit well.
            if (start > 30.f) {
                EXPECT_LT(asArc, asLoop - 0.05f);
            }
        }
    }
}

TEST(Recognizer, StrokeCountMismatchMatchesNothing) {
    LogCapture log;
    Recognizer r;
    r.patterns = {Pattern("one", {kHook}), Pattern("other", {kZigzag})};
    // Two strokes against templates of one each: the figure is refused with a warning, and the
    // result is still an object, just without a gesture.
    auto two = r.Recognize(Figure({kHook, kZigzag}));
    EXPECT_EQ(two->gesture, nullptr);
    EXPECT_EQ(two->score.score(), 0.f);
    EXPECT_TRUE(log.Contains(sk::LogKind::Warning, "more than any template"));

    r.patterns = {Pattern("pair", {kTop, kSide})};
    // The opposite case, fewer strokes than the template has, must not match on the part that
    // would fit.
    auto one = r.Recognize(Figure({kHook}));
    EXPECT_EQ(one->gesture, nullptr);
    EXPECT_EQ(one->score.score(), 0.f);

    r.patterns.clear();
    EXPECT_EQ(r.Recognize(Figure({kHook}))->gesture, nullptr);
    r.patterns = {Pattern("one", {kHook})};
    EXPECT_EQ(r.Recognize(GestureData())->gesture, nullptr);
}

TEST(Recognizer, DegenerateAndEmptyStrokesNeverBreakTheSearch) {
    Recognizer r;
    r.patterns = {Pattern("hook", {kHook}), Pattern("dot", {Line({{5, 5}})}), Pattern("circle", {Circle({0, 0}, 1, 0, 30, true)}),
                  Pattern("broken", {Line({})})};
    // Figures with no extent, or next to none: the length 1e-30 is above zero, but its square
    // underflows to zero in float.
    const GestureData figures[] = {
        Figure({Line({{7, 7}})}),
        Figure({Line({{7, 7}, {7, 7}, {7, 7}})}),
        Figure({Line({{7, 7}}, true)}),
        Figure({Line({{0, 0}, {1e-30f, 0}})}),
    };
    for (const auto& f : figures)
        for (bool normalizeScale : {true, false}) {
            auto result = r.Recognize(f, normalizeScale);
            float s = result->score.score();
            // Comparisons with NaN are false, so this range check also catches a division by zero
            // that slipped into the score.
            EXPECT_TRUE(s >= 0.f && s <= 1.f);
            if (result->gesture) {
                EXPECT_NE(result->gesture->id, "broken");
            }
        }
    // An empty drawn stroke matches nothing.
    EXPECT_EQ(r.Recognize(Figure({Line({})}))->gesture, nullptr);
    // A template with an empty stroke matches nothing, the others still do.
    auto hook = r.Recognize(Figure({kHook}));
    EXPECT_EQ(hook->gesture->id, "hook");
}

TEST(Recognizer, FastSearchEqualsTheStepByStepSearch) {
    // The distributions may give other numbers under another standard library. That does no harm
    // here, since both searches get the same figures and no recorded value is involved.
    std::mt19937 gen(20240611);
    std::uniform_real_distribution<float> coord(0.f, 300.f), step(-25.f, 25.f);
    auto randomStroke = [&](bool closed) {
        std::vector<Vector2> pts{{coord(gen), coord(gen)}};
        int n = 3 + static_cast<int>(gen() % 30);
        for (int i = 0; i < n; ++i) pts.push_back(pts.back() + Vector2(step(gen), step(gen)));
        return Line(pts, closed);
    };
    for (int trial = 0; trial < 8; ++trial) {
        SCOPED_TRACE(trial);
        const int strokes = 1 + trial % 3;
        GestureData figure;
        for (int s = 0; s < strokes; ++s) figure.lines.push_back(randomStroke(false));
        std::vector<PatternPtr> patterns;
        for (int t = 0; t < 6; ++t) {
            std::vector<GestureLine> lines;
            // The first two templates have as many strokes as the figure, so each trial has
            // something to score; the rest take 1 to 3 and also exercise the skipping of other
            // counts.
            const int k = t < 2 ? strokes : 1 + static_cast<int>(gen() % 3);
            for (int s = 0; s < k; ++s) {
                bool closed = gen() % 3 == 0;
                // Template 1 takes the drawn strokes shifted by one: with three strokes it holds
                // 1, 2, 0, so its best match needs a reordering unless its order is fixed.
                if (t < 2 && s < strokes) {
                    // A disturbed copy of a drawn stroke, so some scores are high.
                    GestureLine l = figure.lines[(s + t) % strokes];
                    for (auto& p : l.points) p += Vector2(step(gen) / 10, step(gen) / 10);
                    l.closedLine = closed;
                    lines.push_back(l);
                } else {
                    lines.push_back(randomStroke(closed));
                }
            }
            patterns.push_back(Pattern("t" + std::to_string(t), lines, gen() % 4 == 0, gen() % 4 == 0));
        }
        Recognizer r;
        r.patterns = patterns;
        for (bool normalizeScale : {true, false}) {
            Found expected = Reference(patterns, figure, normalizeScale);
            auto got = r.Recognize(figure, normalizeScale);
            EXPECT_EQ(IndexOf(patterns, got), expected.index);
            ExpectSameScore(got->score, expected.score);
        }
    }
}

TEST(Recognizer, OneOrManyThreadsGiveTheSameWinner) {
    // Many templates with exact ties: the earlier one must win whatever the split (enough of them that a
    // recognition does split across workers).
    std::vector<PatternPtr> patterns;
    // Four kinds in turn, so indices 0 to 3 hold the first of each and every later template
    // repeats one of them exactly.
    for (int i = 0; i < 5 * Recognizer::TemplatesPerWorker; ++i) {
        switch (i % 4) {
            case 0: patterns.push_back(Pattern("zig" + std::to_string(i), {kZigzag})); break;
            case 1: patterns.push_back(Pattern("hook" + std::to_string(i), {kHook})); break;
            case 2: patterns.push_back(Pattern("tee" + std::to_string(i), {kTop, kSide})); break;
            default: patterns.push_back(Pattern("loop" + std::to_string(i), {Circle({0, 0}, 1, 0, 40, true)}));
        }
    }
    const GestureData figures[] = {
        Figure({kHook}), Figure({Reverse(kZigzag)}), Figure({kSide, kTop}), Figure({Circle({3, 3}, 2, 100, 50, false)}),
        Figure({Through({{0, 0}, {50, 60}, {100, 0}})}),
    };
    for (const auto& f : figures) {
        Recognizer one;
        one.patterns = patterns;
        auto expected = one.Recognize(f);
        ASSERT_NE(expected->gesture, nullptr);
        const int index = IndexOf(patterns, expected);
        // A drawn hook ties at 1, 5, 9 and so on. A worker that searched a later part may find an
        // equal score, but it must not replace the earlier index.
        EXPECT_LT(index, 4);  // the first of its kind
        for (int threads : {2, 3, 4, 7, 40, 64}) {
            Recognizer many;
            many.patterns = patterns;
            many.numberOfThreads = threads;
            auto got = many.Recognize(f);
            EXPECT_EQ(got->gesture, expected->gesture) << threads;
            ExpectSameScore(got->score, expected->score);
        }
    }
    Recognizer none;
    none.patterns = patterns;
    none.numberOfThreads = 0;  // treated as one
    EXPECT_EQ(none.Recognize(figures[0])->gesture, patterns[1]);
}

TEST(Recognizer, ManyStrokesAreBounded) {
    LogCapture log;
    std::vector<GestureLine> nine;
    for (int i = 0; i < 9; ++i) nine.push_back(Through({{float(i * 20), 0}, {float(i * 20 + 10), float(10 + i * 7)}}));
    Recognizer r;
    r.patterns = {Pattern("nine", nine), Pattern("hook", {kHook})};
    GestureData drawn = Figure(nine);
    // Exchanging the first and last stroke makes the drawn order wrong for the template, so trying
    // further orders would find a better score than the one expected here.
    std::swap(drawn.lines[0], drawn.lines[8]);
    auto result = r.Recognize(drawn);
    EXPECT_TRUE(log.Contains(sk::LogKind::Warning, "only the drawn order is tried"));
    // The last argument limits the reference to the drawn order, as the recognizer does for this
    // many strokes.
    Found expected = Reference(r.patterns, drawn, true, false);
    EXPECT_EQ(IndexOf(r.patterns, result), expected.index);
    ExpectSameScore(result->score, expected.score);
    EXPECT_EQ(r.Recognize(Figure(nine))->score.score(), 1.f);

    std::vector<GestureLine> ten = nine;
    ten.push_back(kHook);
    auto refused = r.Recognize(Figure(ten));
    EXPECT_EQ(refused->gesture, nullptr);
    EXPECT_TRUE(log.Contains(sk::LogKind::Warning, "a figure of 10 strokes has more than any template (9)"));
}

TEST(Recognizer, AsynchronousRecognitionDeliversTheSameResult) {
    Recognizer r;
    r.patterns = {Pattern("zigzag", {kZigzag}), Pattern("hook", {kHook})};
    r.numberOfThreads = 2;
    Recognizer::ResultPtr got;
    // The callback writes to got by reference, so got is declared before the job and must live as
    // long as the callback can run.
    auto job = r.StartAsync(Figure({kHook}), [&](const Recognizer::ResultPtr& res) { got = res; });
    r.patterns.clear();  // the job works on its own copies
    // Bounds the wait: a job that does not finish fails the assertion below instead of hanging the
    // test run.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!job->Poll() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->gesture->id, "hook");
    EXPECT_EQ(got->score.score(), 1.f);
    // Polling again after completion must keep answering true.
    EXPECT_TRUE(job->Poll());
}

TEST(RecognitionResult, EmptyIsOneSharedResultWithoutAGesture) {
    const auto& a = RecognitionResult::Empty();
    EXPECT_EQ(a.get(), RecognitionResult::Empty().get());
    EXPECT_EQ(a->gesture, nullptr);
    EXPECT_EQ(a->score.score(), 0.f);
    EXPECT_EQ(Score::MaxDistance().score(), 0.f);
    EXPECT_EQ(Score().score(), 1.f);
    // Equal scores are not greater than each other, and the rule that the earlier template wins a
    // tie rests on this. In the next line the smaller distance is the greater score.
    EXPECT_FALSE(Score(10, 0, 0) > Score(10, 0, 0));
    EXPECT_TRUE(Score(0, 10, 0) > Score(0, 20, 0));
}
