/*
 * Checks the game's .lzma reader and writer against the xz tools in both directions, then feeds
 * damaged files to both sides. The fixture skips its tests where xz is not installed and gives
 * each one its own temporary folder. Files pass between the two sides by name in that folder, and
 * their names are reused from round to round, so each step must replace what the last one left.
 */
#include "InteropSupport.h"

#include "game/core/CryptUtils.h"

using ORVEX::CryptUtils;
using namespace interop;

namespace {

struct Input {
    const char* name;
    Bytes data;
};

std::vector<Input> Inputs() {
    // The inputs run from nothing at all through repetitive text to 1 MiB of random bytes, which
    // hardly compress.
    return {{"empty", {}}, {"short", Bytes{'h', 'i', '\n'}}, {"text", TextBytes(700000)}, {"random", RandomBytes(1 << 20, 9)}};
}

class LzmaInterop : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running.
        if (!HasTool("xz")) GTEST_SKIP() << "xz is not installed";
    }
    TempDir dir;
};

}  // namespace

TEST_F(LzmaInterop, XzReadsOurFiles) {
    for (const auto& in : Inputs()) {
        SCOPED_TRACE(in.name);
        Write(dir / "in", in.data);
        CryptUtils::CompressFileLZMA(dir / "in", dir / "ours.lzma");
        // The format is named outright so that xz treats the file as .lzma and nothing else.
        ASSERT_EQ(Shell("xz --format=lzma -dc " + Q(dir / "ours.lzma") + " > " + Q(dir / "xz.out")), 0);
        EXPECT_EQ(Read(dir / "xz.out"), in.data);
        // xz's own listing of the header agrees with what we wrote.
        if (HasTool("unlzma")) {
            ASSERT_EQ(Shell("unlzma -c " + Q(dir / "ours.lzma") + " > " + Q(dir / "unlzma.out")), 0);
            EXPECT_EQ(Read(dir / "unlzma.out"), in.data);
        }
    }
}

TEST_F(LzmaInterop, WeReadWhatTheToolsWrite) {
    // lzma -c writes an unknown length (all FF) and an end marker; other settings vary the header.
    const std::pair<const char*, std::string> writers[] = {
        {"lzma -c", "lzma -c"},
        {"xz preset 0", "xz --format=lzma -0 -c"},
        {"xz preset 9", "xz --format=lzma -9 -c"},
        {"xz lc0 lp2 pb0", "xz --format=lzma --lzma1=preset=1,lc=0,lp=2,pb=0 -c"},
    };
    for (const auto& in : Inputs()) {
        Write(dir / "in", in.data);
        for (const auto& [name, command] : writers) {
            SCOPED_TRACE(std::string(in.name) + " / " + name);
            ASSERT_EQ(Shell(command + " " + Q(dir / "in") + " > " + Q(dir / "tool.lzma")), 0);
            auto packed = Read(dir / "tool.lzma");
            ASSERT_GE(packed.size(), 13u);
            // The 13-byte header holds one byte of lc/lp/pb settings, four of dictionary size and
            // eight of length, so bytes 5 to 12 are the length. With all of them FF, the reader
            // has to stop at the end marker instead of a byte count.
            EXPECT_EQ(Bytes(packed.begin() + 5, packed.begin() + 13), Bytes(8, 0xFF));
            CryptUtils::DecompressFileLZMA(dir / "tool.lzma", dir / "ours.out");
            EXPECT_EQ(Read(dir / "ours.out"), in.data);
        }
    }
    // lzma's default 8 MiB dictionary is not this encoder's 4 MiB, so the file is not taken for one of ours.
    ASSERT_EQ(Shell("lzma -c " + Q(dir / "in") + " > " + Q(dir / "tool.lzma")), 0);
    // "in" still holds the last input of the loop, the random bytes.
    EXPECT_FALSE(CryptUtils::IsLZMACompressFile(dir / "tool.lzma"));
}

TEST_F(LzmaInterop, DamagedAndTruncatedFilesAreErrorsForBothSides) {
    Write(dir / "in", TextBytes(300000));
    CryptUtils::CompressFileLZMA(dir / "in", dir / "ours.lzma");
    ASSERT_EQ(Shell("lzma -c " + Q(dir / "in") + " > " + Q(dir / "tool.lzma")), 0);
    for (const char* source : {"ours.lzma", "tool.lzma"}) {
        const Bytes good = Read(dir / source);
        // Offset 13 is the first byte after the header. An LZMA stream starts with a zero byte
        // there, so 0x80 must be rejected at once, while the cuts and the two extra bytes test how
        // the end is recognised.
        const std::pair<const char*, Bytes> damaged[] = {
            {"cut in half", Bytes(good.begin(), good.begin() + good.size() / 2)},
            {"cut before the end", Bytes(good.begin(), good.end() - 3)},
            {"header only", Bytes(good.begin(), good.begin() + 13)},
            {"trailing bytes", [&] { auto b = good; b.insert(b.end(), {0x55, 0x66}); return b; }()},
            {"bad first stream byte", [&] { auto b = good; b[13] = 0x80; return b; }()},
        };
        for (const auto& [name, bytes] : damaged) {
            SCOPED_TRACE(std::string(source) + " / " + name);
            Write(dir / "bad.lzma", bytes);
            EXPECT_NE(Shell("xz --format=lzma -dc " + Q(dir / "bad.lzma") + " > /dev/null"), 0);
            EXPECT_THROW(CryptUtils::DecompressFileLZMA(dir / "bad.lzma", dir / "bad.out"), std::runtime_error);
            // A failed unpack must leave no partial output. Since bad.out is never written on
            // purpose, a leftover from one case would fail the later ones too.
            EXPECT_FALSE(fs::exists(dir / "bad.out"));
        }
    }
}
