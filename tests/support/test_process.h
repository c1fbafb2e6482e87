// Other processes and threads for tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// Whether this build's programs run under qemu-i386, because the kernel refuses 32-bit ones.
bool isEmulated();

struct ProcessResult {
  int status;  // The exit status, or 128 plus the signal that ended it.
  std::string out;
  std::string err;
};

// Runs a program of the system, found on PATH, to its end.
ProcessResult runCommand(std::vector<std::string> arguments, std::string_view input = {});

// Runs a program of this build to its end, under the emulator where there is one.
ProcessResult runProgram(std::vector<std::string> arguments, std::string_view input = {});

// Runs `work` on a thread with a stack of 256 KiB, the least that a host may give us.
void runOnSmallStack(std::function<void()> work);

}  // namespace test
