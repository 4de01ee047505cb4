# pugixml for the browser build, from Debian's source package (the archive has no WebAssembly
# library; scripts/web unpacks the source): a package configuration that the engine's
# find_package(pugixml) finds, building the library from that source.
set(KLONDIKE_PUGIXML_SOURCE "" CACHE PATH "pugixml's source tree (Debian's source package)")
if(NOT EXISTS "${KLONDIKE_PUGIXML_SOURCE}/src/pugixml.cpp")
  message(FATAL_ERROR "web: KLONDIKE_PUGIXML_SOURCE has no src/pugixml.cpp (scripts/web sets it)")
endif()
set(config_dir ${CMAKE_BINARY_DIR}/pugixml-config)
file(WRITE ${config_dir}/pugixml-config.cmake
     "if(NOT TARGET pugixml::pugixml)\n"
     "  add_library(pugixml STATIC \"${KLONDIKE_PUGIXML_SOURCE}/src/pugixml.cpp\")\n"
     "  target_include_directories(pugixml SYSTEM PUBLIC \"${KLONDIKE_PUGIXML_SOURCE}/src\")\n"
     "  add_library(pugixml::pugixml ALIAS pugixml)\n"
     "endif()\n")
set(pugixml_DIR ${config_dir} CACHE PATH "pugixml's package configuration" FORCE)
