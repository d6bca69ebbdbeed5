// Shared set-up of the benchmark programs: each run works in a temporary
// directory of its own, with VELKOR pointing into it.
#pragma once

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// Makes /tmp/velkor-bench-XXXXXX, enters it and points VELKOR there; on
// failure the benchmark is skipped with an error (ok() is false). The
// directory and the files written into it are removed at the end.
class BenchDir {
 public:
  explicit BenchDir(benchmark::State &state) {
    ok_ = mkdtemp(dir_) != nullptr && chdir(dir_) == 0;
    if (!ok_) {
      state.SkipWithError("no temporary directory");
      return;
    }
    setenv("VELKOR", dir_, 1);
  }
  ~BenchDir() {
    if (!ok_) return;
    if (DIR *d = opendir(dir_)) {
      while (const dirent *e = readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") unlink((std::string(dir_) + "/" + name).c_str());
      }
      closedir(d);
    }
    rmdir(dir_);
  }
  BenchDir(const BenchDir &) = delete;
  BenchDir &operator=(const BenchDir &) = delete;

  bool ok() const { return ok_; }

 private:
  char dir_[32] = "/tmp/velkor-bench-XXXXXX";
  bool ok_ = false;
};
