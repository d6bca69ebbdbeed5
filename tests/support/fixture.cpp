/*
 * Gives each test its own temporary directory, which becomes the working directory and VELKOR and
 * is deleted afterwards. OpenedTest wraps this with velini and velfin while hiding their output.
 * StdoutCapture and run_in_child both send file descriptor 1 into a temporary file and return its
 * contents through read_file.
 */
#include "support/fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "velkor.h"

namespace veltest {

// The old directory is saved so that TearDown can return to it before removing dir_.
void VelkorTest::SetUp() {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  previous_dir_ = cwd;
  const char *tmp = std::getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/velkor-test-XXXXXX";
  ASSERT_NE(mkdtemp(templ.data()), nullptr);
  dir_ = templ;
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  setenv("VELKOR", dir_.c_str(), 1);
}

void VelkorTest::TearDown() {
  // Flushing every stream first puts buffered output into its files before the directory is
  // deleted.
  std::fflush(nullptr);
  if (!previous_dir_.empty()) (void)!chdir(previous_dir_.c_str());
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

void OpenedTest::SetUp() {
  VelkorTest::SetUp();
  StdoutCapture quiet;
  velini();
}

void OpenedTest::TearDown() {
  if (getlev() != 0) {
    StdoutCapture quiet;
    velfin();
  }
  VelkorTest::TearDown();
}

StdoutCapture::StdoutCapture() {
  // Flushing here keeps text printed earlier out of the capture file.
  std::fflush(stdout);
  char templ[] = "/tmp/velkor-stdout-XXXXXX";
  const int fd = mkstemp(templ);
  if (fd < 0) return;
  path_ = templ;
  saved_fd_ = dup(1);
  dup2(fd, 1);
  close(fd);
}

StdoutCapture::~StdoutCapture() { stop(); }

std::string StdoutCapture::stop() {
  // Calling stop a second time, for example from the destructor, returns "".
  if (saved_fd_ < 0) return "";
  std::fflush(stdout);
  dup2(saved_fd_, 1);
  close(saved_fd_);
  saved_fd_ = -1;
  std::string text = read_file(path_);
  unlink(path_.c_str());
  return text;
}

ChildResult run_in_child(const std::function<void()> &body) {
  ChildResult result;
  char templ[] = "/tmp/velkor-child-XXXXXX";
  const int fd = mkstemp(templ);
  if (fd < 0) return result;
  // Without this flush, buffered output would be written twice, once by each process.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fd, 1);
    close(fd);
    body();
    std::fflush(nullptr);
    _exit(0);
  }
  close(fd);
  int status = 0;
  // exit_status stays -1 if fork fails or the child does not exit normally.
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    result.exit_status = WEXITSTATUS(status);
  result.output = read_file(templ);
  unlink(templ);
  return result;
}

std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool file_exists(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

}  // namespace veltest
