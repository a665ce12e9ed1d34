// The names of the objects in a rectangle removed (inrect_delname): the
// name symbols placed on each object are deleted, then its name goes.

#include "v2uru_core/v2uru_classes_actions_inrect.h"
#include "v2uru_schema/v2uru_nodes_actions_inrect.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"

#include "basic_records/v_group_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <vector>

namespace {

void collect_name_symbol(Zor_object* member, void* data)
{
    Zor_action* creator = member != nullptr ? member->get_is_created_by() : nullptr;
    if (creator != nullptr && creator->get_node() == &n_v2uru_symbol_name)
        static_cast<std::vector<Zor_object*>*>(data)->push_back(member);
}

}  // namespace

void V2uru_inrect_delname::EXECUTE(zor_boolean& ok)
{
    Zor_par* list_par = find_par(&n_v2uru_inrect_delname_elem_list);
    const auto* list = list_par != nullptr ? dynamic_cast<Basic_group_rec*>(list_par->get_value()) : nullptr;
    if (!ok || list == nullptr)
        return;
    for (Zor_object* o = list->first(); o != nullptr; o = list->get_next_object(o)) {
        // Collected first: deleting changes the family being walked.
        std::vector<Zor_object*> symbols;
        o->traverse_family(false, false, true, collect_name_symbol, &symbols);
        for (Zor_object* symbol : symbols)
            if (!symbol->deleted_on())
                symbol->set_deleted();
        if (o->get_flag(flag_name))
            o->set_name(nullptr);
    }
}
