// Shared by the fuzz targets: a private working directory that VELKOR
// points to, the library's printing sent to /dev/null, and input bytes
// written to a file for the readers that take file names.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "velkor.h"

namespace velfuzz {

inline std::string &workdir() {
  static std::string path;
  return path;
}

// Creates and enters a fresh directory (under /dev/shm when there is one)
// and points VELKOR at it; standard output goes to /dev/null. The directory
// goes when the process ends normally (fork mode starts many processes).
inline std::string enter_workdir() {
  struct stat st;
  std::string templ = (stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp");
  templ += "/velkor-fuzz-XXXXXX";
  if (!mkdtemp(templ.data()) || chdir(templ.c_str()) != 0) std::abort();
  setenv("VELKOR", templ.c_str(), 1);
  mkdir("map", 0755);
  workdir() = templ;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(workdir(), ignored);
  });
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  return templ;
}

// The fixed start of the readers' targets: a fresh working directory and
// a small virtual raster opened, so that what a reader loads is also drawn.
inline void open_raster() {
  enter_workdir();
  metafl("VIRT");
  winsiz(200, 150);
  velini();
}

// Replaces the file's contents with the input.
inline void write_input(const char *path, const uint8_t *data, size_t size) {
  FILE *f = std::fopen(path, "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

}  // namespace velfuzz
