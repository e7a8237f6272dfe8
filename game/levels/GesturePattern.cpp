#include "game/levels/GesturePattern.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonRecord.h"

std::string GesturePattern::ToJsonText() const { return sk::RecordToJson(*this); }

bool GesturePattern::FromJsonText(const std::string& text, GesturePattern& out, std::string& error) {
    return sk::RecordFromJson(text, out, error);
}

SK_REGISTER(GesturePattern) {
    sk::RegisterRecord<GesturePattern>("GesturePattern")
        .Field("id", &GesturePattern::id)
        .Field("gesture", &GesturePattern::gesture)
        .Field("useLinesOrder", &GesturePattern::useLinesOrder)
        .Field("useLinesDirections", &GesturePattern::useLinesDirections);
}
