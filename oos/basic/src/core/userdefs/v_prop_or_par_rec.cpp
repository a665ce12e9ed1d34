#include "basic_core/v_prop_or_par_rec.h"

#include "basic_schema/basic_nodes_values.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dbm/zor_value.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "runtime/zor_version.h"

#include <cstring>

namespace {
constexpr const char* kind_names[] = {"prop_or_par_no",  "prop_or_par_obj", "prop_or_par_obj_prop",
                                      "prop_or_par_act_par", "prop_or_par_node", "prop_or_par_seq",
                                      "prop_or_par_alt", "prop_or_par_star"};

std::unique_ptr<Zor_value> copy_of(const Zor_value* value) { return basic_ud_copy_value(value); }
}  // namespace

std::unique_ptr<Zor_value> basic_ud_copy_value(const Zor_value* value)
{
    if (value == nullptr)
        return nullptr;
    std::unique_ptr<Zor_value> copy(dbm_new_value(value->get_node()));
    if (copy)
        copy->COPY(value, 0);
    return copy;
}

const char* basic_ud_kind_name(int32_t kind)
{
    return kind >= 0 && kind <= prop_or_par_star ? kind_names[kind] : nullptr;
}

int32_t basic_ud_kind_of_name(const char* name)
{
    if (name != nullptr)
        for (int32_t k = 0; k <= prop_or_par_star; ++k)
            if (std::strcmp(name, kind_names[k]) == 0)
                return k;
    return -1;
}

// ---- the description ------------------------------------------------------------------------

void* prop_or_par_info_rec::operator new(std::size_t)
{
    return basic_record_pool<prop_or_par_info_rec>("prop_or_par_info_rec").mem_new();
}

void prop_or_par_info_rec::operator delete(void* record, std::size_t) noexcept
{
    basic_record_pool<prop_or_par_info_rec>("prop_or_par_info_rec").mem_free(record);
}

prop_or_par_info_rec* prop_or_par_info_rec::clone() const
{
    auto* copy = new prop_or_par_info_rec;
    copy->kind = kind;
    copy->object = object;
    copy->action = action;
    copy->node = node;
    copy->par = par;
    for (const auto& v : saved_values)
        copy->saved_values.push_back(copy_of(v.get()));
    copy->saved_value = copy_of(saved_value.get());
    copy->saved_field = saved_field;
    return copy;
}

Zor_object* prop_or_par_info_rec::described_object() const
{
    switch (kind) {
    case prop_or_par_obj:
    case prop_or_par_obj_prop:
        return object;
    case prop_or_par_act_par:
        if (action == nullptr)
            return nullptr;
        if (action->select_result() != nullptr)
            return action->select_result();
        for (Zor_par* p = action->get_pars(); p != nullptr; p = p->get_next())
            if (p->is_victimpar())
                return p->get_object();
        return nullptr;
    default:
        return nullptr;
    }
}

void basic_ud_save_object_values(Zor_object* object, std::vector<std::unique_ptr<Zor_value>>* saved)
{
    saved->clear();
    if (object == nullptr)
        return;
    for (zor_node_rec* n = cdl_get_objvals_of_object(object->get_main_type()); n != nullptr; n = n->right)
        saved->push_back(copy_of(object->GET_OBJVAL(n)));
}

namespace {
void restore_object_values(Zor_object* object, const std::vector<std::unique_ptr<Zor_value>>& saved)
{
    if (object == nullptr)
        return;
    std::size_t i = 0;
    for (zor_node_rec* n = cdl_get_objvals_of_object(object->get_main_type()); n != nullptr && i < saved.size();
         n = n->right, ++i)
        if (Zor_value* current = object->GET_OBJVAL(n); current != nullptr && saved[i])
            current->COPY(saved[i].get(), 0);
}
}  // namespace

void basic_ud_restore_description(prop_or_par_info_rec* d)
{
    if (d == nullptr)
        return;
    switch (d->kind) {
    case prop_or_par_obj:
        restore_object_values(d->object, d->saved_values);
        if (d->object != nullptr)
            d->object->uneval(true);
        break;
    case prop_or_par_obj_prop:
        if (d->object != nullptr && d->node != nullptr) {
            if (d->saved_value)
                d->object->SET_PROPERTY(d->node, d->saved_value.get());
            else if (d->saved_field != nullptr)
                d->object->SET_PROPERTY(d->node, d->saved_field);
            d->object->uneval(true);
        }
        break;
    case prop_or_par_act_par:
        if (d->par != nullptr) {
            if (Zor_value* v = d->par->get_value(); v != nullptr && d->saved_value)
                v->COPY(d->saved_value.get(), 0);
            else if (d->par->is_enumpar() && d->saved_field != nullptr)
                d->par->set_enum(d->saved_field);
            else
                restore_object_values(d->par->get_object(), d->saved_values);
        }
        if (d->action != nullptr) {
            d->action->uneval(true);
            d->action->eval(nullptr, true);
        }
        break;
    default:
        break;
    }
}

// ---- the value that carries a description -------------------------------------------------------

BASIC_DEFINE_POOL(Basic_prop_or_par_rec, "prop_or_par_rec")

Basic_prop_or_par_rec::Basic_prop_or_par_rec() : item(new_item()) {}

Basic_prop_or_par_rec::~Basic_prop_or_par_rec() { free_item(item); }

prop_or_par_info_rec* Basic_prop_or_par_rec::new_item() { return new prop_or_par_info_rec; }

void Basic_prop_or_par_rec::free_item(prop_or_par_info_rec* i) { delete i; }

Basic_prop_or_par_rec& Basic_prop_or_par_rec::operator=(const Basic_prop_or_par_rec& other)
{
    if (this != &other) {
        // Deep: the copy gets a description (and saved values) of its own, so
        // that changing or freeing either leaves the other whole.
        free_item(item);
        item = other.item != nullptr ? other.item->clone() : nullptr;
    }
    return *this;
}

BASIC_MEMBER_COPY(Basic_prop_or_par_rec)

// The script form: the kind name and the kind's content (the object; the
// object and the property node; the action and the parameter node; the
// class or tree node).
zor_boolean Basic_prop_or_par_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    element_pointer at = nullptr;
    const char* name = nullptr;
    if (!kex_group_get_first(cell->deref(), &at) || !kex_read_string(at->deref(), &name))
        return false;
    const int32_t kind = basic_ud_kind_of_name(name);
    if (kind < 0)
        return false;
    auto* d = new_item();
    d->kind = kind;
    bool ok = true;
    switch (kind) {
    case prop_or_par_obj:
        ok = kex_group_next(&at) && basic_read_object(at->deref(), &d->object);
        break;
    case prop_or_par_obj_prop:
        ok = kex_group_next(&at) && basic_read_object(at->deref(), &d->object) && kex_group_next(&at) &&
             basic_read_node(at->deref(), &d->node);
        break;
    case prop_or_par_act_par:
        ok = kex_group_next(&at) && kex_read_object(at->deref(), &d->action, &kex_zor_action_type) &&
             kex_group_next(&at) && basic_read_node(at->deref(), &d->node);
        if (ok)
            for (Zor_par* p = d->action->get_pars(); p != nullptr; p = p->get_next())
                if (p->get_node() == d->node)
                    d->par = p;
        break;
    case prop_or_par_no:
        break;
    default:
        ok = kex_group_next(&at) && basic_read_node(at->deref(), &d->node);
        break;
    }
    if (!ok) {
        free_item(d);
        return false;
    }
    free_item(item);
    item = d;
    return true;
}

void Basic_prop_or_par_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    if (item == nullptr)
        return;
    basic_store_string(cell, basic_ud_kind_name(item->kind));
    switch (item->kind) {
    case prop_or_par_obj:
        basic_store_object(cell, item->object);
        break;
    case prop_or_par_obj_prop:
        basic_store_object(cell, item->object);
        basic_store_node(cell, item->node);
        break;
    case prop_or_par_act_par:
        kex_store_group_object(cell, &kex_zor_action_type, item->action);
        basic_store_node(cell, item->node);
        break;
    case prop_or_par_no:
        break;
    default:
        basic_store_node(cell, item->node);
        break;
    }
}

BASIC_STUB_FILE_SLOTS(Basic_prop_or_par_rec)
BASIC_NODE_OF(Basic_prop_or_par_rec, n_basic_prop_or_par_rec)
BASIC_STUB_COMPARISON(Basic_prop_or_par_rec)

void Basic_prop_or_par_rec::register_class()
{
    basic_record_pool<Basic_prop_or_par_rec>("prop_or_par_rec");
    basic_register_script_type("Basic_prop_or_par_rec", {});
    static const Zor_version stamp("oos/basic/src/v_prop_or_par_rec", __DATE__, __TIME__);
}
