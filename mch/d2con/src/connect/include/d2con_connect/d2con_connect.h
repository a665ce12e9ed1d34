#pragma once

// The 2D module's side of the interfaces that the lower floors declare for
// it, installed in one call: the viewport type's factory, the drawing of
// the drawing methods, the display's answers to the module's records and
// core (d2con_values/s_hooks.h, d2con_core/s_core_interfaces.h), the pick
// tolerance, the application icon for the window manager, the strategy
// and, last, the dispatchers of the parameters' controls by viewport type
// (d2con_dispatch/d2con_dispatch.h). It declares the interfaces of the
// module's libraries for the start-up's check. Once; a second call does
// nothing; after the connections of the modules below.
void d2con_connect_install();
