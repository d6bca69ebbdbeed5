// Shared by the fuzz targets: a private working directory that VELKOR
// points to, the library's printing sent to /dev/null, and input bytes
// written to a file for the readers that take file names.
#pragma once

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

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

// Creates and enters a fresh directory (under VELFUZZ_TMP when it is set,
// which scripts/fuzz removes with everything a killed process left there;
// else under /dev/shm when there is one) and points VELKOR at it; standard
// output goes to /dev/null. The directory goes when the process ends
// normally (fork mode starts many processes). Files are limited to 64 MiB:
// an input that asks for a huge picture then meets a failing write, as on
// a full disk, instead of filling the machine's memory.
inline std::string enter_workdir() {
  struct stat st;
  const char *base = std::getenv("VELFUZZ_TMP");
  std::string templ = base && *base ? base : (stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp");
  templ += "/velkor-fuzz-XXXXXX";
  const struct rlimit size_cap = {64 << 20, 64 << 20};
  if (setrlimit(RLIMIT_FSIZE, &size_cap) != 0) std::abort();
  std::signal(SIGXFSZ, SIG_IGN);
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
