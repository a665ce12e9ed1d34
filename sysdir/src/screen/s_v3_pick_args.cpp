#include "v3_screen/v3_pick_args.h"

#include "v3_tables/v3_element.h"

#include "v3_base/v3_kex_cell.h"
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("sysdir/src/screen/s_v3_pick_args", __DATE__, __TIME__);

v3_element* element_of(const v3_kex_symbol& s)
{
    if (s.kind != v3_kex_object || !v3_common_type || s.object.type != v3_common_type)
        return nullptr;
    return static_cast<v3_element*>(s.object.data);
}

void check_model(const v3_kex_symbol& s, v3_element*& model, bool& ok)
{
    v3_element* e = element_of(s);
    ok = e && e->primitive && (e->primitive->number == 49 || e->primitive->number == 55);
    if (ok)
        model = e;
}
} // namespace

void v3_pick_parse_args(const v3_kex_symbol* args, int count, v3_element*& model, V3_pick_args& out, bool& ok)
{
    if (!args)
        return;
    switch (count) {
    case 1:
        out.position_given = false;
        out.types_index = 0;
        break;
    case 2:
        if (element_of(args[0])) {
            out.position_given = false;
            out.types_index = 1;
            check_model(args[0], model, ok);
        } else {
            out.position_given = true;
            out.position_index = 1;
            out.types_index = 0;
        }
        break;
    case 3:
        out.position_given = true;
        out.position_index = 2;
        out.types_index = 1;
        check_model(args[0], model, ok);
        break;
    default:
        break;
    }
}
