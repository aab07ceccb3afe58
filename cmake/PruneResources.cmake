cmake_minimum_required(VERSION 3.25)
# Removes every entry of the resource folder that is not one of its files, so the folder holds
# exactly those names:
#   cmake -DFOLDER=<resource folder> "-DKEEP=<file;file;...>" -P PruneResources.cmake
file(GLOB _entries RELATIVE ${FOLDER} LIST_DIRECTORIES true ${FOLDER}/* ${FOLDER}/.*)
foreach(_entry IN LISTS _entries)
  if(NOT _entry IN_LIST KEEP)
    message(STATUS "Removing ${FOLDER}/${_entry}, which is no resource")
    file(REMOVE_RECURSE ${FOLDER}/${_entry})
  endif()
endforeach()
foreach(_file IN LISTS KEEP)
  if(NOT EXISTS ${FOLDER}/${_file})
    message(FATAL_ERROR "the resource folder ${FOLDER} lacks ${_file}")
  endif()
endforeach()
