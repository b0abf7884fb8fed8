# Runs the moc check on a small tree: it must fail, name the file that does
# not include its header's moc code and the header with no file beside it,
# and pass over a file that includes it and a header that names the macro
# only as part of a longer word.
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${TREE} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the moc check passed a tree with moc code compiled apart:\n${output}")
endif()
foreach(named "gui/demo/Panel.cpp: does not include \"moc_Panel.cpp\"" "gui/demo/Modes.h: no Modes.cpp")
  string(FIND "${output}" "${named}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the moc check did not name ${named}:\n${output}")
  endif()
endforeach()
foreach(passed "Cell" "Plain")
  string(FIND "${output}" "${passed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the moc check refused ${passed}:\n${output}")
  endif()
endforeach()
