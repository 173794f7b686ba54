/*
 * Reads a file in 16 KiB chunks into the caller's vector and reports a FileRead status.
 */
#include "core/files.h"

#include <cstdio>
#include <new>
#include <stdexcept>

FileRead ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
  bytes->clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return FileRead::CannotOpen;
  FileRead result = FileRead::Ok;
  try {
    uint8_t chunk[16384];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes->insert(bytes->end(), chunk, chunk + n);
    if (std::ferror(f)) result = FileRead::ReadError;
  } catch (const std::bad_alloc&) {
    result = FileRead::OutOfMemory;
  } catch (const std::length_error&) {
    result = FileRead::OutOfMemory;
  }
  std::fclose(f);
  // Assigning a fresh vector also gives back the buffer, which clear() would keep, so a failed
  // read leaves nothing allocated.
  if (result != FileRead::Ok) *bytes = std::vector<uint8_t>();
  return result;
}
