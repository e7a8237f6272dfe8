/*
 * Decides whether a frame matches a stored PNG. The checks run from cheap to costly: update mode,
 * the stored file, the size, then every pixel. Each mismatch leaves through one helper that saves
 * the frame, and a match removes the frame saved by an earlier run.
 */
#include "ScreenshotMatch.h"

#include <cstdlib>
#include <filesystem>

namespace sk::test {

::testing::AssertionResult MatchesScreenshot(const Image& actual, const std::string& name, int tolerance,
                                             double maxBadFraction) {
    return MatchesScreenshotIn(std::filesystem::path(SK_TESTS_DIR) / "render" / "expected", actual, name, tolerance,
                               maxBadFraction);
}

::testing::AssertionResult MatchesScreenshotIn(const std::filesystem::path& dir, const Image& actual,
                                               const std::string& name, int tolerance, double maxBadFraction) {    const std::filesystem::path expectedPath = dir / (name + ".png");
    const std::filesystem::path actualPath = dir / (name + ".actual.png");
    const char* update = std::getenv("SK_UPDATE_SCREENSHOTS");
    // Only the exact value "1" stores. This comes before the check for a stored file, so the first
    // picture of a new test can be made this way.
    if (update && std::string(update) == "1") {
        actual.WritePng(expectedPath);
        return ::testing::AssertionSuccess() << "stored " << expectedPath;
    }
    auto keep = [&](const std::string& why) {
        actual.WritePng(actualPath);
        return ::testing::AssertionFailure() << name << ": " << why << "; this run's frame is " << actualPath;
    };
    if (!std::filesystem::exists(expectedPath)) return keep("no stored image " + expectedPath.string());
    std::optional<Image> expected = Image::LoadPng(expectedPath);
    if (!expected) return keep("the stored image is not a readable PNG");
    // Equal sizes are a precondition of the loop below, which reads both images at the same
    // coordinates.
    if (expected->width() != actual.width() || expected->height() != actual.height())
        return keep("size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) +
                    " differs from the stored " + std::to_string(expected->width()) + "x" +
                    std::to_string(expected->height()));
    long bad = 0;
    int worst = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const Color32 a = actual.GetPixel32(x, y), e = expected->GetPixel32(x, y);
            // The largest channel difference counts, so a pixel is bad at most once, however many
            // channels are off.
            const int d = std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
            worst = std::max(worst, d);
            if (d > tolerance) ++bad;
        }
    // The cast rounds down: 360x640 at 0.003 gives 691.2, so 691 bad pixels pass and 692 fail.
    const long allowed = static_cast<long>(maxBadFraction * actual.width() * actual.height());
    if (bad > allowed)
        return keep(std::to_string(bad) + " pixels differ by more than " + std::to_string(tolerance) + " (at most " +
                    std::to_string(allowed) + " may; the largest difference is " + std::to_string(worst) + ")");
    std::error_code ec;
    // With an error code the call does not throw, and a file that is not there is no error.
    std::filesystem::remove(actualPath, ec);  // an old mismatch is no longer news
    return ::testing::AssertionSuccess();
}

}  // namespace sk::test
