#include "basic_core/s_ud_register.h"

#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_uda_rec.h"
#include "basic_core/v_udot_rec.h"

void basic_register_userdefs()
{
    Basic_uda_rec::register_class();
    Basic_uda_ref::register_class();
    Basic_prop_or_par_rec::register_class();
    Basic_udot_rec::register_class();
}
