// Files the game writes (screenshots, replays, the user's settings copy)
// appear whole or not at all: the bytes go to NAME.part in the same folder,
// which is renamed to NAME once complete, so a crash or a full disk never
// leaves half a file under the real name. A failure removes the part file
// and leaves whatever NAME was before untouched.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The streaming form, for a file written bit by bit (a replay over a whole
// game). Destruction without Commit abandons the file.
class PartFile {
 public:
  enum class Step { None, Create, Write, Rename };

  PartFile() = default;
  ~PartFile() { Abandon(); }
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  // Creates (or empties) PATH.part.
  bool Open(const std::string& path);
  bool Write(const void* data, size_t size);
  // Flushes and closes the part file, then renames it to PATH.
  bool Commit();
  // Closes and removes the part file; nothing happens to PATH.
  void Abandon();

  bool isOpen() const { return file_ != nullptr; }
  // For writers that want stdio itself (libpng, buffering, syncing).
  std::FILE* file() const { return file_; }
  const std::string& path() const { return path_; }
  const std::string& partPath() const { return partPath_; }
  // After a failure: the step that failed and its errno.
  Step failedStep() const { return failedStep_; }
  int error() const { return error_; }

 private:
  bool Fail(Step step, int error);

  std::FILE* file_ = nullptr;
  std::string path_, partPath_;
  Step failedStep_ = Step::None;
  int error_ = 0;
};

// The whole file at once; false with errno's reason in *error (if given).
bool WriteWholeFile(const std::string& path, const void* data, size_t size, int* error = nullptr);

// Whether a part file is one of ours, by its name and its first bytes (up to
// 16; none when it was killed before writing anything).
using PartFileKind = std::function<bool(const std::string& name, const std::string& head)>;
// Removes from `folder` the part files a kill left behind: regular files
// named *.part that `ours` recognises, last written before `before` (the
// program's start), and not locked by a writer that is still at work.
// Returns the names removed. Nothing else in the folder is touched.
std::vector<std::string> RemoveStalePartFiles(const std::string& folder, const PartFileKind& ours,
                                              std::filesystem::file_time_type before);
