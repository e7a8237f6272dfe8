#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/meta/RoomAreaConfig.h"

class RoomItemUnit;

// An area of the room scene: its lock while its hero has not visited, the hint under the lock, and
// the model of the hero visiting it.
class RoomAreaUnit : public sk::Behaviour {
public:
    std::shared_ptr<RoomAreaConfig> Config;
    sk::Handle<sk::SceneObject> LockRoot;
    std::vector<sk::Handle<RoomItemUnit>> ItemUnit;
    sk::Handle<sk::Transform> VisitorRoot;
    sk::Handle<sk::SceneObject> modelObj;
    std::function<void()> onOpenOver;
    sk::Vector2 screenPos, worldPos;
    sk::Handle<sk::ui::Text> textUnlock;

    void Start() override;
    void Update() override;

    void Open(std::function<void()> onOver);
    void HideLock();
    void UpdateVisitor();
};
