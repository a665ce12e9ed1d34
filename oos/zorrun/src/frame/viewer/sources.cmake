# The history viewer; paths relative to the frame folder.
set(ZOR_FRAME_VIEWER_SOURCES
  viewer/his_viewer.cpp
  viewer/his_viewer_menus.cpp
  viewer/his_viewer_search.cpp
  viewer/his_viewer_display.cpp
)
