# 32-bit x86 on a 64-bit Debian host.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

# SSE arithmetic rounds as the 64-bit build does; the x87 unit would not.
set(CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT}")

# A kernel may refuse 32-bit programs. The 32-bit loader is one, so it serves as the probe.
execute_process(COMMAND /lib/ld-linux.so.2 --version RESULT_VARIABLE refused OUTPUT_QUIET ERROR_QUIET)
if(refused)
  find_program(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 REQUIRED)
endif()
