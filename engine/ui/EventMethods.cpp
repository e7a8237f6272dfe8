/*
 * Keeps one table of callable event methods, keyed by C++ type and name, which Add fills and Find
 * searches from a component's own type up through its bases.
 */
#include "engine/ui/EventMethods.h"

#include <map>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace sk::ui {
namespace {
std::map<std::pair<std::type_index, std::string>, EventMethods::Call, std::less<>>& Table() {
    static std::map<std::pair<std::type_index, std::string>, EventMethods::Call, std::less<>> table;
    return table;
}
}  // namespace

void EventMethods::Add(std::type_index type, std::string name, Call call) {
    // Adding the same type and name again replaces the earlier call.
    Table()[{type, std::move(name)}] = std::move(call);
}

const EventMethods::Call* EventMethods::Find(const Component& target, std::string_view name) {
    auto& table = Table();
    if (table.empty()) return nullptr;
    // The most derived type comes first, so a subclass's method hides its base's.
    for (const TypeInfo* t = TypeRegistry::OfObject(target); t; t = t->base()) {
        auto it = table.find(std::make_pair(t->cpp, std::string(name)));
        if (it != table.end()) return &it->second;
    }
    return nullptr;
}

}  // namespace sk::ui
