# The structure view's shipped definitions (lavis/udx: the value type
# edit_layer with its form, the action of lavis.uda with its program), made by the program
# itself from make_definitions.kex into the build's installation, as the
# engine's own definitions are. Included by the engine's folder, whose
# build folder is that installation.
set(lavis_definitions_src ${CMAKE_SOURCE_DIR}/cam/lavis/definitions)
set(lavis_definition_files lavis/udx/edit_layer.udv lavis/udx/edit_layer.kex lavis/udx/lavis.uda
    lavis/udx/lavis.kex)
list(TRANSFORM lavis_definition_files PREPEND ${CMAKE_CURRENT_BINARY_DIR}/ OUTPUT_VARIABLE lavis_definition_outputs)
set(lavis_definitions_run ${CMAKE_CURRENT_BINARY_DIR}/lavis_definitions_run)
add_custom_command(OUTPUT ${lavis_definition_outputs}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${lavis_definitions_run} ${lavis_definition_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${lavis_definitions_run} lavis/udx
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY HOME=${lavis_definitions_run} ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:engine> -batch -config_dir ${lavis_definitions_run} -start ${lavis_definitions_src}/make_definitions.kex
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${lavis_definitions_run}
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  DEPENDS engine ${lavis_definitions_src}/make_definitions.kex ${CMAKE_CURRENT_BINARY_DIR}/basic/kex/udv_def.kex ${lavis_definitions_src}/edit_layer.kex
  COMMENT "the structure view's definitions"
  VERBATIM)
add_custom_target(lavis_definitions ALL DEPENDS ${lavis_definition_outputs})
add_dependencies(engine_definitions lavis_definitions)
install(FILES ${lavis_definition_outputs} DESTINATION lib/zor/lavis/udx)
