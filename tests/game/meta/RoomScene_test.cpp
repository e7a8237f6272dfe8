/*
 * Loads the game's room scene in its different modes and watches the camera, the windows, the
 * areas and the items. The record and the UI root are made once per test and survive scene
 * changes, while each Enter loads the room anew with a given level index and mode. Time advances
 * through Frames, so camera moves are checked by running enough frames and then reading the
 * position. Saved flags and owned items are set before Enter, because the scene takes them up when
 * it opens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/data/LevelSetting.h"
#include "game/levels/GameManager.h"
#include "game/meta/RoomAreaUnit.h"
#include "game/meta/RoomDataManager.h"
#include "game/meta/RoomDragController.h"
#include "game/meta/RoomItemUnit.h"
#include "game/meta/RoomSceneManager.h"
#include "game/meta/RoomSetting.h"
#include "game/ui/UIManager.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

using OpenMode = RoomSceneManager::EOpenMode;

// "HouseScene" of the game with its UI root and room record: three areas at x 0, 9 and 18 (camera
// points there), the garden locked until Tom visits; the visitor corner at x -14.
class RoomScene : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        UseGameAssets();
        Reset();
        app_ = SceneObject::Create("Application");
        // Enter changes scenes, and objects of the old scene go with it. The record and the UI
        // root must outlive that.
        SceneObject::DontDestroyOnLoad(app_);
        data_ = app_->AddComponent<RoomDataManager>();
        root_ = Resources::Load<ObjectTemplate>("UI/UIRoot")->Instantiate();
        SceneObject::DontDestroyOnLoad(root_);
        Frames(1);
    }
    void TearDown() override {
        Reset();
        GameWorld::TearDown();
    }
    // These settings and the game manager are static. They are cleared before a test as well as
    // after it, so that nothing an earlier fixture left can be picked up.
    static void Reset() {
        RoomSetting::ResetForTests();
        LevelSetting::ResetForTests();
        GameSetting::ResetForTests();
        GameManager::ResetForTests();
    }
    // The level index is stored before the scene loads, and the mode is set after the old room has
    // gone, since leaving would reset it. The returned manager belongs to the loaded scene, so the
    // next Enter makes it invalid.
    RoomSceneManager* Enter(int levelIndex, OpenMode mode = OpenMode::None) {
        Prefs::SetInt(GameData::KEY_LEVEL_INDEX, levelIndex);
        // Leaving the room resets its mode: a visit comes from another scene, as in the game.
        if (RoomSceneManager::Instance()) EXPECT_TRUE(SceneManager::LoadNow("GameScene"));
        RoomSceneManager::CurrentOpenMode = mode;
        EXPECT_TRUE(SceneManager::LoadNow("HouseScene"));
        Frames(2);
        return RoomSceneManager::Instance();
    }
    static Camera* Cam() { return Camera::main(); }
    static Vector3 CamPos() { return Cam()->transform()->position(); }
    // The one window open, or nullopt when none or several are.
    static std::optional<EUIName> TopWindow() {
        UIManager* ui = UIManager::Instance();
        std::optional<EUIName> found;
        int open = 0;
        for (EUIName n : {EUIName::Room, EUIName::RoomMoney, EUIName::Hero, EUIName::MainMenu, EUIName::Preloading})
            if (ui->FindOpenWindow(n)) {
                found = n;
                ++open;
            }
        return open == 1 ? found : std::nullopt;
    }
    // Looks at the whole window list, so it also notices windows that TopWindow does not know.
    static bool NoWindow() { return UIManager::Instance()->List_Window.empty(); }
    // Null when no area has the key. The pointer is good until the scene is left.
    RoomAreaUnit* Area(const std::string& key) {
        for (auto& a : RoomSceneManager::Instance()->List_Area)
            if (a && a->Config && a->Config->Key() == key) return a.get();
        return nullptr;
    }
    RoomItemUnit* Unit(const std::string& key) {
        for (auto& u : RoomSceneManager::Instance()->Units())
            if (u && u->m_Config && u->m_Config->Key() == key) return u.get();
        return nullptr;
    }
    SceneObject* app_ = nullptr;
    SceneObject* root_ = nullptr;
    RoomDataManager* data_ = nullptr;
};

TEST_F(RoomScene, EachModePlacesTheCameraAndOpensItsWindow) {
    // Marks the first visit as done. Without it the tour would start, holding back the window and
    // moving the camera.
    Prefs::SetInt("_FirstShowMuseum_", 1);
    struct Case {
        OpenMode mode;
        EUIName window;
        Vector3 camera;
        float size;
    };
    // The visitor corner has its own camera point at x -14; the other modes begin at the first
    // area.
    const std::vector<Case> cases = {
        {OpenMode::None, EUIName::Room, {0, 0, -20}, 10},  // an unset mode is taken as Normal
        {OpenMode::Normal, EUIName::Room, {0, 0, -20}, 10},
        {OpenMode::Money, EUIName::RoomMoney, {-14, 0, -20}, 10},
        {OpenMode::Hero, EUIName::Hero, {0, 0, -20}, 10},
    };
    for (const auto& c : cases) {
        RoomSceneManager* m = Enter(6, c.mode);
        ASSERT_TRUE(m);
        EXPECT_EQ(TopWindow(), c.window) << static_cast<int>(c.mode) << " windows open: " << UIManager::Instance()->List_Window.size();
        EXPECT_NEAR(CamPos().x, c.camera.x, 1e-4) << static_cast<int>(c.mode);
        EXPECT_NEAR(CamPos().z, c.camera.z, 1e-4);
        EXPECT_FLOAT_EQ(Cam()->orthographicSize, c.size);
        // The visitor corner's objects are switched on in mode Money and off in the other modes.
        EXPECT_EQ(m->RootMoney->activeSelf(), c.mode == OpenMode::Money);
    }
}

TEST_F(RoomScene, TheFirstVisitTakesATourAndThenOpensTheWindowOnce) {
    RoomSceneManager* m = Enter(6, OpenMode::Normal);
    // The flag is written when the tour starts, not when it ends, so a tour broken off is not
    // shown again.
    EXPECT_EQ(Prefs::GetInt("_FirstShowMuseum_", 0), 1);
    EXPECT_TRUE(m->RootFirstShow->activeSelf());
    EXPECT_TRUE(NoWindow()) << "no window during the tour";
    EXPECT_TRUE(m->IsMove());
    // 480 frames are 8 seconds at 60 frames a second, long enough for the tour to run out.
    Frames(60 * 8);
    EXPECT_FALSE(m->IsMove());
    EXPECT_NEAR(CamPos().x, 0.f, 0.05f) << "the tour ends at the first point";
    EXPECT_EQ(TopWindow(), EUIName::Room);
    Enter(6, OpenMode::Normal);
    EXPECT_EQ(TopWindow(), EUIName::Room) << "the next visit opens the window at once";
}

TEST_F(RoomScene, BeforeTheRoomIsOpenThereIsNoTourAndNoPan) {
    RoomSceneManager* m = Enter(3, OpenMode::Normal);
    // At level index 3 the tour is not counted as seen, so it still comes once the room is open.
    EXPECT_EQ(Prefs::GetInt("_FirstShowMuseum_", 0), 0);
    EXPECT_EQ(TopWindow(), EUIName::Room);
    m->CameraMainMotion(true);
    // 0 means that no pan is running: the call was ignored.
    EXPECT_EQ(m->Co_MainMotion, 0u);
}

TEST_F(RoomScene, ThePanGoesToTheLastPointWaitsAndComesBack) {
    Prefs::SetInt("_FirstShowMuseum_", 1);
    RoomSceneManager* m = Enter(6, OpenMode::Normal);
    // Set by hand after entering, because a room entered with None opens as Normal.
    RoomSceneManager::CurrentOpenMode = OpenMode::None;
    m->CameraMainMotion(true);
    std::vector<float> xs;
    // 1800 frames, or 30 seconds, with the position after each one. The checks below search this
    // track instead of relying on an exact arrival time.
    for (int i = 0; i < 60 * 30; ++i) {
        Frames(1);
        xs.push_back(CamPos().x);
    }
    float maxX = -1e9f;
    for (float x : xs) maxX = std::max(maxX, x);
    EXPECT_FLOAT_EQ(maxX, 18.f) << "clamped at the last point";
    // The first frame at the right end, a stay of a second there, then back to the left.
    std::size_t arrive = 0;
    while (arrive < xs.size() && xs[arrive] < 18.f) ++arrive;
    // Makes sure that the indexes used below exist, and also fails if the camera never arrives.
    ASSERT_LT(arrive + 70, xs.size());
    // 55 frames after arriving is 0.92 seconds, still inside the stay; 70 frames is 1.17 seconds,
    // when it must have left.
    EXPECT_FLOAT_EQ(xs[arrive + 55], 18.f);
    EXPECT_LT(xs[arrive + 70], 18.f);
    // The direction as it stands at the end of the 30 seconds; -1 is towards the first point.
    EXPECT_EQ(m->MainMotionDir, -1);
    std::size_t left = arrive;
    while (left < xs.size() && xs[left] > 0.f) ++left;
    EXPECT_LT(left, xs.size()) << "it reaches the first point again";
}

TEST_F(RoomScene, ClampKeepsPositionsBetweenTheLimitsAsTheyAre) {
    Prefs::SetInt("_FirstShowMuseum_", 1);
    RoomSceneManager* m = Enter(6, OpenMode::Normal);
    const Vector3 inside{5, 3, 7};
    const Vector3 a = m->ClampCameraPosition(inside);
    // With x between 0 and 18 the position comes back whole, and even z 7 is kept although the
    // camera points have -20.
    EXPECT_EQ(a.x, 5.f);
    EXPECT_EQ(a.y, 3.f);
    EXPECT_EQ(a.z, 7.f);
    const Vector3 b = m->ClampCameraPosition({-5, 3, 7});
    EXPECT_EQ(b.x, 0.f);
    // Beyond a limit, z is taken from the limit's camera point as well as x, so 7 becomes -20.
    EXPECT_EQ(b.z, -20.f);
    EXPECT_EQ(m->ClampCameraPosition({40, 3, 7}).x, 18.f);
}

TEST_F(RoomScene, LeavingTheVisitorCornerReturnsToTheFirstPointAtHalfSpeed) {
    Prefs::SetInt("_FirstShowMuseum_", 1);
    RoomSceneManager* m = Enter(6, OpenMode::Money);
    int over = 0;
    m->QuitModeMoney([&over] { ++over; }, false);
    EXPECT_FALSE(m->RootMoney->activeSelf());
    // No frame has run since the call, so the first step is made inside QuitModeMoney itself.
    const float firstStep = CamPos().x - (-14.f);
    // Lerp by frame time × half the configured speed: 14 × (1/60 × 5).
    EXPECT_NEAR(firstStep, 14.f * (1.f / 60.f) * GameSetting::RoomCameraMoveToSpeed() * 0.5f, 0.05f);
    Frames(60);
    // After one second the view size is already back at its default.
    EXPECT_NEAR(Cam()->orthographicSize, GameSetting::RoomCameraSizeDefault(), 1e-4);
    Frames(600);
    EXPECT_EQ(over, 1);
    EXPECT_FALSE(m->IsMove());
    // Exactly 0: steps that each cover a part of the remaining way would only come near it, so the
    // move must end by setting the target itself.
    EXPECT_FLOAT_EQ(CamPos().x, 0.f);
}

TEST_F(RoomScene, LeavingAfterAnInvitationOpensTheHerosAreaThenRunsTheFollowUp) {
    Prefs::SetInt("_FirstShowMuseum_", 1);
    GameManager::CurrentLevel = Resources::Load<LevelConfig>("Levels/Level08_Letter");  // brings Tom
    RoomSceneManager* m = Enter(8, OpenMode::Money);
    RoomAreaUnit* garden = Area("AreaGarden");
    ASSERT_TRUE(garden && garden->LockRoot);
    EXPECT_TRUE(garden->LockRoot->activeSelf());
    ASSERT_TRUE(garden->textUnlock);
    EXPECT_NE(garden->textUnlock->text.find("Tom"), std::string::npos) << garden->textUnlock->text;
    data_->AddVisitor("Tom");
    // The hero is put into the record first and the room is told afterwards. The model appears at
    // once, while the area's lock is not opened until the camera move below.
    m->UpdateRoomHero(Resources::Load<HeroConfig>("Room/Heroes/Tom").get());
    EXPECT_TRUE(garden->modelObj) << "the visitor's model is placed";
    int over = 0;
    // With true the camera goes on to the invited hero's area at x 18 instead of the first point,
    // and the callback still comes exactly once.
    m->QuitModeMoney([&over] { ++over; }, true);
    Frames(600);
    EXPECT_NEAR(CamPos().x, 18.f, 1e-3);
    EXPECT_FALSE(garden->LockRoot->activeSelf()) << "the lock opened";
    EXPECT_FALSE(garden->textUnlock->sceneObject()->activeSelf());
    EXPECT_EQ(over, 1);
}

TEST_F(RoomScene, TheHintFollowsTheLockOnScreen) {
    Prefs::SetInt("_FirstShowMuseum_", 1);
    Enter(6, OpenMode::Normal);
    RoomAreaUnit* garden = Area("AreaGarden");
    ASSERT_TRUE(garden && garden->textUnlock);
    EXPECT_FALSE(Area("AreaLiving")->textUnlock) << "an open area has no hint";
    const Vector3 before = garden->textUnlock->transform()->localPosition();
    Cam()->transform()->setPosition({9, 0, -20});
    Frames(1);
    const Vector3 after = garden->textUnlock->transform()->localPosition();
    // The canvas is 0.02 units per unit: 9 units of camera move the hint by 450 of its own.
    EXPECT_NEAR(before.x - after.x, 0.f, 1.f) << "the hint sits in the world under the lock";
    EXPECT_NEAR(before.y, after.y, 1e-3);
}

TEST_F(RoomScene, AGroupShowsItsBestOwnedItemAndVisitorItemsNeverShow) {
    Prefs::SetInt("_FirstShowMuseum_", 1);
    // All three are owned before the scene opens, so what is hidden below is hidden by the rules
    // for groups and visitor items and not for want of owning it.
    data_->AddItem("Sofa");
    data_->AddItem("SofaBig");
    data_->AddItem("Bench");
    Enter(6, OpenMode::Normal);
    EXPECT_FALSE(Unit("Sofa")->sceneObject()->activeSelf());
    EXPECT_TRUE(Unit("SofaBig")->sceneObject()->activeSelf());
    EXPECT_FALSE(Unit("Bench")->sceneObject()->activeSelf()) << "a visitor item, though owned";
    EXPECT_TRUE(Unit("Window")->sceneObject()->activeSelf()) << "a default item";
    EXPECT_FALSE(Unit("Rug")->sceneObject()->activeSelf());
    // Showing one item of a group hides the other, even when the one shown is the lesser.
    Unit("Sofa")->Show(true);
    EXPECT_TRUE(Unit("Sofa")->sceneObject()->activeSelf());
    EXPECT_FALSE(Unit("SofaBig")->sceneObject()->activeSelf());
    Frames(1);
    EXPECT_TRUE(Unit("Sofa")->transform()->Find("RoomShow(Clone)")) << "the effect plays on the slot";
    // With the frame before, 131 frames or about 2.2 seconds have passed.
    Frames(130);
    EXPECT_FALSE(Unit("Sofa")->transform()->Find("RoomShow(Clone)")) << "and goes after 2 s";
}

TEST_F(RoomScene, DraggingPansOnlyWhenNoMoveRunsAndStaysInsideTheLimits) {
    Prefs::SetInt("_FirstShowMuseum_", 1);
    RoomSceneManager* m = Enter(6, OpenMode::Normal);
    auto* drag = SceneObject::Find("DragSurface")->GetComponent<RoomDragController>();
    ASSERT_TRUE(drag);
    PointerEventData e;
    e.delta = {-600, 0};  // the finger to the left: the camera to the right
    drag->OnBeginDrag(e);
    drag->OnDrag(e);
    // 60 units of drag move the camera by 1, so 600 take it from 0 to 10.
    EXPECT_NEAR(CamPos().x, 600.f / 60.f, 1e-3);
    EXPECT_EQ(m->Co_MainMotion, 0u) << "outside mode None the pan is left alone";
    // Five more drags would lead to 60; the camera stops at the last point.
    for (int i = 0; i < 5; ++i) drag->OnDrag(e);
    EXPECT_FLOAT_EQ(CamPos().x, 18.f);
    m->UnlockItemMove(Unit("Rug"));
    // Read after the move has begun, so that a first step made in the call itself is not mistaken
    // for the drag's work.
    const float during = CamPos().x;
    drag->OnDrag(e);
    EXPECT_FLOAT_EQ(CamPos().x, during) << "a drag during a camera move does nothing";
}

TEST_F(RoomScene, TheModeIsResetOnlyWhenTheRoomSceneItselfIsLeft) {
    Prefs::SetInt("_FirstShowMuseum_", 1);
    // Set before the room loads, to show that entering keeps both values and that leaving clears
    // both.
    RoomSceneManager::NextLevelConfig = Resources::Load<LevelConfig>("Levels/Level09_Night");
    Enter(8, OpenMode::Money);
    EXPECT_EQ(RoomSceneManager::CurrentOpenMode, OpenMode::Money) << "the unload of the scene left behind";
    EXPECT_TRUE(RoomSceneManager::NextLevelConfig);
    ASSERT_TRUE(SceneManager::LoadNow("GameScene"));
    EXPECT_EQ(RoomSceneManager::CurrentOpenMode, OpenMode::None);
    EXPECT_FALSE(RoomSceneManager::NextLevelConfig);
}

}  // namespace
}  // namespace sk::test
