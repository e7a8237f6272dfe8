#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <chrono>
#include <thread>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/levels/GestureOptions.h"
#include "game/levels/DrawDetector.h"
#include "game/levels/GModeDrawRecognizer.h"
#include "tests/game/levels/GModeDragWorld.h"

namespace sk::test {
namespace {

// The drawing panel of a draw level: 400 px square about the screen's centre on a canvas drawn over the
// screen, its detector bound to the mode in the scene, and a recognizer with one template: a stroke
// from left to right.
class Draw : public DragWorld {
protected:
    void SetUp() override {
        DragWorld::SetUp();
        WriteAsset("Resources/Gestures/line.json",
                   R"({"type": "GesturePattern", "id": "line", "gesture": {"lines": [{"points": [
                       {"x": 0.1, "y": 0.5}, {"x": 0.9, "y": 0.5}], "closedLine": false}]}})");
    }
    void Load(const std::string& detector = "") {
        LoadLevel(R"({"id": 10, "name": "Canvas", "layer": "UI",
            "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"},
                           {"id": 11, "type": "Recognizer", "patterns": ["Gestures/line"]},
                           {"id": 12, "type": "GModeDrawRecognizer", "overTimesKey": "over"}],
            "children": [{"id": 20, "name": "Pad", "layer": "UI",
              "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                            "anchoredPosition": [360, 640], "sizeDelta": [400, 400]},
              "components": [{"type": "Image"},
                             {"id": 21, "type": "DrawDetector", "recognizer": {"ref": 11}, "line": {"ref": 31},
                              "OnRecognize": [{"target": {"ref": 12}, "method": "OnRecognize"}])" + detector + R"(}],
              "children": [{"name": "Line", "layer": "UI",
                "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                "components": [{"id": 31, "type": "UILineRenderer", "raycastTarget": false}]}]}]})",
                  "Canvas");
        mode_ = SceneObject::Find("Canvas")->GetComponent<GModeDrawRecognizer>();
        detector_ = SceneObject::Find("Pad")->GetComponent<DrawDetector>();
        ASSERT_TRUE(mode_ && detector_) << log_.Dump();
        detector_->OnRecognize.AddListener([this](RecognitionEventData& e) {
            reports_.push_back({e.result == RecognitionResult::Empty(), detector_->GetCurrentData().lines.size()});
        });
    }
    void Begin() {
        mode_->Begin([this](std::string key) { keys_.push_back(std::move(key)); });
    }
    // A stroke from `a` to `b` (screen pixels), a move every 10 px, released where it ends; then
    // `waitFrames` frames.
    void Stroke(Vector2 a, Vector2 b, int waitFrames = 20) {
        Down(a);
        const int steps = std::max(2, static_cast<int>(Vector2::Distance(a, b) / 10.f));
        for (int i = 1; i <= steps; ++i) Move(Vector2::Lerp(a, b, static_cast<float>(i) / steps));
        Up(b);
        Frames(waitFrames);
    }
    void Accepted() { Stroke({200, 640}, {520, 640}); }   // along the template
    void Rejected() { Stroke({360, 480}, {360, 800}); }   // upright: nothing like it

    struct Report {
        bool empty;
        std::size_t strokes;
    };
    GModeDrawRecognizer* mode_ = nullptr;
    DrawDetector* detector_ = nullptr;
    std::vector<std::string> keys_;
    std::vector<Report> reports_;
};

TEST_F(Draw, ARecognizedFirstDrawingEndsTheModeAtOnceWithOneStrongVibration) {
    Load();
    Begin();
    native_->ClearCalls();
    Stroke({200, 640}, {520, 640}, 11);
    EXPECT_TRUE(keys_.empty());  // 0.2 s after the stroke, not before
    Frames(2);
    EXPECT_EQ(keys_, (std::vector<std::string>{""}));
    EXPECT_TRUE(mode_->IsFinish());
    int strong = 0;
    for (auto& v : Vibrations()) strong += v == "2";
    EXPECT_EQ(strong, 1);
    EXPECT_TRUE(log_.Contains(LogKind::Info, "Result: line"));
    // The stroke stays on the panel, drawn in fractions of it, and ends on two equal points.
    ASSERT_EQ(detector_->lines.size(), 1u);
    const auto& pts = detector_->lines[0]->Points;
    ASSERT_GE(pts.size(), 3u);
    EXPECT_EQ(pts[pts.size() - 1], pts[pts.size() - 2]);
    EXPECT_NEAR(pts.back().x, 0.9f, 1e-3f);  // 520 px on a panel from 160 to 560
    EXPECT_NEAR(pts.back().y, 0.5f, 1e-3f);
}

// Three rejections are counted; the fourth ends the mode, with the level's key for a drawing that never
// came. A recognized drawing ends it whenever it comes, and a new Begin allows three rejections again.
TEST_F(Draw, TheFourthRejectionEndsTheModeWithTheOverTimesKey) {
    struct Case {
        std::string drawings;  // a: accepted, r: rejected
        std::vector<std::string> keys;
        int times;
    };
    const Case cases[] = {
        {"rrrr", {"over"}, 3},
        {"rrr", {}, 3},
        {"rra", {""}, 2},
        {"rrra", {""}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawings);
        keys_.clear();
        Load(R"(, "maxLines": 1)");  // each drawing replaces the last
        Begin();
        for (char d : c.drawings) d == 'a' ? Accepted() : Rejected();
        EXPECT_EQ(keys_, c.keys);
        EXPECT_EQ(mode_->times, c.times);
        EXPECT_EQ(mode_->IsFinish(), !c.keys.empty());
    }
    // Begun again (a tree that comes back to the node): three more are allowed.
    keys_.clear();
    Begin();
    for (int i = 0; i < 3; ++i) Rejected();
    EXPECT_TRUE(keys_.empty());
    Rejected();
    EXPECT_EQ(keys_, (std::vector<std::string>{"over"}));
}

TEST_F(Draw, StrokesLessThanAFifthOfASecondApartAreRecognizedTogether) {
    Load(R"(, "maxLines": 2)");
    Stroke({200, 600}, {520, 600}, 4);
    Stroke({200, 700}, {520, 700}, 20);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].strokes, 2u);
    EXPECT_TRUE(reports_[0].empty);  // no two-stroke template

    // Further apart: the first alone, then both (the new figure is the old one and the new stroke).
    reports_.clear();
    detector_->ClearLines();
    Stroke({200, 600}, {520, 600}, 20);
    Stroke({200, 700}, {520, 700}, 20);
    ASSERT_EQ(reports_.size(), 2u);
    EXPECT_EQ(reports_[0].strokes, 1u);
    EXPECT_FALSE(reports_[0].empty);
    EXPECT_EQ(reports_[1].strokes, 2u);
}

TEST_F(Draw, AFullFigureDropsItsOldestStrokeOrStartsAgain) {
    for (const char* strategy : {"0", "1"}) {
        SCOPED_TRACE(strategy);
        Load(std::string(R"(, "maxLines": 2, "removeStrategy": )") + strategy);
        Stroke({200, 500}, {520, 500});
        Stroke({200, 600}, {520, 600});
        Stroke({200, 700}, {520, 700});
        const auto& lines = detector_->GetCurrentData().lines;
        if (std::string(strategy) == "0") {
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[0].points.back().y, 600.f);
            EXPECT_EQ(lines[1].points.back().y, 700.f);
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].points.back().y, 700.f);
        }
        // Renderers are kept for reuse; those beyond the figure draw nothing.
        EXPECT_EQ(detector_->lines.size(), 2u);
        if (lines.size() == 1) EXPECT_TRUE(detector_->lines[1]->Points.empty());
    }
}

TEST_F(Draw, ATapClearsThePanelButNotWhileAStrokeIsDrawnAndTheLimitsAreBounded) {
    Load();
    Rejected();
    ASSERT_EQ(detector_->GetCurrentData().lines.size(), 1u);
    int clicks = 0;
    detector_->OnClick = [&] { ++clicks; };
    Down({360, 640});
    Up({360, 640});
    Frames(2);
    EXPECT_TRUE(detector_->GetCurrentData().lines.empty());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(detector_->lines[0]->Points.empty());

    // Mid-stroke a click changes nothing; a stroke cleared away under the finger takes no more points.
    Down({200, 640});
    Move({260, 640});
    Move({300, 640});
    ASSERT_TRUE(detector_->b_IsDrag);
    PointerEventData e;
    detector_->OnPointerClick(e);
    EXPECT_EQ(detector_->GetCurrentData().lines.size(), 1u);
    detector_->ClearLines();
    Move({340, 640});
    Up({340, 640});
    Frames(20);
    EXPECT_TRUE(detector_->GetCurrentData().lines.empty());

    for (auto [set, stored] : {std::pair{0, 1}, {20, 10}, {5, 5}, {-3, 1}}) {
        detector_->MaxLines(set);
        detector_->MinLines(set);
        EXPECT_EQ(detector_->MaxLines(), stored);
        EXPECT_EQ(detector_->MinLines(), stored);
    }
}

TEST_F(Draw, AStrokeLeavingThePanelIsDrawnAlongItsEdge) {
    Load();
    Stroke({300, 640}, {700, 640});
    const auto& pts = detector_->lines[0]->Points;
    ASSERT_FALSE(pts.empty());
    EXPECT_EQ(pts.back().x, 1.f);
    for (auto& p : pts) {
        EXPECT_GE(p.x, 0.f);
        EXPECT_LE(p.x, 1.f);
    }
    // The figure itself keeps the screen pixels.
    EXPECT_EQ(detector_->GetCurrentData().lines[0].points.back().x, 700.f);
}

// In a fixed area the drawing is matched in fractions of the panel, as the lines show it: the template's
// stroke along the middle is recognized there, and the same stroke near the top is not.
TEST_F(Draw, InAFixedAreaThePlaceOnThePanelMatters) {
    Load(R"(, "fixedArea": true, "maxLines": 1)");
    Stroke({200, 640}, {520, 640});
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_FALSE(reports_[0].empty);
    Stroke({200, 820}, {520, 820});
    ASSERT_EQ(reports_.size(), 2u);
    EXPECT_TRUE(reports_[1].empty);
    // Scale-free, the place does not matter.
    reports_.clear();
    detector_->fixedArea = false;
    Stroke({200, 820}, {520, 820});
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_FALSE(reports_[0].empty);
}

// The scene's recognizer, its templates set in content, recognizes in a sequence of its own: the work runs
// on a worker thread and the answer comes on the main thread in a later frame.
TEST_F(Draw, TheRecognizersSequenceAnswersOnTheMainThreadInALaterFrame) {
    Load();
    auto* recognizer = SceneObject::Find("Canvas")->GetComponent<Recognizer>();
    ASSERT_TRUE(recognizer);
    ASSERT_EQ(recognizer->patterns.size(), 1u);
    EXPECT_EQ(recognizer->patterns[0]->name, "line");
    GestureData figure;
    figure.lines.push_back({{{0, 0}, {5, 0}, {10, 0}}, false});
    const auto main = std::this_thread::get_id();
    Recognizer::ResultPtr got;
    std::thread::id on;
    const auto id = recognizer->RecognizeAsync(figure, [&](const Recognizer::ResultPtr& r) {
        got = r;
        on = std::this_thread::get_id();
    });
    ASSERT_NE(id, 0u);
    EXPECT_EQ(got, nullptr);
    // Frames go by until the worker is done (however slow a loaded machine makes it).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!got && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(on, main);
    ASSERT_TRUE(got->gesture);
    EXPECT_EQ(got->gesture->id, "line");
    // Outside a scene there is nothing to run the sequence.
    Recognizer loose;
    EXPECT_EQ(loose.RecognizeAsync(figure, nullptr), 0u);
}

TEST_F(Draw, TheOptionsPanelSetsTheLimitsAndThreadsByEntryAndShowsTheTime) {
    Load();
    SceneObject* panel = SceneObject::Create("Options");
    auto pick = [&](const char* name) {
        SceneObject* o = SceneObject::Create(name);
        auto* s = o->AddComponent<ui::Slider>();
        s->wholeNumbers = true;
        s->maxValue = 9;
        return s;
    };
    ui::Slider* min = pick("Min");
    ui::Slider* max = pick("Max");
    ui::Slider* threads = pick("Threads");
    auto* time = SceneObject::Create("Time")->AddComponent<ui::Text>();
    panel->SetActive(false);
    auto* options = panel->AddComponent<GestureOptions>();
    options->dropdownMin = min;
    options->dropdownMax = max;
    options->dropdownThreads = threads;
    options->textTime = time;
    options->detectors = {detector_};
    options->recognizer = SceneObject::Find("Canvas")->GetComponent<Recognizer>();
    panel->SetActive(true);
    Rejected();
    min->setValue(0);
    max->setValue(3);
    threads->setValue(2);
    options->OnChangeMinMax();
    options->OnChangeThreads();
    EXPECT_EQ(detector_->MinLines(), 1);
    EXPECT_EQ(detector_->MaxLines(), 4);
    EXPECT_TRUE(detector_->GetCurrentData().lines.empty());
    EXPECT_EQ(options->recognizer->numberOfThreads, 3);
    time->text = "?";
    Accepted();
    EXPECT_NE(time->text, "?");
    panel->SetActive(false);
    time->text = "?";
    Accepted();
    EXPECT_EQ(time->text, "?");
}

}  // namespace
}  // namespace sk::test
