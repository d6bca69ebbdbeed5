// Output file names and versions, exclusive creation, and the files of the
// installation directory.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/checks.h"
#include "core/files.h"
#include "core/records.h"
#include "core/util.h"
#include "velkor.h"

[[noreturn]] void stop_program() {
  std::fflush(stdout);
  std::exit(1);
}

namespace {

// A file created ahead for a driver that creates its file by name.
FILE *handed_over = nullptr;
std::string handed_name;

bool exists(const std::string &name) {
  struct stat st;
  return stat(name.c_str(), &st) == 0;
}

bool is_regular(const std::string &name) {
  struct stat st;
  return stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The file of name is one the run is writing: its output file or its
// warning file.
bool written_by_run(const std::string &name) {
  struct stat st, open_st;
  if (stat(name.c_str(), &st) != 0) return false;
  for (FILE *f : {g_control.meta_file, g_control.err_file}) {
    if (f && f != stdout && fstat(fileno(f), &open_st) == 0 && open_st.st_dev == st.st_dev &&
        open_st.st_ino == st.st_ino)
      return true;
  }
  return false;
}

// Creates name exclusively; err receives the error when that fails.
FILE *create_exclusive(const char *name, bool binary, int &err) {
  int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  err = fd >= 0 ? 0 : errno;
  if (fd < 0) return nullptr;
  if ((fd = keep_off_standard(fd)) < 0) {
    err = errno;
    unlink(name);  // created just now, by this call
    return nullptr;
  }
  FILE *f = fdopen(fd, binary ? "wb" : "w");
  if (!f) {
    err = errno;
    close(fd);
  }
  return f;
}

// The next free version of name, in a field of `field` characters:
// velkor.met gives velkor_1.met, then velkor_2.met; the stem is cut so
// that stem and "_N" fit 8 characters. With created, each free version is
// also created in turn, and one that another program creates first counts
// as taken; *created is then the new file, or null after warning 36 when a
// version cannot be created for another reason.
int next_version(char *name, int field, FILE **created = nullptr, bool binary = false) {
  const std::string full(name);
  const size_t slash = full.rfind('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = full.find('.', base);
  const std::string dir = full.substr(0, base);
  const std::string stem = full.substr(base, dot == std::string::npos ? std::string::npos : dot - base);
  const std::string rest = dot == std::string::npos ? std::string() : full.substr(dot);
  for (int n = 1; n <= 999; ++n) {
    const size_t keep = n <= 9 ? 6 : n <= 99 ? 5 : 4;
    const std::string candidate = dir + stem.substr(0, keep) + "_" + std::to_string(n) + rest;
    if (candidate.size() > static_cast<size_t>(field)) {
      warnin(37);
      return 1;
    }
    if (exists(candidate)) continue;
    if (created) {
      int err;
      *created = create_exclusive(candidate.c_str(), binary, err);
      if (!*created && err == EEXIST) continue;
      if (!*created) warnin(36);
    }
    qqcopy(name, candidate.c_str(), field);
    return 0;
  }
  std::printf("     <<<< STOP in VELINI <<<<\n");
  std::printf("     More than 999 file versions!\n");
  stop_program();
}

[[noreturn]] void stop_existing(const char *name) {
  std::printf("<<<< STOP in VELINI <<<<\n");
  std::printf("File: %s existiert!\n", name);
  stop_program();
}

// How often delete mode replaces a name that other programs keep creating.
constexpr int kReplaceTries = 100;

}  // namespace

int gfilnn(char *name, int field) {
  name[trmlen(name)] = '\0';
  if (!exists(name)) return 0;
  switch (g_ivray.file_mode) {
    case 1:
      // A file the run is still writing is never replaced under it.
      if (written_by_run(name)) {
        warnin(36);
        return 1;
      }
      // Only a regular file is ever replaced; anything else makes the
      // exclusive creation fail with a file error.
      if (is_regular(name)) unlink(name);
      return 0;
    case 2:
      stop_existing(name);
    default:
      return next_version(name, field);
  }
}

FILE *create_new_file(const char *name, bool binary) {
  if (handed_over && name && handed_name == name) {
    FILE *f = handed_over;
    handed_over = nullptr;
    return f;
  }
  int err;
  return create_exclusive(name, binary, err);
}

FILE *create_chosen(char *name, const char *given, int field, bool binary) {
  int err;
  FILE *f = create_exclusive(name, binary, err);
  if (f || err != EEXIST) {
    if (!f) warnin(36);
    return f;
  }
  // Another program created the name after it was chosen (programs of a
  // parameter sweep started together in one directory): the file mode
  // decides again, past every name taken meanwhile.
  switch (g_ivray.file_mode) {
    case 1:
      for (int i = 0; i < kReplaceTries; ++i) {
        qqcopy(name, given, field);
        if (gfilnn(name, field) != 0) return nullptr;
        f = create_exclusive(name, binary, err);
        if (f || err != EEXIST) break;
      }
      if (!f) warnin(36);
      return f;
    case 2:
      stop_existing(name);
    default:
      qqcopy(name, given, field);
      name[trmlen(name)] = '\0';
      if (next_version(name, field, &f, binary) != 0) return nullptr;
      return f;
  }
}

FILE *create_version(char *name, bool binary, int field) {
  const std::string given(name);
  if (gfilnn(name, field) != 0) return nullptr;
  return create_chosen(name, given.c_str(), field, binary);
}

void hand_over_file(FILE *f, const char *name) {
  take_back_file();
  handed_over = f;
  handed_name = name;
}

void take_back_file() {
  if (!handed_over) return;
  // Nothing was written to it.
  struct stat own;
  if (fstat(fileno(handed_over), &own) == 0) remove_own_file(handed_name.c_str(), own);
  std::fclose(handed_over);
  handed_over = nullptr;
}

void remove_own_file(const char *name, const struct stat &own) {
  struct stat st;
  if (lstat(name, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == own.st_dev && st.st_ino == own.st_ino)
    unlink(name);
}

int keep_off_standard(int fd) {
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const int err = errno;
  close(fd);
  errno = err;
  return moved;
}

FILE *open_regular(const char *path, const char *mode) {
  if (!path || !mode) return nullptr;
  const bool append = mode[0] == 'a';
  // O_NONBLOCK so that opening a FIFO without a peer returns at once; the
  // descriptor is then checked to be a regular file before anything else.
  const int access = append ? O_WRONLY | O_APPEND | O_CREAT : O_RDONLY;
  const int fd = keep_off_standard(open(path, access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) (void)fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  FILE *f = fdopen(fd, mode);
  if (!f) close(fd);
  return f;
}

FILE *sopnfl(int n) {
  static const char *const kGshhs[4] = {"gshhs_l.b", "gshhs_i.b", "gshhs_h.b", "gshhs_f.b"};
  const char *root = std::getenv("VELKOR");
  std::string path = root ? root : "/usr/local/velkor";
  const char *mode = "rb";
  if (n >= 1 && n <= 17) {
    path += "/map/bdta" + std::to_string(n) + ".dat";
  } else if (n == 18) {
    path += "/velkor.log";
    mode = "a";
  } else if (n >= 21 && n <= 24) {
    path += std::string("/map/") + kGshhs[n - 21];
  } else {
    return nullptr;
  }
  // The usage log is created when missing; anything that is not a regular
  // file is skipped.
  FILE *f = open_regular(path.c_str(), mode);
  if (!f && n != 18 && g_control.msg_file)
    std::fprintf(g_control.msg_file, " <<<< Warning: Open error in %s!\n", path.c_str());
  return f;
}
