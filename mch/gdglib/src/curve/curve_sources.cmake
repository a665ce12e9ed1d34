# Curves: storage and building, evaluation, cutting, intersections with
# contact kinds, relations and the dump file.
target_sources(gdglib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gdg_curve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdg_curve_build.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdg_curve_query.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdg_curve_eval.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdg_curve_cut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdg_intersection_sort.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdg_curve_intersect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdg_curve_pairs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdg_curve_contact.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdg_curve_relations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdg_curve_dump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdg_curve_entry.cpp
)
