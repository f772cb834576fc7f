# Tool-level tests: run one program on small inputs in a scratch directory
# and compare its standard output, standard error, exit status and the files
# it writes with expected files.
#
# nobu_tool_test(NAME name
#                COMMAND program arg...          # program: a target name or a path
#                [FILES file...]                 # copied into the scratch directory first
#                [INPUT file]                    # standard input
#                [STDOUT file] [STDERR file]     # expected streams (unchecked if absent)
#                [STATUS n]                      # expected exit status, 0 if absent
#                [OUTPUTS produced expected ...] # files the run must write, with their contents
#                [ABSENT file...]                # files the run must not leave behind
#                [ENV NAME=value ...])
#
# Relative paths of FILES, INPUT, STDOUT, STDERR and expected OUTPUTS are taken
# from the calling directory. Setting NOBU_UPDATE_EXPECTED=1 in the environment
# of ctest rewrites the expected files from the actual results (review the diff!).
set(NOBU_TOOL_TEST_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/RunToolTest.cmake)

function(nobu_tool_test)
  cmake_parse_arguments(T "" "NAME;INPUT;STDOUT;STDERR;STATUS" "COMMAND;FILES;OUTPUTS;ABSENT;ENV" ${ARGN})
  if(NOT T_NAME OR NOT T_COMMAND)
    message(FATAL_ERROR "nobu_tool_test needs NAME and COMMAND")
  endif()
  list(POP_FRONT T_COMMAND program)
  if(TARGET ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()
  set(abs_files "")
  foreach(f ${T_FILES})
    get_filename_component(f ${f} ABSOLUTE)
    list(APPEND abs_files ${f})
  endforeach()
  set(abs_outputs "")
  set(is_expected FALSE)
  foreach(f ${T_OUTPUTS})
    if(is_expected)
      get_filename_component(f ${f} ABSOLUTE)
      set(is_expected FALSE)
    else()
      set(is_expected TRUE)
    endif()
    list(APPEND abs_outputs ${f})
  endforeach()
  foreach(v INPUT STDOUT STDERR)
    if(T_${v})
      get_filename_component(T_${v} ${T_${v}} ABSOLUTE)
    endif()
  endforeach()
  if(NOT DEFINED T_STATUS)
    set(T_STATUS 0)
  endif()
  # Lists travel to the script joined by "|".
  string(REPLACE ";" "|" args "${T_COMMAND}")
  string(REPLACE ";" "|" files "${abs_files}")
  string(REPLACE ";" "|" outputs "${abs_outputs}")
  string(REPLACE ";" "|" absent "${T_ABSENT}")
  string(REPLACE ";" "|" envs "${T_ENV}")
  add_test(NAME ${T_NAME}
    COMMAND ${CMAKE_COMMAND}
      -DPROGRAM=${program} "-DARGS=${args}" "-DFILES=${files}"
      -DINPUT=${T_INPUT} -DSTDOUT=${T_STDOUT} -DSTDERR=${T_STDERR} -DSTATUS=${T_STATUS}
      "-DOUTPUTS=${outputs}" "-DABSENT=${absent}" "-DENVS=${envs}"
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/work/${T_NAME}
      -P ${NOBU_TOOL_TEST_SCRIPT})
endfunction()
