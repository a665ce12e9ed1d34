#include "basic_core/s_ud_register.h"

#include "basic_core/s_uda_run.h"

#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_uda_rec.h"
#include "basic_core/v_udot_rec.h"

#include "kex/kex_symbol.h"
#include "kex/kex_types.h"

#include <cstring>

namespace {
// "this_action_node": the action whose program is being made or edited.
void find_uda_symbol(const char* name, Kex_symbol_rec* result)
{
    if (std::strcmp(name, "this_action_node") == 0)
        if (zor_node_rec* node = basic_this_action_node())
            basic_return_node(result, node);
}
}  // namespace

void basic_register_userdefs()
{
    Basic_uda_rec::register_class();
    Basic_uda_ref::register_class();
    Basic_prop_or_par_rec::register_class();
    Basic_udot_rec::register_class();
    static Kex_symbol_source source("uda_rec_source", find_uda_symbol);
    basic_register_uda_run();
}
