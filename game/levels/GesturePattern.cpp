/*
 * Copies gesture templates and converts them to and from JSON text. The registration at the end
 * lists the fields that make up the record, and both conversions rely on it.
 */
#include "game/levels/GesturePattern.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonRecord.h"

// The base is built afresh and only its path is carried over. A new field has to be added here, in
// the assignment and in the registration, or copies or saved files will lose it.
GesturePattern::GesturePattern(const GesturePattern& other)
    : sk::SettingsAsset(),
      name(other.name),
      id(other.id),
      gesture(other.gesture),
      useLinesOrder(other.useLinesOrder),
      useLinesDirections(other.useLinesDirections) {
    SetPath(other.path());
}

GesturePattern& GesturePattern::operator=(const GesturePattern& other) {
    if (this == &other) return *this;
    name = other.name;
    id = other.id;
    gesture = other.gesture;
    useLinesOrder = other.useLinesOrder;
    useLinesDirections = other.useLinesDirections;
    SetPath(other.path());
    return *this;
}

// The `name` member hides the base's name(), hence the qualified call.
void GesturePattern::OnLoaded() { name = sk::SettingsAsset::name(); }

std::string GesturePattern::ToJsonText() const { return sk::RecordToJson(*this); }

bool GesturePattern::FromJsonText(const std::string& text, GesturePattern& out, std::string& error) {
    return sk::RecordFromJson(text, out, error);
}

SK_REGISTER(GesturePattern) {
    sk::RegisterAsset<GesturePattern, sk::SettingsAsset>("GesturePattern")
        .Field("id", &GesturePattern::id)
        .Field("gesture", &GesturePattern::gesture)
        .Field("useLinesOrder", &GesturePattern::useLinesOrder)
        .Field("useLinesDirections", &GesturePattern::useLinesDirections);
}
