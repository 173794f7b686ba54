/*
 * Writes files through a sibling ".part" file: Open creates and locks it, Write appends, and
 * Commit flushes, closes and renames it over the target, so the target holds either its old
 * contents or the complete new ones. A failure removes the part file and records the step and
 * errno. WriteWholeFile chains the three calls; RemoveStalePartFiles deletes older part files that
 * no writer still locks.
 */
#include "core/part_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

bool PartFile::Open(const std::string& path) {
  // Reopening first discards any part file this object is still writing.
  Abandon();
  failedStep_ = Step::None;
  error_ = 0;
  path_ = path;
  partPath_ = path + ".part";
  file_ = std::fopen(partPath_.c_str(), "wb");
  if (!file_) {
    failedStep_ = Step::Create;
    error_ = errno;
    return false;
  }
  // Held until the file is closed (a kill closes it too): a part file that
  // is locked is still being written and is never taken for a leftover.
  flock(fileno(file_), LOCK_EX | LOCK_NB);
  return true;
}

bool PartFile::Write(const void* data, size_t size) {
  if (!file_) return false;
  errno = 0;
  // stdio does not always set errno on a short write.
  if (size > 0 && std::fwrite(data, 1, size, file_) != size) return Fail(Step::Write, errno ? errno : EIO);
  return true;
}

bool PartFile::Commit() {
  if (!file_) return false;
  if (std::fflush(file_) != 0) return Fail(Step::Write, errno);
  std::FILE* file = file_;
  // file_ is cleared before fclose, so a later Abandon cannot close the same stream again.
  file_ = nullptr;
  if (std::fclose(file) != 0) {
    const int e = errno;
    std::remove(partPath_.c_str());
    failedStep_ = Step::Write;
    error_ = e;
    return false;
  }
  // On POSIX systems rename replaces an existing target in one step.
  if (std::rename(partPath_.c_str(), path_.c_str()) != 0) {
    const int e = errno;
    std::remove(partPath_.c_str());
    failedStep_ = Step::Rename;
    error_ = e;
    return false;
  }
  return true;
}

void PartFile::Abandon() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
  std::remove(partPath_.c_str());
}

bool PartFile::Fail(Step step, int error) {
  Abandon();
  failedStep_ = step;
  error_ = error;
  return false;
}

bool WriteWholeFile(const std::string& path, const void* data, size_t size, int* error) {
  PartFile part;
  const bool ok = part.Open(path) && part.Write(data, size) && part.Commit();
  if (!ok && error) *error = part.error();
  return ok;
}

std::vector<std::string> RemoveStalePartFiles(const std::string& folder, const PartFileKind& ours,
                                              std::filesystem::file_time_type before) {
  namespace fs = std::filesystem;
  std::vector<std::string> removed;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return removed;
  for (const fs::directory_entry& entry : it) {
    const std::string name = entry.path().filename().string();
    // A name must be longer than the suffix, so a file called just ".part" is skipped.
    if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".part") != 0) continue;
    // Never through a link, never a folder or a device.
    if (!fs::is_regular_file(entry.symlink_status(ec)) || ec) continue;
    const fs::file_time_type written = fs::last_write_time(entry.path(), ec);
    if (ec || written >= before) continue;
    const int fd = open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    char head[16] = {};
    const ssize_t got = read(fd, head, sizeof head);
    // The lock succeeds only when no open writer holds it, since Open keeps an exclusive lock
    // until its file closes.
    const bool idle = flock(fd, LOCK_EX | LOCK_NB) == 0;
    // The caller's test sees the name and up to the first 16 bytes, so only its own kind of part
    // file is removed; a failed read keeps the file.
    const bool remove = got >= 0 && idle && ours(name, std::string(head, static_cast<size_t>(got)));
    if (remove && fs::remove(entry.path(), ec)) removed.push_back(name);
    close(fd);
  }
  return removed;
}
