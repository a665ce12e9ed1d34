#include "basic_core/s_ud_checks.h"

#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_uda_rec.h"
#include "basic_core/v_ud_definition.h"

#include "basic_records/v_pattern.h"
#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <algorithm>

namespace {
void refuse(int number, const char* text)
{
    mes_report_error(basic_application(), number, MES_WARNING, text);
}

// Whether the object lies in the basket, directly or inside objects that
// lie there.
bool lies_in(const Zor_object* object, const Zor_basket_rec* master)
{
    for (const Zor_object* o = object; o != nullptr;) {
        Zor_basket_rec* b = o->get_basket();
        if (b == nullptr)
            return false;
        if (b == master)
            return true;
        o = b->get_owner();
    }
    return false;
}

bool direct_parameter(const Zor_par* par, Zor_par* first)
{
    for (Zor_par* p = first; p != nullptr; p = p->get_next())
        if (p == par)
            return true;
    return false;
}
}  // namespace

bool basic_ud_check_par(prop_or_par_info_rec* d, Basic_ud_definition* def)
{
    const bool property = !def->is_uda();
    if (d->object != nullptr && !lies_in(d->object, def->basket)) {
        if (property)
            refuse(15, "Property not in Master Layer");
        else
            refuse(25, "Parameter not in Master Layer");
        return false;
    }
    switch (d->kind) {
    case prop_or_par_obj:
        return true;
    case prop_or_par_obj_prop:
        return true;
    case prop_or_par_act_par:
        if (d->node != nullptr && d->node->typ == appl_alt_of_par) {
            if (property)
                refuse(42, "'alt' property not possible");
            else
                refuse(43, "'alt' parameter not possible");
            return false;
        }
        if (d->action != nullptr && !direct_parameter(d->par, d->action->get_pars())) {
            if (property)
                refuse(16, "'star' or 'seq' property not possible");
            else
                refuse(28, "'star' or 'seq' parameter not possible");
            return false;
        }
        return true;
    case prop_or_par_node:
    case prop_or_par_seq:
    case prop_or_par_alt:
    case prop_or_par_star:
        return !property;
    default:
        return false;
    }
}

namespace {
struct Collection {
    std::vector<zor_node_rec*> visited;
    std::vector<zor_node_rec*>* result;
};

void collect(zor_node_rec* definition, Collection& c);

void append_once(zor_node_rec* node, Collection& c)
{
    if (std::find(c.result->begin(), c.result->end(), node) == c.result->end())
        c.result->push_back(node);
}

void collect_and_append(zor_node_rec* node, Collection& c)
{
    collect(node, c);
    append_once(node, c);
}

void collect_basket(Zor_basket_rec* basket, Collection& c)
{
    if (basket == nullptr)
        return;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        if (cdl_node_is_udot_node(o->get_main_type()))
            collect_and_append(o->get_main_type(), c);
    for (Zor_action* a = basket->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
        if (cdl_node_is_uda_node(a->get_node()))
            collect_and_append(a->get_node(), c);
}

void collect(zor_node_rec* definition, Collection& c)
{
    if (definition == nullptr ||
        std::find(c.visited.begin(), c.visited.end(), definition) != c.visited.end())
        return;
    c.visited.push_back(definition);
    Basic_ud_definition* record = basic_ud_definition_of(definition);
    if (cdl_node_is_udot_node(definition)) {
        zor_node_rec* base = cdl_get_is_subclass_of_of_object(definition);
        if (base != nullptr && cdl_node_is_udot_node(base->down))
            collect_and_append(base->down, c);
    } else if (cdl_node_is_uda_node(definition)) {
        if (zor_node_rec* result = cdl_get_ref_result_of_action(definition);
            result != nullptr && cdl_node_is_udot_node(result->down))
            collect_and_append(result->down, c);
        if (record != nullptr)
            for (zor_node_rec* p = record->par_section() != nullptr ? record->par_section()->right : nullptr;
                 p != nullptr; p = p->right)
                if (prop_or_par_info_rec* d = basic_ud_description_of(p);
                    d != nullptr && d->kind == prop_or_par_node &&
                    (cdl_node_is_udot_node(d->node) || cdl_node_is_udv_node(d->node)))
                    collect_and_append(d->node, c);
    }
    if (record != nullptr)
        collect_basket(record->basket, c);
}
}  // namespace

void basic_ud_collect_dependencies(zor_node_rec* definition, std::vector<zor_node_rec*>* result)
{
    if (result == nullptr)
        return;
    Collection c{{}, result};
    collect(definition, c);
}
