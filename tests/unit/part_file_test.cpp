// Files written whole or not at all: what is left on disk after each way a
// write can end.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/part_file.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Presence only: access with F_OK is true for a folder as well as a file.
bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// A file that cannot be opened reads as an empty string, since the stream yields no characters.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PartFile, WholeWriteReplacesTheOldFileAndLeavesNoPart) {
  TempDir dir;
  const std::string path = dir.File("IronVeil.ini");
  dir.Write("IronVeil.ini", "old settings\n");
  // A leftover part from an earlier try must neither stop the write nor leak into the new file.
  dir.Write("IronVeil.ini.part", "half of an earlier try");
  const std::string text = "new settings\n";
  // No errno value is -1, so the last check shows that success leaves the out-parameter as it was.
  int error = -1;
  ASSERT_TRUE(WriteWholeFile(path, text.data(), text.size(), &error));
  EXPECT_EQ(Contents(path), text);
  EXPECT_FALSE(Exists(path + ".part"));
  EXPECT_EQ(error, -1);  // untouched on success
}

TEST(PartFile, NothingShowsUnderTheNameUntilCommit) {
  TempDir dir;
  const std::string path = dir.File("run.ivr");
  PartFile part;
  ASSERT_TRUE(part.Open(path));
  EXPECT_EQ(part.partPath(), path + ".part");
  ASSERT_TRUE(part.Write("abc", 3));
  ASSERT_TRUE(part.Write("def", 3));
  EXPECT_FALSE(Exists(path));
  EXPECT_TRUE(Exists(path + ".part"));
  ASSERT_TRUE(part.Commit());
  EXPECT_FALSE(part.isOpen());
  EXPECT_EQ(Contents(path), "abcdef");
  EXPECT_FALSE(Exists(path + ".part"));
  // After Commit the object stays closed, so a further Write fails rather than starting a new
  // part.
  EXPECT_FALSE(part.Write("g", 1));  // committed: closed for good
}

// Each way of ending without Commit keeps the old file and drops the part.
struct EndCase {
  const char* name;
  void (*end)(PartFile* part);
};

class PartFileEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(PartFileEnds, WithoutCommitKeepTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("shot.png");
  dir.Write("shot.png", "old picture");
  {
    // The object lives on the heap so each end function decides how it goes away; the Destruction
    // case makes the destructor alone do the cleanup.
    auto* part = new PartFile;
    ASSERT_TRUE(part->Open(path));
    ASSERT_TRUE(part->Write("new", 3));
    // The end function has deleted the object, so nothing here touches the pointer again.
    GetParam().end(part);
  }
  EXPECT_EQ(Contents(path), "old picture");
  EXPECT_FALSE(Exists(path + ".part"));
}

INSTANTIATE_TEST_SUITE_P(
    PartFile, PartFileEnds,
    ::testing::Values(EndCase{"Abandon",
                              [](PartFile* p) {
                                p->Abandon();
                                delete p;
                              }},
                      EndCase{"Destruction", [](PartFile* p) { delete p; }}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(PartFile, AFolderWhereTheFileShouldGoFailsTheRenameAndStays) {
  TempDir dir;
  const std::string path = dir.File("screenshots");
  // Writing kept.png creates the screenshots folder, so the target name is a folder that is not
  // empty and the rename over it cannot succeed.
  dir.Write("screenshots/kept.png", "kept");
  PartFile part;
  ASSERT_TRUE(part.Open(path));
  ASSERT_TRUE(part.Write("x", 1));
  EXPECT_FALSE(part.Commit());
  EXPECT_EQ(part.failedStep(), PartFile::Step::Rename);
  EXPECT_NE(part.error(), 0);
  // A failed rename still removes the part, and the folder and its contents stay as they were.
  EXPECT_FALSE(Exists(path + ".part"));
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(Contents(path + "/kept.png"), "kept");
}

TEST(PartFile, AMissingFolderFailsTheCreate) {
  TempDir dir;
  const std::string path = dir.File("no-such-folder/run.ivr");
  int error = 0;
  EXPECT_FALSE(WriteWholeFile(path, "x", 1, &error));
  // The parent folder does not exist, so creating the part fails with ENOENT, both in
  // WriteWholeFile and in Open.
  EXPECT_EQ(error, ENOENT);
  PartFile part;
  EXPECT_FALSE(part.Open(path));
  EXPECT_EQ(part.failedStep(), PartFile::Step::Create);
  EXPECT_FALSE(part.isOpen());
}

// Disk full, as stdio sees it: writes past a file-size limit fail with
// EFBIG. The limit would hit everything else the process writes, so it is
// set in a child. Small writes fail only when the buffer is flushed at
// Commit, large ones at once.
struct LimitCase {
  const char* name;
  size_t bytes;
  bool failsAtOnce;  // in Write, or else only when Commit flushes
  bool streamed;     // PartFile, or else WriteWholeFile
};

// Returns 0 when every check holds and otherwise a code from 10 to 19 naming the first check that
// failed, which the death test sees as the child's exit status.
int WriteUnderLimit(const LimitCase& c) {
  TempDir dir;
  const std::string path = dir.File("full.bin");
  dir.Write("full.bin", "old");
  // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{1000, 1000};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
  const std::string bytes(c.bytes, 'b');
  if (c.streamed) {
    PartFile part;
    if (!part.Open(path)) return 11;
    const bool wrote = part.Write(bytes.data(), bytes.size());
    // Write succeeding exactly when the case expects it to fail at once, or failing when it should
    // not, means the failure came at the wrong step.
    if (wrote == c.failsAtOnce) return 12;
    if (wrote && part.Commit()) return 13;
    // Even when the failure only surfaces in Commit's flush, the step reported is Write.
    if (part.failedStep() != PartFile::Step::Write) return 14;
    if (part.error() != EFBIG) return 15;
  } else {
    int error = 0;
    if (WriteWholeFile(path, bytes.data(), bytes.size(), &error)) return 16;
    if (error != EFBIG) return 17;
  }
  if (Contents(path) != "old") return 18;
  if (Exists(path + ".part")) return 19;
  return 0;
}

class PartFileDeathTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(PartFileDeathTest, AFailedWriteKeepsTheOldFileAndLeavesNoPart) {
  // The threadsafe style runs the child as a fresh run of the test binary, so the limit and the
  // signal setting never reach this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // _Exit hands the code straight to the parent as the exit status. The empty pattern means stderr
  // is not checked.
  EXPECT_EXIT(std::_Exit(WriteUnderLimit(GetParam())), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    PartFile, PartFileDeathTest,
    ::testing::Values(LimitCase{"SmallWriteFailsAtCommit", 2000, false, true},
                      LimitCase{"LargeWriteFailsAtOnce", 100000, true, true},
                      LimitCase{"WholeFileSmall", 2000, false, false},
                      LimitCase{"WholeFileLarge", 100000, true, false}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
