#pragma once
#include <functional>

namespace sk {

// Statics that outlive one run of the world (instances, caches, static events, test switches) and how
// to put each back. A class registers its reset beside its statics, in its SK_REGISTER block, so a
// new class cannot be left out; test fixtures run them all between tests.
class StaticResets {
public:
    static void Add(std::function<void()> reset);
    // In the order they were added.
    static void RunAll();
};

}  // namespace sk
