#include "basic_records/s_register.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_color.h"
#include "basic_records/v_dreal.h"
#include "basic_records/v_dynstring.h"

void basic_register_records()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Basic_boolean::register_class();
    Basic_dreal::register_class();
    Basic_dynstring::register_class();
    Basic_color::register_class();
}
