#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace sk {
class LineRenderer;
}

// A piece of one of the two groups of the link-line mode: a drag from it draws a straight line,
// and ending the drag on a piece of the other group pairs the two.
class GModeLinkLineUnit : public sk::Behaviour,
                          public sk::IBeginDragHandler,
                          public sk::IDragHandler,
                          public sk::IEndDragHandler {
public:
    sk::Handle<GModeLinkLineUnit> target;
    int index = 0;
    std::function<void()> onLinkEnd;
    sk::Handle<sk::LineRenderer> line;

    GModeLinkLineUnit* LinkTarget() const { return target.get(); }
    int KeyIndex() const { return index; }

    void Init(int keyIndex, std::function<void()> onLink);
    void SetLink(GModeLinkLineUnit* partner);
    void ResetLink();
    static sk::Vector2 ScreenToWorldPos(sk::Vector2 screen);

    void OnBeginDrag(sk::PointerEventData& e) override;
    void OnDrag(sk::PointerEventData& e) override;
    void OnEndDrag(sk::PointerEventData& e) override;

private:
    void SetLineEnd(sk::Vector2 world);
    void ShowLine(bool shown);
};
