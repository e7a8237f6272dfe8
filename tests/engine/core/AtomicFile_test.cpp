/*
 * Checks that AtomicFile either replaces a file whole or leaves the old one untouched. Each test
 * works in its own temporary folder, seeds an old file, writes through AtomicFile, then reads back
 * the text and counts the entries in the folder. That count is what reveals a temporary file left
 * behind, after a success as well as after a failure.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/AtomicFile.h"
#include "support/TempDir.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Not recursive: a subfolder counts as one entry, whatever it holds.
int FilesIn(const fs::path& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++n;
    return n;
}

TEST(AtomicFile, ReplacesTheOldFileWholeAndKeepsItsMode) {
    test::TempDir dir;
    const auto path = dir / "saved";
    std::ofstream(path) << "old";
    ::chmod(path.c_str(), 0600);
    std::string error;
    ASSERT_TRUE(AtomicFile::WriteAll(path, "new text", error)) << error;
    EXPECT_EQ(Read(path), "new text");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(FilesIn(dir.path()), 1) << "no temporary file is left beside it";
    // With no old file there is no mode to keep, so 0644 is expected.
    ASSERT_TRUE(AtomicFile::WriteAll(dir / "fresh", "x", error)) << error;
    ASSERT_EQ(::stat((dir / "fresh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(AtomicFile, AFileNotCommittedOrThatCannotBeMadeLeavesTheOldOneAlone) {
    test::TempDir dir;
    const auto path = dir / "saved";
    std::ofstream(path) << "old";
    {
        AtomicFile file(path);
        file.Write("half of it");
    }  // dropped, as when the writer fails midway
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(FilesIn(dir.path()), 1);

    std::string error;
    // The parent folder does not exist; the error must name the path the caller asked for.
    EXPECT_FALSE(AtomicFile::WriteAll(dir / "missing" / "saved", "x", error));
    EXPECT_NE(error.find((dir / "missing" / "saved").string()), std::string::npos) << error;
    // The target is a folder: the rename fails and the folder stays as it was.
    fs::create_directories(dir / "folder" / "inside");
    EXPECT_FALSE(AtomicFile::WriteAll(dir / "folder", "x", error));
    EXPECT_TRUE(fs::is_directory(dir / "folder" / "inside"));
    // The two are "saved" and "folder"; a temporary file left by the failed rename would make
    // three.
    EXPECT_EQ(FilesIn(dir.path()), 2);
}

}  // namespace
}  // namespace sk
