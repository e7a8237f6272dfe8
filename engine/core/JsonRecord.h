#pragma once
// Saved records: registered record types written as compact JSON with their fields in declaration
// order, and read tolerantly (unknown keys ignored, missing or unreadable fields keep their defaults).
#include <string>

#include "engine/core/FieldCodec.h"

namespace sk {

template <typename T>
std::string RecordToJson(const T& record) {
    WriteContext ctx(false);
    return FieldCodec<T>::Write(record, ctx).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// False when the text is not JSON; `record` then keeps what it held.
template <typename T>
bool RecordFromJson(const std::string& text, T& record) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return false;
    ReadContext ctx({}, ReadMode::Tolerant);
    T fresh = record;
    FieldCodec<T>::Read(fresh, j, ctx);
    record = std::move(fresh);
    return true;
}

}  // namespace sk
