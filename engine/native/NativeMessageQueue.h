#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sk {

// Messages from the native side to scene objects by name. Any thread may post; the frame loop drains
// the due ones between frames on the main thread and delivers each to the active object of that name.
// Times are the frame loop's unscaled seconds, so adverts that pause the game still get their notices.
class NativeMessageQueue {
public:
    struct Message {
        std::string objectName;
        std::string methodName;
        std::string argument;
        double dueTime = 0.0;
        std::uint64_t sequence = 0;  // posting order
    };

    // Due `delaySeconds` after the time of the last drain (a negative or non-finite delay counts as 0).
    void Post(std::string objectName, std::string methodName, std::string argument = {}, double delaySeconds = 0.0);

    // Removes and returns the messages due at `now`, by due time, then posting order. Messages posted
    // while the caller delivers these wait for the next drain.
    std::vector<Message> Drain(double now);

    // The time of the last drain: the base of delayed posts.
    double Now() const;
    std::size_t Pending() const;
    std::optional<double> NextDueTime() const;
    // Drops every message and sets the clock back to 0.
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Message> heap_;  // a min-heap on (dueTime, sequence)
    double now_ = 0.0;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace sk
