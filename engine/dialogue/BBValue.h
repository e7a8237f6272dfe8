#pragma once
#include "engine/core/FieldCodec.h"
#include "engine/dialogue/BBVariable.h"

namespace sk {

// A blackboard variable holding a plain value, read and written like an authored field of type T.
template <typename T>
class BBValue final : public BBVariable {
public:
    BBValue(std::string name, std::string typeName, T initial = T{})
        : BBVariable(std::move(name), std::move(typeName), typeid(T)), value(std::move(initial)) {}

    T value;

    void Read(const Json& j, ReadContext& ctx) override { FieldCodec<T>::Read(value, j, ctx); }
    Json Write(WriteContext& ctx) const override { return FieldCodec<T>::Write(value, ctx); }
};

}  // namespace sk
