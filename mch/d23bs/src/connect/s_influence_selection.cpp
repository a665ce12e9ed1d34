// The dialog's offer of the objects that move a value: the module's group
// and selection events go to the program's own queue, which makes the
// dialog manager select the objects.

#include "d23bs_connect/d23bs_connect.h"

#include "d23bs_core/s_iterate.h"

#include "frame/eve_messages.h"

void d23bs_install_influence_selection() { d23bs_set_event_poster(&eve_own_message); }
