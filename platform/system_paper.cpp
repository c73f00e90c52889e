#include "platform/system_paper.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "base/file_descriptor.h"

extern char** environ;

namespace amortix {
namespace {

// paperconf prints one word; it is given this long before it is stopped.
constexpr int kPaperconfMillis = 5000;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// What `paperconf` prints: empty when it is not installed, fails or takes
// too long. Started without a shell, its input and errors on /dev/null.
std::string PaperconfOutput() {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return {};
  FileDescriptor reading{out[0]};
  FileDescriptor writing{out[1]};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, writing.fd, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char name[] = "paperconf";
  char* argv[] = {name, nullptr};
  pid_t child = -1;
  const int spawned = ::posix_spawnp(&child, name, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  writing.Release();
  if (spawned != 0) return {};

  std::string output;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPaperconfMillis);
  bool ended = false;
  while (!ended && output.size() < kPaperFileLength) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    pollfd ready{reading.fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) break;
    char buffer[256];
    const ssize_t got = ::read(reading.fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ended = true;
    } else {
      output.append(buffer, static_cast<std::size_t>(got));
    }
  }
  if (!ended) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? output : std::string();
}

}  // namespace

std::string ReadPaperSizeFile(const std::string& path) {
  // Opened without waiting (a FIFO blocks its opener until a writer comes),
  // then read only when it is a regular file.
  FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (!file.open()) return {};
  struct stat info {};
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return {};
  std::string text(kPaperFileLength, '\0');
  std::size_t length = 0;
  while (length < text.size()) {
    const ssize_t got = ::read(file.fd, text.data() + length, text.size() - length);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    length += static_cast<std::size_t>(got);
  }
  text.resize(length);
  return text;
}

render::Paper SystemPaper() {
  const std::string amortixPaper = Environment("AMORTIX_PAPER");
  // A paper named for the program decides alone: the system is not asked.
  if (render::PaperNamed(amortixPaper)) return render::ChoosePaper(amortixPaper, "", "");
  const std::string conf = Environment("PAPERCONF");
  const std::string file = conf.empty() ? "/etc/papersize" : conf;
  // paperconf reads the same file, and would wait on a FIFO as long as it stays.
  std::string systemSetting = conf.empty() || IsRegularFile(conf) ? PaperconfOutput() : std::string();
  if (systemSetting.empty()) systemSetting = Environment("PAPERSIZE");
  return render::ChoosePaper(amortixPaper, systemSetting, systemSetting.empty() ? ReadPaperSizeFile(file) : "");
}

}  // namespace amortix
