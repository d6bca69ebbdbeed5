// symfil: after velfin, hands the output file of the run to a print program
// of the installation, or deletes it.
//
// The print program is started with an argument vector, never through a
// shell, so nothing in a file name is interpreted. Only the file the run
// itself wrote is ever deleted.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/checks.h"
#include "core/records.h"
#include "core/util.h"
#include "devices/printers.h"
#include "output/lifecycle.h"
#include "velkor.h"

extern char **environ;

namespace {

// The output file the last run wrote: its identity on disk, so that a file
// put in its place later is never taken for it.
struct WrittenFile {
  bool known = false;
  dev_t dev = 0;
  ino_t ino = 0;
};
WrittenFile written;

// The device and output name of the run that ended last: symfil works on
// that run's file, even when the next run's device or name is already
// chosen.
struct LastRun {
  bool ended = false;
  int code = 0;
  std::string name;
};
LastRun last_run;

const char *const kTableNames[] = {"smal", "rain", "spec", "grey", "rrai", "rspe", "rgre", "vga"};

// The first four characters of a keyword, upper-cased.
std::string key4(const char *s) {
  std::string k;
  for (int i = 0; i < 4 && s[i] != '\0'; ++i) k += upper_ascii(s[i]);
  return k;
}

std::string output_name() {
  std::string name = g_control.meta_name;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// True when name is still the regular file the run wrote.
bool is_written_file(const std::string &name) {
  struct stat st;
  return written.known && lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == written.dev &&
         st.st_ino == written.ino;
}

// The print program of the installation ($VELKOR/bin), else the one the
// search path finds.
int start_program(const char *program, char *const argv[], pid_t &pid) {
  const char *root = std::getenv("VELKOR");
  const std::string own = std::string(root ? root : "/usr/local/velkor") + "/bin/" + program;
  if (access(own.c_str(), X_OK) == 0) return posix_spawn(&pid, own.c_str(), nullptr, nullptr, argv, environ);
  return posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
}

}  // namespace

void qqnout(bool wrote) {
  last_run = LastRun{true, g_ivray.device, output_name()};
  written = WrittenFile{};
  struct stat st;
  if (wrote && stat(output_name().c_str(), &st) == 0 && S_ISREG(st.st_mode)) written = {true, st.st_dev, st.st_ino};
}

void symfil(const char *device, const char *option) {
  if (jqqlev(0, 0, "symfil") != 0) return;
  if (!device || !option) {
    warnin(2);
    return;
  }
  // Before the first run has ended there is no run's file: the device chosen
  // so far decides between the two refusals.
  const int code = last_run.ended ? last_run.code : g_ivray.device;
  if (qqdnomf(code)) {
    warnin(20);
    return;
  }
  if (g_ivray.plotfile_state == 0) {
    warnin(21);
    return;
  }
  if (g_ivray.plotfile_state == -1) {
    warnin(22);
    return;
  }
  std::string opt = key4(option);
  if (opt == "NODE") opt = "KEEP";
  if (opt != "KEEP" && opt != "DELE") {
    warnc1(2, option);
    opt = "KEEP";
  }
  const bool dele = opt == "DELE";
  std::string dev = key4(device);
  const std::string name = last_run.name;

  if (dev == "NONE") {
    if (!dele) return;
    if (!is_written_file(name) || unlink(name.c_str()) != 0) {
      warnc1(36, name.c_str());  // not the run's file any more: kept
      return;
    }
    written.known = false;
    g_ivray.plotfile_state = -1;
    return;
  }

  if (dev == "KYOC") dev = "KYO1";
  dev.resize(4, ' ');
  const char *program = qqdprn(code);
  if (!program) return;
  const int table = g_ivray.color_table;
  std::string args[6] = {program, name, dev, opt, kTableNames[table >= 0 && table <= 7 ? table : 0], "REVERS"};
  char *argv[7];
  int argc = 0;
  for (int i = 0; i < 5; ++i) argv[argc++] = args[i].data();
  if (g_ivray.screen_mode == 2) argv[argc++] = args[5].data();
  argv[argc] = nullptr;

  std::fflush(nullptr);  // what the program prints follows ours
  pid_t pid;
  if (start_program(program, argv, pid) != 0) {
    const std::string text = std::string("Print program ") + program + " cannot be started";
    qqserr(text.c_str());
    warnin(101);
    return;
  }
  int status;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (dele) g_ivray.plotfile_state = -1;
}
