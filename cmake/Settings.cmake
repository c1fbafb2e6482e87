# What every target of the project is compiled with, and where it ends up.

set(CMAKE_C_STANDARD 99)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

add_compile_options(
  -Wall -Wextra -Wformat=2
  # A score must come out the same in both widths.
  -ffp-contract=off
  -fno-semantic-interposition
  -fstack-protector-strong
  # Log records name source files; keep the checkout's location out of them.
  -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)

# Without this, readdir and stat fail with EOVERFLOW in the 32-bit build.
add_compile_definitions(_FILE_OFFSET_BITS=64)

add_link_options(LINKER:--as-needed LINKER:-z,relro LINKER:-z,now)

find_package(Threads REQUIRED)
