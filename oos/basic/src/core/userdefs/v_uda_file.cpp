// The model-file form of a user-defined action's record (class version 9):
// help texts, a header section (the whole definition in the internal form,
// or the reference to its own file), the result, the parameters and a tail.
//
// A record read from a model in place of one already installed never
// silently replaces it: the installed definition stays unless the option
// "extern" is set false, and either way the user is told which one won.

#include "basic_core/s_ud_forms.h"
#include "basic_core/s_ud_params.h"
#include "basic_core/v_uda_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"

#include "basic_records/v_pattern.h"
#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "runtime/fau.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"

namespace {
constexpr uint32_t tag_mask = 0xF0000000u;
constexpr uint32_t tag_header = 0x10000000u;
constexpr uint32_t form_external_old = 0x10000000u;
constexpr uint32_t form_internal = 0x11000000u;
constexpr uint32_t form_external = 0x12000000u;
constexpr uint32_t tag_result = 0x20000000u;
constexpr uint32_t tag_pars = 0x30000000u;
constexpr uint32_t tag_tail = 0x60000000u;
constexpr int32_t help_limit = 255;

}  // namespace

zor_boolean Basic_uda_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr || node == nullptr)
        return false;
    const char* help = dbm_get_tooltip_of_node(node);
    basic_ud_write_text(out, help != nullptr ? help : "");
    basic_ud_write_text(out, "");
    const bool internal = basket == nullptr || basket->file_name.is_empty();
    out->put_int(static_cast<int32_t>(internal ? form_internal : form_external));
    if (internal) {
        out->put_char(static_cast<char>(n_basic_dynstring.version_nr));
        basic_ud_write_text(out, source);
        write_definition_node();
        out->put_char(basket != nullptr ? 1 : 0);
    }
    if (basket != nullptr) {
        Zor_object* owner = basket->get_owner();
        fil_write_unique_number(owner != nullptr ? static_cast<int32_t>(owner->get_unique_nr()) : 0);
        if (internal)
            fil_write_basket(basket, this);
    }
    write_definition_node();
    basic_ud_write_node(result_node(), renumber_flag);
    out->put_int(static_cast<int32_t>(node->codeset & ~att_action_locked));
    basic_ud_write_icon(out, node);
    out->put_int(static_cast<int32_t>(tag_result));
    Basic_uda_result* r = result();
    const int32_t kind = r != nullptr ? r->kind : Basic_uda_result::none;
    out->put_int(kind);
    if (kind == Basic_uda_result::by_node) {
        zor_node_rec* class_node = result_node()->down;
        out->put_char(class_node == nullptr ? 1 : 0);
        if (class_node != nullptr)
            basic_write_node_reference(class_node);
    } else if (kind == Basic_uda_result::by_obj) {
        basic_ud_write_object(r->object);
    }
    out->put_int(static_cast<int32_t>(tag_pars | static_cast<uint32_t>(count_pars())));
    basic_ud_write_par_entries(out, this);
    out->put_int(static_cast<int32_t>(tag_tail));
    Zor_group_rec* members = basic_ud_group_of(effects);
    out->put_char(effects != nullptr ? 1 : 0);
    if (effects != nullptr) {
        out->write_short(last_effect_number);
        basic_ud_write_object(effects);
        for (int i = 0; members != nullptr && i < members->count(); ++i) {
            Zor_object* m = members->at(i);
            int16_t number = effect_number(m);
            if (number == 0) {
                fau_severe_error("No semantic number found for effect of UDA");
                number = ++last_effect_number;
                set_effect_number(m, number);
            }
            out->write_short(number);
            basic_ud_write_object(m);
        }
        out->write_short(0);
    }
    basic_ud_write_text(out, node->name);
    out->put_char(dbm_node_has_attribute(node, att_action_drop) ? 1 : 0);
    out->put_char(dbm_node_has_attribute(node, att_action_temporary) ? 1 : 0);
    out->put_char(with_kex ? 1 : 0);
    out->put_int(0);
    return true;
}

zor_boolean Basic_uda_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    const int version = basic_record_version(input);
    Zor_mif_buffer_class* in = basic_in_version(input, version <= 9 ? version : -1);
    if (in == nullptr || version < 0 || version > 9)
        return false;
    Zor_dynstring help1, help2;
    if (version >= 1 && (!basic_ud_read_text(in, &help1, help_limit) || !basic_ud_read_text(in, &help2, help_limit)))
        return false;
    Basic_ud_read_state st;
    Basic_ud_current& current = basic_current_uda();
    Basic_ud_read_context context(this);
    bool ok = true;
    for (uint32_t word = static_cast<uint32_t>(in->get_int()); ok && !in->read_error() && word >= tag_header;
         word = static_cast<uint32_t>(in->get_int())) {
        switch (word & tag_mask) {
        case tag_header: {
            uint32_t owner_number = 0;
            if (word == form_internal) {
                st.internal = true;
                dbm_loading_user_definition = true;
                if (version >= 5) {
                    in->get_char();
                    if (!basic_ud_read_text(in, &source)) {
                        context.fail(st);
                        return false;
                    }
                }
                int32_t number = 0;
                st.existing = basic_read_node_reference(&number);
                if (st.existing != nullptr && !basic_ud_node_of_kind(st.existing, true)) {
                    context.fail(st);
                    return false;
                }
                st.skip = st.existing != nullptr;
                if (in->get_char() == 0) {
                    // A definition without template: no model to read into.
                    current.basket = nullptr;
                    basket = nullptr;
                } else {
                    Zor_object* model = dbm_new_model("uda", nullptr, false, false, nullptr, dbm_blob_kind("uda"));
                    if (model == nullptr) {
                        context.fail(st);
                        return false;
                    }
                    model->get_user_rec()->definition_model = true;
                    dbm_set_active_basket(model->get_user_rec());
                    basket = model->get_user_rec();
                    ok = fil_read_object_number(nullptr, fil_read_next_word(), false, &owner_number);
                    if (ok && !fil_read_embedded_basket(basket, nullptr))
                        st.skip = true;
                }
                if (st.existing != nullptr && ok)
                    basic_ud_decide_embedded(st, true);
                basic_ud_number_embedded_owner(basket, st, owner_number);
                current.basket = basket;
            } else if (word == form_external || word == form_external_old) {
                if (word == form_external)
                    ok = fil_read_object_number(&owner_number, fil_read_next_word(), false, nullptr);
            } else {
                fau_severe_error("error in uda file format");
                word = 0;
                break;
            }
            ok = ok && basic_ud_read_header_nodes(in, this, st);
            break;
        }
        case tag_result: {
            const int32_t kind = in->get_int();
            if (kind < Basic_uda_result::none || kind > Basic_uda_result::by_obj) {
                context.fail(st);
                return false;
            }
            auto* r = new Basic_uda_result;
            r->kind = kind;
            if (kind == Basic_uda_result::by_node && in->get_char() == 0) {
                int32_t number = 0;
                r->class_node = basic_read_node_reference(&number);
                if (r->class_node == nullptr && !st.skip && !reloading) {
                    r->class_node = dbm_load_udo_by_number(static_cast<uint32_t>(number));
                    if (r->class_node == nullptr) {
                        r->class_node = &n_basic_user;
                        st.missing = true;
                    }
                }
            } else if (kind == Basic_uda_result::by_obj) {
                r->object = basic_ud_read_object(version >= 7);
            }
            if (st.skip || reloading || node == nullptr) {
                delete r;
            } else {
                set_result(r, result_node() != nullptr ? result_node()->number : 0);
                if (result_node()->down != nullptr)
                    dbm_node_set_attribute(node, att_action_void, false);
            }
            break;
        }
        case tag_pars:
            if (node == nullptr && !st.skip) {
                context.fail(st);
                return false;
            }
            ok = basic_ud_read_par_entries(in, this, static_cast<int32_t>(word & ~tag_mask), version >= 7, st.skip, &st.missing);
            break;
        case tag_tail: {
            if (version >= 6 && in->get_char() != 0) {
                const int16_t last = in->get_short();
                Zor_object* group = basic_ud_read_object(version >= 9);
                if (!st.skip && !reloading) {
                    effects = group;
                    last_effect_number = last;
                }
                for (int16_t number = in->get_short(); number != 0 && !in->read_error(); number = in->get_short()) {
                    Zor_object* member = basic_ud_read_object(version >= 7);
                    if (!st.skip && !reloading && member != nullptr)
                        set_effect_number(member, number);
                }
            }
            Zor_dynstring name;
            ok = basic_ud_read_text(in, &name);
            const bool drop = in->get_char() != 0;
            const bool temporary = in->get_char() != 0;
            with_kex = in->get_char() != 0;
            if (!st.skip && node != nullptr) {
                dbm_rename_node(node, name.is_empty() ? nullptr : name.content());
                dbm_node_set_attribute(node, att_action_drop, drop);
                dbm_node_set_attribute(node, att_action_temporary, temporary);
            }
            if (with_kex && version == 2) {
                // The program's file name of that version: read and dropped.
                Zor_value* dropped = nullptr;
                in->get_char();
                ok = ok && fil_read_inner_value(input, dropped = dbm_new_value(&n_basic_symbolic_name), 2);
                delete dropped;
            }
            break;
        }
        default:
            fau_severe_error("error in uda file format");
            word = 0;
            break;
        }
        if (word == 0)
            break;
    }
    if (!ok || in->read_error()) {
        context.fail(st);
        return false;
    }
    basic_ud_finish_read(this, st, context, help1,
                         att_action_locked);
    return true;
}
