#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2Int.h"
#include "engine/ui/EventHandlers.h"

namespace sk {
class SpriteAsset;
class SpriteRenderer;
}  // namespace sk

// One point of the connect-the-dots grid. The drag that starts on the start point draws the path;
// entering a neighbour of the last point adds it, entering the last point again takes it back.
class GModeLinkPointUnit : public sk::Behaviour,
                           public sk::IBeginDragHandler,
                           public sk::IDragHandler,
                           public sk::IEndDragHandler,
                           public sk::IPointerEnterHandler {
public:
    bool isStart = false;
    sk::Vector2Int coord;
    std::shared_ptr<sk::SpriteAsset> spriteDefault;
    std::shared_ptr<sk::SpriteAsset> spriteLink;
    sk::Handle<sk::SpriteRenderer> sprite;

    void Start() override;
    void SetLink(bool linked);

    void OnBeginDrag(sk::PointerEventData& e) override;
    void OnDrag(sk::PointerEventData& e) override;
    void OnEndDrag(sk::PointerEventData& e) override;
    void OnPointerEnter(sk::PointerEventData& e) override;
};
