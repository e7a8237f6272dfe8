#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sk {

// A token identifies one subscription; removing an unknown token does nothing.
using EventToken = std::uint64_t;

// Multicast event. Handlers may add or remove handlers (themselves included) while it is raised:
// a handler removed during a raise is not called afterwards, one added during a raise waits for the next.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{++nextToken_, std::move(handler), true});
        entries_.push_back(entry);
        return entry->token;
    }

    void Remove(EventToken token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->live = false;
                entries_.erase(it);
                return;
            }
        }
    }

    void Clear() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }

    bool HasSubscribers() const { return !entries_.empty(); }
    std::size_t Count() const { return entries_.size(); }

    // Handlers run in subscription order with the arguments given.
    void Raise(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->live) e->handler(args...);
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    EventToken nextToken_ = 0;
};

}  // namespace sk
