#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace sk::test {

// A fresh engine for each test: empty world, its own assets and data folders, the native fake edge
// cleared, the log captured.
class TestWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file under the test's assets folder ("Scenes/A.json", "Resources/UI/X.json").
    void WriteAsset(const std::string& relativePath, const std::string& text);
    // Runs `count` frames of 1/60 s.
    void Frames(int count);

    TempDir assets_;
    TempDir data_;
    LogCapture log_;
};

}  // namespace sk::test
