#pragma once
#include <string>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/ui/UIWindowBase.h"

// The developers' tool window: the A/B mode, a jump to any level, coins, the hint switch and, on P,
// the audio state in the log.
class UITest : public UIWindowBase {
public:
    sk::Handle<sk::ui::Text> Label_GM_ABTest;
    sk::Handle<sk::ui::Text> Label_GM_HintNoVideo;
    sk::Handle<sk::ui::InputField> Input_GM_Level;

    static constexpr int kMoney = 10000;

    void Start() override;
    void Update() override;
    void Close() override;

    void ButtonEvent_GM_ABTest();
    void OnEndInputLevel(std::string input);
    void Button_HintNoVideo();
    void ButtonEvent_Money();
    // The gesture template tool, over this window.
    void ButtonEvent_GestureTool();

    // The level index a typed level number stands for: numbers start at 1, anything else is the first.
    static int LevelIndexOf(const std::string& input, int levelCount);
    static const char* ModeName(GameData::GameModeType mode);

private:
    void ShowABTest();
    void ShowHintNoVideo();
    static void LogAudioState();
};
