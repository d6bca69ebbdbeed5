// Test support: a fresh working directory per test case, capture of what the
// library prints on standard output, and scenarios run in a child process.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace veltest {

// Each test case runs in its own process (gtest_discover_tests) and in its
// own temporary directory, with VELKOR pointing into it.
class VelkorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string dir_;  // the test's working directory

 private:
  std::string previous_dir_;
};

// A VelkorTest with the library opened by velini (its protocol not shown)
// for the test case, and closed again afterwards when still open.
class OpenedTest : public VelkorTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// Redirects file descriptor 1 (and the stdout stream) into a file until
// stop(), which returns everything printed meanwhile.
class StdoutCapture {
 public:
  StdoutCapture();
  ~StdoutCapture();
  std::string stop();

 private:
  int saved_fd_ = -1;
  std::string path_;
};

// Runs body in a forked child whose standard output is captured; the child
// exits with status 0 when body returns.
struct ChildResult {
  int exit_status = -1;  // exit code, or -1 when the child did not exit normally
  std::string output;    // what the child printed on standard output
};
ChildResult run_in_child(const std::function<void()> &body);

// Whole contents of a file ("" when it cannot be read).
std::string read_file(const std::string &path);
bool file_exists(const std::string &path);

}  // namespace veltest
