// Binary data files of a program: a table of 100 units that a program opens,
// reads, writes and positions by number, so that C and Fortran programs read
// their data files the same way. Streams are raw bytes, no records.
//
// Positions are 64-bit file offsets throughout; the int arguments only limit
// one step, not where a file can be read or written.
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/checks.h"
#include "core/files.h"
#include "velkor.h"

namespace {

constexpr int kUnits = 100;

// The stream of each unit and how it was opened: 0 free, 1 read, 2 write,
// 3 append. The table belongs to the process; runs do not touch it.
FILE *fp[kUnits];
unsigned char iopt[kUnits];

// The stream of an open unit, or null for a unit outside 0..99 or not open;
// such a unit is never touched.
FILE *stream_of(int unit) {
  if (!(unit >= 0 && unit < kUnits) || iopt[unit] == 0) return nullptr;
  return fp[unit];
}

// Trailing blanks of a (Fortran) name are not part of the file name.
std::string trimmed(const char *name) {
  std::string s(name);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Opens a regular file without blocking on a FIFO or device; the stream
// is not inherited by programs the library starts.
FILE *open_stream(const std::string &name, int mode) {
  static const int flags[3] = {O_RDONLY, O_WRONLY | O_CREAT, O_WRONLY | O_CREAT | O_APPEND};
  static const char *const modes[3] = {"rb", "wb", "ab"};
  const int fd = keep_off_standard(::open(name.c_str(), flags[mode] | O_NONBLOCK | O_CLOEXEC, 0666));
  if (fd < 0) return nullptr;
  struct stat st;
  // Truncated only once it is known to be a regular file.
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (mode != 1 || ftruncate(fd, 0) == 0);
  if (ok) ok = fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
  FILE *f = ok ? fdopen(fd, modes[mode]) : nullptr;
  if (!f) ::close(fd);
  return f;
}

// Every unit is flushed before the program forks, so that a child ending
// with exit finds nothing of the parent's in its copies of the streams. A
// unit open for writing would write its waiting bytes a second time; one open
// for reading would give its read-ahead back by moving the file offset, which
// parent and child share, so that the parent read the same bytes again.
// Flushed, it leaves the offset at its position and drops the read-ahead.
void flush_units() {
  for (int u = 0; u < kUnits; ++u)
    if (iopt[u] != 0 && fp[u]) std::fflush(fp[u]);
}

// Moves the stream to an absolute 64-bit position; -1 when it cannot.
int seek_to(FILE *f, int64_t pos) {
  if (pos < 0 || pos > static_cast<int64_t>(INT64_MAX)) return -1;
  return fseeko(f, static_cast<off_t>(pos), SEEK_SET) == 0 ? 0 : -1;
}

}  // namespace

int openfl(const char *file, int unit, int mode) {
  jqqlev(0, 3, "OPENFL");
  if (jqqval(unit, 0, kUnits - 1) != 0) return -1;
  if (jqqval(mode, 0, 2) != 0) return -1;
  if (!file) {
    warnin(2);
    return -1;
  }
  if (iopt[unit] != 0) return 2;
  FILE *f = open_stream(trimmed(file), mode);
  if (!f) return 1;
  fp[unit] = f;
  iopt[unit] = static_cast<unsigned char>(mode + 1);
  static const bool at_fork = pthread_atfork(flush_units, nullptr, nullptr) == 0;
  (void)at_fork;
  return 0;
}

int closfl(int unit) {
  jqqlev(0, 3, "CLOSFL");
  if (jqqval(unit, 0, kUnits - 1) != 0) return -1;
  FILE *f = stream_of(unit);
  if (!f) return -1;  // not open: there is no stream to close
  fp[unit] = nullptr;
  iopt[unit] = 0;
  return std::fclose(f) == 0 ? 0 : -1;
}

int readfl(int unit, unsigned char *buf, int n) {
  FILE *f = stream_of(unit);
  if (!f || n < 0) return -1;
  if (n == 0) return 0;
  if (jqqnul(buf, "readfl") != 0) return -1;
  return static_cast<int>(std::fread(buf, 1, static_cast<size_t>(n), f));
}

int writfl(int unit, const unsigned char *buf, int n) {
  FILE *f = stream_of(unit);
  if (!f || n < 0) return -1;
  if (n == 0) return 0;
  if (jqqnul(buf, "writfl") != 0) return -1;
  return static_cast<int>(std::fwrite(buf, 1, static_cast<size_t>(n), f));
}

int skipfl(int unit, int n) {
  FILE *f = stream_of(unit);
  if (!f) return -1;
  const off_t here = ftello(f);
  if (here < 0) return -1;
  // The sum of a 64-bit position and an int cannot overflow below 2^63 - 2^31.
  return seek_to(f, static_cast<int64_t>(here) + n);
}

int posifl(int unit, int n) {
  FILE *f = stream_of(unit);
  if (!f) return -1;
  return seek_to(f, n);
}

int tellfl(int unit) {
  FILE *f = stream_of(unit);
  if (!f) return -1;
  const off_t here = ftello(f);
  // A position the int result cannot hold is reported as a failure, not
  // cut to a wrong number.
  if (here < 0 || here > INT_MAX) return -1;
  return static_cast<int>(here);
}
