// The dialog's offer of the objects that move a value: a long search shows
// the window that lets the user cancel it.

#include "d23bs_connect/d23bs_connect.h"

#include "d23bs_core/s_iterate.h"
#include "d23bs_records_x/x_influence_wait.h"

void d23bs_install_influence_selection()
{
    static D23bs_influence_wait_window wait;
    d23bs_install_influence_wait(&wait, "d23bs connect");
}
