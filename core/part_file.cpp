#include "core/part_file.h"

#include <cerrno>

bool PartFile::Open(const std::string& path) {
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
  file_ = nullptr;
  if (std::fclose(file) != 0) {
    const int e = errno;
    std::remove(partPath_.c_str());
    failedStep_ = Step::Write;
    error_ = e;
    return false;
  }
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
