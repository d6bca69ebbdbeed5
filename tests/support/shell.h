// Test support: running a command line through the shell (Ghostscript,
// ImageMagick) and collecting its exit status and standard error.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/fixture.h"

namespace veltest {

struct Shell {
  int status = -1;  // exit status, -1 when the command did not exit normally
  std::string err;  // what it wrote on standard error
};

// Runs command in the current directory; its standard output goes to
// shell.out, its standard error to shell.err.
inline Shell shell(const std::string &command) {
  Shell r;
  const int raw = std::system((command + " >shell.out 2>shell.err").c_str());
  r.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.err = read_file("shell.err");
  return r;
}

}  // namespace veltest
