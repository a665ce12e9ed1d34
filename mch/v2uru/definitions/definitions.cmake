# The drawing module's shipped definitions (v2uru/udx: the object type of
# part.udo, the actions of the file dialogs' IGES, DXF and DWG entries,
# each with its program beside it),
# made by the program itself from make_definitions.kex. Included by the
# engine's folder.
set(v2uru_definition_files v2uru/udx/part.udo)
foreach(action iges_in iges_out dxf_in dxf_out dwg_in dwg_out)
  list(APPEND v2uru_definition_files v2uru/udx/${action}.uda v2uru/udx/${action}.kex)
endforeach()
zor_module_definitions(v2uru
  FOLDER v2uru/udx
  SOURCE ${CMAKE_SOURCE_DIR}/mch/v2uru/definitions
  FILES ${v2uru_definition_files}
  DEPENDS ${CMAKE_SOURCE_DIR}/mch/v2uru/definitions/foreign_file.kex
  COMMENT "the drawing module's definitions")

# The drawing sheets (the A series and the elongated sizes, landscape and
# portrait), the title corner and the parts list's line and header of
# "#/symbols" and "#/sym_30b", each folder made by its own script from
# sheets.kex and bom.kex.
set(v2uru_sheet_names titlecorn)
foreach(size a0 a1 a2 a3 a4 a5 a11a a11b a11c a11d a11e a12a a12b a12c a12d a12e)
  list(APPEND v2uru_sheet_names ${size}_land ${size}_port)
endforeach()
foreach(folder symbols sym_30b)
  set(v2uru_sheet_files)
  foreach(sheet ${v2uru_sheet_names} bomline bomheader)
    list(APPEND v2uru_sheet_files ${folder}/${sheet}.uda ${folder}/${sheet}.udo)
  endforeach()
  zor_module_definitions(v2uru_${folder}
    FOLDER ${folder}
    SOURCE ${CMAKE_SOURCE_DIR}/mch/v2uru/definitions/${folder}
    FILES ${v2uru_sheet_files}
    DEPENDS ${CMAKE_SOURCE_DIR}/mch/v2uru/definitions/sheets.kex ${CMAKE_SOURCE_DIR}/mch/v2uru/definitions/bom.kex
    COMMENT "the drawing sheets of ${folder}")
endforeach()
