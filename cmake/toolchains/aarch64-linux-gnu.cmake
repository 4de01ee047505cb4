# Cross build for 64-bit ARM phones (arm64-v8a) with Debian's cross compiler
# aarch64-linux-gnu-g++ and the target's libraries from multiarch, both installed by scripts/deps.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Multiarch keeps the target's libraries and CMake packages in /usr/lib/aarch64-linux-gnu,
# beside the build machine's, and shares the headers in /usr/include.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# Test binaries run under qemu-aarch64 on the target's C library from multiarch
# (/lib/aarch64-linux-gnu), the one the target's libstdc++, GoogleTest and pugixml came with. The
# cross compiler's own copy in /usr/aarch64-linux-gnu is another build: mixing the two hangs or
# crashes at the first thread.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
