// Templates are worked out once and kept between recognitions: the kept work must give exactly what working
// them out anew gives, and must follow every change of the templates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/levels/Recognizer.h"

using sk::Vector2;

namespace {

using PatternPtr = std::shared_ptr<const GesturePattern>;

// Figures from a fixed seed, with integer arithmetic only so they are the same on every platform.
class Shapes {
public:
    explicit Shapes(std::uint32_t seed) : gen_(seed) {}

    std::uint32_t Next(std::uint32_t below) { return static_cast<std::uint32_t>(gen_() % below); }
    float Coord() { return static_cast<float>(Next(30001)) / 100.f; }  // 0 .. 300
    float Step() { return static_cast<float>(static_cast<int>(Next(5001)) - 2500) / 100.f; }  // -25 .. 25

    GestureLine Walk(bool closed) {
        GestureLine l;
        l.points.push_back({Coord(), Coord()});
        const int n = 3 + static_cast<int>(Next(30));
        for (int i = 0; i < n; ++i) l.points.push_back(l.points.back() + Vector2(Step(), Step()));
        l.closedLine = closed;
        return l;
    }
    GestureLine Loop(bool closed) {
        GestureLine l;
        const Vector2 c(Coord(), Coord());
        const float r = 20.f + Coord() / 3.f, start = static_cast<float>(Next(360));
        const int n = 12 + static_cast<int>(Next(50));
        const float turn = Next(2) ? 360.f : -360.f;
        for (int i = 0; i < n; ++i) {
            const float a = (start + turn * static_cast<float>(i) / static_cast<float>(n)) * sk::kDeg2Rad;
            l.points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        l.closedLine = closed;
        return l;
    }
    GestureLine Any(bool closed) { return Next(3) == 0 ? Loop(closed) : Walk(closed); }
    // A drawn stroke near a template stroke, so that some scores are high.
    GestureLine Near(const GestureLine& l) {
        GestureLine out = l;
        for (auto& p : out.points) p += Vector2(Step() / 10.f, Step() / 10.f);
        if (Next(4) == 0) std::reverse(out.points.begin(), out.points.end());
        out.closedLine = false;
        return out;
    }

    std::vector<PatternPtr> Templates(int count) {
        std::vector<PatternPtr> out;
        for (int t = 0; t < count; ++t) {
            auto p = std::make_shared<GesturePattern>();
            p->id = p->name = "t" + std::to_string(t);
            const int strokes = 1 + static_cast<int>(Next(3));
            for (int s = 0; s < strokes; ++s) p->gesture.lines.push_back(Any(Next(3) == 0));
            p->useLinesOrder = Next(4) == 0;
            p->useLinesDirections = Next(4) == 0;
            out.push_back(std::move(p));
        }
        return out;
    }

    GestureData Query(const std::vector<PatternPtr>& templates) {
        GestureData d;
        if (Next(3) != 0) {
            const auto& source = templates[Next(static_cast<std::uint32_t>(templates.size()))]->gesture;
            for (const auto& l : source.lines) d.lines.push_back(Near(l));
            if (d.lines.size() > 1 && Next(2)) std::swap(d.lines.front(), d.lines.back());
        } else {
            const int strokes = 1 + static_cast<int>(Next(3));
            for (int s = 0; s < strokes; ++s) d.lines.push_back(Any(false));
        }
        return d;
    }

private:
    std::mt19937 gen_;
};

std::vector<PatternPtr> FreshCopies(const std::vector<PatternPtr>& patterns) {
    std::vector<PatternPtr> out;
    for (const auto& p : patterns) out.push_back(p ? std::make_shared<GesturePattern>(*p) : nullptr);
    return out;
}

int IndexOf(const std::vector<PatternPtr>& patterns, const Recognizer::ResultPtr& r) {
    for (std::size_t i = 0; i < patterns.size(); ++i)
        if (r->gesture && patterns[i] == r->gesture) return static_cast<int>(i);
    return -1;
}

std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

struct Outcome {
    int index = -1;
    std::uint32_t position = 0, curvature = 0, angle = 0;
    bool operator==(const Outcome&) const = default;
};

Outcome Of(const std::vector<PatternPtr>& patterns, const Recognizer::ResultPtr& r) {
    return {IndexOf(patterns, r), Bits(r->score.positionDistance), Bits(r->score.curvatureDistance),
            Bits(r->score.angleDistance)};
}

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "template " << o.index << " distances " << std::hex << o.position << " " << o.curvature << " "
              << o.angle << std::dec;
}

// FNV-1a over every outcome, in order.
struct Digest {
    std::uint64_t value = 1469598103934665603ull;
    void Add(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            value ^= (v >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
    void Add(const Outcome& o) {
        Add(static_cast<std::uint32_t>(o.index));
        Add(o.position);
        Add(o.curvature);
        Add(o.angle);
    }
};

}  // namespace

// Recorded from the recognizer that worked every template out anew on every call, over the same generated
// templates and drawings: the kept templates must give the very same winners and the very same floats.
TEST(RecognizerTemplates, KeptTemplatesGiveTheRecordedResults) {
    Shapes shapes(7321);
    Digest digest;
    int matched = 0;
    for (int round = 0; round < 4; ++round) {
        const auto templates = shapes.Templates(round % 2 ? 16 : 10);
        Recognizer r;
        r.patterns = templates;
        r.numberOfThreads = 1 + round;
        for (int q = 0; q < 40; ++q) {
            const GestureData drawing = shapes.Query(templates);
            for (bool normalizeScale : {true, false}) {
                const Outcome o = Of(templates, r.Recognize(drawing, normalizeScale));
                matched += o.index >= 0;
                digest.Add(o);
            }
        }
    }
    EXPECT_GT(matched, 200);
    EXPECT_EQ(digest.value, 16265921732751213789ull);
}

TEST(RecognizerTemplates, KeptTemplatesEqualTemplatesWorkedOutAnewForEveryDrawing) {
    Shapes shapes(99);
    const auto templates = shapes.Templates(24);
    Recognizer kept;
    kept.patterns = templates;
    for (int q = 0; q < 20; ++q) {
        SCOPED_TRACE(q);
        const GestureData drawing = shapes.Query(templates);
        for (int threads : {1, 4}) {
            kept.numberOfThreads = threads;
            // Fresh copies are new templates, so this one works them all out again for the call.
            Recognizer anew;
            anew.patterns = FreshCopies(templates);
            anew.numberOfThreads = 5 - threads;
            for (bool normalizeScale : {true, false})
                EXPECT_EQ(Of(templates, kept.Recognize(drawing, normalizeScale)),
                          Of(anew.patterns, anew.Recognize(drawing, normalizeScale)));
        }
    }
}

// Each change must reach the next recognition: a kept template that is not redone answers for the old one.
TEST(RecognizerTemplates, EveryChangeOfTheTemplatesReachesTheNextRecognition) {
    Shapes shapes(5);
    GestureLine zig = shapes.Walk(false), hook = shapes.Walk(false), loop = shapes.Loop(true);
    auto pattern = [](const std::string& id, std::vector<GestureLine> lines) {
        auto p = std::make_shared<GesturePattern>();
        p->id = p->name = id;
        p->gesture.lines = std::move(lines);
        return p;
    };
    auto a = pattern("a", {zig});
    auto b = pattern("b", {hook});
    GestureData drawnHook;
    drawnHook.lines = {hook};
    GestureData drawnZig;
    drawnZig.lines = {zig};

    Recognizer r;
    r.patterns = {a, b};
    EXPECT_EQ(r.Recognize(drawnHook)->gesture, b);

    // Edited in place, through the creator's own pointer: "a" becomes the hook and wins the tie.
    a->gesture.lines = {hook};
    EXPECT_EQ(r.Recognize(drawnHook)->gesture, a);
    EXPECT_EQ(r.Recognize(drawnHook)->score.score(), 1.f);

    // One point moved.
    a->gesture.lines[0].points[2] += Vector2(40, -30);
    EXPECT_EQ(r.Recognize(drawnHook)->gesture, b);

    // The rules change: a fixed direction no longer takes the hook drawn backwards.
    a->gesture.lines = {hook};
    GestureData backwards = drawnHook;
    std::reverse(backwards.lines[0].points.begin(), backwards.lines[0].points.end());
    EXPECT_EQ(r.Recognize(backwards)->gesture, a);
    a->useLinesDirections = true;
    EXPECT_EQ(r.Recognize(backwards)->gesture, b);

    // Closing the stroke.
    a->useLinesDirections = false;
    a->gesture.lines = {zig};
    const float open = r.Recognize(drawnZig)->score.score();
    EXPECT_EQ(open, 1.f);
    a->gesture.lines[0].closedLine = true;
    EXPECT_LT(r.Recognize(drawnZig)->score.score(), open);

    // Another list, a shorter one, one with an empty entry, an empty one.
    auto c = pattern("c", {loop});
    r.patterns = {c, b};
    EXPECT_EQ(r.Recognize(drawnHook)->gesture, b);
    r.patterns = {c};
    EXPECT_EQ(r.Recognize(drawnHook)->gesture, c);
    r.patterns = {nullptr, b};
    EXPECT_EQ(r.Recognize(drawnHook)->gesture, b);
    r.patterns.clear();
    EXPECT_EQ(r.Recognize(drawnHook)->gesture, nullptr);

    // A two-stroke template now: a two-stroke drawing is no longer refused.
    GestureData two;
    two.lines = {zig, hook};
    r.patterns = {b};
    EXPECT_EQ(r.Recognize(two)->gesture, nullptr);
    b->gesture.lines = {zig, hook};
    EXPECT_EQ(r.Recognize(two)->gesture, b);

    // A copy shares the prepared templates and notices a later change as well.
    Recognizer copy = r;
    b->gesture.lines = {hook};
    EXPECT_EQ(r.Recognize(two)->gesture, nullptr);
    EXPECT_EQ(copy.Recognize(drawnHook)->gesture, b);
}
