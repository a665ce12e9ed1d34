#pragma once

// The cursor routines of the detail command's box and of the basic
// viewport commands' parameters in structure windows, stored in the
// parameters' specs (after the basic module's display side filled them).
void lavis_install_cursor_routines();
