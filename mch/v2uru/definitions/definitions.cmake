# The drawing module's shipped definitions (v2uru/udx: the object type of
# part.udo, the parts list's line and header, the actions of the file
# dialogs' IGES, DXF and DWG entries, each with its program beside it),
# made by the program itself from make_definitions.kex. Included by the
# engine's folder.
set(v2uru_definition_files v2uru/udx/part.udo)
# The parts list's line and header, each with its object type.
foreach(bom line header)
  list(APPEND v2uru_definition_files v2uru/udx/bom${bom}.uda v2uru/udx/bom_part${bom}.udo)
endforeach()
foreach(action iges_in iges_out dxf_in dxf_out dwg_in dwg_out)
  list(APPEND v2uru_definition_files v2uru/udx/${action}.uda v2uru/udx/${action}.kex)
endforeach()
zor_module_definitions(v2uru
  FOLDER v2uru/udx
  SOURCE ${CMAKE_SOURCE_DIR}/mch/v2uru/definitions
  FILES ${v2uru_definition_files}
  DEPENDS ${CMAKE_SOURCE_DIR}/mch/v2uru/definitions/foreign_file.kex
  COMMENT "the drawing module's definitions")
