#pragma once

// The view commands as the structure windows carry them out (the display
// side's answer to Lavis_display_interface::view_command).

#include "lavis_core/s_display.h"

void lavis_run_view_command(Lavis_view_command command, const Basic_selection_rec* first,
                            const Basic_selection_rec* second, zor_boolean& ok);
