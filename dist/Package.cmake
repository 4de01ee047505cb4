# The Debian package, made by CPack from the install rules (scripts/package builds it):
# klondike_VERSION_ARCH.deb. Its Depends names the libraries the program links (found by
# dpkg-shlibdeps), the ones it opens at run time, and the fonts its labels are drawn with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME klondike)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The long description in lines that fit a terminal, as Debian's tools show it.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Klondike is the patience most people know as solitaire: move all fifty-two"
  "cards to the four foundations, one per suit from the ace to the king,"
  "building the seven columns down in alternating colours on the way."
  "Draw three or draw one, hints, unlimited undo, automatic placement at the"
  "end, a reverse and a left-handed layout, records per draw mode, English and"
  "Japanese. It can also be driven headless by a script.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KLONDIKE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Klondike developers <klondike@klondike.invalid>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The Debian package on this machine that holds the library soname, in out (empty if none).
find_program(DPKG_QUERY dpkg-query)
function(klondike_library_package soname out)
  set(${out} "" PARENT_SCOPE)
  find_library(library NAMES ${soname} NO_CACHE)
  if(NOT library OR NOT DPKG_QUERY)
    message(WARNING "package: ${soname}, opened at run time, is not installed here; "
                    "the package will not depend on it")
    return()
  endif()
  file(REAL_PATH ${library} real)
  get_filename_component(folder ${library} DIRECTORY)
  # dpkg knows a file by the path its package ships, /usr/lib or /lib on a merged /usr.
  foreach(path ${library} ${real} ${folder}/${soname})
    string(REGEX REPLACE "^/usr/lib/" "/lib/" short ${path})
    string(REGEX REPLACE "^/lib/" "/usr/lib/" long ${path})
    foreach(candidate ${path} ${short} ${long})
      execute_process(COMMAND ${DPKG_QUERY} --search ${candidate} OUTPUT_VARIABLE found
                      ERROR_QUIET RESULT_VARIABLE failed)
      if(NOT failed AND found MATCHES "^([^:, ]+)")
        set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  message(WARNING "package: no Debian package holds ${library}")
endfunction()

# The libraries opened with dlopen: those whose names the engine's *_library sources list (the
# first name of each, the run-time soname), and with the GPU renderer the ones SDL opens for
# the window's OpenGL ES context (EGL, or GLX through libGL), which bring the Mesa drivers.
set(opened_sonames "")
file(GLOB opening_sources ${PROJECT_SOURCE_DIR}/engine/*/*_library.cpp)
foreach(source ${opening_sources})
  file(STRINGS ${source} names REGEX "kLibraryNames\\[\\] *=")
  if(names MATCHES "\"(lib[^\"]+\\.so\\.[0-9]+)\"")
    list(APPEND opened_sonames ${CMAKE_MATCH_1})
  endif()
endforeach()
if(TARGET engine_gles)
  list(APPEND opened_sonames libEGL.so.1 libGL.so.1)
endif()
set(opened_packages "")
foreach(soname ${opened_sonames})
  klondike_library_package(${soname} owner)
  if(owner)
    list(APPEND opened_packages ${owner})
  endif()
endforeach()
# scripts/check-package checks that a system with the package installed has each of them.
list(JOIN opened_sonames "\n" opened_list)
file(WRITE ${PROJECT_BINARY_DIR}/opened-libraries.txt "${opened_list}\n")
list(REMOVE_DUPLICATES opened_packages)
# Labels need a font: DejaVu for the Latin text, VL Gothic for the Japanese.
list(APPEND opened_packages fonts-dejavu-core)
list(JOIN opened_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-vlgothic)

include(CPack)
