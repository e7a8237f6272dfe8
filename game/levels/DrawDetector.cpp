/*
 * Turns pointer drags into strokes, draws them and has the finished figure recognized after a
 * short delay. The strokes in data are kept in screen pixels and are the source of truth; Redraw
 * derives the renderers' points from them, so a change to data needs a Redraw to show. At most one
 * delayed recognition is pending, and starting another stroke cancels it, which lets several
 * strokes form one figure.
 */
#include "game/levels/DrawDetector.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/TUtility.h"

void DrawDetector::MinLines(int value) { minLines = std::clamp(value, 1, 10); }
void DrawDetector::MaxLines(int value) { maxLines = std::clamp(value, 1, 10); }

void DrawDetector::Awake() {
    // Redraw supplies points as fractions of the panel, hence the relative size.
    if (line) {
        line->RelativeSize = true;
        line->LineList = false;
    }
    lines.clear();
    // The authored line serves as slot 0 and as the template for the copies made in Redraw.
    if (line) lines.push_back(line);
    rectTransform = GetComponent<sk::ui::RectTransform>();
    // Authored limits go through the same bounds as the setters.
    MinLines(minLines);
    MaxLines(maxLines);
    Redraw();
    b_IsInit = true;
}

void DrawDetector::ClearLines() {
    if (!b_IsInit) return;
    data.lines.clear();
    Redraw();
}

void DrawDetector::OnBeginDrag(sk::PointerEventData& e) {
    // A stroke begun within the 0.2 s belongs to the same figure, so the waiting recognition is
    // dropped and starts again when this stroke ends.
    if (pending_) {
        StopSequence(pending_);
        pending_ = 0;
    }
    b_IsDrag = true;
    // Makes room for the new stroke. With maxLines 2 and two strokes present, RemoveOld drops the
    // first and the new one becomes the second, while ClearAll starts over with the new one alone.
    if (static_cast<int>(data.lines.size()) >= maxLines && !data.lines.empty()) {
        if (removeStrategy == RemoveStrategy::ClearAll)
            data.lines.clear();
        else
            data.lines.erase(data.lines.begin());
    }
    // Called before the new stroke is added, so a callback that clears the panel removes only the
    // older strokes.
    if (OnBeginDraw) OnBeginDraw();
    GestureLine stroke;
    stroke.points.push_back(e.position);
    data.lines.push_back(std::move(stroke));
    Redraw();
}

void DrawDetector::OnDrag(sk::PointerEventData& e) {
    // A stroke cleared away under the finger (the limits changed mid-stroke) takes no more points.
    if (!b_IsDrag || data.lines.empty()) return;
    auto& points = data.lines.back().points;
    // A pointer that has not moved adds no point and causes no vibration.
    if (!points.empty() && points.back() == e.position) return;
    TUtility::Vibrate(1);
    points.push_back(e.position);
    Redraw();
}

void DrawDetector::OnEndDrag(sk::PointerEventData& e) {
    if (!b_IsDrag) return;
    if (OnEndDraw) OnEndDraw();
    // Tested after OnEndDraw because that callback may have cleared the strokes; then nothing is
    // recognized.
    if (!data.lines.empty()) {
        data.lines.back().points.push_back(e.position);
        Redraw();
        pending_ = StartSequence(Recognize());
    }
    b_IsDrag = false;
}

void DrawDetector::OnPointerClick(sk::PointerEventData&) {
    if (b_IsDrag) return;
    ClearLines();
    if (OnClick) OnClick();
}

sk::Vector2 DrawDetector::LineCoordinates(sk::Vector2 p) const {
    if (!rectTransform) return {};
    sk::Vector2 local;
    if (camera) {
        if (!sk::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTransform, p, camera.get(), local))
            return {};
    } else {
        const sk::Vector3 l = rectTransform->InverseTransformPoint({p.x, p.y, 0.f});
        local = {l.x, l.y};
    }
    // Example: with r.x = -200 and width 400, a local x of 100 gives (100 + 200) / 400 = 0.75.
    // Points outside the panel are clamped to its edge.
    const sk::Rect r = rectTransform->rect();
    // Written as negated comparisons so that a NaN size is rejected along with zero and negative
    // ones.
    if (!(r.width > 0.f) || !(r.height > 0.f)) return {};
    return {sk::Mathf::Clamp01((local.x - r.x) / r.width), sk::Mathf::Clamp01((local.y - r.y) / r.height)};
}

void DrawDetector::Redraw() {
    // Adds renderers until each stroke has one. The list never shrinks here; surplus renderers are
    // just emptied below. A failed copy ends the loop, which would otherwise never finish, and
    // strokes beyond the last renderer stay undrawn.
    while (line && lines.size() < data.lines.size()) {
        sk::SceneObject* copy = sk::SceneObject::Instantiate(line->sceneObject(), line->transform()->parent());
        auto* renderer = copy ? copy->GetComponent<sk::ui::UILineRenderer>() : nullptr;
        if (!renderer) break;
        lines.emplace_back(renderer);
    }
    for (auto& l : lines) {
        if (!l) continue;
        l->Points.clear();
        l->SetVerticesDirty();
    }
    const std::size_t n = std::min(lines.size(), data.lines.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!lines[i]) continue;
        auto& pts = lines[i]->Points;
        for (const sk::Vector2& p : data.lines[i].points) pts.push_back(LineCoordinates(p));
        lines[i]->SetVerticesDirty();
    }
}

sk::Sequence DrawDetector::Recognize() {
    co_await sk::WaitSeconds(0.2f);
    // Cleared before any listener runs, so recognitionPending() is already false during the report
    // and a new drag does not try to stop this sequence.
    pending_ = 0;
    GestureData snapshot;
    snapshot.lines = data.lines;
    std::shared_ptr<const RecognitionResult> result;
    if (!recognizer) {
        sk::Log::Error("DrawDetector on " + sceneObject()->name() + ": no recognizer");
    } else if (fixedArea) {
        // The same mapping as the lines on the panel, so the templates drawn there match what is drawn.
        GestureData query;
        for (const auto& stroke : snapshot.lines) {
            GestureLine l;
            l.closedLine = stroke.closedLine;
            for (const sk::Vector2& p : stroke.points) l.points.push_back(LineCoordinates(p));
            query.lines.push_back(std::move(l));
        }
        result = recognizer->Recognize(query, false);
    } else {
        result = recognizer->Recognize(snapshot, true);
    }
    // A result needs both a gesture and a sufficient score: with scoreToAccept 0.8, a score of
    // 0.79 is reported as empty. Listeners are therefore called in either case.
    if (result && result->gesture && result->score.score() >= scoreToAccept) {
        Report(result);
        if (clearNotRecognizedLines) {
            data = snapshot;
            Redraw();
        }
    } else {
        Report(RecognitionResult::Empty());
    }
}

void DrawDetector::Report(const std::shared_ptr<const RecognitionResult>& result) {
    // The event lives on the stack: a listener may keep the shared result, but not a reference to
    // the event.
    RecognitionEventData e;
    e.result = result;
    OnRecognize.Invoke(e);
}

SK_REGISTER(DrawDetector) {
    sk::RegisterComponent<DrawDetector, sk::Behaviour>("DrawDetector")
        .Field("recognizer", &DrawDetector::recognizer)
        .Field("camera", &DrawDetector::camera)
        .Field("line", &DrawDetector::line)
        .Field("scoreToAccept", &DrawDetector::scoreToAccept)
        .Field("minLines", &DrawDetector::minLines)
        .Field("maxLines", &DrawDetector::maxLines)
        .Field("removeStrategy", &DrawDetector::removeStrategy)
        .Field("clearNotRecognizedLines", &DrawDetector::clearNotRecognizedLines)
        .Field("fixedArea", &DrawDetector::fixedArea)
        .Field("OnRecognize", &DrawDetector::OnRecognize);
}
