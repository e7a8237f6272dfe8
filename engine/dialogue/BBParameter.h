#pragma once
#include <memory>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/dialogue/BBAccess.h"
#include "engine/dialogue/Blackboard.h"

namespace sk {

// A node field or task parameter that is either a constant or bound to a blackboard variable.
// Authored as the constant itself, or as {"bind": "variableName"} resolved against the tree's
// blackboard while the tree is read.
template <typename T>
class BBParameter {
public:
    BBParameter() = default;
    BBParameter(T constant) : constant_(std::move(constant)) {}

    // The bound variable's value, or the constant.
    T value() const { return variable_ ? BBAccess<T>::Get(*variable_) : constant_; }
    // Writes the bound variable, or the constant.
    void SetValue(const T& v) {
        if (variable_) BBAccess<T>::Set(*variable_, v);
        else constant_ = v;
    }

    bool isBound() const { return static_cast<bool>(variable_); }
    // The variable name as authored (kept even when it could not be bound).
    const std::string& name() const { return name_; }
    const T& constant() const { return constant_; }
    T& constant() { return constant_; }

    // Binds to `name` of `blackboard`; false, unbound and with `error` set when it is missing or holds
    // another type.
    bool BindTo(const Blackboard& blackboard, const std::string& name, std::string* error = nullptr) {
        name_ = name;
        variable_.reset();
        auto v = blackboard.FindShared(name);
        if (!v) {
            if (error) *error = "unknown blackboard variable \"" + name + "\"";
            return false;
        }
        if (!BBAccess<T>::Fits(*v)) {
            if (error) *error = "blackboard variable \"" + name + "\" is " + v->typeName() + ", not " + BBAccess<T>::TypeName();
            return false;
        }
        variable_ = std::move(v);
        return true;
    }
    void Unbind() {
        name_.clear();
        variable_.reset();
    }

private:
    T constant_{};
    std::string name_;
    std::shared_ptr<BBVariable> variable_;
};

namespace detail {
template <typename T>
struct HasOwnCodec<BBParameter<T>> : std::true_type {};
}  // namespace detail

template <typename T>
struct FieldCodec<BBParameter<T>> {
    static void Read(BBParameter<T>& out, const Json& j, ReadContext& ctx) {
        if (j.is_object() && j.contains("bind")) {
            if (j.size() != 1 || !j["bind"].is_string() || j["bind"].get<std::string>().empty()) {
                ctx.Error("a binding is {\"bind\": \"variableName\"}");
                return;
            }
            std::string name = j["bind"].get<std::string>();
            const Blackboard* bb = Blackboard::Reading();
            if (!bb) {
                out.Unbind();
                ctx.Error("binding to \"" + name + "\" outside a dialogue tree");
                return;
            }
            std::string error;
            if (!out.BindTo(*bb, name, &error)) ctx.Error(error);
            return;
        }
        out.Unbind();
        FieldCodec<T>::Read(out.constant(), j, ctx);
    }
    static Json Write(const BBParameter<T>& v, WriteContext& ctx) {
        if (!v.name().empty()) return Json{{"bind", v.name()}};
        return FieldCodec<T>::Write(v.constant(), ctx);
    }
};

}  // namespace sk
