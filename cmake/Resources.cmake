# The editor's resource folder: one flat folder holding exactly the files the resource lookup
# finds, next to the executable in the build (HARMAK_BUILD_RESOURCES, where an editor run from
# the build tree finds it without a setting) and installed as <prefix>/share/harmak-editor.
# The source tree's resources/ holds only the hand-written files, the two layouts and the help
# page; the build copies them there and writes the generated ones beside them: the artwork of
# tools/artwork and the factory bank of tools/factory. Each is rebuilt when its inputs change,
# and anything else found in the folder is removed, so neither a run nor an install picks up a
# stale file.
include(GNUInstallDirs)

set(HARMAK_HAND_WRITTEN_RESOURCES Common.xrc HarmakEditor.xrc help.html)
set(HARMAK_RESOURCE_FILES ${HARMAK_HAND_WRITTEN_RESOURCES} ${HARMAK_ARTWORK_FILES}
    FactorySettings.blk)

set(_resource_outputs)
foreach(_file IN LISTS HARMAK_HAND_WRITTEN_RESOURCES)
  add_custom_command(
    OUTPUT ${HARMAK_BUILD_RESOURCES}/${_file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HARMAK_BUILD_RESOURCES}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/${_file}
            ${HARMAK_BUILD_RESOURCES}/${_file}
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/${_file}
    COMMENT "Copying ${_file} into ${HARMAK_BUILD_RESOURCES}"
    VERBATIM)
  list(APPEND _resource_outputs ${HARMAK_BUILD_RESOURCES}/${_file})
endforeach()

add_custom_target(harmak_resources ALL
  COMMAND ${CMAKE_COMMAND} -DFOLDER=${HARMAK_BUILD_RESOURCES} "-DKEEP=${HARMAK_RESOURCE_FILES}"
          -P ${PROJECT_SOURCE_DIR}/cmake/PruneResources.cmake
  DEPENDS ${_resource_outputs}
  VERBATIM)
# The pictures and the factory bank (tools/factory) are written there by their own targets.
add_dependencies(harmak_resources harmak_artwork_files harmak_factory_bank)
add_dependencies(HarmakEditor harmak_resources)

install(DIRECTORY ${HARMAK_BUILD_RESOURCES}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/harmak-editor)
