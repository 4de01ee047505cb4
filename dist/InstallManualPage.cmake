# Run by `cmake --install`: writes the manual page (page, configured for the pack at
# configured_pack) with the pack's place under the prefix of this installation, gzip'ed (-n:
# no name or time inside, so that the same page gives the same bytes), into man_dir.
if(IS_ABSOLUTE "${pack_dir}")
  set(installed_pack "${pack_dir}")
else()
  set(installed_pack "${CMAKE_INSTALL_PREFIX}/${pack_dir}")
endif()
file(READ "${page}" text)
string(REPLACE "${configured_pack}" "${installed_pack}" text "${text}")
get_filename_component(folder "${page}" DIRECTORY)
get_filename_component(name "${page}" NAME)
set(staged "${folder}/installed/${name}")
file(WRITE "${staged}" "${text}")
execute_process(COMMAND "${gzip}" -9nf "${staged}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip could not compress ${staged}")
endif()
file(INSTALL "${staged}.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/${man_dir}")
