/*
 * Brings up the shared graphics device once and prepares it for each test, and compares pixels for
 * the render tests. Suite set-up leaves either a device or a recorded reason, and the per-test
 * set-up then begins a frame or skips with that reason.
 */
#include "RenderTestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/render/RenderSystem.h"

namespace sk::test {

void RenderTest::SetUpTestSuite() {
    // Runs for each suite, but a start that succeeded or failed is not tried again.
    if (device_ || !failure_.empty()) return;
    // Must be listening before the start, so that the first message logged can serve as the
    // reason.
    LogCapture log;
    if (RenderSystem::Start({})) device_ = RenderSystem::device();
    if (!device_) failure_ = log.entries().empty() ? "no graphics device" : log.entries().front().message;
}

void RenderTest::TearDownTestSuite() {
    // The device stays for the next suite; it goes at exit with its GL objects.
}

void RenderTest::SetUp() {
    if (!device_) GTEST_SKIP() << "needs a GL ES 3 context: " << failure_;
    // An earlier test may have resized the shared device.
    if (device_->width() != 720 || device_->height() != 1280) device_->Resize(720, 1280);
    device_->BeginFrame();
}

const std::filesystem::path& RenderTest::tempDir() {
    if (temp_.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "sk_render_XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        temp_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
    }
    return temp_;
}

void RenderTest::TearDown() {
    if (!temp_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temp_, ec);
    }
}

std::filesystem::path RenderTest::WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

::testing::AssertionResult PixelNear(const Image& image, int x, int y, Color32 e, int tolerance) {
    Color32 p = image.GetPixel32(x, y);
    // The tolerance is inclusive and applies to each channel: with 2, a value of 253 matches 255
    // and 252 does not.
    auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(p.r, e.r) && near(p.g, e.g) && near(p.b, e.b) && near(p.a, e.a)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(p.r) << ", " << int(p.g)
                                         << ", " << int(p.b) << ", " << int(p.a) << "), expected (" << int(e.r)
                                         << ", " << int(e.g) << ", " << int(e.b) << ", " << int(e.a) << ")";
}

}  // namespace sk::test
