/*
 * Keeps posted messages in a heap ordered by due time, guarded by one mutex. Post stamps a message
 * relative to the clock that the last Drain stored, and Drain moves that clock on and hands over
 * what has come due. The caller gets a vector of its own, so delivery happens with the mutex free
 * and a receiver may post again.
 */
#include "engine/native/NativeMessageQueue.h"

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

// std heap algorithms keep the greatest on top: "greater" puts the earliest message there.
bool Later(const NativeMessageQueue::Message& a, const NativeMessageQueue::Message& b) {
    if (a.dueTime != b.dueTime) return a.dueTime > b.dueTime;
    return a.sequence > b.sequence;
}

}  // namespace

void NativeMessageQueue::Post(std::string objectName, std::string methodName, std::string argument,
                              double delaySeconds) {
    if (!std::isfinite(delaySeconds) || delaySeconds < 0.0) delaySeconds = 0.0;
    std::lock_guard lock(mutex_);
    // With the last drain at 10.0, a delay of 1.5 gives a due time of 11.5, however long ago that
    // drain was.
    heap_.push_back(Message{std::move(objectName), std::move(methodName), std::move(argument),
                            now_ + delaySeconds, nextSequence_++});
    std::push_heap(heap_.begin(), heap_.end(), Later);
}

std::vector<NativeMessageQueue::Message> NativeMessageQueue::Drain(double now) {
    std::vector<Message> due;
    std::lock_guard lock(mutex_);
    now_ = now;
    while (!heap_.empty() && heap_.front().dueTime <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), Later);
        due.push_back(std::move(heap_.back()));
        heap_.pop_back();
    }
    return due;
}

double NativeMessageQueue::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

std::size_t NativeMessageQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return heap_.size();
}

std::optional<double> NativeMessageQueue::NextDueTime() const {
    std::lock_guard lock(mutex_);
    if (heap_.empty()) return std::nullopt;
    return heap_.front().dueTime;
}

void NativeMessageQueue::Clear() {
    std::lock_guard lock(mutex_);
    // The sequence counter runs on, so later posts still get rising numbers.
    heap_.clear();
    now_ = 0.0;
}

}  // namespace sk
