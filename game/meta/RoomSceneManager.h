/*
 * Declares the room scene's manager, whose state has two lifetimes. The static mode and next level
 * are set before the room scene exists and carry the request into it; the lists, sequence ids and
 * movement flag belong to one manager and are built up while its scene runs. Callers reach it
 * through Instance, which can be null outside the room.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/data/HeroConfig.h"
#include "game/data/LevelConfig.h"
#include "game/levels/PBase.h"

class RoomAreaUnit;
class RoomItemUnit;
namespace sk {
class Camera;
class Scene;
}

// The manager of the room scene: gathers its areas and item slots, places the camera for the mode the
// room was opened in and opens that mode's window, and moves the camera (tours, pans, travel to items).
class RoomSceneManager : public PBase {
public:
    // Each mode has its own window: None the main menu, Normal the room, Money the room's money
    // window and Hero the hero window.
    enum class EOpenMode { None = 0, Normal = 1, Money = 2, Hero = 3 };

    static RoomSceneManager* Instance() { return s_instance.get(); }
    static inline EOpenMode CurrentOpenMode = EOpenMode::None;
    static inline std::shared_ptr<LevelConfig> NextLevelConfig;
    static bool IsFirstShowOver();
    static void SetIsFirstShowOver(bool over);

    std::vector<sk::Handle<RoomAreaUnit>> List_Area;
    std::vector<sk::Handle<RoomItemUnit>> List_Units;
    // Seconds a change of camera size takes.
    float SizeDuration = 1.f;
    // Ordered from left to right. The first and last bound the camera, and the number of points
    // sets the length of the tour's way back.
    std::vector<sk::Handle<sk::Transform>> CameraPoints;
    sk::Handle<sk::SceneObject> RootMoney;
    sk::Handle<sk::SceneObject> RootFirstShow;
    sk::AnimationCurve MainMotionCurve;
    float MainMotionSpeed = 10.f;
    sk::Handle<sk::ui::Canvas> SceneCanvas;
    // 1 pans right and -1 left. It is kept when a pan stops, so the next one goes on in the same
    // direction.
    int MainMotionDir = 1;
    // Holds only travel begun by UnlockItemMove; 0 means none has been started.
    sk::SequenceId Co_MoveTo = 0;
    sk::SequenceId Co_MainMotion = 0;

    bool IsMove() const { return isMove_; }
    const std::vector<sk::Handle<RoomItemUnit>>& Units() const { return List_Units; }

    static void SetSceneOpenState(EOpenMode mode, std::shared_ptr<LevelConfig> nextConfig);
    void ChangeOpenMode(EOpenMode mode, bool lerpTo);
    static void RoomSceneOpenUI();
    bool CheckFirstShow();
    void CameraMainMotion(bool play);
    sk::Vector3 ClampCameraPosition(sk::Vector3 pos) const;
    sk::Sequence MoveTo(sk::Vector3 pos, float delay, std::optional<float> moveSpeed = std::nullopt,
                        std::function<void()> onMoveOver = nullptr);
    sk::Sequence LerpSize(float size, std::optional<float> delay = std::nullopt);
    void UnlockItemMove(RoomItemUnit* unit);
    void QuitModeMoney(std::function<void()> onOver, bool unlockAnime);
    void UpdateRoomHero(const HeroConfig* hero);
    void ShowItem(const std::string& key, bool showEffect);
    sk::Sequence FirstShowCameraMotion();
    void FinishFirstShow();
    void UnlockAllRoom();
    void TestLerpSize();

    static bool RoomIsOpen();
    static void ResetForTests();

protected:
    void SuperAwake() override;
    void SuperDestroy() override;

private:
    sk::Sequence DoMainMotion();
    static void OnSceneUnloaded(sk::Scene* scene, sk::Scene* roomScene);
    static sk::Camera* MainCamera();

    // True while MoveTo runs; drag input is ignored meanwhile.
    bool isMove_ = false;
    static inline sk::EventToken s_unloadToken = 0;
    static inline sk::Handle<RoomSceneManager> s_instance;
};
