// Reading a whole file into memory: images and data files are decoded from
// bytes in memory, never from a stream, so one reader serves them all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class FileRead {
  Ok,
  CannotOpen,   // missing, or no permission
  ReadError,    // opened but not read through (a folder opens, then fails to read)
  OutOfMemory,  // too large to hold
};

// Reads the file at `path` into `bytes`; on anything but Ok, `bytes` is empty.
FileRead ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes);
