/*
 * Draws a small two-sprite scene through the capture functions of NQUtils and checks the pixels,
 * sizes, files and native messages that result. NQUtils keeps the last picture and the frame it
 * came from between calls, so most tests capture first and then clip, save or announce what is
 * held. The fixture resets that state around every test and answers the native path queries with
 * folders in a scratch directory, where the saved files then land.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/core/SceneObject.h"
#include "support/FakeNativeClass.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/NQUtils.h"
#include "interop/InteropSupport.h"
#include "support/RenderWorld.h"

namespace {

namespace fs = std::filesystem;
using sk::Color32;

// All three are opaque. kBlack differs from the fixture camera's clear colour {0, 0, 0, 0} only in
// alpha, so a pixel equal to kBlack shows that the capture set alpha to 255.
const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

// A 64 x 64 frame: black, a 20 x 20 red square centred on column 16 and a green one on column 48, both
// on rows 22..41. The green one is on layer 8.
class Capture : public sk::test::RenderWorld {
protected:
    // The base may skip the test, and then the pointers below stay null. gtest still runs TearDown
    // after a skip, which is why TearDown uses none of them.
    void SetUp() override {
        RenderWorld::SetUp();
        if (IsSkipped()) return;
        NQUtils::ResetFilesForTests();
        native_ = &sk::FakeNativeClass::Install(NQUtils::NATIVE_CLASS);
        // Both folder answers end in a slash because the file name is expected straight after
        // them: "tmp/" gives "tmp/screenshot.png".
        native_->Answer("android_callaction_retstring", NQUtils::ACTION_RETSTR_TEMPORARY_PATH,
                        sk::NativeValue((scratch_ / "tmp").string() + "/"));
        native_->Answer("android_callaction_retstring", NQUtils::ACTION_RETSTR_GET_ALBUM_PATH,
                        sk::NativeValue((scratch_ / "Album").string() + "/"));
        // Only tmp is made here. Album is left out, so the album test also shows that saving
        // creates the folder.
        fs::create_directories(scratch_ / "tmp");
        camera_ = MakeCamera(sk::Color{0, 0, 0, 0});
        // The CaptureScreen overload without a camera argument finds its camera by this tag.
        camera_->sceneObject()->SetTag("MainCamera");
        // An offset of 0.16 is 16 pixels from the centre column 32, so red covers columns 6..25
        // and green 38..57, with black between and around them.
        red_ = AddSprite("Red", Square("red", 20, 20, "#ff0000"), {-0.16f, 0.f, 0.f});
        green_ = AddSprite("Green", Square("green", 20, 20, "#00ff00"), {0.16f, 0.f, 0.f});
        green_->sceneObject()->SetLayer(8);
    }
    void TearDown() override {
        NQUtils::ResetFilesForTests();  // the pictures go before the graphics device does
        RenderWorld::TearDown();
    }
    static Color32 At(const std::shared_ptr<sk::Texture>& t, int x, int y) { return t->pixels()->GetPixel32(x, y); }
    // Collects the second argument of each recorded call for the action, in call order. at()
    // throws if such a call carries fewer than two arguments.
    std::vector<std::string> Sent(int action) const {
        std::vector<std::string> out;
        for (const auto& call : native_->calls())
            if (call.action() == action) out.push_back(call.args.at(1).AsString());
        return out;
    }
    sk::test::TempDir scratch_;
    // These pointers are borrowed: SetUp fills them and nothing here deletes them.
    sk::FakeNativeClass* native_ = nullptr;
    sk::Camera* camera_ = nullptr;
    sk::SpriteRenderer *red_ = nullptr, *green_ = nullptr;
};

TEST_F(Capture, TheCameraIsDrawnIntoAHeldPictureAndClipsCutFromThatFrame) {
    // False asks for an opaque picture, and -1 has every bit set, so all layers are drawn.
    auto shot = NQUtils::CaptureScreen(false, -1);
    ASSERT_TRUE(shot) << log_.Dump();
    ASSERT_TRUE(shot->readable());
    EXPECT_EQ(shot->width(), 64);
    EXPECT_EQ(shot->height(), 64);
    // The squares leave 22 rows free above and below, so these sample points hold whichever end
    // rows are counted from.
    EXPECT_EQ(At(shot, 16, 32), kRed);
    EXPECT_EQ(At(shot, 48, 32), kGreen);
    EXPECT_EQ(At(shot, 32, 5), kBlack);  // the clear colour, made opaque
    EXPECT_EQ(NQUtils::GetLastScreenshotTexture2D(), shot);

    // The scene changes; the clips still come from the captured frame.
    red_->sceneObject()->SetActive(false);
    green_->sceneObject()->SetActive(false);
    // The clip takes columns 0..31 and rows 22..41, so its pixel (16, 10) is (16, 32) in the
    // frame, inside red, and (31, 10) is (31, 32), in the black gap.
    auto left = NQUtils::ClipCaptureScreenTexture(0, 22, 32, 20);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->width(), 32);
    EXPECT_EQ(left->height(), 20);
    EXPECT_EQ(At(left, 16, 10), kRed);
    EXPECT_EQ(At(left, 31, 10), kBlack);
    // Pixel (16, 10) of this clip is (48, 32) in the frame. The held picture is now the 32-wide
    // left clip, where column 32 does not exist, so the frame must be kept apart from it.
    auto right = NQUtils::ClipCaptureScreenTexture(32, 22, 32, 20);
    ASSERT_TRUE(right);
    EXPECT_EQ(At(right, 16, 10), kGreen);
    EXPECT_EQ(NQUtils::GetLastScreenshotTexture2D(), right);

    // The next capture draws the scene as it is now, into the picture held then.
    auto again = NQUtils::CaptureScreen(false, -1);
    ASSERT_TRUE(again);
    EXPECT_EQ(At(again, 16, 32), kBlack);
}

TEST_F(Capture, ACullingMaskIsUsedForTheCaptureOnly) {
    // Bit 0 selects layer 0, where red stays because SetUp moves only green.
    auto shot = NQUtils::CaptureScreen(camera_, false, 1 << 0);
    ASSERT_TRUE(shot);
    EXPECT_EQ(At(shot, 16, 32), kRed);
    EXPECT_EQ(At(shot, 48, 32), kBlack);  // layer 8 is left out
    // The capture changes the camera's mask and target for one drawing and has to put both back,
    // or later frames would lose layers or go into the capture's texture.
    EXPECT_EQ(camera_->cullingMask, -1);
    EXPECT_EQ(camera_->targetTexture, nullptr);

    auto clear = NQUtils::CaptureScreen(camera_, true, 1 << 8);
    ASSERT_TRUE(clear);
    EXPECT_EQ(At(clear, 16, 32).a, 0);  // transparent where nothing was drawn
    EXPECT_EQ(At(clear, 48, 32), kGreen);
}

TEST_F(Capture, AFixedSizeCaptureDrawsTheWholeViewAtThatSize) {
    // The fraction is cut off, not rounded: 32.9 gives a width of 32.
    NQUtils::SetCaptureScreenParm(false, {32.9f, 16.f});
    auto small = NQUtils::CaptureScreen(false, -1);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width(), 32);
    EXPECT_EQ(small->height(), 16);
    // With true the size argument is ignored and the capture returns to the screen's 64 x 64.
    NQUtils::SetCaptureScreenParm(true, {});
    auto full = NQUtils::CaptureScreen(false, -1);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->width(), 64);
    EXPECT_EQ(At(full, 48, 32), kGreen);  // the target was made anew for the new size
}

TEST_F(Capture, NothingToCaptureOrClipIsSaidAndGivesNothing) {
    EXPECT_FALSE(NQUtils::ClipCaptureScreenTexture(0, 0, 8, 8));
    EXPECT_TRUE(log_.Contains(sk::LogKind::Error, "Please use CaptureScreen before call me!")) << log_.Dump();
    // Without a held picture the form that takes a path returns false, and the form that picks its
    // own path returns an empty string.
    EXPECT_FALSE(NQUtils::SaveLastScreenshot((scratch_ / "none.png").string(), false));
    EXPECT_EQ(NQUtils::SaveLastScreenshot(false), "");
    // The camera still exists but the tag lookup no longer finds it. This is logged as Info, not
    // as an Error.
    camera_->sceneObject()->SetTag("Untagged");
    EXPECT_FALSE(NQUtils::CaptureScreen(false, -1));
    EXPECT_TRUE(log_.Contains(sk::LogKind::Info, "NQUtils CaptureScreen: not found the mainCamera.")) << log_.Dump();
}

TEST_F(Capture, ScreenshotsAreWrittenAsPngFilesThatReadBack) {
    ASSERT_TRUE(NQUtils::CaptureScreen(false, -1));
    const std::string path = NQUtils::SaveLastScreenshot(false);
    EXPECT_EQ(path, (scratch_ / "tmp/screenshot.png").string());
    auto back = sk::Image::LoadPng(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 64);
    EXPECT_EQ(back->GetPixel32(16, 32), kRed);
    EXPECT_EQ(back->GetPixel32(48, 32), kGreen);
    // An independent reader: python checks the PNG signature, the size and that the image data inflates.
    const fs::path check = scratch_ / "check.py";
    {
        // The braces close the stream, so the script is complete on disk before python runs it.
        std::ofstream out(check);
        // Width and height sit at byte 16, after the 8-byte signature and the length and kind of
        // the first chunk. Each chunk takes 12 bytes besides its data: length, kind and checksum.
        // The lower bound of three bytes per pixel holds with or without an alpha channel.
        out << "import struct, sys, zlib\n"
               "b = open(sys.argv[1], 'rb').read()\n"
               "assert b[:8] == b'\\x89PNG\\r\\n\\x1a\\n'\n"
               "w, h = struct.unpack('>II', b[16:24])\n"
               "assert (w, h) == (64, 64), (w, h)\n"
               "i, data = 8, b''\n"
               "while i < len(b):\n"
               "    n, kind = struct.unpack('>I4s', b[i:i + 8])\n"
               "    if kind == b'IDAT': data += b[i + 8:i + 8 + n]\n"
               "    i += 12 + n\n"
               "assert len(zlib.decompress(data)) >= 64 * 64 * 3\n";
    }
    EXPECT_EQ(interop::Shell("python3 " + interop::Q(check) + " " + interop::Q(path)), 0);

    // The temporary shared pointer lives until the end of the full expression, so the raw pointer
    // is valid for the whole call.
    const std::string temp = NQUtils::SaveTextureToTemporaryFolderPath(NQUtils::GetLastScreenshotTexture2D().get());
    EXPECT_EQ(temp, (scratch_ / "tmp/temptexture.png").string());
    EXPECT_TRUE(sk::Image::LoadPng(temp));
    EXPECT_EQ(NQUtils::SaveTextureToDisk(nullptr, (scratch_ / "x.png").string()), "");
}

TEST_F(Capture, APictureLoadedFromAFileIsSavedAsAByteCopy) {
    // A 2 x 1 PNG made by python: red, then half-transparent blue.
    const fs::path source = scratch_ / "source.png";
    const fs::path script = scratch_ / "png.py";
    {
        std::ofstream out(script);
        // The zero before the pixels is the row's filter byte, and 8, 6 in the header mean 8-bit
        // RGBA. A fresh encoding of the pixels would hardly repeat the text chunk, so equal bytes
        // below point to a copy of the file.
        out << "import struct, sys, zlib\n"
               "def chunk(k, d): return struct.pack('>I', len(d)) + k + d + struct.pack('>I', zlib.crc32(k + d))\n"
               "raw = b'\\x00' + bytes([255, 0, 0, 255, 0, 0, 255, 128])\n"
               "png = b'\\x89PNG\\r\\n\\x1a\\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 2, 1, 8, 6, 0, 0, 0))\n"
               "png += chunk(b'tEXt', b'Comment\\x00made by python') + chunk(b'IDAT', zlib.compress(raw, 9))\n"
               "open(sys.argv[1], 'wb').write(png + chunk(b'IEND', b''))\n";
    }
    ASSERT_EQ(interop::Shell("python3 " + interop::Q(script) + " " + interop::Q(source)), 0);

    for (const std::string& from : {source.string(), "file://" + source.string()}) {
        auto picture = NQUtils::CaptureScreenFromFile(from);
        ASSERT_TRUE(picture) << from << "\n" << log_.Dump();
        EXPECT_EQ(picture->width(), 2);
        EXPECT_EQ(At(picture, 0, 0), kRed);
        EXPECT_EQ(At(picture, 1, 0).b, 255);
        EXPECT_NEAR(At(picture, 1, 0).a, 128, 1);
        const fs::path copy = scratch_ / "copy.png";
        ASSERT_TRUE(NQUtils::SaveLastScreenshot(copy.string(), false));
        EXPECT_EQ(interop::Read(copy), interop::Read(source)) << from;
        // Without this the second pass could compare the copy left by the first.
        fs::remove(copy);
    }

    // A file load drops the held frame, so a clip has nothing to cut from.
    log_.Clear();
    EXPECT_FALSE(NQUtils::ClipCaptureScreenTexture(0, 0, 1, 1));
    EXPECT_TRUE(log_.Contains(sk::LogKind::Error, "Please use CaptureScreen before call me!"));

    // Starts like a PNG but is shorter than the 8-byte signature.
    interop::Write(scratch_ / "broken.png", interop::Bytes{0x89, 'P', 'N', 'G', 1, 2, 3});
    EXPECT_FALSE(NQUtils::CaptureScreenFromFile((scratch_ / "broken.png").string()));
    EXPECT_FALSE(NQUtils::CaptureScreenFromFile("file://" + (scratch_ / "broken.png").string()));
    EXPECT_EQ(log_.Count(sk::LogKind::Error, {"not a readable PNG"}), 2) << log_.Dump();
    // A failed load leaves nothing held, not even the picture from the loop above.
    EXPECT_FALSE(NQUtils::GetLastScreenshotTexture2D());
}

TEST_F(Capture, AlbumSavesAreNamedByTheTimeAndAnnounced) {
    ASSERT_TRUE(NQUtils::CaptureScreen(false, -1));
    NQUtils::SaveLastScreenshotToSystemAlbum("Storyknots");
    NQUtils::SaveTextureToSystemAlbum(NQUtils::GetLastScreenshotTexture2D().get(), "Storyknots");
    const auto rescans = Sent(NQUtils::ACTION_VOID_RESCAN_MEDIA_FILE);
    ASSERT_EQ(rescans.size(), 2u);
    // Fourteen digits are year, month, day, hour, minute and second. Both saves may fall in the
    // same second, so the names are not required to differ.
    const std::regex name(R"(.*/Album/\d{14}\.png)");
    for (const auto& path : rescans) {
        EXPECT_TRUE(std::regex_match(path, name)) << path;
        EXPECT_TRUE(sk::Image::LoadPng(path)) << path;
    }
    // Each save sends this action too, with an empty text.
    EXPECT_EQ(Sent(NQUtils::ACTION_IOS_SAVEPHOTO_TO_ALBUM), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Sent(NQUtils::ACTION_RETSTR_GET_ALBUM_PATH), (std::vector<std::string>{"Storyknots", "Storyknots"}));

    // Nothing saved, nothing announced; no album folder, nothing written.
    native_->ClearCalls();
    NQUtils::ReleaseLastScreenshot();
    NQUtils::SaveLastScreenshotToSystemAlbum("Storyknots");
    EXPECT_TRUE(Sent(NQUtils::ACTION_VOID_RESCAN_MEDIA_FILE).empty());
    // Replaces the answer given in SetUp, so the save finds no folder to write to.
    native_->Answer("android_callaction_retstring", NQUtils::ACTION_RETSTR_GET_ALBUM_PATH, sk::NativeValue(""));
    ASSERT_TRUE(NQUtils::CaptureScreen(false, -1));
    NQUtils::SaveTextureToSystemAlbum(NQUtils::GetLastScreenshotTexture2D().get(), "Storyknots");
    EXPECT_TRUE(Sent(NQUtils::ACTION_VOID_RESCAN_MEDIA_FILE).empty());
    EXPECT_TRUE(log_.Contains(sk::LogKind::Error, "no album folder")) << log_.Dump();
}

}  // namespace
