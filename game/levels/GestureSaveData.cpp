/*
 * Holds templates as JSON texts inside a JSON record, so reading takes two steps: FromJsonText
 * yields the list of texts, and Patterns parses each of them.
 */
#include "game/levels/GestureSaveData.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/JsonRecord.h"

std::string GestureSaveData::ToJsonText() const { return sk::RecordToJson(*this); }

bool GestureSaveData::FromJsonText(const std::string& text, GestureSaveData& out, std::string& error) {
    return sk::RecordFromJson(text, out, error);
}

bool GestureSaveData::Patterns(std::vector<GesturePattern>& out, std::string& error) const {
    // Parsed into a local list, so the caller's list stays as it was if one text is damaged.
    std::vector<GesturePattern> patterns(Datas.size());
    for (std::size_t i = 0; i < Datas.size(); ++i) {
        if (!GesturePattern::FromJsonText(Datas[i], patterns[i], error)) {
            // Puts the place in front of the parser's message: a fault in the third text starts
            // with "/Datas/2: ".
            error = "/Datas/" + std::to_string(i) + ": " + error;
            return false;
        }
    }
    out = std::move(patterns);
    return true;
}

SK_REGISTER(GestureSaveData) {
    sk::RegisterRecord<GestureSaveData>("GestureSaveData").Field("Datas", &GestureSaveData::Datas);
}
