/*
 * Hands a node event and its record to an object and returns the object's answer. A null object
 * and a few base value types get false without seeing the event; for those types the debug level
 * decides whether their name is printed.
 */
#include "d2con_core/s_cut_multi_purpose.h"

#include "d2con_core/s_dupl_list.h"
#include "d23bs_schema/d23bs_nodes.h"

#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

namespace {

struct unanswered_type {
    zor_node_rec* node;
    const char* name;
};

}  // namespace

bool cut_multi_purpose(Zor_object* object, zor_node_rec* node, void* record)
{
    if (object == nullptr)
        return false;
    // These base value types have no simple construction to stand for them.
    static const unanswered_type unanswered[] = {
        {&n_d23bs_tab, "d23bs_tab"},           {&n_d23bs_tab_instance, "d23bs_tab_instance"},
        {&n_d23bs_column_name, "d23bs_column_name"}, {&n_d23bs_direction, "d23bs_direction"},
        {&n_d23bs_nilprim, "d23bs_nilprim"},   {&n_d23bs_blstring, "d23bs_blstring"},
    };
    for (const unanswered_type& t : unanswered) {
        // Compares node addresses, so it holds back only exact main types.
        if (object->get_main_type() == t.node) {
            if (dupl_debug_level() != 0)
                mes_printf("cut_multi_purpose for >%s< not implemented\n", t.name);
            return false;
        }
    }
    return object->handle_node_event(node, record);
}
