// What a kill leaves behind is tidied at the next start, and nothing else:
// only part files of the caller's kind, written before the program started,
// and not still being written.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/part_file.h"
#include "tests/unit/test_support.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const std::string& path, const std::string& bytes, bool old) {
  std::ofstream(path, std::ios::binary) << bytes;
  if (old) fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

bool Ours(const std::string& name, const std::string& head) {
  return name.rfind("shot-", 0) == 0 && (head.empty() || head.rfind("MAGIC", 0) == 0);
}

TEST(StalePartFiles, OnlyOurOwnOldIdleOnesGo) {
  TempDir dir;
  const std::string d = dir.path() + "/";
  WriteFile(d + "shot-1.png.part", "MAGIC and the rest", true);  // ours, old: goes
  WriteFile(d + "shot-2.png.part", "", true);                    // killed before writing: goes
  WriteFile(d + "shot-3.png.part", "MAGIC", false);              // written since the start
  WriteFile(d + "shot-4.png.part", "something else", true);      // not our bytes
  WriteFile(d + "notes.txt.part", "MAGIC", true);                // not our name
  WriteFile(d + "shot-5.png", "MAGIC", true);                    // no part file at all
  fs::create_directory(d + "shot-6.png.part");                   // a folder
  fs::create_symlink(d + "shot-1.png.part", d + "shot-7.png.part");  // a link
  // One still being written by a writer at work, though old.
  PartFile writing;
  ASSERT_TRUE(writing.Open(d + "shot-8.png"));
  ASSERT_TRUE(writing.Write("MAGIC", 5));
  std::fflush(writing.file());
  fs::last_write_time(d + "shot-8.png.part", fs::file_time_type::clock::now() - std::chrono::hours(1));

  std::vector<std::string> removed =
      RemoveStalePartFiles(dir.path(), Ours, fs::file_time_type::clock::now() - std::chrono::minutes(1));
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{"shot-1.png.part", "shot-2.png.part"}));
  for (const char* kept : {"shot-3.png.part", "shot-4.png.part", "notes.txt.part", "shot-5.png",
                           "shot-6.png.part", "shot-8.png.part"})
    EXPECT_TRUE(fs::exists(d + kept)) << kept;
  EXPECT_TRUE(fs::is_symlink(d + "shot-7.png.part"));
  EXPECT_TRUE(writing.Commit());
  EXPECT_TRUE(fs::exists(d + "shot-8.png"));
}

TEST(StalePartFiles, AMissingFolderIsNothingToDo) {
  EXPECT_TRUE(RemoveStalePartFiles("/nonexistent/folder", Ours, fs::file_time_type::clock::now())
                  .empty());
}

}  // namespace
