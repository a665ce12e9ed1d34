// The parameter and property entries of the definition records, in the
// model-file form and in the script form.

#include "basic_core/s_ud_params.h"

#include "basic_core/s_ud_forms.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_ud_definition.h"

#include "basic_records/v_pattern.h"
#include "file_io/fil_input.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "kex/kex_system_types.h"
#include "dbm/zor_par.h"
#include "runtime/fau.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"

#include <memory>
#include <string>

namespace {
constexpr uint32_t copied_from_par = att_par_draft | att_par_cursor | att_par_pre_action | att_par_post_action;

Zor_par* parameter_for(Zor_action* action, const zor_node_rec* node)
{
    if (action == nullptr)
        return nullptr;
    for (Zor_par* p = action->get_pars(); p != nullptr; p = p->get_next())
        if (p->get_node() == node)
            return p;
    return nullptr;
}

struct Description_owner {
    prop_or_par_info_rec* d = Basic_prop_or_par_rec::new_item();
    // Set when d->node is a tree this read made (an alternative or a
    // repetition read afresh): it goes with the description unless a
    // parameter took both.
    bool owns_tree = false;
    ~Description_owner()
    {
        if (d != nullptr && owns_tree)
            basic_ud_free_loose_tree(d->node);
        Basic_prop_or_par_rec::free_item(d);
    }
    prop_or_par_info_rec* release()
    {
        prop_or_par_info_rec* r = d;
        d = nullptr;
        return r;
    }
};

void copy_par_attributes(zor_node_rec* node, const prop_or_par_info_rec* d, bool uda)
{
    if ((d->kind != prop_or_par_obj_prop && d->kind != prop_or_par_act_par) || d->node == nullptr)
        return;
    const uint32_t mask = copied_from_par | (uda ? att_par_selector : 0u);
    node->codeset = (node->codeset & ~mask) | (d->node->codeset & mask);
}

void report_append_failure(bool uda)
{
    fau_severe_error(uda ? "Appending parameter failed when loading UDA from file"
                         : "Appending property failed when loading UDOT from file");
}
}  // namespace

// ---- the model-file form -------------------------------------------------------------------------

void basic_ud_write_par_entries(Zor_mif_buffer_class* out, Basic_ud_definition* def)
{
    zor_node_rec* section = def->par_section();
    for (zor_node_rec* n = section != nullptr ? section->right : nullptr; n != nullptr; n = n->right) {
        prop_or_par_info_rec* d = basic_ud_description_of(n);
        const int32_t kind = d != nullptr ? d->kind : prop_or_par_no;
        out->put_int(kind);
        basic_ud_write_node(n, def->renumber_flag);
        switch (kind) {
        case prop_or_par_obj:
            basic_ud_write_object(d->object);
            break;
        case prop_or_par_obj_prop:
            basic_ud_write_object(d->object);
            basic_write_node_reference(d->node);
            break;
        case prop_or_par_act_par:
            basic_ud_write_action(d->action);
            basic_write_node_reference(d->node);
            break;
        case prop_or_par_node:
            write_complex_uda_par(n, nullptr, false, out, def->renumber_flag);
            break;
        case prop_or_par_alt:
        case prop_or_par_star:
            write_complex_uda_par(n, nullptr, false, out, def->renumber_flag);
            break;
        default:
            break;
        }
        out->put_int(static_cast<int32_t>(n->codeset));
        basic_ud_write_text(out, n->name);
        basic_ud_write_icon(out, n);
    }
}

bool basic_ud_read_par_entries(Zor_mif_buffer_class* in, Basic_ud_definition* def, int32_t count, bool numbered, bool skip,
                               bool* missing)
{
    const bool uda = def->is_uda();
    const int32_t max_kind = uda ? prop_or_par_star : prop_or_par_act_par;
    for (int32_t i = 0; i < count; ++i) {
        Description_owner owner;
        prop_or_par_info_rec* d = owner.d;
        d->kind = in->get_int();
        int32_t number = 0;
        basic_read_node_reference(&number);
        if (in->read_error() || d->kind < prop_or_par_no || d->kind > max_kind)
            return false;
        switch (d->kind) {
        case prop_or_par_obj:
            d->object = basic_ud_read_object(numbered);
            break;
        case prop_or_par_obj_prop:
            d->object = basic_ud_read_object(numbered);
            d->node = basic_read_node_reference();
            break;
        case prop_or_par_act_par:
            d->action = basic_ud_read_action(numbered);
            d->node = basic_read_node_reference();
            if (uda && d->action == nullptr && d->node != nullptr) {
                mes_printf("ERROR: Basic_uda_rec::read_from_file - action not found.\n");
                if (!skip)
                    d->action = basic_uda_find_action_of_par(d->node, fil_get_loading_basket());
            }
            d->par = parameter_for(d->action, d->node);
            if (uda && d->action == nullptr)
                mes_printf("ERROR: Basic_uda_rec::read_from_file - unresolved action reference\n");
            break;
        case prop_or_par_node:
        case prop_or_par_alt:
        case prop_or_par_star: {
            bool ok = true;
            zor_node_rec* after = def->reloading ? def->last_par_node() : nullptr;
            d->node = read_complex_uda_par(in, def->node, d->kind, nullptr, after, false, def->reloading, true, &ok,
                                           numbered, missing, skip, number);
            owner.owns_tree = !def->reloading && d->kind != prop_or_par_node;
            if (!ok)
                return false;
            break;
        }
        default:
            break;
        }
        zor_node_rec* node = nullptr;
        if (skip) {
            // The definition is known: the entry is read and dropped.
        } else if (def->reloading) {
            node = nod_find_node(number);
            if (node != nullptr)
                def->last_par_node() = node;
        } else if (basic_ud_append(def, d, number, false)) {
            owner.release();
            node = def->last_par_node();
        } else {
            report_append_failure(uda);
        }
        if (node != nullptr) {
            basic_ud_read_attribute_word(in, node);
            if (prop_or_par_info_rec* attached = basic_ud_description_of(node))
                copy_par_attributes(node, attached, uda);
            Zor_dynstring name;
            if (!basic_ud_read_text(in, &name))
                return false;
            dbm_rename_node(node, name.is_empty() ? nullptr : name.content());
            if (!basic_ud_read_icon(in, node))
                return false;
        } else {
            in->get_int();
            Zor_dynstring ignored;
            if (!basic_ud_read_text(in, &ignored) || !basic_ud_skip_icon(in))
                return false;
        }
        if (in->read_error())
            return false;
    }
    return true;
}

// ---- the script form ------------------------------------------------------------------------------

void basic_ud_write_par_list(Kex_symbol_rec* result, Basic_ud_definition* def)
{
    Kex_symbol_rec list;
    kex_init_group_return(&list);
    zor_node_rec* section = def->par_section();
    for (zor_node_rec* n = section != nullptr ? section->right : nullptr; n != nullptr; n = n->right) {
        prop_or_par_info_rec* d = basic_ud_description_of(n);
        const int32_t kind = d != nullptr ? d->kind : prop_or_par_no;
        Kex_symbol_rec one;
        kex_init_group_return(&one);
        basic_ud_number_to_group(&one, n->number);
        basic_store_string(&one, basic_ud_kind_name(kind));
        switch (kind) {
        case prop_or_par_obj:
            basic_store_object(&one, d->object);
            break;
        case prop_or_par_obj_prop:
            basic_store_object(&one, d->object);
            basic_store_node(&one, d->node);
            break;
        case prop_or_par_act_par:
            kex_store_group_object(&one, &kex_zor_action_type, d->action);
            basic_store_node(&one, d->node);
            break;
        case prop_or_par_node:
        case prop_or_par_alt:
        case prop_or_par_star:
            write_complex_uda_par(n, &one, false, nullptr, false);
            break;
        default:
            break;
        }
        basic_ud_attributes_to_group(&one, n);
        basic_store_string(&one, n->name != nullptr ? n->name : "");
        basic_ud_icon_to_group(&one, n);
        kex_store_group_symbol(&list, &one);
    }
    kex_store_group_symbol(result, &list);
}

bool basic_ud_read_par_list(const Kex_symbol_rec* group, Basic_ud_definition* def, bool remake)
{
    if (group == nullptr || !kex_init_group_read(group->deref())) {
        basic_ud_trace(false, false, "udx parameter syntax error: start read all parameters");
        return false;
    }
    const bool uda = def->is_uda();
    element_pointer el = nullptr;
    for (bool more = kex_group_get_first(group->deref(), &el); more; more = kex_group_next(&el)) {
        element_pointer at = nullptr;
        int32_t number = 0;
        if (!kex_group_get_first(el->deref(), &at) || !basic_ud_read_number(at, &number)) {
            basic_ud_trace(false, false, "udx parameter syntax error: start read a parameter");
            return false;
        }
        const char* kind_name = nullptr;
        if (!kex_group_next(&at) || !kex_read_string(at->deref(), &kind_name)) {
            basic_ud_trace(false, false, "udx parameter syntax error: parameter-string invalid");
            return false;
        }
        const int32_t kind = basic_ud_kind_of_name(kind_name);
        if (kind <= prop_or_par_no || (!uda && kind > prop_or_par_act_par)) {
            basic_ud_trace(false, false, "udx parameter syntax error: unknown par type");
            return false;
        }
        Description_owner owner;
        prop_or_par_info_rec* d = owner.d;
        d->kind = kind;
        bool ok = kex_group_next(&at);
        switch (kind) {
        case prop_or_par_obj:
            ok = ok && basic_read_object(at->deref(), &d->object);
            if (!ok)
                basic_ud_trace(false, false, "udx parameter syntax error: prop_or_par_obj");
            break;
        case prop_or_par_obj_prop:
            ok = ok && basic_read_object(at->deref(), &d->object) && kex_group_next(&at) &&
                 basic_read_node(at->deref(), &d->node);
            if (!ok)
                basic_ud_trace(false, false, "udx parameter syntax error: prop_or_par_obj_prop");
            break;
        case prop_or_par_act_par:
            ok = ok && kex_read_object(at->deref(), &d->action, &kex_zor_action_type) && kex_group_next(&at) &&
                 basic_read_node(at->deref(), &d->node);
            if (ok)
                d->par = parameter_for(d->action, d->node);
            else
                basic_ud_trace(false, false, "udx parameter syntax error: prop_or_par_act_par");
            break;
        default: {
            bool missing = false;
            if (ok)
                d->node = read_complex_uda_par(nullptr, def->node, kind, &at, nullptr, false, remake, false, &ok, true,
                                               &missing, false, number);
            owner.owns_tree = !remake && kind != prop_or_par_node;
            if (!ok || d->node == nullptr) {
                basic_ud_trace(false, false, "udx parameter syntax error: complex par of type ", kind_name);
                return false;
            }
            break;
        }
        }
        if (!ok)
            return false;
        zor_node_rec* node = nullptr;
        if (remake) {
            // Re-made over the current definition: the existing node's
            // description is filled in place.
            node = nod_find_node(number);
            if (prop_or_par_info_rec* existing = basic_ud_description_of(node)) {
                existing->kind = d->kind;
                existing->object = d->object;
                existing->action = d->action;
                existing->node = d->node;
                existing->par = d->par;
            }
        } else if (basic_ud_append(def, d, number, false)) {
            owner.release();
            node = def->last_par_node();
        } else {
            return false;
        }
        const char* name = nullptr;
        const std::string label = std::string("udx parameter syntax error: codeset/name/icon of par ") + kind_name;
        if (node == nullptr || !kex_group_next(&at) || !basic_ud_read_attributes(node, at) || !kex_group_next(&at) ||
            !kex_read_string(at->deref(), &name)) {
            basic_ud_trace(false, false, label.c_str());
            return false;
        }
        dbm_rename_node(node, *name != 0 ? name : nullptr);
        if (!kex_group_next(&at) || !basic_ud_icon_from_group(node, at)) {
            basic_ud_trace(false, false, label.c_str());
            return false;
        }
    }
    return true;
}
