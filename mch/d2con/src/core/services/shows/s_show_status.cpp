#include "d2con_core/s_show_status.h"

#include "d2con_core/s_application.h"
#include "d2con_core/s_core_interfaces.h"
#include "d2con_core/s_format_number.h"
#include "d2con_core/s_show_info.h"

#include "d23bs_values/s_settings.h"
#include "runtime/mes.h"

#include <string>

bool d2con_status_suppressed() { return d2con_status_query().suppressed(); }

bool d2con_show_status_allowed(const Dbm_reason* reason)
{
    // The cursor and the dialog's ways of showing a parameter (its ordinary
    // showing passes the object system's no-reason token).
    const void* r = reason;
    const bool own = r == &dbm_cursor_reason || r == &dbm_no_reason || r == dia_show_reason ||
                     r == dia_selection_reason || r == dia_property_reason;
    return own || !d2con_status_suppressed();
}

void d2con_show_number_status(double value)
{
    const std::string text =
        d2con_format_number(mes_get_catalog_text(d2con_application(), 13, 3, "n = "), "", value, 2, false);
    d23bs_settings().show_status(text.c_str(), true);
}
