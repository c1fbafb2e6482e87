// Record locks on a file. They exclude other processes, but not the other threads of this one. The
// lock calls return 0 or -1.
#pragma once

#include <string>

#include "PLOVBaseMutex.h"
#include "owners.h"

// Creates or empties its file, and removes it at the end. A failure is logged.
class PLOVNamedMutex : public PLOVBaseMutex {
 public:
  explicit PLOVNamedMutex(const char* path);
  ~PLOVNamedMutex() override;

  int Lock() override;
  int Unlock() override;

 private:
  std::string m_path;
  primitives::Descriptor m_file;
};

// Creates its file if need be, and otherwise leaves it alone.
class PLOVFileMutex : public PLOVBaseMutex {
 public:
  PLOVFileMutex() = default;
  PLOVFileMutex(const char* path, bool retryOnInterrupt) { Init(path, retryOnInterrupt); }

  // May be called again, for another file. With `retryOnInterrupt`, a lock call survives one
  // signal.
  void Init(const char* path, bool retryOnInterrupt);

  int Lock() override;
  int Unlock() override;

  // Why Init failed.
  char errorText[512] = {};

 private:
  int request(short type);

  bool m_retryOnInterrupt = false;
  primitives::Descriptor m_file;
};
