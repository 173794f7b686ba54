// Small helpers shared by the unit tests.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

// A fresh temporary folder that the test may make its working directory.
class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/ironveil-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    path_ = made ? made : "/tmp";
  }
  ~TempDir() {
    if (path_ != "/tmp") std::system(("rm -rf '" + path_ + "'").c_str());
  }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& text) const {
    std::string full = File(name);
    auto slash = full.rfind('/');
    std::system(("mkdir -p '" + full.substr(0, slash) + "'").c_str());
    std::ofstream(full, std::ios::binary) << text;
  }

 private:
  std::string path_;
};

// Makes a folder the working directory for the lifetime of the object.
class ScopedChdir {
 public:
  explicit ScopedChdir(const std::string& dir) {
    char buf[4096];
    old_ = getcwd(buf, sizeof buf) ? buf : "/";
    if (chdir(dir.c_str()) != 0) std::abort();
  }
  ~ScopedChdir() { (void)!chdir(old_.c_str()); }

 private:
  std::string old_;
};
