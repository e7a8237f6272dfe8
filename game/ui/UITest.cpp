/*
 * Changes live game state from one window: the A/B mode, the hint flag, coins, the level to play
 * and the audio pause. The two labels are redrawn from the shared values after a change, so the
 * window has no state of its own to keep in step. A level jump closes the open windows and goes on
 * through the preloading window. The audio check reads state and writes it to the log under one
 * common prefix.
 */
#include "game/ui/UITest.h"

#include <algorithm>
#include <charconv>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "game/data/GameSetting.h"
#include "game/data/LevelSetting.h"
#include "game/meta/SkinSetting.h"
#include "game/sound/NQSound2D.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPreloading.h"

namespace {
const char* const kAudioCheck = "[MaxAudioCheck] ";
std::string YesNo(bool b) { return b ? "True" : "False"; }
}  // namespace

const char* UITest::ModeName(GameData::GameModeType mode) {
    switch (mode) {
        case GameData::GameModeType::Mode_Default: return "Mode_Default";
        case GameData::GameModeType::Mode_B: return "Mode_B";
        case GameData::GameModeType::Mode_C: return "Mode_C";
        case GameData::GameModeType::Mode_OldUser: return "Mode_OldUser";
    }
    // Reached when the value is none of the four, such as one cast from a number outside the enum.
    return "?";
}

void UITest::Start() {
    ShowABTest();
    ShowHintNoVideo();
}

void UITest::ShowABTest() {
    if (Label_GM_ABTest) Label_GM_ABTest->text = GameData::Version_ABTest + "-" + ModeName(GameData::ABGameType);
}

void UITest::ShowHintNoVideo() {
    if (Label_GM_HintNoVideo) Label_GM_HintNoVideo->text = "HintNoVideo: " + YesNo(GameSetting::GM_HintNoVideo);
}

void UITest::ButtonEvent_GM_ABTest() {
    // Steps through the modes by number and wraps: 2 goes to 3, and 3 goes to 0. Another mode
    // needs this 4 and ModeName changed together.
    const int next = (static_cast<int>(GameData::ABGameType) + 1) % 4;
    GameData::SetTestModeABType(static_cast<GameData::GameModeType>(next));
    ShowABTest();
    // The level and skin tables depend on the mode.
    LevelSetting::Init();
    SkinSetting::Init();
}

// Trims spaces and tabs, then wants a whole number and nothing else. With 50 levels, " +7 " gives
// 6, "99" is capped at 49, and "0", "12a" or an empty text gives 0.
int UITest::LevelIndexOf(const std::string& input, int levelCount) {
    std::size_t b = input.find_first_not_of(" \t");
    std::size_t e = input.find_last_not_of(" \t");
    int n = 0;
    if (b != std::string::npos) {
        const char* first = input.data() + b;
        const char* last = input.data() + e + 1;
        if (*first == '+') ++first;  // from_chars takes no plus sign
        auto [end, ec] = std::from_chars(first, last, n);
        // ec reports missing digits or a number too large for int, while an end short of last
        // means trailing characters: "12a" parses as 12, so n has to be reset.
        if (ec != std::errc() || end != last) n = 0;
    }
    // The inner max keeps the upper bound from falling below 0 when levelCount is 0, since
    // std::clamp requires ordered bounds.
    return std::clamp(n - 1, 0, std::max(0, levelCount - 1));
}

void UITest::OnEndInputLevel(std::string input) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->CloseAllWindow();
    LevelSetting* table = LevelSetting::Instance();
    if (!table || table->Levels().empty()) return;  // the table has said why
    auto levels = table->Levels();
    std::shared_ptr<LevelConfig> level = levels[LevelIndexOf(input, static_cast<int>(levels.size()))];
    // Set before the window opens, so the start type is in place by the time OpenLevel is called.
    UIGamePlay::GameLevelStartType = QuillhollowHelper::LevelStartType::MainStart;
    ui->OpenWindow<UIPreloading>(EUIName::Preloading, [level](UIPreloading* w) { w->OpenLevel(level); });
}

void UITest::Button_HintNoVideo() {
    GameSetting::GM_HintNoVideo = !GameSetting::GM_HintNoVideo;
    ShowHintNoVideo();
}

void UITest::ButtonEvent_GestureTool() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenWindow<UIWindowBase>(EUIName::GestureTool);
}

void UITest::ButtonEvent_Money() { GameData::SetCoin(kMoney, std::nullopt, true); }

void UITest::Update() {
    if (!sk::Input::GetKeyDown(sk::KeyCode::P)) return;
    // Flips the pause before logging, so the log shows the new state.
    sk::AudioListener::SetPause(!sk::AudioListener::pause());
    LogAudioState();
}

// The sound player may live in a scene other than the active one, so both are searched. A shared
// scene is listed once, or its listeners would be counted twice.
void UITest::LogAudioState() {
    std::vector<sk::Scene*> scenes{sk::SceneManager::GetActiveScene()};
    if (NQSound2D* player = NQSound2D::Instance())
        if (sk::Scene* own = player->sceneObject()->scene(); own && own != scenes[0]) scenes.push_back(own);
    std::vector<sk::AudioListener*> listeners;
    for (sk::Scene* s : scenes) {
        if (!s) continue;
        for (sk::SceneObject* root : s->GetRootObjects())
            for (auto* l : root->GetComponentsInChildren<sk::AudioListener>(true)) listeners.push_back(l);
    }
    sk::AudioListener* first = listeners.empty() ? nullptr : listeners.front();
    sk::AudioSource* bg = NQSound2D::BgAudioSource();
    sk::Log::Info(std::string(kAudioCheck) + "listener volume: " + std::to_string(sk::AudioListener::volume()) +
                  ", pause: " + YesNo(sk::AudioListener::pause()));
    sk::Log::Info(std::string(kAudioCheck) + "audio listeners: " + std::to_string(listeners.size()));
    sk::Log::Info(std::string(kAudioCheck) + "first listener object active: " +
                  (first ? YesNo(first->sceneObject()->activeInHierarchy()) : "null") +
                  ", listener enabled: " + (first ? YesNo(first->enabled()) : "null"));
    sk::Log::Info(std::string(kAudioCheck) + "mute: " + YesNo(NQSound2D::Mute()) + ", mute background: " +
                  YesNo(NQSound2D::MuteBackground()) + ", mute sound effect: " + YesNo(NQSound2D::MuteSoundEffect()));
    sk::Log::Info(std::string(kAudioCheck) + "background music playing: " + (bg ? YesNo(bg->isPlaying()) : "null"));
}

void UITest::Close() {
    // Keeps a repeated Close from opening the menu again. The menu is opened straight after the
    // base call, without waiting for a close clip, because OnCloseOpen isn't used here.
    if (isClosing()) return;
    UIWindowBase::Close();
    if (UIManager* ui = UIManager::Instance()) ui->OpenWindow<UIMainMenu>(EUIName::MainMenu);
}

SK_REGISTER(UITest) {
    sk::RegisterComponent<UITest, UIWindowBase>("UITest")
        .Field("Label_GM_ABTest", &UITest::Label_GM_ABTest)
        .Field("Label_GM_HintNoVideo", &UITest::Label_GM_HintNoVideo)
        .Field("Input_GM_Level", &UITest::Input_GM_Level)
        .Method("Close", &UITest::Close)
        .Method("ButtonEvent_GM_ABTest", &UITest::ButtonEvent_GM_ABTest)
        .Method("OnEndInputLevel", &UITest::OnEndInputLevel)
        .Method("Button_HintNoVideo", &UITest::Button_HintNoVideo)
        .Method("ButtonEvent_GestureTool", &UITest::ButtonEvent_GestureTool)
        .Method("ButtonEvent_Money", &UITest::ButtonEvent_Money);
}
