// The reader shared by every data file under Data/: a file is a run of
// top-level words; a known header word opens a section whose field lines
// (label, value, rest of line) are read purely by position.
#pragma once
#include <cstdint>
#include <fstream>
#include <functional>
#include <istream>
#include <string>
#include <vector>

// The longest word a data file may hold; longer words are cut to this length
// (the rest of the word is read and dropped).
constexpr size_t kMaxWordLength = 159;


// One section kind of a file: its exact header word and the handler that
// reads the section (the handler starts right after the header word).
struct DataSection {
  std::string header;
  std::function<void(std::istream&)> read;
};

// Stands in for the files under Data/ (the fuzzer and tests feed text this
// way, without touching the disk): when set, each data file is read from the
// text the source gives for its path, and a source that answers false makes
// that file missing. Unset (the game): the files themselves.
using DataFileSource = bool (*)(const char* path, std::string* text);
void SetDataFileSource(DataFileSource source);

// Scans the data file at `path` as ScanDataFile does: from the source when
// one is set, else through `file`, which is opened on the path, scanned and
// closed again with its state cleared.
void ScanDataFileAt(const char* path, std::ifstream& file, const std::vector<DataSection>& sections);

// Told of each top-level word that the scan skips (the data checker reports
// them; the game passes none).
using SkippedWordHandler = std::function<void(std::istream&, const std::string&)>;

// Reads top-level words until the stream fails (normally at end of file):
// comments ("//...") skip their line, header words run their handler (tested
// in the order given), anything else is skipped.
void ScanDataFile(std::istream& in, const std::vector<DataSection>& sections,
                  const SkippedWordHandler& skipped = nullptr);

// Reads one whitespace-delimited word (cut to kMaxWordLength). Returns false,
// with word empty, when none could be read.
bool ReadWord(std::istream& in, std::string& word);

// Discards everything up to and including the next line end.
void SkipRestOfLine(std::istream& in);

// One field line: the label word (ignored), the value, then the rest of the
// value's line. A malformed value fails the stream. Each returns true when
// it stored a value; on failure a number or flag keeps what it held and a
// word becomes empty.
bool ReadField(std::istream& in, int32_t& integer);  // optional sign, digits
bool ReadField(std::istream& in, float& real);       // decimal real
bool ReadField(std::istream& in, uint8_t& flag);     // exactly 0 or 1
bool ReadField(std::istream& in, std::string& word); // one word
