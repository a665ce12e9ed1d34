# The drawing module's shipped definitions (v2uru/udx: the object type of
# part.udo, the parts list's line and header, the actions of the file dialogs' IGES, DXF and DWG entries, each
# with its program beside it), made by the program itself from make_definitions.kex
# into the build's installation, as the engine's own definitions are.
# Included by the engine's folder, whose build folder is that installation.
set(v2uru_definitions_src ${CMAKE_SOURCE_DIR}/mch/v2uru/definitions)
set(v2uru_definition_files v2uru/udx/part.udo)
# The parts list's line and header, each with its object type.
foreach(bom line header)
  list(APPEND v2uru_definition_files v2uru/udx/bom${bom}.uda v2uru/udx/bom_part${bom}.udo)
endforeach()
foreach(action iges_in iges_out dxf_in dxf_out dwg_in dwg_out)
  list(APPEND v2uru_definition_files v2uru/udx/${action}.uda v2uru/udx/${action}.kex)
endforeach()
list(TRANSFORM v2uru_definition_files PREPEND ${CMAKE_CURRENT_BINARY_DIR}/ OUTPUT_VARIABLE v2uru_definition_outputs)
set(v2uru_definitions_run ${CMAKE_CURRENT_BINARY_DIR}/v2uru_definitions_run)
add_custom_command(OUTPUT ${v2uru_definition_outputs}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${v2uru_definitions_run} ${v2uru_definition_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${v2uru_definitions_run} v2uru/udx
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY HOME=${v2uru_definitions_run} ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:engine> -batch -config_dir ${v2uru_definitions_run} -start ${v2uru_definitions_src}/make_definitions.kex
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${v2uru_definitions_run}
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  DEPENDS engine ${v2uru_definitions_src}/make_definitions.kex ${v2uru_definitions_src}/foreign_file.kex
  COMMENT "the drawing module's definitions"
  VERBATIM)
add_custom_target(v2uru_definitions ALL DEPENDS ${v2uru_definition_outputs})
add_dependencies(engine_definitions v2uru_definitions)
install(FILES ${v2uru_definition_outputs} DESTINATION lib/zor/v2uru/udx)
