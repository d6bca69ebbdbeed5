// A fresh working directory for one benchmark: a temporary directory with
// VELKOR pointing into it and the usage log off, removed at the end with
// the output file the benchmark writes there.
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "velkor.h"

class BenchDir {
 public:
  explicit BenchDir(benchmark::State &state, const char *file = "velkor.met") : file_(file) {
    if (!mkdtemp(dir_) || chdir(dir_) != 0) {
      state.SkipWithError("no temporary directory");
      return;
    }
    setenv("VELKOR", dir_, 1);
    vellog("none");
    ok_ = true;
  }
  ~BenchDir() {
    if (!ok_) return;
    std::remove(file_.c_str());
    rmdir(dir_);
  }
  BenchDir(const BenchDir &) = delete;
  BenchDir &operator=(const BenchDir &) = delete;

  bool ok() const { return ok_; }
  // Removes the output file of the last run.
  void clear() const { std::remove(file_.c_str()); }

 private:
  char dir_[25] = "/tmp/velkor-bench-XXXXXX";
  std::string file_;
  bool ok_ = false;
};
