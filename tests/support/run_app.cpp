/*
 * Starts a program with its stdout and stderr joined in one pipe, reads that pipe and then reaps
 * the child. runApp spawns it with an edited environment, runAppPrepared forks so that the
 * caller's code can run in the child first, and killAppAtLine reads along and kills at a given
 * line. In each, the parent closes its own copy of the write end before reading, as a pipe reports
 * its end only when no one holds it for writing.
 */
#include "support/run_app.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string_view>

extern char** environ;

namespace testing_support {
namespace {
// Reads the child's output to its end, then its exit code.
void collect(int readFd, pid_t pid, AppRun& run) {
  // The pipe is drained before the wait: a child with more output than the pipe holds would block
  // in its write, and a parent already waiting would never empty it.
  char buf[4096];
  ssize_t n;
  while ((n = read(readFd, buf, sizeof buf)) > 0) run.output.append(buf, static_cast<std::size_t>(n));
  close(readFd);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gets 128 plus the signal's number, as in a shell: SIGKILL (9) gives
  // 137.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// "DISPLAY=:5" gives "DISPLAY"; a setting without '=' is its own name, since substr then takes the
// whole text.
std::string_view nameOf(std::string_view setting) { return setting.substr(0, setting.find('=')); }

// The caller's environment with the test's own settings in place of any it inherited:
// a setting the caller exported (SDL_VIDEODRIVER, DISPLAY...) never overrides the test's.
std::vector<std::string> environmentWith(const std::vector<std::string>& own) {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    bool replaced = false;
    // Whole names are compared, so DISPLAY doesn't displace a longer name that begins the same
    // way.
    for (const std::string& o : own) replaced = replaced || nameOf(o) == nameOf(*e);
    if (!replaced) out.emplace_back(*e);
  }
  out.insert(out.end(), own.begin(), own.end());
  return out;
}

// A forked child's last words before it ends with `code`, on the output the test reads.
[[noreturn]] void childFails(int code, const std::string& what) {
  // Uses write and _exit instead of the standard streams and exit, which could put out a second
  // time what the parent had buffered at the fork.
  const std::string line = "test child: " + what + "\n";
  (void)!write(STDERR_FILENO, line.data(), line.size());
  _exit(code);
}
}  // namespace

AppRun runApp(const std::string& binary, const std::vector<std::string>& args,
              const std::vector<std::string>& extraEnv) {
  AppRun run;
  int fds[2];
  // Without a pipe nothing is started: the result keeps exit code -1 and empty output.
  if (pipe(fds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);

  // The strings live in argStore and argv only points into them, so the pointers are taken once
  // the store is complete; growing it later could move the strings. By custom the first argument
  // is the program itself.
  std::vector<std::string> argStore{binary};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> envStore = environmentWith(extraEnv);
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  // The path is used as given, without a search through PATH.
  int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  // posix_spawn returns the error number itself rather than setting errno. There is no child to
  // wait for, so only the pipe is left to close.
  if (rc != 0) {
    close(fds[0]);
    run.output = std::string("spawn failed: ") + std::strerror(rc);
    return run;
  }
  collect(fds[0], pid, run);
  return run;
}

AppRun runAppPrepared(const std::string& binary, const std::vector<std::string>& args,
                      const std::function<bool()>& prepare) {
  AppRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  std::vector<std::string> argStore{binary};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    close(fds[1]);
    // Opened before `prepare` may drop to another user, who then runs this very file
    // even when the folders on its path (a private build tree) are closed to them.
    const int program = open(argv[0], O_RDONLY | O_CLOEXEC);
    if (program < 0) childFails(121, "can't open " + argStore[0] + ": " + std::strerror(errno));
    if (!prepare()) childFails(120, "the preparation before " + argStore[0] + " failed: " + std::strerror(errno));
    // Returns only when it fails, so the line after it is reached in that case alone. On success
    // the close-on-exec flag shuts the program's descriptor.
    fexecve(program, argv.data(), environ);
    childFails(121, "can't run " + argStore[0] + ": " + std::strerror(errno));
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return run;
  }
  collect(fds[0], pid, run);
  return run;
}

std::string killAppAtLine(const std::string& binary, const std::vector<std::string>& args, const std::string& line,
                          int count) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<std::string> all{binary};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  // Marks where the current line begins, so each search covers that line only and text in an
  // earlier line isn't counted again.
  std::size_t lineStart = 0;
  int seen = 0;
  char c;
  // Reading one byte at a time makes the returned output stop right at the matching line, with
  // nothing the child wrote after it. A failed spawn skips the loop and returns empty text.
  while (rc == 0 && read(fds[0], &c, 1) == 1) {
    out += c;
    if (c != '\n') continue;
    // Looked at only once the line break has come, so an unfinished last line never counts. Any
    // part of the line may match, and a line that holds the text twice still counts once. With
    // count 2, the first matching line only raises `seen` to 1.
    if (out.find(line, lineStart) != std::string::npos && ++seen == count) {
      kill(pid, SIGKILL);
      break;
    }
    lineStart = out.size();
  }
  close(fds[0]);
  // Reaps the child whether it was killed here or ended by itself, so no zombie stays behind.
  if (rc == 0) waitpid(pid, nullptr, 0);
  return out;
}

// The group goes first, because a process that has given up root may no longer change it. For an
// ordinary user nothing changes and the answer is true.
bool becomeNobody() { return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); }

}  // namespace testing_support
