/*
 * Starts a program with a clean signal state and returns at once, leaving a detached thread to
 * collect its exit status.
 */
#include "platform/app/spawn.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace tp {

std::string spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return "no program named";
  std::vector<char*> args;
  // These pointers borrow the strings of `argv`, which outlive the spawn call.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // The child starts with no blocked signals and default handlers, whatever ours are.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  // The error comes back as the return value, so `rc` is read and not errno.
  const int rc = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return "can't start " + argv[0] + " (" + std::strerror(rc) + ")";

  // Without this wait the ended child would stay a zombie. `pid` is copied because the function
  // returns first.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return {};
}

}  // namespace tp
