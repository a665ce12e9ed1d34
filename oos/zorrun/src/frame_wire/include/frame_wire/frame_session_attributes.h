#pragma once

// Installs the session's answers to the script attributes "short_help_on",
// "tooltips_properties" and "look_and_feel" of "program" (the tooltip
// settings of the widget layer, the look of the viewport frames), in front
// of the attributes installed before; once. frame_connect_session does it.
void frame_install_session_attributes();
