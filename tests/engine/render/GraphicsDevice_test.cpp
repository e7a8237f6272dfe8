/*
 * Checks the graphics device by reading back headless frames, by asking for sizes and devices it
 * must refuse, and by start-up and shutdown cases that need a process of their own. For those,
 * RunChild starts this same binary with SK_RENDER_CHILD set; the initialiser of kChildRan sees the
 * variable and calls RunAsChild, which does the work, prints CHILD lines to stdout and ends the
 * process. RunChild parses those lines into a ChildResult, so the printed prefixes and the parser
 * must change together.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "RenderTestSupport.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Texture.h"

namespace sk::test {
namespace {

class GraphicsDeviceTest : public RenderTest {};

TEST_F(GraphicsDeviceTest, HeadlessFrameHasTheAskedSizeAndReadsBackTheClearColour) {
    EXPECT_TRUE(device().headless());
    EXPECT_EQ(device().width(), 720);
    EXPECT_EQ(device().height(), 1280);
    EXPECT_NE(device().rendererName().find("OpenGL ES"), std::string::npos) << device().rendererName();

    Renderer2D renderer(device());
    renderer.Begin();
    renderer.Clear({0.2f, 0.4f, 0.6f, 1.f});
    renderer.End();
    Image frame = device().ReadPixels();
    ASSERT_EQ(frame.width(), 720);
    ASSERT_EQ(frame.height(), 1280);
    // The clear colour times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153. Opposite corners
    // are read to catch a frame filled only in part.
    EXPECT_TRUE(PixelNear(frame, 0, 0, {51, 102, 153, 255}));
    EXPECT_TRUE(PixelNear(frame, 719, 1279, {51, 102, 153, 255}));
}

TEST_F(GraphicsDeviceTest, ResizeReallocatesTheOffscreenFrame) {
    device().Resize(64, 32);
    EXPECT_EQ(device().width(), 64);
    EXPECT_EQ(device().height(), 32);
    Renderer2D renderer(device());
    renderer.Begin();
    renderer.Clear({1.f, 0.f, 0.f, 1.f});
    renderer.End();
    Image frame = device().ReadPixels();
    EXPECT_EQ(frame.width(), 64);
    EXPECT_TRUE(PixelNear(frame, 63, 31, {255, 0, 0, 255}));

    LogCapture log;
    device().Resize(0, 10);
    EXPECT_EQ(device().width(), 64);
    EXPECT_EQ(log.Count(LogKind::Warning), 1);
}

TEST_F(GraphicsDeviceTest, PngOfTheFrameHasItsPixelsTheRightWayUp) {
    device().Resize(8, 8);
    Renderer2D renderer(device());
    renderer.Begin();
    renderer.SetViewProjection(Renderer2D::Ortho(0, 8, 0, 8));
    renderer.Clear(Color::black());
    renderer.DrawRect({}, {0, 0, 8, 4}, {0.f, 1.f, 0.f, 1.f});  // the bottom half
    renderer.End();
    const auto path = tempDir() / "frame.png";
    ASSERT_TRUE(device().WritePng(path));
    auto loaded = Image::LoadPng(path);
    ASSERT_TRUE(loaded.has_value());
    // The rectangle covers y 0 to 4 and y counts from the bottom, so row 1 is green and row 6
    // black; a picture turned over in the file would swap them.
    EXPECT_TRUE(PixelNear(*loaded, 3, 1, {0, 255, 0, 255}));
    EXPECT_TRUE(PixelNear(*loaded, 3, 6, {0, 0, 0, 255}));
}

TEST_F(GraphicsDeviceTest, SecondDeviceIsRefusedWithOneError) {
    LogCapture log;
    EXPECT_EQ(GraphicsDevice::Create({}), nullptr);
    EXPECT_EQ(log.Count(LogKind::Error), 1) << log.Dump();
    EXPECT_EQ(GraphicsDevice::current(), &device());
}

// The failure paths run in a child process, with the environment that hides the display or driver,
// because EGL and SDL read it once per process.
struct ChildResult {
    // The defaults match no expected outcome: if the child cannot start or prints nothing, errors
    // = -1 and created = true fail the failure cases, and green = false fails the lifetime case.
    int errors = -1;
    bool created = true;
    bool green = false;
    std::string firstError;
};

ChildResult RunChild(const std::string& environment, const std::string& mode) {
    // The parent's pid is written into the path because /proc/self/exe would name the shell that
    // popen starts. The environment text is a command prefix, either plain assignments or an env
    // call, and SK_RENDER_CHILD follows it so that both forms pass it on.
    std::string command = environment + " SK_RENDER_CHILD=" + mode +
                          " /proc/" + std::to_string(getpid()) +
                          "/exe 2>/dev/null";
    ChildResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char line[2048];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        // The offsets are prefix lengths, 13 for "CHILD errors=" and 14 for "CHILD created=", so
        // the value starts right there.
        if (text.rfind("CHILD errors=", 0) == 0) result.errors = std::atoi(text.c_str() + 13);
        if (text.rfind("CHILD created=", 0) == 0) result.created = text[14] == '1';
        if (text.rfind("CHILD green=1", 0) == 0) result.green = true;
        if (text.rfind("CHILD error: ", 0) == 0 && result.firstError.empty()) result.firstError = text.substr(13);
    }
    pclose(pipe);
    return result;
}

struct FailureCase {
    const char* name;
    const char* environment;
    const char* mode;
    const char* mentions;
};

class GraphicsDeviceFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(GraphicsDeviceFailureTest, GivesOneClearErrorAndNoDevice) {
    const FailureCase& c = GetParam();
    ChildResult r = RunChild(c.environment, c.mode);
    EXPECT_FALSE(r.created);
    EXPECT_EQ(r.errors, 1) << r.firstError;
    EXPECT_NE(r.firstError.find(c.mentions), std::string::npos) << r.firstError;
}

INSTANTIATE_TEST_SUITE_P(
    Missing, GraphicsDeviceFailureTest,
    ::testing::Values(
        FailureCase{"NoEglVendor", "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/none.json", "headless",
                    "EGL_MESA_platform_surfaceless"},
        FailureCase{"NoDriDriver", "LIBGL_DRIVERS_PATH=/nonexistent", "headless", "driver"},
        FailureCase{"NoDisplay", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "window", "display"},
        FailureCase{"NoX11", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", "window", "display"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GraphicsDeviceLifetime, ObjectsOutlivingTheDeviceAreDroppedAndANewDeviceWorks) {
    ChildResult r = RunChild("", "outlive");
    EXPECT_TRUE(r.created);
    EXPECT_EQ(r.errors, 0) << r.firstError;
    EXPECT_TRUE(r.green);
}

// In a child started by RunChild, this runs before any test and ends the process.
void RunAsChild(const char* mode) {
    LogCapture log;
    GraphicsDeviceOptions options;
    // Any mode but window, outlive included, uses the headless backend.
    options.backend = std::string(mode) == "window" ? GraphicsBackend::Window : GraphicsBackend::Headless;
    auto device = GraphicsDevice::Create(options);
    std::printf("CHILD created=%d\n", device ? 1 : 0);
    if (device && std::string(mode) == "outlive") {
        // GL objects that outlive their device, then a second device: no GL call reaches a dead
        // context and the new device works.
        auto texture = std::make_shared<Texture>(Image(2, 2, {255, 0, 0, 255}));
        auto target = std::make_unique<RenderTexture>(4, 4);
        auto renderer = std::make_unique<Renderer2D>(*device);
        // The device must go before the objects made on it, or the case is not exercised. The
        // second Create also needs it gone, since another device is refused while one lives.
        device.reset();
        texture.reset();
        target.reset();
        renderer.reset();
        device = GraphicsDevice::Create(options);
        if (device) {
            Renderer2D again(*device);
            again.Begin();
            again.Clear({0, 1, 0, 1});
            again.End();
            std::printf("CHILD green=%d\n", device->ReadPixels().GetPixel32(5, 5) == Color32{0, 255, 0, 255} ? 1 : 0);
        }
    }
    std::printf("CHILD errors=%d\n", log.Count(LogKind::Error));
    for (const auto& l : log.entries())
        if (l.kind == LogKind::Error) std::printf("CHILD error: %s\n", l.message.c_str());
    // _Exit runs no destructors and on Linux does not flush stdio, and stdout is a buffered pipe
    // here, so the report is flushed by hand. Doing it before the reset gets the report out even
    // if the teardown crashes.
    std::fflush(stdout);
    device.reset();
    std::_Exit(0);
}

// Runs during static initialisation, before main. With the variable unset it just yields false; in
// a child RunAsChild does not return, so the child runs no tests and starts no children of its
// own.
[[maybe_unused]] const bool kChildRan = [] {
    if (const char* mode = std::getenv("SK_RENDER_CHILD")) RunAsChild(mode);
    return false;
}();

}  // namespace
}  // namespace sk::test
