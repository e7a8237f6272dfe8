#pragma once
// Saved records: registered record types written as compact JSON with their fields in declaration
// order, and read tolerantly (unknown keys ignored, missing or unreadable fields keep their defaults),
// or, for files that must be whole, strictly about values.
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

// Unknown keys are ignored and missing fields keep their defaults, but a value of the wrong kind makes
// the text damaged: false, with the first problem and where it is in `error` ("/lines/0: expected an
// array, found object"); `record` then keeps what it held.
template <typename T>
bool RecordFromJson(const std::string& text, T& record, std::string& error) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const std::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    ReadContext ctx({}, ReadMode::Saved);
    T fresh = record;
    FieldCodec<T>::Read(fresh, j, ctx);
    if (!ctx.ok()) {
        error = ctx.errors().front();
        return false;
    }
    record = std::move(fresh);
    return true;
}

}  // namespace sk
