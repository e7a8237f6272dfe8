/*
 * A tool that turns figures drawn on a DrawDetector into gesture templates and appends them to a
 * file in the caches folder. Each recognition report, whatever its result, resets the form and
 * shows one "closed" toggle per stroke. The user then picks an id in the toggle group, and
 * ButtonEvent_CreatAssetData builds the template from the drawn lines and these toggles. Toggle,
 * stroke and line renderer are matched by index, so the three lists must keep the same order.
 */
#include "game/levels/ExportGestureManager.h"

#include "engine/core/Application.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/core/NQUtils.h"

void ExportGestureManager::Awake() {
    sk::Log::Info("Application Persistant Path : " + sk::Application::persistentDataPath().string());
    const std::string caches = NQUtils::GetCachesFolderPath("");
    sk::Log::Info("Application Cache Folder : " + caches);
    PATH_SAVE = caches + "/GestureData";
    file_ = GestureTemplateFile(PATH_SAVE);
    // A damaged file is kept as it is and saving stays off until it is deleted; the tool says so.
    if (!file_.Load() && Label_Info) Label_Info->text = "Damaged template file kept: " + PATH_SAVE;
    m_SaveData = file_.data();
}

void ExportGestureManager::Start() {
    if (m_DrawDetector) {
        // Remembers the detector actually subscribed to, so OnDestroy removes the token from that
        // one even if m_DrawDetector has been reassigned.
        subscribed_ = m_DrawDetector;
        token_ = m_DrawDetector->OnRecognize.AddListener([this](RecognitionEventData& e) { OnResult(e.result); });
    }
    List_CloseLine.clear();
    // The authored toggle becomes entry 0 and the template for further ones; it stays hidden until
    // there is a stroke to describe.
    if (CloseLine) {
        List_CloseLine.push_back(CloseLine);
        CloseLine->SetIsOnWithoutNotify(false);
        CloseLine->sceneObject()->SetActive(false);
    }
}

void ExportGestureManager::OnDestroy() {
    if (subscribed_) subscribed_->OnRecognize.RemoveListener(token_);
}

// The result itself is ignored: the report only signals that a figure is complete.
void ExportGestureManager::OnResult(const std::shared_ptr<const RecognitionResult>&) {
    if (Label_Info) Label_Info->text.clear();
    for (auto& t : List_CloseLine) {
        if (!t) continue;
        t->SetIsOnWithoutNotify(false);
        t->sceneObject()->SetActive(false);
    }
    // Clears the chosen id too, so it has to be picked again for the next figure.
    if (m_ToggleGroup) m_ToggleGroup->SetAllTogglesOff(false);
    if (!m_DrawDetector || !CloseLine) return;
    const auto& strokes = m_DrawDetector->GetCurrentData().lines;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (i >= List_CloseLine.size()) {
            sk::SceneObject* copy = sk::SceneObject::Instantiate(CloseLine->sceneObject(), CloseLine->transform()->parent());
            // A failed copy is stored as an empty handle, which keeps the later toggles at the
            // index of their stroke.
            List_CloseLine.emplace_back(copy ? copy->GetComponent<sk::ui::Toggle>() : nullptr);
        }
        sk::ui::Toggle* t = List_CloseLine[i].get();
        if (!t) continue;
        t->sceneObject()->SetActive(true);
        t->sceneObject()->SetName(std::to_string(i));
        t->SetIsOnWithoutNotify(false);
    }
}

void ExportGestureManager::ButtonEvent_Clear() {
    if (m_DrawDetector) m_DrawDetector->ClearLines();
}

// Writes nothing: templates are already saved one by one in ButtonEvent_CreatAssetData, and this
// only logs where.
void ExportGestureManager::ButtonEvent_ExportData() { sk::Log::Info("Saved File Path : " + PATH_SAVE); }

void ExportGestureManager::ButtonEvent_ClearData() { file_.Delete(); }

void ExportGestureManager::ButtonEvent_CreatAssetData() {
    if (!m_DrawDetector || !m_ToggleGroup) return;
    const GestureData& figure = m_DrawDetector->GetCurrentData();
    sk::ui::Toggle* chosen = nullptr;
    for (sk::ui::Toggle* t : m_ToggleGroup->toggles())
        if (t && t->isOn()) {
            chosen = t;
            break;
        }
    if (figure.lines.empty() || !chosen) return;

    std::vector<std::vector<sk::Vector2>> strokes;
    std::vector<bool> closedFlags;
    for (std::size_t i = 0; i < m_DrawDetector->GetCurrentLine().size(); ++i) {
        const auto& renderer = m_DrawDetector->GetCurrentLine()[i];
        // Takes the points from the renderers, not from the detector's pixel data, so a template
        // holds fractions of the panel from 0 to 1. A missing renderer gives an empty stroke to
        // keep the indexes aligned.
        strokes.push_back(renderer ? renderer->Points : std::vector<sk::Vector2>{});
        // A hidden toggle belongs to no current stroke, so its state is not read and the stroke
        // counts as open.
        const bool shown = i < List_CloseLine.size() && List_CloseLine[i] &&
                           List_CloseLine[i]->sceneObject()->activeSelf();
        closedFlags.push_back(shown && List_CloseLine[i]->isOn());
    }
    // std::vector<bool> packs its values into bits and cannot back a span of bool, so the flags
    // are copied into a real array.
    std::unique_ptr<bool[]> closed(new bool[closedFlags.size()]);
    for (std::size_t i = 0; i < closedFlags.size(); ++i) closed[i] = closedFlags[i];
    sk::Transform* parent = chosen->transform()->parent();
    // The id is the name of the toggle's parent object, so toggles under the same parent save
    // templates with the same id. A toggle without a parent uses its own name.
    const std::string id = parent ? parent->sceneObject()->name() : chosen->sceneObject()->name();
    GesturePattern pattern =
        GestureTemplateFile::MakeTemplate(id, strokes, std::span<const bool>(closed.get(), closedFlags.size()));
    // On failure m_SaveData is left as it was and the drawing stays on the panel.
    if (!file_.Append(pattern)) {
        if (Label_Info) Label_Info->text = "Not saved: see the log";
        return;
    }
    m_SaveData = file_.data();
    if (Label_Info) Label_Info->text = "Save Success";
}

SK_REGISTER(ExportGestureManager) {
    sk::RegisterComponent<ExportGestureManager, sk::Behaviour>("ExportGestureManager")
        .Field("m_ToggleGroup", &ExportGestureManager::m_ToggleGroup)
        .Field("m_DrawDetector", &ExportGestureManager::m_DrawDetector)
        .Field("Label_Info", &ExportGestureManager::Label_Info)
        .Field("CloseLine", &ExportGestureManager::CloseLine)
        .Method("ButtonEvent_Clear", &ExportGestureManager::ButtonEvent_Clear)
        .Method("ButtonEvent_ExportData", &ExportGestureManager::ButtonEvent_ExportData)
        .Method("ButtonEvent_ClearData", &ExportGestureManager::ButtonEvent_ClearData)
        .Method("ButtonEvent_CreatAssetData", &ExportGestureManager::ButtonEvent_CreatAssetData)
        .Method("OnToggle", &ExportGestureManager::OnToggle);
}
