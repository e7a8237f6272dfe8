/*
 * Keeps the reset callbacks in a function-local static, built on first use, so Add works even
 * during static initialization.
 */
#include "engine/core/StaticResets.h"

#include <vector>

namespace sk {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void StaticResets::Add(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void StaticResets::RunAll() {
    for (auto& reset : Resets()) reset();
}

}  // namespace sk
