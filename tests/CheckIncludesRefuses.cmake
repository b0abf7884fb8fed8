# Runs the include check on a small tree with known edges: it must fail and
# name each backward edge (the search including the editing, the view model
# the search, the file formats the view model, the speed folder the search,
# the search a speed header past the seam) and none of the editing's own
# forward includes.
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${TREE} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the include check passed a tree with backward edges:\n${output}")
endif()
foreach(edge "generation/Search.h: #include \"core/editing/"
             "timetable/CellView.h: #include \"core/generation/"
             "files/Layout.h: #include \"core/timetable/"
             "generation/speed/Ahead.h: #include \"core/generation/Search.h"
             "generation/Loop.h: #include \"core/generation/speed/Ahead.h")
  string(FIND "${output}" "${edge}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the include check did not name ${edge}\n${output}")
  endif()
endforeach()
string(FIND "${output}" "editing/ManualEditing.h:" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the include check refused a forward edge of the editing:\n${output}")
endif()
# Nor the seam, nor what the folder includes of itself.
foreach(edge "speed/SearchSpeed.h\"" "speed/Seam.h" "speed/SearchSpeed.h:")
  string(FIND "${output}" "${edge}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the include check refused a forward edge of the speed folder (${edge}):\n${output}")
  endif()
endforeach()
