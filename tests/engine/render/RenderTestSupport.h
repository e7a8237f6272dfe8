#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "tests/support/LogCapture.h"

namespace sk::test {

// One headless device for the whole test program (the render system's, so that component tests
// draw through the frame loop); tests skip (saying why) without one.
class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    static GraphicsDevice& device() { return *device_; }
    // A fresh folder under the system temp dir, removed after the test.
    const std::filesystem::path& tempDir();
    void TearDown() override;
    static std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& text);

    static inline GraphicsDevice* device_ = nullptr;
    static inline std::string failure_;

private:
    std::filesystem::path temp_;
};

::testing::AssertionResult PixelNear(const Image& image, int x, int y, Color32 expected, int tolerance = 2);

}  // namespace sk::test
