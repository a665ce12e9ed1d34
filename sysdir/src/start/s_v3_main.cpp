// v3_main: the entry of the V3 system.

#include "v3_start/v3_start.h"

#include "v3_base/v3_startup_flags.h"
#include "v3_model/v3_signals.h"
#include "v3_tables/v3_tables.h"

bool v3_converter_batch = false;

int v3_main(int count, const char* const* args)
{
    v3_flags().batch = false;
    v3_install_signal_handlers();
    v3_store_arguments(count, args);
    // The result is 0 only if dialog_start returns true and v3_top_layer is then non-null;
    // otherwise it is 1.
    return dialog_start() && v3_top_layer ? 0 : 1;
}
