/*
 * Turns text keys and localisation entries into display strings, with a plain fallback where the
 * source is absent.
 */
#include "game/meta/RoomText.h"

#include "engine/core/TextFormat.h"
#include "game/data/LocalizationSetting.h"

// Without a settings instance the key itself comes back, so "9205" would be shown as it stands.
std::string RoomText::Get(const std::string& key) {
    LocalizationSetting* texts = LocalizationSetting::Instance();
    return texts ? texts->GetString(key) : key;
}

std::string RoomText::Format(const std::string& key, const std::string& arg) {
    return sk::TextFormat::Format(Get(key), arg);
}

// A null entry gives an empty string.
std::string RoomText::Of(const std::shared_ptr<UI::Localization::LocalizatoinConfig>& text) {
    return text ? text->GetTranslation() : std::string{};
}
