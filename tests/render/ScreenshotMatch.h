#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Image.h"

namespace sk::test {

// Compares a frame with the stored "tests/render/expected/<name>.png": the same size, and at most
// `maxBadFraction` of the pixels off by more than `tolerance` in a channel (fonts and filtering
// may move an edge by a step). On a mismatch the frame is written next to the expected image as
// "<name>.actual.png" to look at. SK_UPDATE_SCREENSHOTS=1 stores the frame as the expected image.
::testing::AssertionResult MatchesScreenshot(const Image& actual, const std::string& name, int tolerance = 24,
                                             double maxBadFraction = 0.003);
// The same against "<dir>/<name>.png".
::testing::AssertionResult MatchesScreenshotIn(const std::filesystem::path& dir, const Image& actual,
                                               const std::string& name, int tolerance = 24,
                                               double maxBadFraction = 0.003);

}  // namespace sk::test
