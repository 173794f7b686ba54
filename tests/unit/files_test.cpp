// The one whole-file read: each outcome the image loaders and the data
// checker tell apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files.h"
#include "test_support.h"

namespace {

struct ReadCase {
  const char* name;
  void (*make)(const TempDir& dir);  // makes "it" in the folder, or not
  FileRead result;
  std::string bytes;
};

std::string Pattern(size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
  return s;
}

class ReadWholeFileCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadWholeFileCases, GivesTheBytesOrSaysWhyNot) {
  const ReadCase& c = GetParam();
  TempDir dir;
  c.make(dir);
  std::vector<uint8_t> bytes = {1, 2, 3};  // left over from an earlier read
  EXPECT_EQ(ReadWholeFile(dir.File("it"), &bytes), c.result);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadWholeFileCases,
    ::testing::Values(
        ReadCase{"Missing", [](const TempDir&) {}, FileRead::CannotOpen, ""},
        ReadCase{"Folder", [](const TempDir& d) { d.Write("it/inside", "x"); }, FileRead::ReadError,
                 ""},
        ReadCase{"Empty", [](const TempDir& d) { d.Write("it", ""); }, FileRead::Ok, ""},
        ReadCase{"BinaryWithNuls",
                 [](const TempDir& d) { d.Write("it", std::string("B\0M\r\n\xff", 6)); },
                 FileRead::Ok, std::string("B\0M\r\n\xff", 6)},
        // Longer than one read chunk, ending mid-chunk.
        ReadCase{"SeveralChunks", [](const TempDir& d) { d.Write("it", Pattern(40000)); },
                 FileRead::Ok, Pattern(40000)}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

}  // namespace
