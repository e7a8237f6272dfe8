/*
 * Keeps two lookup tables, one for nodes and one for action tasks, and uses them to move authored
 * fields between JSON and objects. Registration stores an entry once, and lookups then go by
 * registered name or by C++ type. Reading and writing both find the class that declares a field
 * and cast the object to that class before touching it. The work sits in templates over the root
 * class; the public functions just choose the root.
 */
#include "engine/dialogue/DialogueTypes.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/dialogue/ActionTask.h"
#include "engine/dialogue/DTNode.h"

namespace sk {
namespace {

// byName points into byType, which works because std::map never moves its elements on insertion.
// std::less<> lets a string_view be looked up without building a string.
template <typename Root>
struct Table {
    std::map<std::type_index, DialogueTypes::Entry<Root>> byType;
    std::map<std::string, const DialogueTypes::Entry<Root>*, std::less<>> byName;
};

template <typename Root>
Table<Root>& TableOf() {
    // Built on first use, so registrations running during static initialisation find it ready
    // whatever their order.
    static Table<Root> table;
    return table;
}

template <typename Root>
void Add(std::type_index type, DialogueTypes::Entry<Root> entry) {
    auto& t = TableOf<Root>();
    // A clash on either the type or the name keeps the first entry and drops the new one whole, so
    // the two maps stay in step.
    if (t.byType.count(type) || t.byName.count(entry.info->name)) return;  // the type registry logs it
    auto& stored = t.byType.emplace(type, std::move(entry)).first->second;
    t.byName[stored.info->name] = &stored;
}

template <typename Root>
const DialogueTypes::Entry<Root>* Find(std::string_view name) {
    auto& t = TableOf<Root>();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second;
}

template <typename Root>
const DialogueTypes::Entry<Root>* Find(std::type_index type) {
    auto& t = TableOf<Root>();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : &it->second;
}

template <typename Root>
void ReadAll(Root& object, const DialogueTypes::Entry<Root>& type, const Json& j, ReadContext& ctx,
             std::initializer_list<std::string_view> reserved) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool skip = false;
        for (auto r : reserved) skip = skip || key == r;
        if (skip) continue;
        ReadContext::PathScope scope(ctx, key);
        auto [owner, field] = type.info->LocateField(key);
        // An inherited field must be read through a pointer to the class that declares it, so the
        // cast comes from the owner's entry, not from the object's own type.
        const DialogueTypes::Entry<Root>* ownerType = owner ? Find<Root>(owner->cpp) : nullptr;
        if (!field || !ownerType) {
            ctx.Error("unknown field \"" + key + "\" of " + type.info->name);
            // Reading goes on after a bad key, so one pass reports all of them.
            continue;
        }
        field->read(ownerType->cast(&object), it.value(), ctx);
    }
}

template <typename Root>
void WriteAll(const Root& object, const DialogueTypes::Entry<Root>& type, Json& out, WriteContext& ctx) {
    for (auto [owner, field] : type.info->AllFields()) {
        const DialogueTypes::Entry<Root>* ownerType = Find<Root>(owner->cpp);
        if (!ownerType) continue;
        // The cast takes a mutable pointer, hence the const_cast.
        out[field->name] = field->write(ownerType->cast(const_cast<Root*>(&object)), ctx);
    }
}

}  // namespace

void DialogueTypes::AddNode(std::type_index type, NodeType entry) { Add<DTNode>(type, std::move(entry)); }
void DialogueTypes::AddTask(std::type_index type, TaskType entry) { Add<ActionTask>(type, std::move(entry)); }
const DialogueTypes::NodeType* DialogueTypes::FindNode(std::string_view name) { return Find<DTNode>(name); }
const DialogueTypes::NodeType* DialogueTypes::FindNode(std::type_index type) { return Find<DTNode>(type); }
const DialogueTypes::TaskType* DialogueTypes::FindTask(std::string_view name) { return Find<ActionTask>(name); }
const DialogueTypes::TaskType* DialogueTypes::FindTask(std::type_index type) { return Find<ActionTask>(type); }

void DialogueTypes::ReadFields(DTNode& node, const NodeType& type, const Json& j, ReadContext& ctx,
                               std::initializer_list<std::string_view> reserved) {
    ReadAll<DTNode>(node, type, j, ctx, reserved);
}
void DialogueTypes::ReadFields(ActionTask& task, const TaskType& type, const Json& j, ReadContext& ctx,
                               std::initializer_list<std::string_view> reserved) {
    ReadAll<ActionTask>(task, type, j, ctx, reserved);
}
void DialogueTypes::WriteFields(const DTNode& node, const NodeType& type, Json& out, WriteContext& ctx) {
    WriteAll<DTNode>(node, type, out, ctx);
}
void DialogueTypes::WriteFields(const ActionTask& task, const TaskType& type, Json& out, WriteContext& ctx) {
    WriteAll<ActionTask>(task, type, out, ctx);
}

}  // namespace sk
