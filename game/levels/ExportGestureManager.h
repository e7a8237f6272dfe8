#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/levels/DrawDetector.h"
#include "game/levels/GestureSaveData.h"
#include "game/levels/GestureTemplateFile.h"

// The gesture template tool: draw a figure on the detector's panel, mark which strokes are closed, pick the
// template's name (a toggle whose parent object carries the name) and save; the templates collect in the
// file "GestureData" of the caches folder, from run to run, until it is deleted.
class ExportGestureManager : public sk::Behaviour {
public:
    sk::Handle<sk::ui::ToggleGroup> m_ToggleGroup;
    sk::Handle<DrawDetector> m_DrawDetector;
    sk::Handle<sk::ui::Text> Label_Info;
    sk::Handle<sk::ui::Toggle> CloseLine;
    std::vector<sk::Handle<sk::ui::Toggle>> List_CloseLine;
    GestureSaveData m_SaveData;
    static inline std::string PATH_SAVE;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override {}
    void OnToggle(bool) {}

    void ButtonEvent_Clear();
    void ButtonEvent_ExportData();
    void ButtonEvent_ClearData();
    void ButtonEvent_CreatAssetData();

    void OnResult(const std::shared_ptr<const RecognitionResult>& result);
    const GestureTemplateFile& file() const { return file_; }

private:
    GestureTemplateFile file_{std::filesystem::path()};
    sk::Handle<DrawDetector> subscribed_;
    sk::EventToken token_ = 0;
};
