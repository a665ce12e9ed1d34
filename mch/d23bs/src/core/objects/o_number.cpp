#include "d23bs_core/o_number.h"

#include "d23bs_values/s_number_format.h"
#include "d23bs_values/s_settings.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_application.h"
#include "runtime/mes.h"

#include <cstdio>

void D23bs_number::show_value(zor_boolean replace, const char* label) const
{
    const int32_t places = d23bs_current_digits();
    if (places == d23bs_digits_off)
        return;
    if (label == nullptr)
        label = mes_get_catalog_text(dbm_find_application("d23bs"), 31, dbm_class_info, "n = ");
    const std::string number = d23bs_format_number(record()->data, places, d23bs_current_zeros());
    char text[100];
    std::snprintf(text, sizeof text, "%s%s", label, number.c_str());
    d23bs_settings().show_status(text, replace);
}
