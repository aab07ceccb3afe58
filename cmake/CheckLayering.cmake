# Fails when a source file includes a header of a library above its own. Run by CTest:
#   cmake -DROOT=<source folder> -P cmake/CheckLayering.cmake
# The libraries, lowest first; one may include only those before it (and itself). Libraries on
# the same level (midi_ui and plugins_ui) may not include each other.
set(_levels
  "files"
  "plugins"
  "templates"
  "midi"
  "shell"
  "panel"
  "midi_ui;plugins_ui"
  "frame"
  "harmak")

# The library of a path relative to the root (a source file) or of an include path.
function(_library_of path out)
  if(path MATCHES "^(Common/)?midi/ui/")
    set(lib midi_ui)
  elseif(path MATCHES "^(Common/)?plugins/ui/")
    set(lib plugins_ui)
  elseif(path MATCHES "^(Common/)?shell/frame/")
    set(lib frame)
  elseif(path MATCHES "^(Common/)?(files|plugins|templates|midi|shell|panel)/")
    set(lib ${CMAKE_MATCH_2})
  elseif(path MATCHES "^Harmak/")
    set(lib harmak)
  else()
    set(lib "")
  endif()
  set(${out} ${lib} PARENT_SCOPE)
endfunction()

function(_level_of lib out)
  set(i 0)
  foreach(level IN LISTS _levels)
    string(REPLACE ";" "|" members "${level}")
    if(lib MATCHES "^(${members})$")
      set(${out} ${i} PARENT_SCOPE)
      return()
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  message(FATAL_ERROR "CheckLayering: ${lib} has no level")
endfunction()

file(GLOB_RECURSE _files RELATIVE ${ROOT} ${ROOT}/Common/*.h ${ROOT}/Common/*.cpp
     ${ROOT}/Harmak/*.h ${ROOT}/Harmak/*.cpp)
set(_faults 0)
foreach(f IN LISTS _files)
  _library_of(${f} own)
  if(own STREQUAL "")
    continue()
  endif()
  _level_of(${own} own_level)
  file(STRINGS ${ROOT}/${f} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS _includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" inc "${line}")
    _library_of(${inc} other)
    if(other STREQUAL "" OR other STREQUAL own)
      continue()
    endif()
    _level_of(${other} other_level)
    if(other_level GREATER_EQUAL own_level)
      message("${f}: ${own} includes ${inc} of ${other}, which is not below it")
      math(EXPR _faults "${_faults} + 1")
    endif()
  endforeach()
endforeach()
if(_faults GREATER 0)
  message(FATAL_ERROR "CheckLayering: ${_faults} include(s) against the library order")
endif()
message("CheckLayering: every include follows the library order")
