# Runs the artwork tool twice into fresh folders and fails unless both runs succeed and write the
# same pictures byte for byte. CTest runs it without a display:
#   cmake -DTOOL=<tool> -DOUT=<scratch folder> -P RepeatCheck.cmake
file(REMOVE_RECURSE ${OUT})
foreach(run first second)
  execute_process(COMMAND ${TOOL} ${OUT}/${run} RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "the artwork tool failed on its ${run} run: ${_result}")
  endif()
endforeach()
file(GLOB _first RELATIVE ${OUT}/first ${OUT}/first/*.png)
file(GLOB _second RELATIVE ${OUT}/second ${OUT}/second/*.png)
if(NOT _first OR NOT _first STREQUAL _second)
  message(FATAL_ERROR "the runs wrote different files: [${_first}] and [${_second}]")
endif()
foreach(f IN LISTS _first)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/first/${f} ${OUT}/second/${f}
                  RESULT_VARIABLE _same)
  if(NOT _same EQUAL 0)
    message(FATAL_ERROR "${f} differs between two runs")
  endif()
endforeach()
message("the artwork tool wrote the same bytes twice without a display: ${_first}")
