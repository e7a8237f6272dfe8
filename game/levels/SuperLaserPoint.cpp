/*
 * Moves its object to the pointer while the button is held. Start records the resting position in
 * defaultPos; Update first asks PointerOnGamePlayControl, then converts the screen point to the
 * world and takes the locked axes and the depth from defaultPos.
 */
#include "game/levels/SuperLaserPoint.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "game/ui/EUIName.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIWindowBase.h"

void SuperLaserPoint::Start() { defaultPos = transform()->position(); }

// Without a UI manager, an open window or a raycaster the answer is false, so the pointer is then
// free to move the object.
bool SuperLaserPoint::PointerOnGamePlayControl() {
    UIManager* ui = UIManager::Instance();
    UIWindowBase* window = ui ? ui->GetOpenWindow<UIWindowBase>(EUIName::GamePlay) : nullptr;
    if (!window) return false;
    sk::ui::GraphicRaycaster* raycaster = window->sceneObject()->GetComponentInChildren<sk::ui::GraphicRaycaster>();
    m_Raycaster = sk::Handle<sk::ui::GraphicRaycaster>(raycaster);
    if (!raycaster) return false;
    sk::PointerEventData data;
    data.position = sk::Vector2(sk::Input::mousePosition());
    // The list is a member reused from frame to frame; cleared first, so earlier hits cannot count
    // as a control under the pointer.
    results.clear();
    raycaster->Raycast(data, results);
    return !results.empty();
}

void SuperLaserPoint::Update() {
    if (PointerOnGamePlayControl()) return;
    if (!sk::Input::GetMouseButton(0)) return;
    sk::Camera* camera = sk::Camera::main();
    if (!camera) return;
    const sk::Vector3 pointer = sk::Input::mousePosition();
    sk::Vector3 p = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.f});
    // With LockX, a resting position of (1, 2, 5) and a pointer at world (4, 6) give (1, 6, 5).
    if (LockX) p.x = defaultPos.x;
    if (LockY) p.y = defaultPos.y;
    p.z = defaultPos.z;
    transform()->setPosition(p);
}

SK_REGISTER(SuperLaserPoint) {
    sk::RegisterComponent<SuperLaserPoint, sk::Behaviour>("SuperLaserPoint")
        .Field("LockX", &SuperLaserPoint::LockX)
        .Field("LockY", &SuperLaserPoint::LockY);
}
