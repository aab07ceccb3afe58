# wxWidgets 3.2 from Debian, through wx-config.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS xrc html adv xml net core base)
add_library(wx INTERFACE)
target_include_directories(wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(wx INTERFACE ${wxWidgets_LIBRARIES})

# PortMidi ships no CMake or pkg-config file. Only the editor executable links it; the
# test executables link a fake of the same C functions (tests/midi).
find_path(PORTMIDI_INCLUDE_DIR portmidi.h REQUIRED)
find_library(PORTMIDI_LIBRARY portmidi REQUIRED)
find_library(PORTTIME_LIBRARY porttime)
add_library(portmidi_headers INTERFACE)
target_include_directories(portmidi_headers SYSTEM INTERFACE ${PORTMIDI_INCLUDE_DIR})
add_library(portmidi_real INTERFACE)
target_link_libraries(portmidi_real INTERFACE portmidi_headers ${PORTMIDI_LIBRARY})
if(PORTTIME_LIBRARY)
  target_link_libraries(portmidi_real INTERFACE ${PORTTIME_LIBRARY})
endif()

# Sources of a library folder: every .cpp in it, so that adding a file needs no list edit.
function(harmak_folder_sources out dir)
  file(GLOB _sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${_sources} PARENT_SCOPE)
endfunction()

# Sources of a library folder and its subfolders (a library in floors).
function(harmak_tree_sources out dir)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${_sources} PARENT_SCOPE)
endfunction()
