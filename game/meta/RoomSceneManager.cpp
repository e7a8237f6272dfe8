/*
 * Takes the room from the request to open it to a placed camera and an open window.
 * SetSceneOpenState leaves the mode in static fields and starts the loading window; SuperAwake
 * then collects areas and slots and calls ChangeOpenMode, which places the camera and opens the
 * window unless the first tour takes over. Camera movement runs as sequences spread over frames,
 * with isMove_ telling drag input to keep out during travel. The static fields outlive the manager
 * and are cleared when the room's own scene is unloaded.
 */
#include "game/meta/RoomSceneManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/levels/GameManager.h"
#include "game/meta/RoomAreaUnit.h"
#include "game/meta/RoomItemUnit.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPreloading.h"

namespace {
// Renaming this key would play the tour again for players who have already had it.
constexpr const char* kFirstShowKey = "_FirstShowMuseum_";
// Each MoveTo step covers only a fraction of the gap left, so travel needs a distance at which it
// counts as arrived.
constexpr float kArriveDistance = 0.1f;

// Leaves z out, so a difference in camera depth neither delays arrival nor changes the pan's
// progress.
float Distance2D(sk::Vector3 a, sk::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

bool RoomSceneManager::IsFirstShowOver() { return sk::Prefs::GetInt(kFirstShowKey, 0) == 1; }

// The flag can only be set here: passing false does nothing.
void RoomSceneManager::SetIsFirstShowOver(bool over) {
    if (!over) return;
    sk::Prefs::SetInt(kFirstShowKey, 1);
    sk::Prefs::Save();
}

// The opening level itself counts: with a threshold of 5, level index 5 is open and 4 is not.
bool RoomSceneManager::RoomIsOpen() {
    return static_cast<float>(GameData::GetLevelIndex()) >= GameSetting::RoomOpenLevel();
}

sk::Camera* RoomSceneManager::MainCamera() { return sk::Camera::main(); }

// The mode and level are stored before the window opens because the next room manager reads the
// mode while it awakes. They are stored even when there is no UIManager to start the loading.
void RoomSceneManager::SetSceneOpenState(EOpenMode mode, std::shared_ptr<LevelConfig> nextConfig) {
    CurrentOpenMode = mode;
    NextLevelConfig = std::move(nextConfig);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->CloseAllWindow();
    ui->OpenWindow<UIPreloading>(EUIName::Preloading, [](UIPreloading* w) { w->OpenRoomScene(); });
}

void RoomSceneManager::SuperAwake() {
    s_instance = this;
    // The scene left to come here was unloaded before this scene was built: only our own unload resets.
    // The manager is gone by the time its scene's notice comes, so the subscription is the class's.
    if (s_unloadToken) sk::SceneManager::sceneUnloaded.Remove(s_unloadToken);
    // The pointer is kept only to be compared with the unloaded scene; it is never read through,
    // so it may outlive the scene.
    sk::Scene* mine = sceneObject()->scene();
    s_unloadToken = sk::SceneManager::sceneUnloaded.Add([mine](sk::Scene* s) { OnSceneUnloaded(s, mine); });
    if (RootMoney) RootMoney->SetActive(false);
    isMove_ = false;

    List_Area.clear();
    for (RoomAreaUnit* area : sceneObject()->GetComponentsInChildren<RoomAreaUnit>()) List_Area.emplace_back(area);
    // A slot listed by several areas is taken once, so it is set up once and found once.
    List_Units.clear();
    for (auto& area : List_Area)
        for (auto& unit : area->ItemUnit)
            if (unit && std::find(List_Units.begin(), List_Units.end(), unit) == List_Units.end()) List_Units.push_back(unit);
    // Slots without a config sort as Index 0, and equal indexes keep the order of their areas. The
    // comparison reads the handles unchecked because the loop above lets no empty one in.
    std::stable_sort(List_Units.begin(), List_Units.end(), [](const auto& a, const auto& b) {
        const int ia = a->m_Config ? a->m_Config->Index : 0, ib = b->m_Config ? b->m_Config->Index : 0;
        return ia < ib;
    });
    for (auto& unit : List_Units)
        if (unit) unit->Init();

    // None here means nobody asked for a mode, for example when the scene is started directly, so
    // the room opens as Normal.
    if (CurrentOpenMode == EOpenMode::None) CurrentOpenMode = EOpenMode::Normal;
    ChangeOpenMode(CurrentOpenMode, false);
}

void RoomSceneManager::SuperDestroy() { PBase::SuperDestroy(); }

// Notices for other scenes are ignored. For the room's own scene the mode goes back to None, so
// the next visit does not inherit this one's mode or level.
void RoomSceneManager::OnSceneUnloaded(sk::Scene* scene, sk::Scene* roomScene) {
    if (scene != roomScene) return;
    if (s_unloadToken) sk::SceneManager::sceneUnloaded.Remove(s_unloadToken);
    s_unloadToken = 0;
    CurrentOpenMode = EOpenMode::None;
    NextLevelConfig.reset();
}

// Works out a camera position and size for the mode, then either travels there or jumps. The
// camera keeps its x unless the money root supplies a point of its own.
void RoomSceneManager::ChangeOpenMode(EOpenMode mode, bool lerpTo) {
    // Must come before the mode is overwritten, since it compares with the old one. Leaving None
    // stops the idle pan, which would otherwise pull against the new position.
    if (mode != EOpenMode::None && CurrentOpenMode == EOpenMode::None) CameraMainMotion(false);
    CurrentOpenMode = mode;
    sk::Camera* camera = MainCamera();
    if (!camera) {
        sk::Log::Error("RoomSceneManager: the room scene has no main camera");
        return;
    }
    const sk::Vector3 cam = camera->transform()->position();
    sk::Vector3 target{cam.x, GameSetting::RoomCameraNormalY(), GameSetting::RoomCameraDepthZ()};
    float size = GameSetting::RoomCameraSizeDefault();
    if (mode == EOpenMode::None) {
        target.y = GameSetting::RoomCameraNoneY();
    } else if (mode == EOpenMode::Money) {
        size = GameSetting::RoomCameraSizeMoney();
        if (RootMoney) {
            RootMoney->SetActive(true);
            // The point replaces the whole target, depth included, not just its height.
            if (sk::Transform* point = RootMoney->transform()->Find("CameraPoint")) target = point->position();
            else sk::Log::Error("RoomSceneManager: RootMoney has no child \"CameraPoint\"");
        }
    }
    // When the tour takes over, the camera is not placed and no window opens here; FinishFirstShow
    // opens it after the tour.
    if (CheckFirstShow()) return;
    if (lerpTo) {
        // The callback reads CurrentOpenMode on arrival, so a mode changed during the travel
        // decides which window opens. The window waits for the position only; the size change runs
        // beside it on its own time.
        StartSequence(MoveTo(target, 0.f, std::nullopt, [this] {
            if (CurrentOpenMode == EOpenMode::None) CameraMainMotion(true);
            RoomSceneOpenUI();
        }));
        StartSequence(LerpSize(size));
    } else {
        camera->orthographicSize = size;
        camera->transform()->setPosition(target);
        if (CurrentOpenMode == EOpenMode::None) CameraMainMotion(true);
        RoomSceneOpenUI();
    }
}

// Also reached from callbacks at the end of a sequence, so it does nothing once the manager is
// gone. The other windows are closed first, leaving just the one for the mode.
void RoomSceneManager::RoomSceneOpenUI() {
    if (!s_instance) return;
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->CloseAllWindow();
    switch (CurrentOpenMode) {
        case EOpenMode::None: ui->OpenWindow<UIWindowBase>(EUIName::MainMenu); break;
        case EOpenMode::Normal: ui->OpenWindow<UIWindowBase>(EUIName::Room); break;
        case EOpenMode::Money: ui->OpenWindow<UIWindowBase>(EUIName::RoomMoney); break;
        case EOpenMode::Hero: ui->OpenWindow<UIWindowBase>(EUIName::Hero); break;
    }
}

// True means the tour has taken over and the caller must stop. It needs the tour object, a mode
// other than None, an open room and a flag not yet set.
bool RoomSceneManager::CheckFirstShow() {
    if (!RootFirstShow || CurrentOpenMode == EOpenMode::None || IsFirstShowOver() || !RoomIsOpen()) return false;
    // Stored before the tour starts, so a tour that is broken off is not played again.
    SetIsFirstShowOver(true);
    RootFirstShow->SetActive(true);
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllWindow();
    return true;
}

// The running pan is stopped even when a new one is asked for, so two pans never move the camera
// together. Until the room is open the call does nothing at all.
void RoomSceneManager::CameraMainMotion(bool play) {
    if (!RoomIsOpen()) return;
    if (Co_MainMotion) StopSequence(Co_MainMotion);
    Co_MainMotion = 0;
    if (play) Co_MainMotion = StartSequence(DoMainMotion());
}

// Sweeps the camera between the x of the first and last camera points until it is stopped, resting
// one second at each end. The first point must lie to the left of the last, since both the clamp
// and the turning tests assume it.
sk::Sequence RoomSceneManager::DoMainMotion() {
    // Waiting for the end of the frame lets a camera placed during this frame settle before its y
    // and z are read.
    co_await sk::EndOfFrame();
    sk::Camera* camera = MainCamera();
    if (!camera || CameraPoints.empty() || !CameraPoints.front() || !CameraPoints.back()) co_return;
    sk::Transform* cam = camera->transform();
    const sk::Vector3 c0 = cam->position();
    const sk::Vector3 start{CameraPoints.front()->position().x, c0.y, c0.z};
    const sk::Vector3 end{CameraPoints.back()->position().x, c0.y, c0.z};
    const float total = Distance2D(start, end);
    if (total <= 0.f) co_return;  // one point, or points on one x: there is nowhere to pan
    while (true) {
        sk::Transform* t = camera ? camera->transform() : nullptr;
        if (!t) co_return;
        // Progress is measured from the first point in both directions: between x 0 and 20, a
        // camera at 5 reads the curve at 0.25 whichever way it is going.
        const float progress = Distance2D(t->position(), start) / total;
        // With a fixed step of 0.02, a speed of 10 and a curve value of 1 this is 0.2 units. The
        // curve must be above 0 at both ends, or the camera would stay there after turning.
        const float step = sk::Time::fixedDeltaTime() * MainMotionSpeed * MainMotionCurve.Evaluate(progress);
        sk::Vector3 p = t->position();
        p.x += step * static_cast<float>(MainMotionDir);
        t->setPosition(ClampCameraPosition(p));
        const float x = t->position().x;
        if (x >= end.x) {
            MainMotionDir = -1;
            co_await sk::WaitSeconds(1.f);
            co_await sk::NextFrame();
        } else if (x <= start.x) {
            MainMotionDir = 1;
            co_await sk::WaitSeconds(1.f);
            co_await sk::NextFrame();
        } else {
            co_await sk::NextFrame();
        }
    }
}

// Limits only x: with points at -5 and 12, an x of 14 becomes 12. A position within the limits is
// returned untouched, while one beyond them also takes the camera's own y and the set depth.
// Without both end points there is no limit.
sk::Vector3 RoomSceneManager::ClampCameraPosition(sk::Vector3 pos) const {
    if (CameraPoints.empty() || !CameraPoints.front() || !CameraPoints.back()) return pos;
    sk::Camera* camera = MainCamera();
    const float y = camera ? camera->transform()->position().y : pos.y;
    const float first = CameraPoints.front()->position().x, last = CameraPoints.back()->position().x;
    if (pos.x < first) return {first, y, GameSetting::RoomCameraDepthZ()};
    if (pos.x > last) return {last, y, GameSetting::RoomCameraDepthZ()};
    return pos;
}

// The arguments are taken by value because the sequence goes on after the caller has returned.
// isMove_ covers the delay as well as the travel, and is cleared before the callback so that the
// callback finds the camera free.
sk::Sequence RoomSceneManager::MoveTo(sk::Vector3 pos, float delay, std::optional<float> moveSpeed,
                                      std::function<void()> onMoveOver) {
    isMove_ = true;
    if (delay > 0.f) co_await sk::WaitSeconds(delay);
    const float speed = moveSpeed ? *moveSpeed : GameSetting::RoomCameraMoveToSpeed();
    sk::Camera* camera = MainCamera();
    // A speed of zero or less would never arrive: the camera is put there at once.
    while (camera && speed > 0.f && Distance2D(camera->transform()->position(), pos) >= kArriveDistance) {
        // Eases out: with a gap of 10, a frame time of 0.02 and a speed of 5, the first step
        // covers 1 unit and the next 0.9.
        camera->transform()->setPosition(sk::Vector3::Lerp(camera->transform()->position(), pos, sk::Time::deltaTime() * speed));
        co_await sk::NextFrame();
        camera = MainCamera();
    }
    // Closes the last small gap and sets the depth, which the distance test ignores. If the camera
    // has gone, the flag is still cleared and the callback still runs.
    if (camera) camera->transform()->setPosition(pos);
    isMove_ = false;
    if (onMoveOver) onMoveOver();
}

sk::Sequence RoomSceneManager::LerpSize(float size, std::optional<float> delay) {
    if (delay) co_await sk::WaitSeconds(*delay);
    sk::Camera* camera = MainCamera();
    if (!camera) co_return;
    const float old = camera->orthographicSize;
    float elapsed = 0.f;
    // A duration of zero skips the loop, which also avoids dividing by it. With a duration of 1,
    // going from 5 to 8 gives 6.5 after half a second.
    while (SizeDuration > 0.f && elapsed < SizeDuration) {
        camera = MainCamera();
        if (!camera) co_return;
        camera->orthographicSize = sk::Mathf::Lerp(old, size, elapsed / SizeDuration);
        elapsed += sk::Time::deltaTime();
        co_await sk::NextFrame();
    }
    camera = MainCamera();
    // The loop ends before the fraction reaches 1 exactly, so the final size is set here.
    if (camera) camera->orthographicSize = size;
}

void RoomSceneManager::UnlockItemMove(RoomItemUnit* unit) {
    sk::Camera* camera = MainCamera();
    if (!unit || !camera) return;
    const sk::Vector3 target = ClampCameraPosition(
        {unit->transform()->position().x, camera->transform()->position().y, GameSetting::RoomCameraDepthZ()});
    // A stopped MoveTo does not clear isMove_ itself; the new one started right after it does so
    // when it arrives.
    if (Co_MoveTo) StopSequence(Co_MoveTo);
    Co_MoveTo = StartSequence(MoveTo(target, 0.f));
}

// Leaves the money view for the first camera point or, when the current level belongs to a hero
// with an area here, for that area. With unlockAnime, onOver is handed to the area's opening
// instead of running on arrival. CurrentOpenMode is left unchanged.
void RoomSceneManager::QuitModeMoney(std::function<void()> onOver, bool unlockAnime) {
    sk::Camera* camera = MainCamera();
    sk::Vector3 target = !CameraPoints.empty() && CameraPoints.front() ? CameraPoints.front()->position()
                                                                        : (camera ? camera->transform()->position() : sk::Vector3{});
    std::function<void()> completion = onOver;
    const LevelConfig* level = GameManager::CurrentLevel.get();
    if (level && level->RoomHero) {
        for (auto& area : List_Area) {
            if (!area || !area->Config || area->Config->UnlockHero.get() != level->RoomHero.get()) continue;
            target = {area->transform()->position().x, GameSetting::RoomCameraNormalY(),
                      camera ? camera->transform()->position().z : GameSetting::RoomCameraDepthZ()};
            if (unlockAnime) {
                // The area may be gone by the time the camera arrives, so a handle is kept and
                // onOver then runs directly.
                sk::Handle<RoomAreaUnit> opened(area.get());
                completion = [opened, onOver] {
                    if (opened) opened->Open(onOver);
                    else if (onOver) onOver();
                };
            }
            break;
        }
    }
    StartSequence(MoveTo(target, 0.f, GameSetting::RoomCameraMoveToSpeed() * 0.5f, completion));
    StartSequence(LerpSize(GameSetting::RoomCameraSizeDefault()));
    if (RootMoney) RootMoney->SetActive(false);
}

// Heroes are matched by pointer, so the caller must pass the same config object that the area
// refers to.
void RoomSceneManager::UpdateRoomHero(const HeroConfig* hero) {
    for (auto& area : List_Area)
        if (area && area->Config && area->Config->UnlockHero.get() == hero) {
            area->UpdateVisitor();
            return;
        }
}

// Shows the first slot with this key in Index order; an unknown key does nothing.
void RoomSceneManager::ShowItem(const std::string& key, bool showEffect) {
    for (auto& unit : List_Units)
        if (unit && unit->m_Config && unit->m_Config->Key() == key) {
            unit->Show(showEffect);
            return;
        }
}

// Travels to the last camera point, rests a second, then glides back towards the first. With no
// last point it ends at once, and the awaiting caller still goes on to open the window.
sk::Sequence RoomSceneManager::FirstShowCameraMotion() {
    isMove_ = true;
    if (CameraPoints.empty() || !CameraPoints.back()) {
        isMove_ = false;
        co_return;
    }
    const sk::Vector3 last = CameraPoints.back()->position();
    co_await MoveTo(last, 0.f);
    co_await sk::WaitSeconds(1.f);
    sk::Camera* camera = MainCamera();
    if (camera) camera->transform()->setPosition(last);
    const sk::Vector3 first = CameraPoints.front() ? CameraPoints.front()->position() : last;
    // One second for each camera point: 4 points make the way back last 4 seconds.
    const float duration = static_cast<float>(CameraPoints.size());
    float t = 0.f;
    while (t < duration) {
        camera = MainCamera();
        if (!camera) break;
        camera->transform()->setPosition(sk::Vector3::Lerp(last, first, t / duration));
        t += sk::Time::deltaTime();
        co_await sk::NextFrame();
    }
    isMove_ = false;
}

void RoomSceneManager::FinishFirstShow() { RoomSceneOpenUI(); }

// Areas whose lock is no longer active are passed over, so they are not opened twice.
void RoomSceneManager::UnlockAllRoom() {
    for (auto& area : List_Area)
        if (area && area->LockRoot && area->LockRoot->activeSelf()) area->Open(nullptr);
}

void RoomSceneManager::TestLerpSize() { StartSequence(LerpSize(GameSetting::RoomCameraSizeDefault())); }

// Clears the state held by the class rather than by an object, including the scene subscription,
// which would otherwise carry over into the next run.
void RoomSceneManager::ResetForTests() {
    if (s_unloadToken) sk::SceneManager::sceneUnloaded.Remove(s_unloadToken);
    s_unloadToken = 0;
    s_instance.reset();
    CurrentOpenMode = EOpenMode::None;
    NextLevelConfig.reset();
}

// List_Area, List_Units and the sequence ids are not registered because they are filled at run
// time.
SK_REGISTER(RoomSceneManager) {
    sk::RegisterComponent<RoomSceneManager, PBase>("RoomSceneManager")
        .Field("SizeDuration", &RoomSceneManager::SizeDuration)
        .Field("CameraPoints", &RoomSceneManager::CameraPoints)
        .Field("RootMoney", &RoomSceneManager::RootMoney)
        .Field("RootFirstShow", &RoomSceneManager::RootFirstShow)
        .Field("MainMotionCurve", &RoomSceneManager::MainMotionCurve)
        .Field("MainMotionSpeed", &RoomSceneManager::MainMotionSpeed)
        .Field("SceneCanvas", &RoomSceneManager::SceneCanvas)
        .Field("MainMotionDir", &RoomSceneManager::MainMotionDir)
        .Method("FinishFirstShow", &RoomSceneManager::FinishFirstShow)
        .Method("UnlockAllRoom", &RoomSceneManager::UnlockAllRoom)
        .Method("TestLerpSize", &RoomSceneManager::TestLerpSize);
}

SK_REGISTER(RoomSceneManagerStatics) {
    sk::StaticResets::Add([] { RoomSceneManager::ResetForTests(); });
}
