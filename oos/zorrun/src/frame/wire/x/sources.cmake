# The frame's share of the start-up wiring that needs only Xlib and Xt: icons
# drawn through their 1-bit pixmaps and masks, the viewport under a screen
# position and the viewports' word to the tooltips; paths relative to the
# frame folder.
set(ZOR_FRAME_WIRE_SOURCES
  wire/x/ima_icon_draw_x.cpp
  wire/x/vp_tooltip_x.cpp
)
