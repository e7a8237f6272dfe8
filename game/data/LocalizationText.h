#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"
#include "game/data/LocalizatoinConfig.h"

namespace UI::Localization {

// Puts its text (and the interface language's font) into a UI text when created.
class LocalizationText : public sk::Behaviour {
public:
    sk::Handle<sk::ui::Text> m_Text;
    std::shared_ptr<LocalizatoinConfig> m_Localization;

    void Awake() override { RefreshText(); }
    void RefreshText();
    void SetConfigToText();
};

}  // namespace UI::Localization
