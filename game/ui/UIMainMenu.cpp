/*
 * Builds the main menu in Start: the points of the current chapter, the buttons that the saved
 * level index has opened, and the red points for things the player can afford or begin now. Level
 * index and coins come from GameData, while the managers tell what is already owned or started.
 * Most window buttons go through SwitchToWindow, which closes everything before it opens the
 * target and can arrange for the menu to come back afterwards. Starting a level or entering the
 * room goes through UIPreloading instead.
 */
#include "game/ui/UIMainMenu.h"

#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/StaticResets.h"
#include "game/core/NQUtils.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/data/LevelSetting.h"
#include "game/meta/RoomDataManager.h"
#include "game/meta/RoomSetting.h"
#include "game/meta/MissionManager.h"
#include "game/meta/MissionSetting.h"
#include "game/meta/SkinManager.h"
#include "game/meta/SkinSetting.h"
#include "game/services/AdsManager.h"
#include "game/services/AntiAddictSystem.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPreloading.h"

void UIMainMenu::Awake() {
    UIWindowBase::Awake();
    s_instance = this;
    AdsManager::ShowBanner();
}

void UIMainMenu::Start() {
    if (Root_PlayerInfo) UIManager::CreatPlayerInfoItem(Root_PlayerInfo.get());
    ShowChapter();
    ShowButtons();
    if (ShowCertification) {
        // The flag is static and is cleared before the check, so the question comes up with the
        // first menu of a run and not on each return to it.
        ShowCertification = false;
        if (AntiAddictSystem::IsOpenAuthenticationUiStartApp()) AntiAddictSystem::OpenAuthentication();
    }
}

void UIMainMenu::ShowChapter() {
    LevelSetting* table = LevelSetting::Instance();
    LevelConfig* current = table ? table->GetLevelByIndex(GameData::GetLevelIndex()) : nullptr;
    if (!current) return;  // the level table has reported why
    LevelChapterConfig* chapter = table->GetLevelChapter(current);
    if (!chapter) {
        sk::Log::Error("UIMainMenu: level " + std::to_string(current->Index) + " is in no chapter");
        return;
    }
    // At most two labels are filled, with this chapter and the next, counted from 1: ChapterIndex
    // 0 gives "1" and "2".
    for (std::size_t i = 0; i < Label_ChapterIndex.size() && i < 2; ++i)
        if (Label_ChapterIndex[i]) Label_ChapterIndex[i]->text = std::to_string(chapter->ChapterIndex + 1 + static_cast<int>(i));
    if (!Obj_LevelPoint) {
        sk::Log::Error("UIMainMenu: no level point template");
        return;
    }
    sk::SceneObject* point = Obj_LevelPoint->sceneObject();
    // Copies go under the template's own parent, next to the template, which this method neither
    // moves nor activates.
    sk::Transform* parent = point->transform()->parent();
    // Without an atlas the points are still created, one per level, but their images get a null
    // sprite.
    if (!MainAtlas) sk::Log::Error("UIMainMenu: no sprite atlas for the level points");
    auto passed = MainAtlas ? MainAtlas->GetSprite(kPassedPoint) : nullptr;
    auto open = MainAtlas ? MainAtlas->GetSprite(kOpenPoint) : nullptr;
    for (auto& level : chapter->Levels) {
        if (!level) continue;
        sk::SceneObject* copy = sk::SceneObject::Instantiate(point, parent);
        // With the current index at 7, levels 5 and 6 get the passed sprite, and 7 and everything
        // after it the open one.
        if (auto* image = copy->GetComponent<sk::ui::Image>()) image->sprite = level->Index < current->Index ? passed : open;
        copy->SetActive(true);
    }
}

void UIMainMenu::ShowButtons() {
    const int index = GameData::GetLevelIndex();
    const bool modeC = GameData::ABGameType == GameData::GameModeType::Mode_C;
    // The opening level is inclusive: a value of 5 shows the button once the saved index is 5.
    // Room and Hero also need Mode_C, whereas Mission depends on its level alone.
    if (Btn_Room) Btn_Room->sceneObject()->SetActive(modeC && GameSetting::RoomOpenLevel() <= static_cast<float>(index));
    if (Btn_Hero) Btn_Hero->sceneObject()->SetActive(modeC && GameSetting::HeroOpenLevel() <= static_cast<float>(index));
    // The missions open with the game setting's level, as the result window's tip would lead to them.
    if (Btn_Mission) Btn_Mission->sceneObject()->SetActive(GameSetting::MissionOpenLevel() <= static_cast<float>(index));
    if (Btn_OppoMore) Btn_OppoMore->sceneObject()->SetActive(false);
    if (Btn_Debug) Btn_Debug->sceneObject()->SetActive(GameSetting::Test_ShowGMTools);
    ShowRoomRedPoints();
    ShowSkinRedPoint();
    ShowMissionRedPoint();
}

void UIMainMenu::ShowRoomRedPoints() {
    RoomSetting* setting = RoomSetting::Instance();
    RoomDataManager* data = RoomDataManager::Instance();
    if (!setting || !data) return;
    const int coins = GameData::GetCoin();
    bool room = false;
    for (auto& item : setting->NormalConfigs) {
        // One item is enough, so the search stops at the first match. It must be unlocked, not yet
        // owned and affordable; the test for a price above 0 keeps free items from raising the
        // point.
        if (item && !item->IsLocked() && item->Price > 0 && !data->CheckItemOwn(item->Key()) && item->Price <= coins) {
            room = true;
            break;
        }
    }
    bool hero = false;
    for (auto& h : setting->HeroConfigs) {
        // Only heroes already owned count here, because the point stands for an affordable
        // level-up and not for an invitation.
        if (!h || !data->CheckVisitorOwn(h->Key())) continue;
        const int level = data->GetVisitorLevel(h->Key());
        // LevelUp is indexed by level, and the price checked is that of the next one. With three
        // entries, level 1 checks entry 2, while level 2 is the last and has nothing left to buy.
        // The size is cast to int before the subtraction, so an empty list gives -1 and fails the
        // test instead of wrapping round.
        if (level >= 0 && level < static_cast<int>(h->LevelUp.size()) - 1 &&
            h->LevelUp[static_cast<std::size_t>(level + 1)].money <= coins) {
            hero = true;
            break;
        }
    }
    if (RedPoint_Room) RedPoint_Room->SetActive(room);
    if (RedPoint_Hero) RedPoint_Hero->SetActive(hero);
}

void UIMainMenu::ShowMissionRedPoint() {
    if (!RedPoint_Mission) return;
    MissionManager* missions = MissionManager::Instance();
    // The table is only fetched when there is a manager, and if either is absent the point is
    // switched off rather than left as the layout had it.
    MissionSetting* table = missions ? MissionSetting::Instance() : nullptr;
    bool ready = false;
    if (missions && table)
        for (const auto& m : table->Missions)
            if (m && missions->GetMissionState(m->Index) == EMissionState::Start && MissionManager::HeroesReady(*m)) {
                ready = true;
                break;
            }
    RedPoint_Mission->SetActive(ready);
}

// Lights the point when at least one coin skin is not owned and costs no more than the current
// balance; a price equal to the balance counts as affordable.
void UIMainMenu::ShowSkinRedPoint() {
    if (!RedPoint_Skin) return;
    SkinManager* skins = SkinManager::Instance();
    SkinSetting* table = skins ? SkinSetting::Instance() : nullptr;
    const int coins = GameData::GetCoin();
    bool affordable = false;
    if (skins && table)
        for (const auto& skin : table->Skins)
            // Only coin skins are bought: a video skin's price of 0 is no offer of coins.
            if (skin && skin->skinType == ESkinType::Money && !skins->CheckSkinOwn(skin->Key()) && skin->Price <= coins) {
                affordable = true;
                break;
            }
    RedPoint_Skin->SetActive(affordable);
}

void UIMainMenu::Close() { UIWindowBase::Close(); }

void UIMainMenu::ActivePlayerInfo(bool active) {
    if (Root_PlayerInfo) Root_PlayerInfo->sceneObject()->SetActive(active);
}

void UIMainMenu::ButtonEvent_StartGame() {
    // A second tap while the window goes must not start a second load.
    if (isClosing()) return;
    // Close comes first so that isClosing can turn away the next tap. The start type is set before
    // the load, since the level window reads it in its Start.
    Close();
    UIGamePlay::GameLevelStartType = QuillhollowHelper::LevelStartType::MainStart;
    UIPreloading::ShowForLevel(nullptr);
    ButtonFeedback();
}

void UIMainMenu::ButtonEvent_Room() {
    if (UIManager* ui = UIManager::Instance()) {
        // The menu closes together with all other windows before the preloading window opens, so
        // that window is not caught by the same call.
        ui->CloseAllWindow();
        ui->OpenWindow<UIPreloading>(EUIName::Preloading, [](UIPreloading* w) { w->OpenRoomScene(); });
    }
    ButtonFeedback();
}

void UIMainMenu::ButtonEvent_Hero() {
    // Hero and Mission pass true and so lead back to the menu when they close; Skin, Setting and
    // Debug pass false and get no such callback from here.
    SwitchToWindow(EUIName::Hero, true);
    ButtonFeedback();
}

void UIMainMenu::ButtonEvent_Mission() {
    SwitchToWindow(EUIName::Mission, true);
    ButtonFeedback();
}

void UIMainMenu::ButtonEvent_Skin() {
    SwitchToWindow(EUIName::Skin, false);
    ButtonFeedback();
}

void UIMainMenu::ButtonEvent_Setting() {
    SwitchToWindow(EUIName::Setting, false);
    ButtonFeedback();
}

void UIMainMenu::ButtonEvent_Share() {
    ButtonFeedback();
    UIManager::GameShare();
}

void UIMainMenu::ButtonEvent_GameCenter() {
    ButtonFeedback();
    // The platform's social service has no leaderboard screen here.
    sk::Log::Info("UIMainMenu: there is no leaderboard on this platform");
}

void UIMainMenu::ButtonEvent_OppoMore() {
    sk::Log::Info("Oppo More Button Clicked.");
    NQUtils::CallAction_Void(7000, "");
    ButtonFeedback();
}

void UIMainMenu::ButtonEvent_Debug() { SwitchToWindow(EUIName::Test, false); }

void UIMainMenu::SwitchToWindow(EUIName window, bool menuWhenClosed) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Everything is closed before the new window opens; in the opposite order this call would
    // close the target as well.
    ui->CloseAllWindow();
    ui->OpenWindow<UIWindowBase>(window, [menuWhenClosed](UIWindowBase* w) {
        if (!menuWhenClosed) return;
        // The callback captures nothing and looks the manager up again when it runs, because by
        // then this menu may be long gone and the manager too.
        w->OnCloseOpen = [] {
            if (UIManager* m = UIManager::Instance()) m->OpenWindow<UIMainMenu>(EUIName::MainMenu);
        };
    });
}

void UIMainMenu::ButtonEvent_GM_ClearData() {
    // Wipes every saved preference, including the "_FirstPlay_" mark, so the next launch is
    // treated as a first one and leads to the first level.
    sk::Prefs::DeleteAll();
    sk::Prefs::Save();
}

void UIMainMenu::ResetForTests() {
    s_instance.reset();
    // Back to its starting value, so the next menu asks about certification as it would in a fresh
    // run.
    ShowCertification = true;
}

SK_REGISTER(UIMainMenu) {
    sk::RegisterComponent<UIMainMenu, UIWindowBase>("UIMainMenu")
        .Field("Root_PlayerInfo", &UIMainMenu::Root_PlayerInfo)
        .Field("Btn_Debug", &UIMainMenu::Btn_Debug)
        .Field("Btn_OppoMore", &UIMainMenu::Btn_OppoMore)
        .Field("Btn_Skin", &UIMainMenu::Btn_Skin)
        .Field("Btn_Room", &UIMainMenu::Btn_Room)
        .Field("Btn_Hero", &UIMainMenu::Btn_Hero)
        .Field("Btn_Mission", &UIMainMenu::Btn_Mission)
        .Field("Label_ChapterIndex", &UIMainMenu::Label_ChapterIndex)
        .Field("Obj_LevelPoint", &UIMainMenu::Obj_LevelPoint)
        .Field("RedPoint_Skin", &UIMainMenu::RedPoint_Skin)
        .Field("RedPoint_Hero", &UIMainMenu::RedPoint_Hero)
        .Field("RedPoint_Room", &UIMainMenu::RedPoint_Room)
        .Field("RedPoint_Mission", &UIMainMenu::RedPoint_Mission)
        .Field("MainAtlas", &UIMainMenu::MainAtlas)
        .Method("ActivePlayerInfo", &UIMainMenu::ActivePlayerInfo)
        .Method("ButtonEvent_StartGame", &UIMainMenu::ButtonEvent_StartGame)
        .Method("ButtonEvent_Room", &UIMainMenu::ButtonEvent_Room)
        .Method("ButtonEvent_Hero", &UIMainMenu::ButtonEvent_Hero)
        .Method("ButtonEvent_Mission", &UIMainMenu::ButtonEvent_Mission)
        .Method("ButtonEvent_Skin", &UIMainMenu::ButtonEvent_Skin)
        .Method("ButtonEvent_Setting", &UIMainMenu::ButtonEvent_Setting)
        .Method("ButtonEvent_Share", &UIMainMenu::ButtonEvent_Share)
        .Method("ButtonEvent_GameCenter", &UIMainMenu::ButtonEvent_GameCenter)
        .Method("ButtonEvent_OppoMore", &UIMainMenu::ButtonEvent_OppoMore)
        .Method("ButtonEvent_Debug", &UIMainMenu::ButtonEvent_Debug)
        .Method("ButtonEvent_GM_ClearData", &UIMainMenu::ButtonEvent_GM_ClearData);
}

SK_REGISTER(UIMainMenuStatics) {
    sk::StaticResets::Add([] {
        UIMainMenu::ResetForTests();
    });
}
