# Every message box of the program goes through CEditorApp::ShowMessage, which tests record and
# answer, and wx's log never opens a box: a direct wxMessageBox, wxLogError, wxLogWarning or
# wxLogMessage in Common/ or Harmak/ fails this check. The one box ShowMessage itself opens
# (shell/EditorApp.h, ShowMessageBox) is the exception.
#   cmake -DROOT=<source folder> -P cmake/CheckMessageBoxes.cmake
cmake_minimum_required(VERSION 3.25)
set(_allowed "Common/shell/EditorApp.h")
file(GLOB_RECURSE _sources RELATIVE ${ROOT} ${ROOT}/Common/*.cpp ${ROOT}/Common/*.h
     ${ROOT}/Harmak/*.cpp ${ROOT}/Harmak/*.h)
set(_found "")
foreach(_file IN LISTS _sources)
  if(_file IN_LIST _allowed)
    continue()
  endif()
  file(STRINGS ${ROOT}/${_file} _lines REGEX "(wxMessageBox|wxLogError|wxLogWarning|wxLogMessage)[ \t]*\\(")
  foreach(_line IN LISTS _lines)
    string(STRIP "${_line}" _line)
    if(NOT _line MATCHES "^//")
      string(APPEND _found "  ${_file}: ${_line}\n")
    endif()
  endforeach()
endforeach()
if(_found)
  message(FATAL_ERROR "message boxes or log boxes outside ShowMessage:\n${_found}")
endif()
