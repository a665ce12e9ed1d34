// The script form and the model-file form (class version 2) of a
// user-defined object type's record.
//
// As for actions, a type read from a model in place of one already
// installed never silently replaces it: the installed one stays unless the
// load rule says otherwise, and either way the user is told.

#include "basic_core/s_ud_forms.h"
#include "basic_core/s_ud_params.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_udot_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_enums.h"

#include "basic_records/v_pattern.h"
#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "kex/kex_symbol.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"

namespace {
// Each block in the file starts with a word whose top four bits give its kind and whose lower 28
// bits give the number of entries. 0x20000003 & tag_mask is tag_props, and the remaining 3 is the
// property count.
constexpr uint32_t tag_mask = 0xF0000000u;
constexpr uint32_t tag_header = 0x10000000u;
// The header forms share the top digit 1, so all of them reach the tag_header case; there the
// whole word is compared, and the lower bits select the form instead of giving a count.
constexpr uint32_t form_external_old = 0x10000000u;
constexpr uint32_t form_internal = 0x11000000u;
constexpr uint32_t form_external = 0x12000000u;
constexpr uint32_t tag_props = 0x20000000u;
constexpr uint32_t tag_vis = 0x30000000u;
constexpr uint32_t tag_base = 0x40000000u;
constexpr uint32_t tag_tail = 0x60000000u;
// Limit for the file form; the script form below accepts only 254 characters.
constexpr int32_t help_limit = 255;

// A type without base element derives from "user".
void complete_base(Basic_udot_rec* record)
{
    // Acts only when the base section exists and its list is empty, so a base that was read or
    // copied is left alone. The new element gets a fresh id because no number for it was read.
    if (record->section(4) != nullptr && record->section(4)->right == nullptr)
        record->set_base_class(&n_basic_user, glob_id_manager.new_marked_id());
}

// Takes the type's nodes out of the node index and keeps them, so that the
// properties read again take their records back by number.
void take_out_tree(Basic_udot_rec* record, zor_node_rec* existing)
{
    basic_ud_take_tree_out(existing);
    record->take_out_props(existing);
}
}  // namespace

// ---- the script form ------------------------------------------------------------------------------

void Basic_udot_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    if (node == nullptr)
        return;
    basic_ud_number_to_group(cell, node->number);
    basic_ud_number_to_group(cell, content_node() != nullptr ? content_node()->number : 0);
    basic_ud_attributes_to_group(cell, node);
    basic_ud_icon_to_group(cell, node);
    basic_ud_write_par_list(cell, this);
    Kex_symbol_rec vis;
    kex_init_group_return(&vis);
    // The section node is only the head of the list; the entries start at its right neighbour.
    // Each one is stored as a pair, number first and object second, and the object is found
    // through the info attached to the entry node.
    for (zor_node_rec* m = section(3) != nullptr ? section(3)->right : nullptr; m != nullptr; m = m->right) {
        basic_ud_number_to_group(&vis, m->number);
        basic_store_object(&vis, static_cast<Zor_object*>(dbm_get_info_from_node(m, glob_udot_or_uda_info_id)));
    }
    kex_store_group_symbol(cell, &vis);
    Kex_symbol_rec bases;
    kex_init_group_return(&bases);
    for (zor_node_rec* e = section(4) != nullptr ? section(4)->right : nullptr; e != nullptr; e = e->right) {
        basic_ud_number_to_group(&bases, e->number);
        // The entry node has its own number, while the base type itself hangs below it, so both
        // are needed to restore the link.
        basic_store_node(&bases, e->down);
    }
    kex_store_group_symbol(cell, &bases);
    basic_store_string(cell, node->name != nullptr ? node->name : "");
    basic_store_integer(cell, instance);
    Kex_symbol_rec help;
    kex_init_group_return(&help);
    const char* tip = dbm_get_tooltip_of_node(node);
    basic_store_string(&help, tip != nullptr ? tip : "");
    basic_store_string(&help, "");
    kex_store_group_symbol(cell, &help);
}

zor_boolean Basic_udot_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    basic_ud_trace_reset();
    element_pointer at = nullptr;
    int32_t number = 0, content_number = 0;
    if (!basic_ud_read_script_numbers(cell, &at, &number, &content_number, "udot_rec syntax error: udot node",
                                      "udot_rec syntax error: object value node"))
        return false;
    bool ok = true;
    Basic_ud_current& current = basic_current_udot();
    // Actions are excluded explicitly because the record is cast to Basic_udot_rec for COPY. If
    // the number differs or there is no current record, a new definition is created instead.
    const bool remake = current.record != nullptr && !current.record->is_uda() && current.record->node != nullptr &&
                        current.record->node->number == number;
    if (remake)
        COPY(static_cast<Basic_udot_rec*>(current.record), 0);
    else
        create_definition(number, content_number, true);
    ok = kex_group_next(&at) && basic_ud_read_attributes(node, at);
    basic_ud_trace(ok, !ok, "udot_rec syntax error: codeset");
    if (!ok)
        return false;
    ok = kex_group_next(&at) && basic_ud_icon_from_group(node, at);
    basic_ud_trace(ok, !ok, "udot_rec syntax error: icon");
    if (!ok)
        return false;
    ok = kex_group_next(&at) && basic_ud_read_par_list(at, this, remake);
    basic_ud_trace(ok, !ok, "udot_rec syntax error: properties");
    if (!ok)
        return false;

    ok = kex_group_next(&at) && kex_init_group_read(at->deref());
    if (ok) {
        // The copy brought the old methods along; without clearing them the list from the script
        // would be added to them instead of replacing them.
        if (remake)
            clear_vis_methods();
        element_pointer v = nullptr;
        for (bool more = kex_group_get_first(at->deref(), &v); ok && more; more = kex_group_next(&v)) {
            int32_t vis_number = 0;
            Zor_object* object = nullptr;
            // One pass consumes two elements: the number, then the object after the inner step. A
            // list of 7, object, 8 adds the first pair and then fails, because nothing follows the
            // 8.
            ok = basic_ud_read_number(v, &vis_number) && kex_group_next(&v) && basic_read_object(v->deref(), &object);
            if (ok)
                add_vis_method(object, vis_number);
        }
    }
    basic_ud_trace(ok, !ok, "udot_rec syntax error: vis methods");
    if (!ok)
        return false;

    ok = kex_group_next(&at) && kex_init_group_read(at->deref());
    if (ok) {
        element_pointer b = nullptr;
        for (bool more = kex_group_get_first(at->deref(), &b); ok && more; more = kex_group_next(&b)) {
            int32_t base_number = 0;
            zor_node_rec* base = nullptr;
            // A base has to be a node of the application object type and may not be the type
            // itself, which would make it its own base.
            ok = basic_ud_read_number(b, &base_number) && kex_group_next(&b) && basic_read_node(b->deref(), &base) &&
                 base->typ == appl_objects_of_application && base != node;
            // On a remake the bases are still read and checked, so a bad one fails the script, but
            // the ones from the copy stay in force.
            if (ok && !remake)
                set_base_class(base, base_number);
        }
    }
    basic_ud_trace(ok, !ok, "udot_rec syntax error: subclasses");
    if (!ok)
        return false;

    const char* name = nullptr;
    ok = kex_group_next(&at) && kex_read_string(at->deref(), &name);
    basic_ud_trace(ok, !ok, "udot_rec syntax error: udot name");
    if (!ok)
        return false;
    dbm_rename_node(node, *name != 0 ? name : nullptr);
    int32_t inst = 0;
    ok = kex_group_next(&at) && kex_read_integer(at->deref(), inst);
    basic_ud_trace(ok, !ok, "udot_rec syntax error: instance");
    if (!ok)
        return false;
    instance = inst;
    // Documentation is optional, but if an element is present it must be a group and the last one.
    // An empty group passes and leaves both strings empty, so the existing tooltip is kept.
    if (kex_group_next(&at)) {
        element_pointer h = nullptr;
        Zor_dynstring first, second;
        ok = kex_init_group_read(at->deref());
        if (ok && kex_group_get_first(at->deref(), &h))
            ok = kex_read_string(h->deref(), &first) && first.strlen() <= 254 && kex_group_next(&h) &&
                 kex_read_string(h->deref(), &second) && second.strlen() <= 254 && kex_last_element(h);
        ok = ok && kex_last_element(at);
        basic_ud_trace(ok, !ok, "udot_rec syntax error: documentation");
        if (!ok)
            return false;
        if (!first.is_empty())
            dbm_store_tooltip_of_node(node, first.content());
    }
    // Runs after the base list was read, since only then is it known whether the type still lacks
    // a base.
    complete_base(this);
    basic_ud_mark_basket(this);
    return true;
}

// ---- the file form ----------------------------------------------------------------------------------

zor_boolean Basic_udot_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr || node == nullptr)
        return false;
    // The two texts precede the first tagged word, and READ_FROM_FILE takes them before it enters
    // its loop.
    const char* help = dbm_get_tooltip_of_node(node);
    basic_ud_write_text(out, help != nullptr ? help : "");
    basic_ud_write_text(out, "");
    // The whole definition goes with its template; a record without one
    // refers to its definition by number only.
    const bool internal = basket != nullptr && basket->file_name.is_empty();
    out->put_int(static_cast<int32_t>(internal ? form_internal : form_external));
    // In the internal form the definition node goes out here and again after the basket. The
    // reader needs this first one to find an installed type before it loads the embedded basket.
    if (internal)
        write_definition_node();
    Zor_object* owner = basket != nullptr ? basket->get_owner() : nullptr;
    // An owner number is written in both forms, with 0 standing for a missing basket or owner.
    fil_write_unique_number(owner != nullptr ? static_cast<int32_t>(owner->get_unique_nr()) : 0);
    if (internal && basket != nullptr)
        fil_write_basket(basket, this);
    write_definition_node();
    basic_ud_write_node(content_node(), renumber_flag);
    // The lock bit is masked out, so a type that is locked now is not recorded as locked.
    out->put_int(static_cast<int32_t>(node->codeset & ~att_object_locked));
    basic_ud_write_icon(out, node);
    out->put_int(static_cast<int32_t>(tag_props | static_cast<uint32_t>(count_props())));
    basic_ud_write_par_entries(out, this);
    out->put_int(static_cast<int32_t>(tag_vis | static_cast<uint32_t>(count_vis())));
    // The order within an entry is object first, then node number, the reverse of the script form.
    // The tag_vis case of the reader depends on it.
    for (zor_node_rec* m = section(3) != nullptr ? section(3)->right : nullptr; m != nullptr; m = m->right) {
        fil_write_object_reference(static_cast<Zor_object*>(dbm_get_info_from_node(m, glob_udot_or_uda_info_id)));
        basic_ud_write_node(m, renumber_flag);
    }
    zor_node_rec* element = section(4) != nullptr ? section(4)->right : nullptr;
    // At most one base is written, the first in the list, so the count in the tag is 0 or 1 and
    // must match what follows.
    out->put_int(static_cast<int32_t>(tag_base | (element != nullptr ? 1u : 0u)));
    if (element != nullptr) {
        basic_write_node_reference(element->down);
        basic_ud_write_node(element, renumber_flag);
    }
    out->put_int(static_cast<int32_t>(tag_tail));
    basic_ud_write_text(out, node->name);
    out->put_int(instance);
    // The closing 0 is below tag_header and so ends the reader's loop.
    out->put_int(0);
    return true;
}

namespace {
// With 3D on, the applications learn of a base whose type has a definition
// basket, one after the other until one of them takes it.
void tell_base_read(Basic_udot_rec* record, zor_node_rec* base)
{
    // The cast gives null when the base has no definition record or one of another kind, and then
    // no event is sent.
    auto* base_record = dynamic_cast<Basic_udot_rec*>(basic_ud_definition_of(base));
    if (base_record == nullptr || base_record->basket == nullptr)
        return;
    Basic_udot_base_read event{record, base_record};
    glob_applic_array().send_node_event(&n_basic_basic_multi_purpos_reason_2, &event);
}
}  // namespace

zor_boolean Basic_udot_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    const int version = basic_record_version(input);
    Zor_mif_buffer_class* in = version >= 0 && version <= 2 ? basic_in(input) : nullptr;
    if (in == nullptr)
        return false;
    Zor_dynstring help1, help2;
    // Version 0 records have no documentation texts; trying to read them would consume the first
    // tagged word. Both strings simply stay empty then.
    if (version >= 1 && (!basic_ud_read_text(in, &help1, help_limit) || !basic_ud_read_text(in, &help2, help_limit)))
        return false;
    Basic_ud_read_state st;
    Basic_ud_current& current = basic_current_udot();
    Basic_ud_read_context context(this);
    // Every failure exit from here on has to call this before returning, so that the context can
    // undo what the read state records.
    auto restore = [&]() { context.fail(st); };
    bool ok = true;
    // A word below tag_header ends the record, normally the closing 0. A failed block or a read
    // error ends the loop too and is sorted out after it.
    for (uint32_t word = static_cast<uint32_t>(in->get_int()); ok && !in->read_error() && word >= tag_header;
         word = static_cast<uint32_t>(in->get_int())) {
        const uint32_t count = word & ~tag_mask;
        switch (word & tag_mask) {
        case tag_header: {
            uint32_t owner_number = 0;
            if (word == form_internal) {
                st.internal = true;
                dbm_loading_user_definition = true;
                int32_t number = 0;
                st.existing = basic_read_node_reference(&number);
                // The number may already belong to a node that is no object type; such a node can
                // be neither kept nor replaced by this record, so the read fails.
                if (st.existing != nullptr && !basic_ud_node_of_kind(st.existing, false)) {
                    restore();
                    return false;
                }
                // An installed type is kept unless the decision below says otherwise. While skip
                // is set, the blocks are still read to keep the position in the file, but their
                // nodes, bases and methods are not applied.
                st.skip = st.existing != nullptr;
                Zor_object* model = dbm_new_model("udot", nullptr, false, false, nullptr, dbm_blob_kind("udot"));
                if (model == nullptr) {
                    restore();
                    return false;
                }
                model->get_user_rec()->definition_model = true;
                // The new model becomes the active basket, and this record's own, before the
                // embedded basket is read into it.
                dbm_set_active_basket(model->get_user_rec());
                basket = model->get_user_rec();
                ok = fil_read_object_number(nullptr, fil_read_next_word(), false, &owner_number) &&
                     fil_read_embedded_basket(basket, nullptr);
                if (!ok) {
                    restore();
                    return false;
                }
                if (st.existing != nullptr) {
                    basic_ud_decide_embedded(st, false);
                    // The old nodes must leave the index before the header nodes are read below,
                    // because the new ones come in under the same numbers.
                    if (st.replace)
                        take_out_tree(this, st.existing);
                }
                basic_ud_number_embedded_owner(basket, st, owner_number);
                current.basket = basket;
            } else if (word == form_external || word == form_external_old) {
                // Only the newer external form carries an owner number; reading one from the old
                // form would swallow the start of the header nodes.
                if (word == form_external)
                    ok = fil_read_object_number(&owner_number, fil_read_next_word(), false, nullptr);
            } else {
                fau_severe_error("error in udot file format");
                // The break leaves only the switch; the zero is what the test after the switch
                // uses to end the loop.
                word = 0;
                break;
            }
            ok = ok && basic_ud_read_header_nodes(in, this, st);
            break;
        }
        case tag_props: {
            // Properties need the node from the header, so a property block that comes first
            // fails, unless the record is only being skipped over.
            if (node == nullptr && !st.skip) {
                restore();
                return false;
            }
            ok = basic_ud_read_par_entries(in, this, static_cast<int32_t>(count), version >= 2, st.skip, &st.missing);
            break;
        }
        case tag_base:
            for (uint32_t i = 0; ok && i < count && !in->read_error(); ++i) {
                int32_t base_number = 0, element_number = 0;
                zor_node_rec* base = basic_read_node_reference(&base_number);
                basic_read_node_reference(&element_number);
                // An unknown base is first loaded by its number. If that fails too, "user" takes
                // its place and the gap is noted in st.missing, so the type still loads.
                if (base == nullptr && !st.skip) {
                    base = dbm_load_udo_by_number(static_cast<uint32_t>(base_number));
                    if (base == nullptr) {
                        base = &n_basic_user;
                        st.missing = true;
                    }
                }
                if (fut_3d_is_active)
                    tell_base_read(this, base);
                // During a reload the existing bases stay; both references were read anyway to
                // reach the next entry.
                if (!st.skip && !reloading && base != node)
                    set_base_class(base, element_number);
            }
            break;
        case tag_tail: {
            Zor_dynstring name;
            ok = basic_ud_read_text(in, &name);
            instance = in->get_int();
            if (!st.skip && node != nullptr)
                dbm_rename_node(node, name.is_empty() ? nullptr : name.content());
            break;
        }
        case tag_vis:
            for (uint32_t i = 0; ok && i < count && !in->read_error(); ++i) {
                Zor_object* object = nullptr;
                fil_read_reference(&object, true);
                int32_t vis_number = 0;
                basic_read_node_reference(&vis_number);
                if (!st.skip && !reloading)
                    add_vis_method(object, vis_number);
            }
            break;
        default:
            fau_severe_error("error in udot file format");
            word = 0;
            break;
        }
        if (word == 0)
            break;
    }
    // Catches failures that only left the loop, including read errors, which do not clear ok by
    // themselves.
    if (!ok || in->read_error()) {
        restore();
        return false;
    }
    // A skipped or reloaded record is left out, since its bases were not set from the file and an
    // empty list would say nothing about the type.
    if (!st.skip && !reloading && node != nullptr)
        complete_base(this);
    basic_ud_finish_read(this, st, context, help1,
                         att_object_locked);
    // Comes last because the property records kept by take_out_tree have to remain available until
    // reading is finished.
    drop_taken();
    if (st.internal && fil_tracing())
        mes_printf("UDO '%s' was read internally.\n", dbm_node_name(node));
    return true;
}
