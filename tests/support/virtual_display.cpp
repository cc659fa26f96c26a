/*
 * Finds and starts helper programs, and runs an Xvfb server whose lifetime is tied to a
 * VirtualDisplay object. start() hands the server the write end of a pipe and waits there for the
 * display number, so a true result means display() can be used. Children inherit the environment
 * and the open descriptors not marked close-on-exec.
 */
#include "support/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace testing_support {

std::optional<std::string> findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // "/usr/bin:/bin" has its colon at 8, so the second entry starts at 9 and ends at 13, the text's
  // length; start becomes 14 and the loop ends.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return std::nullopt;
}

pid_t spawnProgram(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

int runToEnd(const std::string& program, const std::vector<std::string>& args) {
  const pid_t pid = spawnProgram(program, args);
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A death by signal gives -1 too, the same as a failed start.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

VirtualDisplay::~VirtualDisplay() {
  // The guard matters: kill with -1 would signal every process the user may reach.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

// Xvfb picks a free display itself and writes its number to the pipe.
bool VirtualDisplay::start(const std::string& xvfb, const std::string& screen, std::string& why) {
  int fds[2];
  if (pipe(fds) != 0) {
    why = "no pipe";
    return false;
  }
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);  // only the write end is Xvfb's
  pid_ = spawnProgram(xvfb, {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp",
                             "-noreset"});
  // With the parent's copy closed, a server that dies early ends the read at once.
  close(fds[1]);
  if (pid_ < 0) {
    close(fds[0]);
    why = "it could not be executed";
    return false;
  }
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&p, 1, 5000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  // pid_ stays set on this path, so the destructor still stops the server.
  if (number.empty()) {
    why = "it gave no display number within 5 s";
    return false;
  }
  display_ = ":" + number;
  return true;
}

}  // namespace testing_support
