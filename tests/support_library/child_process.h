// A second process for the tests of locks and log files.
#pragma once

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace test {

// Runs `work` in a copy of this process, which then ends without any clean-up.
inline pid_t startChild(const std::function<int()>& work) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0)
    _exit(work());
  return child;
}

// The low byte of what `work` returned, or -1.
inline int waitForChild(pid_t child) {
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline int runInChild(const std::function<int()>& work) {
  return waitForChild(startChild(work));
}

// An object that children share with this process.
template <class T>
std::shared_ptr<T> makeInSharedMemory() {
  void* memory =
      mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  return {new (memory) T(), [](T* object) {
            object->~T();
            munmap(object, sizeof(T));
          }};
}

}  // namespace test
