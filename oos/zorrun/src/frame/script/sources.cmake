# The frame's side of the script functions that need the screen; paths
# relative to the frame folder.
set(ZOR_FRAME_SCRIPT_SOURCES
  script/fsc_bridge.cpp
  script/fsc_icon_colors.cpp
)
