/*
 * Runs the skin table, the player's saved skin record and the dressing of a skeleton against
 * assets that the fixtures write, then checks which scene objects PlatformHide leaves active. The
 * record tests replace the SkinManager between a change and its check, so the answer of the new
 * one comes from what was stored under PlayerSkinData. The dressing tests use the same table:
 * SetUseSkin changes the skin worn, SkeletonAutoAttach follows it, and the region names on the
 * slots show the result. The assets have to be written before the manager or the skeleton that
 * reads them is created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "game/data/GameData.h"
#include "game/meta/PlatformHide.h"
#include "game/meta/SkeletonAutoAttach.h"
#include "game/meta/SkinManager.h"
#include "game/meta/SkinSetting.h"
#include "support/GameWorld.h"

namespace sk::test {
namespace {

// A small skin table of our own: the default skin, a free one, a coin one and a video one.
class SkinTable : public GameWorld {
protected:
    // The order in "Skins" gives each skin its index: a is 0, free 1, coin 2 and video 3. The
    // default skin has the same skinType as the coin skin, which a new player does not own, so its
    // type alone cannot be what makes it owned.
    void SetUp() override {
        GameWorld::SetUp();
        WriteAsset("Resources/Skin/a.json", R"({"type": "SkinConfig", "IndexUI": 0, "skinType": 2, "Price": 0})");
        WriteAsset("Resources/Skin/free.json", R"({"type": "SkinConfig", "IndexUI": 1, "skinType": 1})");
        WriteAsset("Resources/Skin/coin.json", R"({"type": "SkinConfig", "IndexUI": 2, "skinType": 2, "Price": 500})");
        WriteAsset("Resources/Skin/video.json", R"({"type": "SkinConfig", "IndexUI": 3, "skinType": 3})");
        WriteAsset("Resources/Skin Setting.json",
                   R"({"type": "SkinSetting", "DefaultSkin": "Skin/a", "Skins": ["Skin/a", "Skin/free", "Skin/coin", "Skin/video"]})");
        // The second table has another default skin, so a test can tell from DefaultSkin which of
        // the two tables was loaded.
        WriteAsset("Resources/Skin Setting_B.json", R"({"type": "SkinSetting", "DefaultSkin": "Skin/coin", "Skins": ["Skin/coin"]})");
    }
    // Destroys the previous holder first, so no two managers made here live side by side. A
    // pointer from an earlier call is dead after the next call; tests that go on must use the new
    // one.
    SkinManager* NewManager() {
        if (holder_) Object::DestroyImmediate(holder_);
        holder_ = SceneObject::Create("App");
        return holder_->AddComponent<SkinManager>();
    }
    // Owns the current manager. It is null before the first NewManager() and after a test has
    // destroyed the manager itself.
    SceneObject* holder_ = nullptr;
};

// The count is 1 although two skins answer as owned: a free skin passes CheckSkinOwn without being
// counted. A key that is in no table is simply not owned.
TEST_F(SkinTable, ANewPlayerWearsTheDefaultAndOwnsItAndTheFreeSkinsOnly) {
    SkinManager* skins = NewManager();
    EXPECT_EQ(skins->UseSkin(), "a");
    EXPECT_EQ(skins->GetOwnSkinCount(), 1);
    const std::vector<std::pair<const char*, bool>> owned = {{"a", true}, {"free", true}, {"coin", false}, {"video", false}, {"nope", false}};
    for (auto [key, own] : owned) EXPECT_EQ(skins->CheckSkinOwn(key), own) << key;
    // A new record is not stored before its first change.
    EXPECT_EQ(Prefs::GetString("PlayerSkinData"), "");
}

// The sum is held within 0 to 100, and the answer differs from what is stored once it is full: 80
// + 30 is 110, answered as 100 and stored as 0. Below zero, 10 - 30 gives 0 for both.
TEST_F(SkinTable, ProgressAddsUpClampedAndACompletedOneStartsAgain) {
    struct Case {
        int from, add, answer, stored;
    };
    const Case cases[] = {{80, 30, 100, 0}, {50, 30, 80, 80}, {10, -30, 0, 0}, {0, 100, 100, 0}, {99, 1, 100, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SkinManager* skins = NewManager();
        // Set directly on the record, so that each case has its own start value whatever the case
        // before it stored.
        skins->m_SkinOwn.ProgressValue = c.from;
        EXPECT_EQ(skins->AddProgress(c.add), c.answer) << c.from << " + " << c.add;
        // A new manager has to read the stored record, so this checks the saved value and not the
        // one in memory. It also destroys the manager that skins points to.
        EXPECT_EQ(NewManager()->CurrentProgressValue(), c.stored) << c.from << " + " << c.add;
    }
}

// The table has four skins, so 0 to 3 are kept. Anything outside goes to 0, without a modulo: 7
// gives 0 and not 3, and -1 gives 0 and not the last index.
TEST_F(SkinTable, TheOfferedIndexWrapsAtTheTableEnd) {
    const std::pair<int, int> cases[] = {{2, 2}, {3, 3}, {4, 0}, {7, 0}, {-1, 0}};
    for (auto [index, stored] : cases) {
        // One manager stores the index and another reads it back, so the value has to pass through
        // the saved record.
        NewManager()->SetShowSkinIndex(index);
        EXPECT_EQ(NewManager()->ShowIndexValue(), stored) << index;
    }
}

TEST_F(SkinTable, ASkinIsAddedOnceAndTheRecordReadsBackAsWritten) {
    SkinManager* skins = NewManager();
    int changes = 0;
    skins->OnUseSkinChange.Add([&] { ++changes; });
    skins->AddSkin("coin");
    EXPECT_TRUE(skins->IsNewUnlock());
    // Asking clears the mark, so a caller that needs the answer twice must keep it.
    EXPECT_FALSE(skins->IsNewUnlock());
    skins->AddSkin("coin");
    EXPECT_FALSE(skins->IsNewUnlock());
    skins->SetUseSkin("coin");
    // One notice in all: the two AddSkin calls raised none, and the change of the skin worn raised
    // one.
    EXPECT_EQ(changes, 1);
    skins->AddProgress(34);
    // The whole text is compared, so the names and the order of the fields are part of the stored
    // format. "Own" lists coin once despite the two adds, and leaves out the default skin, which
    // GetOwnSkinCount still counts: 1 stored + 1 default = 2.
    EXPECT_EQ(Prefs::GetString("PlayerSkinData"), R"({"ShowIndex":0,"ProgressValue":34,"Own":["coin"],"UseSkin":"coin"})");
    SkinManager* again = NewManager();
    EXPECT_EQ(again->UseSkin(), "coin");
    EXPECT_EQ(again->GetOwnSkinCount(), 2);
    EXPECT_TRUE(again->CheckSkinOwn("coin"));
}

TEST_F(SkinTable, ADamagedRecordStartsAfreshAndIsKeptUntilTheFirstChange) {
    // Cut off in the middle of the array, so it cannot be parsed.
    Prefs::SetString("PlayerSkinData", "{\"Own\": [");
    SkinManager* skins = NewManager();
    EXPECT_EQ(skins->UseSkin(), "a");
    EXPECT_EQ(Prefs::GetString("PlayerSkinData"), "{\"Own\": [");
    EXPECT_TRUE(log_.Contains(LogKind::Error, "PlayerSkinData cannot be read")) << log_.Dump();
    // The first change replaces the damaged text with a good record. The next manager then counts
    // the default skin and video, which makes 2.
    skins->AddSkin("video");
    EXPECT_EQ(NewManager()->GetOwnSkinCount(), 2);
}

// Mode_C has no table of its own here and gets the default one.
TEST_F(SkinTable, ModeBReadsItsOwnTable) {
    const std::pair<GameData::GameModeType, const char*> cases[] = {{GameData::GameModeType::Mode_Default, "a"},
                                                                    {GameData::GameModeType::Mode_B, "coin"},
                                                                    {GameData::GameModeType::Mode_C, "a"}};
    for (auto [mode, defaultSkin] : cases) {
        GameData::ABGameType = mode;
        // The table is chosen while Init runs, so Init has to follow each change of the mode.
        SkinSetting::Init();
        ASSERT_TRUE(SkinSetting::Instance());
        EXPECT_EQ(SkinSetting::Instance()->DefaultSkin->Key(), defaultSkin);
    }
    // The mode is static and would stay on after the loop. The checks below also need the table
    // with four skins.
    GameData::ABGameType = GameData::GameModeType::Mode_Default;
    SkinSetting::Init();
    EXPECT_EQ(SkinSetting::Instance()->GetSkinIndex("video"), 3);
    // An unknown key gives 0, which is also the place of "a" in the list, so the index alone does
    // not tell whether a skin exists.
    EXPECT_EQ(SkinSetting::Instance()->GetSkinIndex("nope"), 0);
    EXPECT_TRUE(SkinSetting::Instance()->CheckSkinFree("free"));
    EXPECT_FALSE(SkinSetting::Instance()->CheckSkinFree("nope"));
}

// A skeleton with a shirt, a hat that its animation swaps and then hides, and a hand: dressed by
// skin atlases whose regions carry prefixes before the slot name.
constexpr const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"><rect width="64" height="32" fill="#f00"/></svg>)";

// Writes the text of an atlas with one page, its regions 8 by 8 and side by side: {"clothes000",
// "a_shirt"} puts the first at x 0 and the second at x 8. The page is 64 wide, so eight regions
// fit. The page image is not written here; the caller supplies it under the same key.
std::string SkinAtlas(const std::string& key, const std::vector<std::string>& regions) {
    std::string text = key + "_Atlas.svg\nsize: 64, 32\n";
    int x = 0;
    for (const std::string& r : regions) {
        text += r + "\n  xy: " + std::to_string(x) + ", 0\n  size: 8, 8\n";
        x += 8;
    }
    return text;
}

class Dressing : public SkinTable {
protected:
    void SetUp() override {
        SkinTable::SetUp();
        WriteAsset("Resources/Hero/T.atlas", "T.svg\nsize: 64, 32\nshirt\n  xy: 0, 0\n  size: 32, 32\nhat\n  xy: 32, 0\n  size: 16, 8\n"
                                             "hat2\n  xy: 32, 16\n  size: 16, 8\nhand\n  xy: 48, 0\n  size: 8, 8\n");
        WriteAsset("Resources/Hero/T.svg", kSvg);
        // The scale halves lengths but not angles. In "hop" the hat becomes hat2 at 0.25 and is
        // taken off at 0.75; the times passed to Advance are chosen around these two keys.
        WriteAsset("Resources/Hero/TData.json", R"({"type": "SkeletonDataAsset", "atlas": "Hero/T", "scale": 0.5,
          "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "y": 20}],
          "slots": [{"name": "shirt", "bone": "arm", "attachment": "shirt"},
                    {"name": "hat", "bone": "arm", "attachment": "hat"},
                    {"name": "hand", "bone": "arm", "attachment": "hand"}],
          "skins": [{"name": "default", "attachments": {
              "shirt": {"shirt": {"x": 3, "y": 4, "rotation": 30, "width": 32, "height": 32}},
              "hat": {"hat": {"y": 10, "width": 20, "height": 10}, "hat2": {"y": 12, "width": 20, "height": 10}},
              "hand": {"hand": {"width": 8, "height": 8}}}}],
          "animations": [{"name": "hop", "slots": {"hat": {"attachment": [{"time": 0.25, "name": "hat2"}, {"time": 0.75, "name": null}]}}}]})");
        // The default costume dresses the shirt; "coin" a shirt and a hat, twice over for the hat;
        // "video" the shirt only, and names a slot the skeleton lacks.
        for (const char* key : {"a", "coin", "video"}) WriteAsset(std::string("Resources/Skin/") + key + "_Atlas.svg", kSvg);
        WriteAsset("Resources/Skin/cloth01_Atlas.svg", kSvg);
        WriteAsset("Resources/Skin/cloth01_Atlas.atlas", SkinAtlas("cloth01", {"clothes000", "cloth01_shirt"}));
        // Each skin atlas also carries clothes000, the region that blanks a slot which an earlier
        // skin dressed and the new one does not. It names no slot, and is not logged as a missing
        // one.
        WriteAsset("Resources/Skin/a_Atlas.atlas", SkinAtlas("a", {"clothes000", "a_shirt"}));
        WriteAsset("Resources/Skin/coin_Atlas.atlas", SkinAtlas("coin", {"clothes000", "coin_top_shirt", "coin_hat", "hat"}));
        WriteAsset("Resources/Skin/video_Atlas.atlas", SkinAtlas("video", {"clothes000", "video_shirt", "video_tail"}));
        skins_ = NewManager();
        hero_ = SceneObject::Create("Hero");
        renderer_ = hero_->AddComponent<SkeletonRenderer>();
        renderer_->skeletonData = Resources::Load<SkeletonDataAsset>("Hero/TData");
        renderer_->Initialize(true);
        ASSERT_TRUE(renderer_->valid()) << log_.Dump();
    }
    // The hero goes first, while the manager its dressing follows still exists. A test may have
    // destroyed the manager already, hence the check on holder_.
    void TearDown() override {
        Object::DestroyImmediate(hero_);
        if (holder_) Object::DestroyImmediate(holder_);
        GameWorld::TearDown();
    }
    SkeletonAutoAttach* Attach() {
        auto* attach = hero_->AddComponent<SkeletonAutoAttach>();
        // The new component gets a frame to start and dress the skeleton before the caller looks
        // at the slots.
        Frames(1);
        return attach;
    }
    // The atlas region each slot shows ("-" for none).
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        // The slots come in the order shirt, hat, hand, so Shown()[0] is the shirt. An attachment
        // without a region gives "-", just as an empty slot does.
        for (const Slot& slot : renderer_->skeleton()->slots())
            out.push_back(slot.attachment() && slot.attachment()->region ? slot.attachment()->region->name : "-");
        return out;
    }
    using Names = std::vector<std::string>;
    // Belongs to holder_ and must not be used once a test has destroyed that.
    SkinManager* skins_ = nullptr;
    SceneObject* hero_ = nullptr;
    SkeletonRenderer* renderer_ = nullptr;
};

TEST_F(Dressing, FollowsTheSkinWornAndBlanksWhatTheNewSkinDoesNotDress) {
    Attach();
    // This "hat" is the skeleton's own region, left alone because no skin has dressed the slot
    // yet. In the coin steps below, the same name is the region from the coin atlas.
    EXPECT_EQ(Shown(), (Names{"a_shirt", "hat", "hand"}));
    const std::pair<const char*, Names> steps[] = {
        {"coin", {"coin_top_shirt", "hat", "hand"}},  // the last of two hat regions wins; "hat" has no prefix
        {"video", {"video_shirt", "clothes000", "hand"}},
        {"a", {"a_shirt", "clothes000", "hand"}},
        {"coin", {"coin_top_shirt", "hat", "hand"}},
    };
    for (const auto& [key, shown] : steps) {
        skins_->SetUseSkin(key);
        EXPECT_EQ(Shown(), shown) << key;
    }
    // The slot name is the part after the last underscore: video_tail looks for "tail", as
    // coin_top_shirt finds "shirt".
    EXPECT_TRUE(log_.Contains(LogKind::Error, "No Slot: video_tail===tail")) << log_.Dump();
    EXPECT_FALSE(log_.Contains(LogKind::Error, "No Slot: clothes000"));
}

TEST_F(Dressing, ACopyKeepsThePlaceAndSizeOfWhatItReplaces) {
    Attach();
    skins_->SetUseSkin("coin");
    auto* shirt = dynamic_cast<const RegionAttachment*>(renderer_->skeleton()->FindSlot("shirt")->attachment().get());
    ASSERT_TRUE(shirt);
    EXPECT_FLOAT_EQ(shirt->x, 1.5f);  // authored 3 at scale 0.5
    EXPECT_FLOAT_EQ(shirt->rotation, 30.f);
    // Authored 32 at scale 0.5. The skin's region is only 8 wide, so the size is taken from the
    // attachment that was replaced and not from the new region.
    EXPECT_FLOAT_EQ(shirt->width, 16.f);
}

TEST_F(Dressing, SurvivesARebuildOfTheSkeleton) {
    Attach();
    skins_->SetUseSkin("coin");
    // Coin dresses the hat and video then blanks it, so at the rebuild the blank depends on a skin
    // that is no longer worn.
    skins_->SetUseSkin("video");
    renderer_->Initialize(true);
    // New slot objects: the dressing is by name, so the blanked hat stays blank.
    EXPECT_EQ(Shown(), (Names{"video_shirt", "clothes000", "hand"}));
    skins_->SetUseSkin("coin");
    EXPECT_EQ(Shown(), (Names{"coin_top_shirt", "hat", "hand"}));
}

TEST_F(Dressing, AnAnimationThatKeysADressedSlotIsDressedAgain) {
    Attach();
    skins_->SetUseSkin("coin");
    renderer_->state()->SetAnimation(0, "hop", false);
    // Past the key at 0.25 and short of the one at 0.75.
    renderer_->Advance(0.3f);
    // The animation put its own hat2 on; the dressing put the skin's region on it again.
    const Attachment* hat = renderer_->skeleton()->FindSlot("hat")->attachment().get();
    ASSERT_TRUE(hat);
    EXPECT_EQ(hat->region->name, "hat");
    EXPECT_EQ(hat->name, "hat");
    // 0.3 + 0.5 = 0.8, past the key at 0.75 that empties the slot.
    renderer_->Advance(0.5f);
    EXPECT_EQ(Shown(), (Names{"coin_top_shirt", "-", "hand"}));  // hidden by the animation stays hidden
}

TEST_F(Dressing, AForcedSkinIgnoresTheSkinWorn) {
    auto* attach = hero_->AddComponent<SkeletonAutoAttach>();
    // Set before the first frame, so the component already finds it when it starts.
    attach->forceSetSkin = Resources::Load<SkinConfig>("Skin/video");
    Frames(1);
    EXPECT_EQ(Shown()[0], "video_shirt");
    skins_->SetUseSkin("coin");
    EXPECT_EQ(Shown()[0], "video_shirt");
}

TEST_F(Dressing, NothingIsDressedWithoutASkinManager) {
    Object::DestroyImmediate(holder_);
    // Cleared so that TearDown does not destroy the holder a second time.
    holder_ = nullptr;
    Attach();
    EXPECT_EQ(Shown(), (Names{"shirt", "hat", "hand"}));
}

}  // namespace
}  // namespace sk::test

namespace sk::test {
namespace {

// Objects kept for one market: this build is the international one.
class PlatformHideTest : public GameWorld {};

TEST_F(PlatformHideTest, OnlyObjectsForThisBuildsMarketStay) {
    WriteAsset("Scenes/Markets.json", R"({"objects": [
      {"name": "International", "components": [{"type": "PlatformHide", "IgnorePlatform": 0}]},
      {"name": "AppstoreCN", "components": [{"type": "PlatformHide", "IgnorePlatform": 1}]},
      {"name": "ChineseAudit", "components": [{"type": "PlatformHide", "IgnorePlatform": 3}]}]})");
    SceneManager::LoadScene("Markets");
    // The components decide while a frame runs, so the objects are looked at only afterwards.
    Frames(1);
    const std::pair<const char*, bool> kept[] = {{"International", true}, {"AppstoreCN", false}, {"ChineseAudit", false}};
    // Hidden objects are switched off and not destroyed: all three are still among the roots, in
    // the order of the scene file.
    auto roots = SceneManager::GetActiveScene()->GetRootObjects();
    ASSERT_EQ(roots.size(), std::size(kept));
    for (std::size_t i = 0; i < roots.size(); ++i) {
        EXPECT_EQ(roots[i]->name(), kept[i].first);
        EXPECT_EQ(roots[i]->activeSelf(), kept[i].second) << kept[i].first;
    }
}

}  // namespace
}  // namespace sk::test
