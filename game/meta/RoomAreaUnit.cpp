/*
 * Shows one room area. Start takes the lock state from the config and sets up either the lock with
 * its hint or the visiting hero's model, and Update keeps the hint placed by the lock. Open leads
 * to HideLock, at once or after a delay, and HideLock reports back through the stored callback.
 * UpdateVisitor replaces the model, so it can be called again when the hero's level has changed.
 */
#include "game/meta/RoomAreaUnit.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/data/GameSetting.h"
#include "game/meta/RoomDataManager.h"
#include "game/meta/RoomItemUnit.h"
#include "game/meta/RoomSceneManager.h"
#include "game/meta/RoomText.h"

void RoomAreaUnit::Start() {
    RoomSceneManager* manager = RoomSceneManager::Instance();
    const bool locked = Config && Config->IsLocked();
    if (LockRoot) {
        LockRoot->SetActive(locked);
        if (locked && manager && manager->SceneCanvas) {
            sk::Transform* canvas = manager->SceneCanvas->transform();
            sk::Transform* hint = canvas->Find("Text_AreaUnlock");
            if (!hint) {
                sk::Log::Error("RoomAreaUnit: the scene canvas has no \"Text_AreaUnlock\"");
            } else {
                // The canvas's own text remains the pattern, and this area writes its hero's name
                // into a copy. The copy is activated last, with its text already in place.
                sk::SceneObject* copy = sk::SceneObject::Instantiate(hint->sceneObject(), canvas);
                textUnlock = copy->GetComponent<sk::ui::Text>();
                const std::string hero = Config->UnlockHero ? RoomText::Of(Config->UnlockHero->HeroName) : std::string{};
                if (textUnlock) textUnlock->text = RoomText::Format(RoomText::AreaUnlockTip, hero);
                copy->SetActive(true);
            }
        }
    }
    RoomDataManager* data = RoomDataManager::Instance();
    if (Config && !locked && Config->UnlockHero && data && data->CheckVisitorOwn(Config->UnlockHero->Key()))
        UpdateVisitor();
}

void RoomAreaUnit::Update() {
    // The hint is switched off by Open, which also ends the work done here.
    if (!textUnlock || !textUnlock->sceneObject()->activeInHierarchy() || !LockRoot) return;
    RoomSceneManager* manager = RoomSceneManager::Instance();
    sk::Camera* camera = sk::Camera::main();
    if (!manager || !manager->SceneCanvas || !camera) return;
    auto* rect = dynamic_cast<sk::ui::RectTransform*>(manager->SceneCanvas->transform());
    if (!rect) return;
    screenPos = sk::ui::RectTransformUtility::WorldToScreenPoint(camera, LockRoot->transform()->position());
    sk::Vector2 local;
    // The lock's world position went to the screen through the main camera; the way back into the
    // canvas uses the canvas's own camera, or the main one if it has none.
    const sk::Camera* canvasCamera = manager->SceneCanvas->worldCamera ? manager->SceneCanvas->worldCamera.get() : camera;
    if (!sk::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPos, canvasCamera, local)) return;
    worldPos = local;
    // The hint's parent is the canvas, so the canvas's local point fits as it is. At local y 100
    // an offset of 40 places it at 60.
    textUnlock->transform()->setLocalPosition({local.x, local.y - GameSetting::RoomUnlockTipsOffsetY(), 0.f});
}

void RoomAreaUnit::UpdateVisitor() {
    // The old model goes first, so an early return below leaves the area empty instead of showing
    // an outdated hero.
    if (modelObj) sk::Object::Destroy(modelObj.get());
    modelObj.reset();
    RoomDataManager* data = RoomDataManager::Instance();
    if (!Config || !Config->UnlockHero || !data) return;
    const HeroConfig& hero = *Config->UnlockHero;
    // An empty table would give the clamp below an upper bound of -1, under its lower bound of 0,
    // which std::clamp does not permit. With 5 entries a level of 7 becomes 4 and a level of -1
    // becomes 0.
    if (hero.LevelUp.empty()) return;
    // A level past the table (raised by another path) shows the top level's model.
    const int level = std::clamp(data->GetVisitorLevel(hero.Key()), 0, static_cast<int>(hero.LevelUp.size()) - 1);
    auto model = sk::Resources::Load<sk::ObjectTemplate>("Hero/" + hero.LevelUp[static_cast<std::size_t>(level)].ModelName);
    if (!model) {
        sk::Log::Error("RoomAreaUnit: no hero model \"Hero/" + hero.LevelUp[static_cast<std::size_t>(level)].ModelName + "\"");
        return;
    }
    sk::SceneObject* copy = model->Instantiate(VisitorRoot ? VisitorRoot.get() : transform());
    copy->transform()->setLocalPosition({});
    modelObj = copy;
}

void RoomAreaUnit::Open(std::function<void()> onOver) {
    // Stored because HideLock may run later. A second Open before then replaces the first
    // callback, which is not called.
    onOpenOver = std::move(onOver);
    if (textUnlock) textUnlock->sceneObject()->SetActive(false);
    // An area drawn without a lock opens at once.
    if (!LockRoot) {
        HideLock();
        return;
    }
    LockRoot->SetActive(true);
    if (auto* animator = LockRoot->GetComponentInChildren<sk::Animator>(true)) {
        animator->SetEnabled(true);
        // HideLock is named by a string here, so the name must match its registration below. The
        // delay keeps the lock on screen while its animator runs.
        Invoke("HideLock", 1.2f);
    } else {
        HideLock();
    }
}

void RoomAreaUnit::HideLock() {
    if (LockRoot) LockRoot->SetActive(false);
    auto done = std::move(onOpenOver);
    // A moved-from std::function has no specified content, so it is cleared by hand. This comes
    // before the call: a callback that opens the area again stores a new one, which clearing
    // afterwards would wipe out.
    onOpenOver = nullptr;
    if (done) done();
}

SK_REGISTER(RoomAreaUnit) {
    sk::RegisterComponent<RoomAreaUnit, sk::Behaviour>("RoomAreaUnit")
        .Field("Config", &RoomAreaUnit::Config)
        .Field("LockRoot", &RoomAreaUnit::LockRoot)
        .Field("ItemUnit", &RoomAreaUnit::ItemUnit)
        .Field("VisitorRoot", &RoomAreaUnit::VisitorRoot)
        .Method("HideLock", &RoomAreaUnit::HideLock);
}
