#include "test_process.h"

#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>

#include "test_files.h"

namespace test {
namespace {

constexpr std::string_view kEmulator = EMULATOR;

void throwOnError(int error, const std::string& what) {
  if (error != 0)
    throw std::system_error(error, std::generic_category(), what);
}

}  // namespace

bool isEmulated() {
  return !kEmulator.empty();
}

ProcessResult runCommand(std::vector<std::string> arguments, std::string_view input) {
  const TempDir dir;
  const std::string in = dir.write("in", input);
  const std::string out = dir.write("out", "");
  const std::string err = dir.write("err", "");

  std::vector<char*> argv;
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_APPEND, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_APPEND, 0);
  pid_t child = 0;
  const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  throwOnError(error, arguments[0]);

  int status = 0;
  throwOnError(TEMP_FAILURE_RETRY(waitpid(child, &status, 0)) < 0 ? errno : 0, "waitpid");
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), readFile(out),
          readFile(err)};
}

ProcessResult runProgram(std::vector<std::string> arguments, std::string_view input) {
  if (isEmulated())
    arguments.emplace(arguments.begin(), kEmulator);
  return runCommand(std::move(arguments), input);
}

void runOnSmallStack(std::function<void()> work) {
  const auto run = [](void* function) -> void* {
    (*static_cast<std::function<void()>*>(function))();
    return nullptr;
  };

  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  const int error = pthread_create(&thread, &attributes, run, &work);
  pthread_attr_destroy(&attributes);
  throwOnError(error, "pthread_create");
  pthread_join(thread, nullptr);
}

}  // namespace test
