# moc for the window libraries, without the compiler's own include folders.
# AUTOMOC hands moc every include folder the compiler searches, the
# standard library's among them, and moc follows each #include it can find:
# through Qt's headers into the standard library's, which doubled moc's time
# (its output is the same without them: they declare no class for moc and
# define no macro it reads). The Qt and project folders stay, so that moc
# still sees Qt's macros and Q_MOC_INCLUDE lines.
#
# vestrado_moc_without_system_headers(target...) gives the targets a moc
# that drops those folders and then runs Qt's. Where moc's path is unknown,
# or the host has no POSIX shell, the targets keep Qt's moc as it is.

function(vestrado_moc_without_system_headers)
  if(NOT CMAKE_HOST_UNIX OR NOT TARGET Qt6::moc)
    return()
  endif()
  get_target_property(moc Qt6::moc IMPORTED_LOCATION)
  if(NOT moc)
    return()
  endif()
  set(patterns "")
  foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    string(APPEND patterns "    '-I${dir}') ;;\n")
  endforeach()
  set(wrapper ${CMAKE_BINARY_DIR}/vestrado-moc)
  file(WRITE ${wrapper}.in
       "#!/bin/sh\n"
       "# Written by cmake/VestradoMoc.cmake: Qt's moc without the compiler's own include folders.\n"
       "for arg do\n"
       "  shift\n"
       "  case \"\$arg\" in\n"
       "${patterns}"
       "    *) set -- \"\$@\" \"\$arg\" ;;\n"
       "  esac\n"
       "done\n"
       "exec '${moc}' \"\$@\"\n")
  # Copied only when it changed, so that a new configure does not run moc
  # again for nothing.
  file(COPY_FILE ${wrapper}.in ${wrapper} ONLY_IF_DIFFERENT)
  file(CHMOD ${wrapper} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                    WORLD_READ WORLD_EXECUTE)
  set_target_properties(${ARGN} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
endfunction()
