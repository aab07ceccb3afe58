# Runs the built editor as an examining child and checks its exit code and every line it wrote:
#   cmake -DEDITOR=<HarmakEditor> -DPLUGIN=<fake .so> -DCASE=instrument|effect -P ExamineCommand.cmake
set(_tab "\t")
if(CASE STREQUAL "instrument")
  set(_expected_code 0)
  set(_expected_output
      "vendor${_tab}Fake Instruments\nname${_tab}Fake Instrument\nparam${_tab}0${_tab}Cutoff\nparam${_tab}1${_tab}\nparam${_tab}2${_tab}Resonance\n")
elseif(CASE STREQUAL "effect")
  set(_expected_code 3)
  set(_expected_output "")
else()
  message(FATAL_ERROR "unknown CASE ${CASE}")
endif()

execute_process(COMMAND ${EDITOR} --examine-plugin ${PLUGIN}
                RESULT_VARIABLE _code OUTPUT_VARIABLE _output ERROR_VARIABLE _errors
                TIMEOUT 30)
if(NOT _code STREQUAL "${_expected_code}")
  message(FATAL_ERROR "exit code ${_code}, expected ${_expected_code}\n${_errors}")
endif()
if(NOT _output STREQUAL _expected_output)
  message(FATAL_ERROR "output:\n${_output}\nexpected:\n${_expected_output}")
endif()
message("exit code ${_code} and the expected lines")
