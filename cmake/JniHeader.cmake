# <jni.h> for the module-only build, without a JVM to link: the bridge only needs the header, and
# the phone's Java VM is handed to it at load time. Looked for in the toolchain's own headers (the
# Android NDK's sysroot has it), under JAVA_HOME (or the JDK of javac), and in Debian's
# android-libnativehelper-dev (Android's own jni.h). Sets KLONDIKE_JNI_INCLUDE_DIRS.
include(CheckIncludeFileCXX)
check_include_file_cxx(jni.h KLONDIKE_TOOLCHAIN_HAS_JNI_H)
if(KLONDIKE_TOOLCHAIN_HAS_JNI_H)
  set(KLONDIKE_JNI_INCLUDE_DIRS "" CACHE INTERNAL "")
  return()
endif()
set(jni_hints /usr/include/android/nativehelper)
if(DEFINED ENV{JAVA_HOME})
  list(PREPEND jni_hints $ENV{JAVA_HOME}/include)
else()
  find_program(KLONDIKE_JAVAC javac NO_CMAKE_FIND_ROOT_PATH)
  if(KLONDIKE_JAVAC)
    file(REAL_PATH ${KLONDIKE_JAVAC} javac_real)
    get_filename_component(java_bin ${javac_real} DIRECTORY)
    get_filename_component(java_home ${java_bin} DIRECTORY)
    list(APPEND jni_hints ${java_home}/include)
  endif()
endif()
# The header is the same for every CPU, so a cross build may take the build machine's.
find_path(KLONDIKE_JNI_INCLUDE_DIR jni.h HINTS ${jni_hints} NO_CMAKE_FIND_ROOT_PATH)
if(NOT KLONDIKE_JNI_INCLUDE_DIR)
  message(FATAL_ERROR "jni.h not found: install android-libnativehelper-dev or a JDK (JAVA_HOME)")
endif()
set(dirs ${KLONDIKE_JNI_INCLUDE_DIR})
# A JDK's jni.h includes jni_md.h from its platform folder.
if(EXISTS ${KLONDIKE_JNI_INCLUDE_DIR}/linux/jni_md.h)
  list(APPEND dirs ${KLONDIKE_JNI_INCLUDE_DIR}/linux)
endif()
set(KLONDIKE_JNI_INCLUDE_DIRS ${dirs} CACHE INTERNAL "")
