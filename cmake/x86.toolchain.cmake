# 32-bit x86 on a 64-bit Debian host.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

# SSE arithmetic rounds as the 64-bit build does; the x87 unit would not.
set(CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT}")

# A kernel may refuse 32-bit programs, and qemu-i386 runs them then. The 32-bit loader is one, so it
# serves as the probe. NAVRENG_EMULATE_X86 takes the emulated path on any machine, to try it.
set(NAVRENG_EMULATE_X86 OFF CACHE BOOL
  "Run the 32-bit programs through qemu-i386 even where the kernel runs them")
execute_process(COMMAND /lib/ld-linux.so.2 --version RESULT_VARIABLE refused OUTPUT_QUIET ERROR_QUIET)
if(refused OR NAVRENG_EMULATE_X86)
  find_program(NAVRENG_QEMU_I386 qemu-i386 REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${NAVRENG_QEMU_I386})
endif()

# So a custom command names a program of the build as ${CMAKE_CROSSCOMPILING_EMULATOR}
# $<TARGET_FILE:program>: CMake puts a target's path for its name only where an emulator is set.
