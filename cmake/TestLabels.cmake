# Every test carries one label, the kind of test it is, so that `ctest -L KIND` runs one kind
# (unit, robot, desktop, jni, install, ...). The README's table lists the kinds and what each
# holds; a new kind of test gets a row there.

# Registers the GoogleTest cases of a test binary under a label:
#   klondike_discover_tests(TARGET LABEL KIND [ENVIRONMENT VAR=VALUE...] [TIMEOUT SECONDS])
function(klondike_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL;TIMEOUT" "ENVIRONMENT")
  if(NOT arg_LABEL)
    message(FATAL_ERROR "klondike_discover_tests(${target}): LABEL is required")
  endif()
  set(properties LABELS ${arg_LABEL})
  if(arg_TIMEOUT)
    list(APPEND properties TIMEOUT ${arg_TIMEOUT})
  endif()
  # A case is known by its name alone: every parameterised suite names its cases, and the
  # printed parameter (raw bytes for a struct) would only lengthen each line of the output.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ${properties})
  if(arg_ENVIRONMENT)
    # gtest_discover_tests splits a list-valued property into separate words (only the first
    # variable would be set), so the environment is set by a file that ctest reads after the
    # discovered cases, on the list of their names that the discovery leaves behind.
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
    file(WRITE ${file} "if(DEFINED ${target}_TESTS)\n"
         "  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT [==[${arg_ENVIRONMENT}]==])\n"
         "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
  endif()
endfunction()

# Registers a test that runs a command (a script, a validator) under a label:
#   klondike_add_test(NAME LABEL KIND COMMAND ARG... [ENVIRONMENT VAR=VALUE...] [TIMEOUT SECONDS])
function(klondike_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL;TIMEOUT" "COMMAND;ENVIRONMENT")
  if(NOT arg_LABEL OR NOT arg_COMMAND)
    message(FATAL_ERROR "klondike_add_test(${name}): LABEL and COMMAND are required")
  endif()
  add_test(NAME ${name} COMMAND ${arg_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS ${arg_LABEL})
  if(arg_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT})
  endif()
  if(arg_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
endfunction()
