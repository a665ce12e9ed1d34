#include "d23bs_connect/d23bs_connect.h"

#include "d23bs_core/s_application.h"
#include "d23bs_records_x/s_record_forms.h"

namespace {
void start_graphics()
{
    d23bs_set_font_path(true);
}
}  // namespace

void d23bs_connect_install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    d23bs_set_graphics_start(&start_graphics);
    d23bs_install_par_controls();
    // The records' dialog parts on Motif.
    d23bs_records_x_install();
}
