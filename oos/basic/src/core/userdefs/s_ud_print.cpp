// The debugging output of a user-defined object type and of its property
// descriptions. Numbers are shown split into the offset within the session
// (the low 16 bits) and the session.

#include "basic_core/s_ud_print.h"

#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_udot_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "runtime/mes_print.h"

#include <cstdint>

namespace {
unsigned long address(const void* p) { return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p)); }
unsigned long offset_of(const zor_node_rec* node)
{
    return node != nullptr ? static_cast<uint32_t>(node->number) & 0xffffu : 0;
}
unsigned long session_of(const zor_node_rec* node)
{
    return node != nullptr ? static_cast<uint32_t>(node->number) >> 16 : 0;
}

const char* object_text(const Zor_object* object)
{
    if (object == nullptr)
        return "NULL";
    return object->get_name() != nullptr ? object->get_name() : "NONAME";
}

void print_object(Zor_object** place, void*)
{
    if (place == nullptr || *place == nullptr) {
        mes_printf("ERROR: find_objects_in_value_routine - NULL-object found.\n");
        return;
    }
    mes_printf("    %s  %lx\n", object_text(*place), address(*place));
}
}  // namespace

void basic_ud_print_description(const prop_or_par_info_rec* d, const char* label)
{
    if (label == nullptr)
        label = "PROP";
    if (d == nullptr) {
        mes_printf("\n");
        return;
    }
    switch (d->kind) {
    case prop_or_par_no:
        mes_printf("prop_or_par_no:%s\n", label);
        break;
    case prop_or_par_obj:
        mes_printf("OBJ : %s\n", object_text(d->object));
        mes_printf("ORIG: %s\n", object_text(d->described_object()));
        break;
    case prop_or_par_obj_prop:
        mes_printf("prop_or_par_obj_prop:%s\n", dbm_node_name(d->node));
        break;
    case prop_or_par_act_par:
        mes_printf("prop_or_par_act_par              :%s\n", label);
        mes_printf("                    action       :%s\n",
                   d->action != nullptr ? dbm_node_name(d->action->get_node()) : "NULL");
        mes_printf("                    par_node     :%s\n", dbm_node_name(d->node));
        mes_printf("                    par_instance :%d\n", d->par != nullptr ? static_cast<int>(d->par->kind()) : -1);
        if (d->saved_value != nullptr) {
            mes_printf("                    value        :%s\n", dbm_node_name(d->saved_value->get_node()));
            mes_printf("REF OBJECTS IN ORIG VALUE\n");
            d->saved_value->FIND_OBJECT(print_object, nullptr);
        }
        break;
    case prop_or_par_node:
    case prop_or_par_alt:
    case prop_or_par_seq:
    case prop_or_par_star:
        mes_printf("%s:%s\n", basic_ud_kind_name(d->kind), dbm_node_name(d->node));
        break;
    default:
        mes_printf("default:%s\n", label);
        break;
    }
    mes_printf("\n");
}

void Basic_udot_rec::print(const char* label)
{
    mes_printf("%s  udo '%s'  master:%lx  node:%lx   unique_nr offset:%lx  session:%lx\n",
               label != nullptr ? label : "Basic_udot_rec", dbm_node_name(node), address(basket), address(node),
               offset_of(node), session_of(node));
    for (zor_node_rec* p = par_section() != nullptr ? par_section()->right : nullptr; p != nullptr; p = p->right) {
        mes_printf("%s: %s  node:%lx   unique_nr offset:%lx  session:%lx\n", "PROP", dbm_node_name(p), address(p),
                   offset_of(p), session_of(p));
        basic_ud_print_description(basic_ud_description_of(p), "PROP");
    }
}
