# Fails when a source file of a Qt-free folder includes a Qt header or one of the programs'
# shared Qt helpers. Run as a script:
#   cmake -DFOLDERS=<dir;dir...> -DQT_HELPERS=<dir> -P CheckQtFree.cmake
# FOLDERS are read without their subfolders (where a program keeps its windows, in forms/);
# QT_HELPERS is the folder of the shared Qt helpers, whose headers count as Qt headers.
cmake_minimum_required(VERSION 3.25)
set(_helpers "")
file(GLOB _helper_headers "${QT_HELPERS}/*.h")
foreach(_header IN LISTS _helper_headers)
  get_filename_component(_name "${_header}" NAME)
  string(REPLACE "." "\\." _name "${_name}")
  list(APPEND _helpers "${_name}")
endforeach()
list(JOIN _helpers "|" _helper_pattern)
set(_pattern "^[ \t]*#[ \t]*include[ \t]*([<\"](Q|Qt)[A-Za-z]*[>/.\"]|\"(${_helper_pattern})\")")

set(_offenders "")
foreach(_folder IN LISTS FOLDERS)
  file(GLOB _files "${_folder}/*.h" "${_folder}/*.cpp")
  foreach(_file IN LISTS _files)
    file(STRINGS "${_file}" _includes REGEX "${_pattern}")
    if(_includes)
      list(APPEND _offenders "${_file}: ${_includes}")
    endif()
  endforeach()
endforeach()
if(_offenders)
  list(JOIN _offenders "\n  " _text)
  message(FATAL_ERROR "Qt headers in Qt-free code:\n  ${_text}")
endif()
