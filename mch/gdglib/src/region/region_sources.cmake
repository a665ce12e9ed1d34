# Regions bounded by closed curves: difference, intersection, union,
# hatching and the merging of holes into one boundary.
target_sources(gdglib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gdg_region_points.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdg_region_walk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdg_region_loops.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdg_region_boolean.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdg_region_union.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdg_region_hatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdg_region_holes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/v2uru_detail_crossing.cpp
)
