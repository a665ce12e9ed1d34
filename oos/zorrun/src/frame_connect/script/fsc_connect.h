#pragma once

// Installs the frame's side of the script bindings and the history viewer
// as the model files' display (frame_connect_model() does it).
void fsc_install_interfaces();
