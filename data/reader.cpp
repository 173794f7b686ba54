#include "data/reader.h"

#include <limits>
#include <sstream>


namespace {
DataFileSource dataFileSource = nullptr;
}  // namespace

void SetDataFileSource(DataFileSource source) { dataFileSource = source; }

void ScanDataFileAt(const char* path, std::ifstream& file, const std::vector<DataSection>& sections) {
  // A missing file leaves the stream failed, so the scan reads nothing.
  if (dataFileSource) {
    std::string text;
    std::istringstream in;
    if (dataFileSource(path, &text))
      in.str(std::move(text));
    else
      in.setstate(std::ios::failbit);
    ScanDataFile(in, sections);
    return;
  }
  file.open(path);
  ScanDataFile(file, sections);
  file.close();
  file.clear();
}

bool ReadWord(std::istream& in, std::string& word) {
  word.clear();
  if (!(in >> word)) {
    word.clear();
    return false;
  }
  if (word.size() > kMaxWordLength) word.resize(kMaxWordLength);
  return true;
}

void SkipRestOfLine(std::istream& in) {
  in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

void ScanDataFile(std::istream& in, const std::vector<DataSection>& sections,
                  const SkippedWordHandler& skipped) {
  std::string word;
  while (ReadWord(in, word)) {
    if (word.compare(0, 2, "//") == 0) {
      SkipRestOfLine(in);
      continue;
    }
    bool known = false;
    for (const DataSection& section : sections) {
      if (word == section.header) {
        section.read(in);
        known = true;
        break;
      }
    }
    if (!known && skipped) skipped(in, word);
  }
}

namespace {
// Reads one number with the stream's own extraction: it skips white space
// (line ends too), stops at the first character that cannot continue the
// number, and fails on text that cannot start one or is out of range.
template <typename T>
bool ReadNumber(std::istream& in, T& out) {
  T value{};
  if (!(in >> value)) return false;
  out = value;
  return true;
}
}  // namespace

bool ReadField(std::istream& in, int32_t& integer) {
  std::string label;
  ReadWord(in, label);
  bool ok = ReadNumber(in, integer);
  SkipRestOfLine(in);
  return ok;
}

bool ReadField(std::istream& in, float& real) {
  std::string label;
  ReadWord(in, label);
  bool ok = ReadNumber(in, real);
  SkipRestOfLine(in);
  return ok;
}

bool ReadField(std::istream& in, uint8_t& flag) {
  std::string label;
  ReadWord(in, label);
  int32_t value = 0;
  bool ok = ReadNumber(in, value);
  if (ok && value != 0 && value != 1) {
    in.setstate(std::ios::failbit);
    ok = false;
  }
  if (ok) flag = static_cast<uint8_t>(value);
  SkipRestOfLine(in);
  return ok;
}

bool ReadField(std::istream& in, std::string& word) {
  std::string label;
  ReadWord(in, label);
  bool ok = ReadWord(in, word);
  SkipRestOfLine(in);
  return ok;
}
