cmake_minimum_required(VERSION 3.25)
# Installs the build into a scratch prefix and fails unless <prefix>/bin holds the editor and
# <prefix>/share/harmak-editor exactly the resource files, each equal to the build's copy (the
# installed editor is then started by Install.InstalledEditorStartsOnItsOwnResources). CTest
# runs it:
#   cmake -DBUILD=<build> -DPREFIX=<scratch> -DRESOURCES=<build resources> "-DFILES=<a;b;...>"
#         -P CheckResourceInstall.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE _result OUTPUT_QUIET)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${_result}")
endif()
include(GNUInstallDirs)
set(_editor ${PREFIX}/${CMAKE_INSTALL_BINDIR}/HarmakEditor)
if(NOT EXISTS ${_editor} OR IS_DIRECTORY ${_editor})
  message(FATAL_ERROR "the install holds no editor at ${_editor}")
endif()
set(_installed ${PREFIX}/${CMAKE_INSTALL_DATADIR}/harmak-editor)
file(GLOB _found RELATIVE ${_installed} LIST_DIRECTORIES true ${_installed}/* ${_installed}/.*)
list(SORT _found)
set(_expected ${FILES})
list(SORT _expected)
if(NOT _found STREQUAL _expected)
  message(FATAL_ERROR "${_installed} holds [${_found}], not [${_expected}]")
endif()
foreach(_file IN LISTS _expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${RESOURCES}/${_file}
                          ${_installed}/${_file} RESULT_VARIABLE _same)
  if(NOT _same EQUAL 0)
    message(FATAL_ERROR "${_file} is installed unlike the build's")
  endif()
endforeach()
list(LENGTH _expected _count)
message("${_installed} holds the ${_count} resource files of the build")
