# Debian's header-only libraries for the browser build (stb_image, nlohmann-json), seen through a
# folder of links without the rest of the system's headers: KLONDIKE_SYSTEM_HEADERS.
set(KLONDIKE_SYSTEM_HEADERS ${CMAKE_BINARY_DIR}/headers)
file(MAKE_DIRECTORY ${KLONDIKE_SYSTEM_HEADERS})
foreach(library nlohmann stb)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "web: /usr/include/${library} is missing (scripts/deps --web installs it)")
  endif()
  file(CREATE_LINK /usr/include/${library} ${KLONDIKE_SYSTEM_HEADERS}/${library} SYMBOLIC)
endforeach()
