#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests read the log through subscribers; the console stays quiet unless asked.
    if (!std::getenv("SK_TEST_LOG")) sk::Log::SetOutputEnabled(false);
    return RUN_ALL_TESTS();
}
