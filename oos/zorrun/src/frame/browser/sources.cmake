# The column windows and the structure browser; paths relative to the frame
# folder.
set(ZOR_FRAME_BROWSER_SOURCES
  browser/col_layout.cpp
  browser/col_draw_x.cpp
  browser/zor_column_window.cpp
  browser/col_input.cpp
  browser/bro_hooks.cpp
  browser/bro_predicates.cpp
  browser/bro_columns.cpp
  browser/bro_parameter_cells.cpp
  browser/bro_send.cpp
  browser/bro_popup_rules.cpp
  browser/bro_popups.cpp
  browser/bro_group_cascades.cpp
  browser/x_group_popups.cpp
)
