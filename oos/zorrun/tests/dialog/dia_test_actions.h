#pragma once

// The dialog tests make their models as a script would: an action node run
// with its arguments, the created object (or the action) answered.

#include "geo_schema.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl.h"
#include "runtime/mes_print.h"

#include <cstring>
#include <vector>

inline Kex_symbol_rec dia_test_real(double v)
{
    Kex_symbol_rec c;
    c.set_real(v);
    return c;
}

inline Kex_symbol_rec dia_test_object(Zor_object* o)
{
    Kex_symbol_rec c;
    c.set_object(&kex_zor_object_type, o);
    return c;
}

// The result object of the run; none for a failure or an action without one.
inline Zor_object* dia_test_run(zor_node_rec* node, std::vector<Kex_symbol_rec> args)
{
    Kex_symbol_rec cell;
    cell.set_object(&pcl_action_node_type, node);
    Kex_symbol_rec result;
    Mes_print_capture quiet;
    pcl_run_action_node(&cell, args.data(), int(args.size()), &result);
    Pcl_action_identifier* id = pcl_get_action_identifier(&result);
    return id != nullptr ? id->object : nullptr;
}

inline Zor_action* dia_test_run_action(zor_node_rec* node, std::vector<Kex_symbol_rec> args)
{
    Zor_object* result = dia_test_run(node, std::move(args));
    return result != nullptr ? result->get_is_created_by() : nullptr;
}

// A free point at (x, y) in the active model, made by no action.
inline Zor_object* dia_test_free_point(double x, double y)
{
    Zor_object* o = dbm_create_object(dbm_get_active_basket(), geo().o_point);
    geo_point(o)->pos.x = x;
    geo_point(o)->pos.y = y;
    o->close(true, true);
    return o;
}

// The test application's action of that name; none when it has none.
inline zor_node_rec* dia_test_action_named(const char* name)
{
    for (zor_node_rec* a = cdl_get_actions_of_application(geo().geo); a != nullptr; a = a->right)
        if (std::strcmp(dbm_node_name(a), name) == 0)
            return a;
    return nullptr;
}
