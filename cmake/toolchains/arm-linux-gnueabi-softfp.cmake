# Cross build for Android's 32-bit ABI (armeabi-v7a): ARMv7-A with VFPv3-D16, floats passed in
# core registers (softfp), as Android's ABI does, with Debian's arm-linux-gnueabi compilers and
# their own C and C++ libraries (/usr/arm-linux-gnueabi). The armel packages the build links
# (GoogleTest, pugixml, GLES, liblog) are unpacked into build/armel-root by scripts/lib/armel-root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7-a)
set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)
set(softfp_flags "-march=armv7-a -mfloat-abi=softfp -mfpu=vfpv3-d16")
set(CMAKE_C_FLAGS_INIT "${softfp_flags}")
set(CMAKE_CXX_FLAGS_INIT "${softfp_flags}")
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabi)
get_filename_component(KLONDIKE_ARMEL_ROOT ${CMAKE_CURRENT_LIST_DIR}/../../build/armel-root
                       ABSOLUTE)
set(CMAKE_FIND_ROOT_PATH ${KLONDIKE_ARMEL_ROOT}/usr ${KLONDIKE_ARMEL_ROOT}
    /usr/arm-linux-gnueabi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The unpacked libraries' headers, after the cross compiler's own.
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${KLONDIKE_ARMEL_ROOT}/usr/include)
# Test binaries run under qemu-arm on the cross compiler's C library, the unpacked libraries
# beside it.
set(armel_libs ${KLONDIKE_ARMEL_ROOT}/usr/lib/arm-linux-gnueabi)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/arm-linux-gnueabi
    -E LD_LIBRARY_PATH=${armel_libs}:${armel_libs}/android)
# That C++ library is built for ARMv5: code for ARMv7 needs the futex waits it leaves out
# (cmake/armel_futex.cpp).
set(KLONDIKE_ARMEL_FUTEX ON)
