#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UILineRenderer.h"
#include "game/levels/GestureData.h"
#include "game/levels/RecognitionEventData.h"
#include "game/levels/Recognizer.h"

// The drawing panel: the pointer's drags on the panel are strokes, shown as lines; 0.2 s after a stroke
// ends the whole figure goes to the recognizer and the result is reported through OnRecognize (the
// shared empty result when nothing was recognized well enough). A click clears the panel.
class DrawDetector : public sk::Behaviour,
                     public sk::IBeginDragHandler,
                     public sk::IDragHandler,
                     public sk::IEndDragHandler,
                     public sk::IPointerClickHandler {
public:
    enum class RemoveStrategy { RemoveOld = 0, ClearAll = 1 };

    sk::Handle<Recognizer> recognizer;
    sk::Handle<sk::Camera> camera;
    sk::Handle<sk::ui::UILineRenderer> line;
    std::vector<sk::Handle<sk::ui::UILineRenderer>> lines;
    float scoreToAccept = 0.8f;
    int minLines = 1;
    int maxLines = 2;
    RemoveStrategy removeStrategy = RemoveStrategy::RemoveOld;
    bool clearNotRecognizedLines = false;
    bool fixedArea = false;
    // In screen pixels.
    GestureData data;
    sk::ui::UIEvent<RecognitionEventData&> OnRecognize;
    std::function<void()> OnBeginDraw, OnEndDraw, OnClick;
    sk::Handle<sk::ui::RectTransform> rectTransform;
    bool b_IsDrag = false;
    bool b_IsInit = false;

    int MinLines() const { return minLines; }
    int MaxLines() const { return maxLines; }
    void MinLines(int value);
    void MaxLines(int value);

    const GestureData& GetCurrentData() const { return data; }
    const std::vector<sk::Handle<sk::ui::UILineRenderer>>& GetCurrentLine() const { return lines; }
    void ClearLines();

    void Awake() override;
    void OnBeginDrag(sk::PointerEventData& e) override;
    void OnDrag(sk::PointerEventData& e) override;
    void OnEndDrag(sk::PointerEventData& e) override;
    void OnPointerClick(sk::PointerEventData& e) override;

    // A screen point as a fraction of the panel's rectangle (clamped to 0..1), through the panel's camera.
    sk::Vector2 LineCoordinates(sk::Vector2 screenPoint) const;
    // True while a recognition is waiting for its 0.2 s.
    bool recognitionPending() const { return pending_ != 0; }

private:
    void Redraw();
    sk::Sequence Recognize();
    void Report(const std::shared_ptr<const RecognitionResult>& result);
    sk::SequenceId pending_ = 0;
};
