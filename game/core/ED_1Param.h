#pragma once
// ED_1Param: the shared one-argument callback. It is multicast: handlers are added with += or Add and all
// run, in the order added, on Invoke. An empty callback invokes nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace ORVEX {

template <typename T>
class ED_1Param {
public:
    using Handler = std::function<void(T)>;
    using Token = std::uint64_t;

    ED_1Param() = default;
    ED_1Param(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    // A single handler, as when a callback is passed to a function.
    template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&, T> &&
                                                      !std::is_same_v<std::decay_t<F>, ED_1Param>>>
    ED_1Param(F&& handler) {  // NOLINT(google-explicit-constructor)
        Add(Handler(std::forward<F>(handler)));
    }

    Token Add(Handler handler) {
        if (!handler) return 0;
        handlers_.push_back({++lastToken_, std::make_shared<Handler>(std::move(handler))});
        return lastToken_;
    }
    ED_1Param& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    void Remove(Token token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->token == token) {
                handlers_.erase(it);
                return;
            }
    }
    void Clear() { handlers_.clear(); }

    explicit operator bool() const { return !handlers_.empty(); }
    std::size_t Count() const { return handlers_.size(); }

    // Runs on a copy of the list, so a handler may add or remove handlers (or replace this callback).
    void Invoke(T value) const {
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (auto& h : snapshot) (*h.fn)(value);
    }
    void operator()(T value) const { Invoke(value); }

private:
    struct Entry {
        Token token;
        std::shared_ptr<Handler> fn;
    };
    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
};

}  // namespace ORVEX
