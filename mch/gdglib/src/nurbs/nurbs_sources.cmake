# NURBS curves: added to the geometry library, whose object table reaches them.
target_sources(gdglib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_knots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_knot_insert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_eval.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_interpolate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_transform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_sample.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_segment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_convert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_arc_length.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_shape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_distance_bounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_touch_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_carrier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_span_poly.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_intersect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_points.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_shallow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_entries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nurbs_io.cpp
)
# The script form needs the interpreter's value cells.
if(TARGET zor_kex)
  target_sources(gdglib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/nurbs_io_kex.cpp)
endif()
