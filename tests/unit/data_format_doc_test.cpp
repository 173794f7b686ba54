// The data-format reference against the reader's own layout tables: every
// file, section and field the reader knows is documented, in reading order,
// with its type, so the two cannot drift apart.
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "data/layout.h"

namespace {

std::string ReadDoc() {
  std::ifstream in(std::string(IV_SOURCE_DIR) + "/docs/data-format.md");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The words the reference uses for each type in its tables.
const char* TypeName(FieldType type) {
  switch (type) {
    case FieldType::Integer: return "integer";
    case FieldType::Real: return "real";
    case FieldType::Flag: return "flag";
    case FieldType::Word: return "word";
    case FieldType::Image: return "image";
    case FieldType::OptionalImage: return "image or 0";
  }
  return "";
}

// The part of `text` from the line starting with `heading` (a whole line
// prefix, such as "## Data/Ships.ivd") up to the next heading of the same or
// a higher level; empty when there is none.
std::string Part(const std::string& text, const std::string& heading, size_t from = 0) {
  size_t at = text.find("\n" + heading, from);
  if (at == std::string::npos) return "";
  at += 1;
  const std::string level = heading.substr(0, heading.find(' ') + 1);  // "## " or "### "
  size_t end = at + 1;
  for (;;) {
    end = text.find("\n#", end);
    if (end == std::string::npos) return text.substr(at);
    const size_t hashes = text.find_first_not_of('#', end + 1) - (end + 1);
    if (hashes <= level.size() - 1) return text.substr(at, end - at);
    end += 1;
  }
}

// The section's own part of a file's part: the first "### " heading line
// that names the header, and what follows it.
std::string SectionPart(const std::string& filePart, const std::string& header) {
  for (size_t at = filePart.find("\n### "); at != std::string::npos;
       at = filePart.find("\n### ", at + 1)) {
    const std::string line = filePart.substr(at + 1, filePart.find('\n', at + 1) - at - 1);
    if (line.find(header) != std::string::npos) return Part(filePart, line, at);
  }
  return "";
}

std::vector<const FileLayout*> AllFiles() {
  std::vector<const FileLayout*> files;
  for (const FileLayout& file : DesignFileLayouts()) files.push_back(&file);
  files.push_back(&ProfileFileLayout());
  return files;
}

TEST(DataFormatDoc, DocumentsEveryFieldInReadingOrderWithItsType) {
  const std::string doc = ReadDoc();
  ASSERT_FALSE(doc.empty()) << "docs/data-format.md is missing";
  for (const FileLayout* file : AllFiles()) {
    SCOPED_TRACE(file->path);
    const std::string filePart = Part(doc, std::string("## ") + file->path);
    ASSERT_FALSE(filePart.empty()) << "no \"## " << file->path << "\" heading";
    for (const SectionLayout* section : file->sections) {
      SCOPED_TRACE(section->header);
      const std::string part = SectionPart(filePart, section->header);
      ASSERT_FALSE(part.empty()) << "no \"### " << section->header << "\" heading";
      size_t after = 0;
      for (size_t i = 0; i < section->fieldCount; ++i) {
        const FieldLayout& field = section->fields[i];
        const std::string row =
            std::string("| `") + field.label + "` | " + TypeName(field.type) + " |";
        const size_t at = part.find(row, after);
        EXPECT_NE(at, std::string::npos) << "no row " << row << " after the previous field";
        if (at != std::string::npos) after = at + row.size();
      }
    }
  }
}

// Every section heading of the reference names a header its file knows, so
// a section the reader dropped cannot linger in the text.
TEST(DataFormatDoc, DocumentsNoSectionTheReaderLacks) {
  const std::string doc = ReadDoc();
  for (const FileLayout* file : AllFiles()) {
    const std::string filePart = Part(doc, std::string("## ") + file->path);
    for (size_t at = filePart.find("\n### "); at != std::string::npos;
         at = filePart.find("\n### ", at + 1)) {
      const std::string line = filePart.substr(at + 1, filePart.find('\n', at + 1) - at - 1);
      bool known = false;
      for (const SectionLayout* section : file->sections)
        known = known || line.find(section->header) != std::string::npos;
      EXPECT_TRUE(known) << file->path << ": " << line;
    }
  }
}

}  // namespace
