#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/ui/BaseEventData.h"

namespace sk {
class Component;
}

namespace sk::ui {

// Methods that authored event bindings (event-trigger entries) call with the event's data, by type
// and name: RegisterEventMethod<MyMode>("OnRollDown", &MyMode::OnRollDown), where the method takes a
// PointerEventData&, an AxisEventData& or a BaseEventData&. Register them with the type.
class EventMethods {
public:
    using Call = std::function<bool(Component* target, BaseEventData& data)>;  // false: data of the wrong kind
    static void Add(std::type_index type, std::string name, Call call);
    // The method of `target`'s type (or a base type) of that name, or null.
    static const Call* Find(const Component& target, std::string_view name);
};

template <typename T, typename D>
void RegisterEventMethod(std::string name, void (T::*method)(D&)) {
    static_assert(std::is_base_of_v<BaseEventData, D>, "event methods take the event's data");
    EventMethods::Add(typeid(T), std::move(name), [method](Component* target, BaseEventData& data) {
        auto* d = dynamic_cast<D*>(&data);
        auto* t = dynamic_cast<T*>(target);
        if (!d || !t) return false;
        (t->*method)(*d);
        return true;
    });
}

}  // namespace sk::ui
