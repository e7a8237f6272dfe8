/*
 * Pins down how NativeMessageQueue orders and times messages. Post gives a message a due time of
 * the queue's clock plus its delay; Drain sets the clock, then removes and returns what is due,
 * sorted by due time and then by posting order. The clock moves only through Drain and Clear, so
 * the tests choose their own times. Posting is allowed during delivery and from other threads,
 * which the later tests exercise.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/native/NativeMessageQueue.h"

namespace sk {
namespace {

std::vector<std::string> Arguments(const std::vector<NativeMessageQueue::Message>& messages) {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.argument);
    return out;
}

TEST(NativeMessageQueue, DrainsDueMessagesByDueTimeThenPostingOrder) {
    NativeMessageQueue queue;
    queue.Post("_OVLibraryVela_", "Native_Callback", "late", 1.0);
    queue.Post("_OVLibraryVela_", "Native_Callback", "first");
    queue.Post("AntiAddictSystem", "IdAuthSuccess", "soon", 0.5);
    queue.Post("_OVLibraryVela_", "Native_Callback", "second");
    queue.Post("_OVLibraryVela_", "Native_Callback", "also late", 1.0);

    // A message due exactly at the drain time counts as due, so posts without a delay come out at
    // 0.0.
    auto now = queue.Drain(0.0);
    EXPECT_EQ(Arguments(now), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(now[0].objectName, "_OVLibraryVela_");
    EXPECT_EQ(now[0].methodName, "Native_Callback");
    EXPECT_EQ(queue.Pending(), 3u);
    EXPECT_EQ(queue.NextDueTime(), 0.5);

    EXPECT_TRUE(queue.Drain(0.49).empty());
    auto rest = queue.Drain(5.0);  // a long frame: everything due, still in order
    // "late" and "also late" are both due at 1.0, so posting order settles the tie.
    EXPECT_EQ(Arguments(rest), (std::vector<std::string>{"soon", "late", "also late"}));
    EXPECT_EQ(rest[0].objectName, "AntiAddictSystem");
    EXPECT_EQ(rest[0].methodName, "IdAuthSuccess");
    EXPECT_EQ(queue.Pending(), 0u);
    EXPECT_EQ(queue.NextDueTime(), std::nullopt);
}

TEST(NativeMessageQueue, DelaysCountFromTheLastDrain) {
    NativeMessageQueue queue;
    queue.Drain(10.0);
    queue.Post("o", "m", "a", 0.25);
    EXPECT_EQ(queue.Now(), 10.0);
    EXPECT_EQ(queue.NextDueTime(), 10.25);
    EXPECT_TRUE(queue.Drain(10.2).empty());
    // The clock moved on, so the next delay starts from 10.2: due before the earlier post.
    queue.Post("o", "m", "b", 0.02);
    auto due = queue.Drain(10.3);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].argument, "b");
    EXPECT_DOUBLE_EQ(due[0].dueTime, 10.22);
    EXPECT_EQ(due[1].argument, "a");
    EXPECT_DOUBLE_EQ(due[1].dueTime, 10.25);
    // The sequence number follows posting order, so "b" has the higher one and still comes first:
    // due time outranks it.
    EXPECT_GT(due[0].sequence, due[1].sequence);
}

TEST(NativeMessageQueue, BadDelaysCountAsNone) {
    NativeMessageQueue queue;
    queue.Drain(3.0);
    // An infinite due time would never be reached, and NaN compares false with everything, which
    // would upset both the due test and the sorting.
    for (double delay : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        queue.Post("o", "m", "x", delay);
    EXPECT_EQ(queue.Drain(3.0).size(), 3u);
}

TEST(NativeMessageQueue, MessagesPostedWhileDeliveringWaitForTheNextDrain) {
    NativeMessageQueue queue;
    queue.Post("o", "m", "1");
    int drained = 0;
    // Drain hands over a list of its own, so a post made inside the loop goes to the queue and not
    // into the list being walked.
    for (const auto& m : queue.Drain(0.0)) {
        ++drained;
        queue.Post("o", "m", m.argument + "+");  // a handler that makes another native call
    }
    EXPECT_EQ(drained, 1);
    EXPECT_EQ(Arguments(queue.Drain(0.0)), (std::vector<std::string>{"1+"}));
}

TEST(NativeMessageQueue, ClearDropsMessagesAndResetsTheClock) {
    NativeMessageQueue queue;
    queue.Drain(4.0);
    queue.Post("o", "m", "x", 1.0);
    queue.Clear();
    EXPECT_EQ(queue.Pending(), 0u);
    EXPECT_EQ(queue.Now(), 0.0);
    queue.Post("o", "m", "y", 1.0);
    // 0.0 + 1.0: with the old clock of 4.0 this would be 5.0.
    EXPECT_EQ(queue.NextDueTime(), 1.0);
}

// Producers on other threads post while the main thread drains frame after frame: every message
// arrives once, and each producer's messages keep their order.
TEST(NativeMessageQueue, ProducerThreadsAndADrainingMainThread) {
    NativeMessageQueue queue;
    constexpr int kProducers = 4;
    constexpr int kPerProducer = 2000;
    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&queue, &finished, p] {
            for (int i = 0; i < kPerProducer; ++i)
                queue.Post("o" + std::to_string(p), "m", std::to_string(i), (i % 3) * 0.01);
            // Raised after the producer's last post, so once the main thread sees all four, every
            // message is already in the queue.
            ++finished;
        });

    std::vector<std::vector<int>> received(kProducers);
    double now = 0.0;
    auto take = [&] {
        for (const auto& m : queue.Drain(now)) {
            // Object names are "o0" to "o3", so the second character is the producer. Reading one
            // digit holds for at most ten producers.
            const int p = m.objectName[1] - '0';
            received[p].push_back(std::stoi(m.argument));
        }
        // A made-up clock of sixty frames a second; nothing here waits for real time.
        now += 1.0 / 60.0;
    };
    while (finished.load() < kProducers) take();
    for (auto& t : producers) t.join();
    now += 1.0;  // past the longest delay
    take();

    for (int p = 0; p < kProducers; ++p) {
        ASSERT_EQ(received[p].size(), static_cast<std::size_t>(kPerProducer)) << "producer " << p;
        // Delays differ by message, so order holds within each delay class.
        for (int cls = 0; cls < 3; ++cls) {
            // Within one class the delay is constant and the clock never runs back, so due times
            // cannot fall and ties go by posting order: class 1 must arrive as 1, 4, 7 and so on.
            int last = -1;
            for (int v : received[p])
                if (v % 3 == cls) {
                    EXPECT_GT(v, last);
                    last = v;
                }
        }
    }
    EXPECT_EQ(queue.Pending(), 0u);
}

}  // namespace
}  // namespace sk
