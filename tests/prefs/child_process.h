#pragma once
// Forked helpers for the store's tests: a child that reports over a pipe, and a body
// run without root's rights (root ignores file modes, so read-only cases need them).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace prefs_test {

// A forked child running `body(writeEnd)`; it never returns to the test runner.
class Child {
 public:
  explicit Child(const std::function<void(int reportFd)>& body) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      body(fds[1]);
      _exit(0);
    }
    close(fds[1]);
    readFd_ = fds[0];
  }
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (readFd_ >= 0) close(readFd_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0 && readFd_ >= 0; }
  // Reads one report; false when the child closed the pipe (ended) first.
  template <class T>
  bool read(T& out) {
    return ::read(readFd_, &out, sizeof out) == static_cast<ssize_t>(sizeof out);
  }
  // Kills the child at once and waits for it; true when SIGKILL ended it.
  bool killNow() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  int readFd_ = -1;
};

template <class T>
void report(int fd, const T& value) {
  if (::write(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(3);
}

// Runs `body` in a child as an ordinary user (nobody when the tests run as root) and
// expects it to pass; its failures are printed by the child.
inline void runWithoutRoot(const std::function<void()>& body) {
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    body();
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged part failed (see its output above)";
}

}  // namespace prefs_test
