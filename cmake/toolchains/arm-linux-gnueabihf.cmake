# Cross build for 32-bit ARM phones (armeabi-v7a) with Debian's cross compiler
# arm-linux-gnueabihf-g++ and the target's libraries from multiarch, both installed by scripts/deps.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
# Multiarch keeps the target's libraries and CMake packages in /usr/lib/arm-linux-gnueabihf,
# beside the build machine's, and shares the headers in /usr/include.
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# Test binaries run under qemu-arm on the target's C library from multiarch
# (/lib/arm-linux-gnueabihf), the one the target's libstdc++, GoogleTest and pugixml came with. The
# cross compiler's own copy in /usr/arm-linux-gnueabihf is another build: mixing the two hangs or
# crashes at the first thread.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /)
