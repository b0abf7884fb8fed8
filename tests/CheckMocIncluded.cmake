cmake_minimum_required(VERSION 3.25)
# Fails when a window header declares a class for moc (Q_OBJECT, Q_GADGET,
# Q_NAMESPACE) and the file of the same name beside it does not include its
# moc code (#include "moc_<name>.cpp"). AUTOMOC compiles that code apart
# then, in a file of its own that parses Qt's headers without the
# precompiled header: the build still works, some ten seconds slower.
file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/gui/*.h)
set(missing "")
foreach(header IN LISTS headers)
  file(STRINGS ${SOURCE_DIR}/${header} declares REGEX "(^|[^A-Za-z0-9_])Q_(OBJECT|GADGET|NAMESPACE)([^A-Za-z0-9_]|$)")
  if(NOT declares)
    continue()
  endif()
  get_filename_component(name ${header} NAME_WE)
  string(REGEX REPLACE "\\.h$" ".cpp" source ${header})
  if(NOT EXISTS ${SOURCE_DIR}/${source})
    string(APPEND missing "\n  ${header}: no ${name}.cpp beside it to include moc_${name}.cpp")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"moc_${name}\\.cpp\"")
  if(NOT includes)
    string(APPEND missing "\n  ${source}: does not include \"moc_${name}.cpp\"")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "window files that do not compile their classes' moc code:${missing}")
endif()
