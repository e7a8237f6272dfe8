#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/Json.h"
#include "engine/core/SerializeContext.h"
#include "engine/core/TypeRegistry.h"

namespace sk {

class DTNode;
class ActionTask;

// Dialogue node and action task types by name: the registered type (its fields, its base) and how
// to make one. Filled by RegisterNode and RegisterTask at start-up.
class DialogueTypes {
public:
    template <typename Root>
    struct Entry {
        const TypeInfo* info = nullptr;
        std::function<std::unique_ptr<Root>()> create;      // empty for abstract types
        std::function<void*(Root*)> cast;                    // to the registered type, for its fields
    };
    using NodeType = Entry<DTNode>;
    using TaskType = Entry<ActionTask>;

    static void AddNode(std::type_index type, NodeType entry);
    static void AddTask(std::type_index type, TaskType entry);
    static const NodeType* FindNode(std::string_view name);
    static const NodeType* FindNode(std::type_index type);
    static const TaskType* FindTask(std::string_view name);
    static const TaskType* FindTask(std::type_index type);

    // The authored fields of `node` (or `task`) from `j`, skipping `reserved` keys; unknown keys
    // are errors at their path.
    static void ReadFields(DTNode& node, const NodeType& type, const Json& j, ReadContext& ctx,
                           std::initializer_list<std::string_view> reserved);
    static void ReadFields(ActionTask& task, const TaskType& type, const Json& j, ReadContext& ctx,
                           std::initializer_list<std::string_view> reserved);
    static void WriteFields(const DTNode& node, const NodeType& type, Json& out, WriteContext& ctx);
    static void WriteFields(const ActionTask& task, const TaskType& type, Json& out, WriteContext& ctx);
};

namespace detail {
template <typename Root, typename T, typename Base>
TypeBuilder<T> RegisterDialogueType(std::string name, void (*add)(std::type_index, DialogueTypes::Entry<Root>)) {
    static_assert(std::is_base_of_v<Root, T>, "a dialogue type derives from its root");
    TypeBuilder<T> builder = RegisterType<T, Base>(std::move(name));
    DialogueTypes::Entry<Root> entry;
    entry.info = &builder.info();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        entry.create = [] { return std::unique_ptr<Root>(new T()); };
    entry.cast = [](Root* r) -> void* { return static_cast<void*>(static_cast<T*>(r)); };
    add(typeid(T), std::move(entry));
    return builder;
}
}  // namespace detail

// Register a dialogue node type: RegisterNode<MyNode, DTNode>("MyNode").Field(...);
template <typename T, typename Base>
TypeBuilder<T> RegisterNode(std::string name) {
    return detail::RegisterDialogueType<DTNode, T, Base>(std::move(name), &DialogueTypes::AddNode);
}

// Register an action task type: RegisterTask<MyTask, ActionTask>("MyTask").Field(...);
template <typename T, typename Base>
TypeBuilder<T> RegisterTask(std::string name) {
    return detail::RegisterDialogueType<ActionTask, T, Base>(std::move(name), &DialogueTypes::AddTask);
}

}  // namespace sk
