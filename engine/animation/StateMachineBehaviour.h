#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/SerializeContext.h"
#include "engine/core/TypeRegistry.h"

namespace sk {

class Animator;
struct AnimatorStateInfo;

// Code attached to a state of an animator controller. Each animator gets its own instances. When a
// transition starts, the next state's OnStateEnter runs; every step while a state plays (also during a
// cross-fade), its OnStateUpdate; when the state has been left (the cross-fade ended), its
// OnStateExit. Register a kind with RegisterStateMachineBehaviour<T>("Name").Field(...); author it
// on a state as {"type": "Name", "field": value, ...}.
class StateMachineBehaviour : public Object {
public:
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}

    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    static void AddFactory(const std::string& typeName, Factory factory);
    // A new one of a registered kind; null for an unknown name.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view typeName);
};

template <typename T>
TypeBuilder<T> RegisterStateMachineBehaviour(std::string name) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>, "a state-machine behaviour derives from StateMachineBehaviour");
    StateMachineBehaviour::AddFactory(name, [] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
    return TypeBuilder<T>(TypeRegistry::Add(detail::MakeTypeInfo<T, StateMachineBehaviour>(std::move(name), TypeKind::Other)));
}

// A behaviour as authored on a state: its kind and its fields, read into a new instance per animator.
struct StateMachineBehaviourSpec {
    std::string type;
    Json fields = Json::object();

    std::unique_ptr<StateMachineBehaviour> Instantiate() const;
};

template <>
struct FieldCodec<StateMachineBehaviourSpec> {
    static void Read(StateMachineBehaviourSpec& out, const Json& j, ReadContext& ctx);
    static Json Write(const StateMachineBehaviourSpec& spec, WriteContext& ctx);
};

}  // namespace sk
