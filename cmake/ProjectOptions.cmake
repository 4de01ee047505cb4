# One place for the warnings and sanitizer flags that every target gets.
function(klondike_target_options target)
  # Android's 32-bit ABI built with Debian's ARMv5 libstdc++: the futex waits it leaves out.
  if(KLONDIKE_ARMEL_FUTEX)
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "EXECUTABLE" OR kind STREQUAL "SHARED_LIBRARY")
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/armel_futex.cpp)
    endif()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(KLONDIKE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # Every library the module links in its own sections, so that --gc-sections drops what the
  # module does not reach.
  if(KLONDIKE_MODULE_ONLY)
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  # Source file names (__FILE__ in assertions, debug information, sanitizer reports) relative
  # to the top of the project, so that no path of the build machine goes into a program.
  target_compile_options(${target} PRIVATE -ffile-prefix-map=${CMAKE_BINARY_DIR}=.
                         -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
  # GCC 12 warns falsely, once inlining at -O3 has gone deep into std::string and std::vector
  # ("literal" + std::string, comparing two byte vectors), a known fault of that version.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overread)
  endif()
  if(KLONDIKE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/asan_options.cpp)
    endif()
  endif()
  # The pack tool runs at build time, and its only threads are Pango's and fontconfig's, whose
  # libraries are not built for the sanitizer: it would report their insides.
  if(KLONDIKE_THREAD_SANITIZER AND NOT target STREQUAL "assetpack")
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/tsan_suppressions.cpp)
    endif()
  endif()
endfunction()

# Collects the sources of a folder (not recursive) so that adding a file needs no CMake edit.
function(klondike_sources out dir)
  file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${out} ${found} PARENT_SCOPE)
endfunction()
