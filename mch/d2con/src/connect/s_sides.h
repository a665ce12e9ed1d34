#pragma once

// The display side of the interfaces of the module's lower libraries, each
// installed once by d2con_connect_install.

class Zor_object;

// A refused object highlighted while its message is up, and drawn as usual
// again.
void d2con_flash_highlight(Zor_object* object);
void d2con_flash_draw(Zor_object* object);

// The records' questions about viewports, windows and forms
// (d2con_values/s_hooks.h).
void d2con_install_values_side();
// The core's picks and feedback (d2con_core/s_core_interfaces.h).
void d2con_install_core_side();
