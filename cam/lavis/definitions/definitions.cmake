# The structure view's shipped definitions (lavis/udx: the value type
# edit_layer with its form, the action of lavis.uda with its program), made
# by the program itself from make_definitions.kex. Included by the engine's
# folder.
zor_module_definitions(lavis
  FOLDER lavis/udx
  SOURCE ${CMAKE_SOURCE_DIR}/cam/lavis/definitions
  FILES lavis/udx/edit_layer.udv lavis/udx/edit_layer.kex lavis/udx/lavis.uda lavis/udx/lavis.kex
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/basic/kex/udv_def.kex ${CMAKE_SOURCE_DIR}/cam/lavis/definitions/edit_layer.kex
  COMMENT "the structure view's definitions")
