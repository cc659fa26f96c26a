/*
 * Starts a program as a child process with stdout and stderr joined in one pipe, and reads that
 * pipe to its end or until a wanted line has come. Two of the launchers use posix_spawn;
 * runAppPrepared forks by hand, because its callback has to run in the child before exec. Each
 * launcher closes the parent's write end before reading, or the pipe would stay open and the read
 * would not end when the child does.
 */
#include "support/run_app.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

extern char** environ;

namespace testing_support {
namespace {
// Reads the child's output to its end, then its exit code.
void collect(int readFd, pid_t pid, AppRun& run) {
  // The pipe is drained before waitpid: a child with more output than the pipe holds would block
  // in write while the parent waited for its exit.
  char buf[4096];
  ssize_t n;
  while ((n = read(readFd, buf, sizeof buf)) > 0) run.output.append(buf, static_cast<std::size_t>(n));
  close(readFd);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives 128 plus its number, as shells do: SIGKILL (9) becomes 137.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
}  // namespace

AppRun runApp(const std::string& binary, const std::vector<std::string>& args,
              const std::vector<std::string>& extraEnv) {
  AppRun run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);

  std::vector<std::string> argStore{binary};
  argStore.insert(argStore.end(), args.begin(), args.end());
  // The pointers are taken once argStore is complete, since a growing vector would move its
  // strings and leave them dangling.
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
  envStore.insert(envStore.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    // exitCode keeps its -1 here, and the reason takes the place of the output.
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
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be flushed twice. 120 means prepare refused, 121 that execv returned, which
    // it does on failure alone.
    if (!prepare()) _exit(120);
    execv(argv[0], argv.data());
    _exit(121);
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
  std::size_t lineStart = 0;
  int seen = 0;
  // One byte at a time, so that the kill follows directly on the newline of the wanted line.
  char c;
  while (rc == 0 && read(fds[0], &c, 1) == 1) {
    out += c;
    if (c != '\n') continue;
    // The search starts at the current line, and a line counts once however often it holds the
    // text. Text not yet ended by a newline isn't counted.
    if (out.find(line, lineStart) != std::string::npos && ++seen == count) {
      kill(pid, SIGKILL);
      break;
    }
    lineStart = out.size();
  }
  close(fds[0]);
  if (rc == 0) waitpid(pid, nullptr, 0);
  return out;
}

// The group goes first: once the user id is no longer root, setgid would be refused.
bool becomeNobody() { return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); }

}  // namespace testing_support
