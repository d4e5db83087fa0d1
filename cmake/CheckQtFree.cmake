# Fails when a source file of a Qt-free folder includes a Qt header. Run as a script:
#   cmake -DFOLDERS=<dir;dir...> -DWINDOW_FILES=<file;file...> -P CheckQtFree.cmake
# FOLDERS are read without their subfolders; WINDOW_FILES are the window files that share a
# folder with Qt-free code (a program's window and its main), left out of the check.
cmake_minimum_required(VERSION 3.25)
set(_offenders "")
foreach(_folder IN LISTS FOLDERS)
  file(GLOB _files "${_folder}/*.h" "${_folder}/*.cpp")
  foreach(_file IN LISTS _files)
    if(_file IN_LIST WINDOW_FILES)
      continue()
    endif()
    file(STRINGS "${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q|Qt)[A-Za-z]*[>/.\"]")
    if(_includes)
      list(APPEND _offenders "${_file}: ${_includes}")
    endif()
  endforeach()
endforeach()
if(_offenders)
  list(JOIN _offenders "\n  " _text)
  message(FATAL_ERROR "Qt headers in Qt-free code:\n  ${_text}")
endif()
