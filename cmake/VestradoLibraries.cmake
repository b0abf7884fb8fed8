# Each folder of core/ and gui/ becomes one static library made of the
# sources found in it, so that adding a file needs no edit here.

set(VESTRADO_CORE_LIBRARIES "")

function(vestrado_core_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/core/${name}/*.cpp)
  # A sub-folder with a CMake file of its own adds its sources itself.
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/core/${name}/*/CMakeLists.txt)
  foreach(own_list IN LISTS own_lists)
    get_filename_component(own_dir ${own_list} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${own_dir}/")
  endforeach()
  set(target vestrado_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    foreach(dep IN LISTS ARGN)
      if(TARGET vestrado_${dep})
        target_link_libraries(${target} PUBLIC vestrado_${dep})
      endif()
    endforeach()
    set(VESTRADO_CORE_LIBRARIES ${VESTRADO_CORE_LIBRARIES} ${target} PARENT_SCOPE)
  endif()
endfunction()

set(VESTRADO_GUI_LIBRARIES "")

function(vestrado_gui_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/gui/${name}/*.cpp
       ${PROJECT_SOURCE_DIR}/gui/${name}/*.h)
  set(target vestrado_gui_${name})
  if(NOT sources)
    # An empty library keeps the link lines stable while a folder is still empty.
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${target} STATIC ${sources})
  # moc reads the library's own headers alone, so it runs without waiting
  # for the libraries linked to be built (by default it would, and the
  # window libraries would be compiled one after the other).
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOGEN_ORIGIN_DEPENDS OFF)
  # Each window file ends by including the moc code of its header's classes
  # (#include "moc_<file>.cpp"), which is so compiled in the file's unit,
  # on the unit's precompiled header and template instances. The file that
  # AUTOMOC compiles for moc code that no file includes is then empty: it
  # goes without the precompiled Qt header, which would take longer to load
  # than the file to compile.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC Qt6::Widgets Qt6::PrintSupport vestrado_core)
  foreach(dep IN LISTS ARGN)
    target_link_libraries(${target} PUBLIC vestrado_gui_${dep})
  endforeach()
  set(VESTRADO_GUI_LIBRARIES ${VESTRADO_GUI_LIBRARIES} ${target} PARENT_SCOPE)
endfunction()
