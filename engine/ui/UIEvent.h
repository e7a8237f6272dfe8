#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Guard.h"
#include "engine/core/MessageArg.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/PersistentCall.h"

namespace sk::ui {

namespace detail {
inline MessageArg ValueOf() { return {}; }
template <typename A>
MessageArg ValueOf(A&& a) {
    using V = std::decay_t<A>;
    if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                  std::is_same_v<V, std::string>)
        return MessageArg(a);
    else if constexpr (std::is_same_v<V, double>)
        return MessageArg(static_cast<float>(a));
    else
        return {};
}
template <typename A, typename B, typename... More>
MessageArg ValueOf(A&&, B&&, More&&...) { return {}; }
inline BaseEventData* DataOf() { return nullptr; }
template <typename A>
BaseEventData* DataOf(A&& a) {
    if constexpr (std::is_base_of_v<BaseEventData, std::decay_t<A>>) return &a;
    else return nullptr;
}
template <typename A, typename B, typename... More>
BaseEventData* DataOf(A&&, B&&, More&&...) { return nullptr; }
}  // namespace detail

// A UI event (a button's click, a toggle's change): the authored bindings (`calls`, in order) run
// first, then the listeners added in code. Listeners may be added or removed while it is raised;
// each runs inside the exception boundary.
template <typename... Args>
class UIEvent {
public:
    std::vector<PersistentCall> calls;

    EventToken AddListener(std::function<void(Args...)> listener) {
        return listeners_.Add([listener = std::move(listener)](Args... args) {
            Guarded("UI event listener", nullptr, [&] { listener(args...); });
        });
    }
    void RemoveListener(EventToken token) { listeners_.Remove(token); }
    void RemoveAllListeners() { listeners_.Clear(); }
    std::size_t listenerCount() const { return listeners_.Count(); }

    void Invoke(Args... args) {
        MessageArg value = detail::ValueOf(args...);
        BaseEventData* data = detail::DataOf(args...);
        const bool hasValue = !std::holds_alternative<std::monostate>(value);
        auto snapshot = calls;  // a call may change the bindings
        for (const PersistentCall& c : snapshot) c.Invoke(hasValue ? &value : nullptr, data);
        listeners_.Raise(args...);
    }

private:
    Event<Args...> listeners_;
};

}  // namespace sk::ui

namespace sk {
namespace detail {
template <typename... Args>
struct HasOwnCodec<ui::UIEvent<Args...>> : std::true_type {};
template <typename A, typename B, typename... More>
BaseEventData* DataOf(A&&, B&&, More&&...) { return nullptr; }
}  // namespace detail

// A UI event is authored as the list of its bindings: [{"target": {"ref": 3}, "method": "Play"}].
template <typename... Args>
struct FieldCodec<ui::UIEvent<Args...>> {
    static void Read(ui::UIEvent<Args...>& out, const Json& j, ReadContext& ctx) {
        FieldCodec<std::vector<ui::PersistentCall>>::Read(out.calls, j, ctx);
    }
    static Json Write(const ui::UIEvent<Args...>& v, WriteContext& ctx) {
        return FieldCodec<std::vector<ui::PersistentCall>>::Write(v.calls, ctx);
    }
};
}  // namespace sk
