// The script form of a user-defined action: a group of the action node's
// number, the result node's number, attributes, icon, result, parameters,
// effects, name, the KEX flag, (a program file) and the documentation.

#include "basic_core/s_ud_forms.h"
#include "basic_core/s_ud_params.h"
#include "basic_core/v_uda_rec.h"

#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "basic_records/v_dynstring.h"

#include <cstring>

namespace {
// Applies to each of the two documentation strings separately: 254 characters pass, 255 make the
// whole group fail.
constexpr int32_t help_limit = 254;

// Nests a group of two strings in the cell: the tooltip, or an empty string when the node has
// none, and a second string that is written empty. Both are stored because read_documentation
// accepts a non-empty group only if it holds exactly two strings.
void documentation(Kex_symbol_rec* cell, const zor_node_rec* node)
{
    Kex_symbol_rec help;
    kex_init_group_return(&help);
    const char* tip = dbm_get_tooltip_of_node(node);
    basic_store_string(&help, tip != nullptr ? tip : "");
    basic_store_string(&help, "");
    kex_store_group_symbol(cell, &help);
}

bool read_documentation(element_pointer at, zor_node_rec* node)
{
    element_pointer h = nullptr;
    Zor_dynstring first, second;
    // No first element means either an empty group or something that is no group at all. The
    // return value of kex_init_group_read tells them apart, so an empty group succeeds and leaves
    // the tooltip untouched.
    if (!kex_group_get_first(at->deref(), &h))
        return kex_init_group_read(at->deref());
    if (!kex_read_string(h->deref(), &first) || first.strlen() > help_limit || !kex_group_next(&h) ||
        !kex_read_string(h->deref(), &second) || second.strlen() > help_limit || !kex_last_element(h))
        return false;
    if (!first.is_empty())
        dbm_store_tooltip_of_node(node, first.content());
    return true;
}
}  // namespace

void Basic_uda_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    // Comes before the node test so that a record without a node still yields an empty group.
    kex_init_group_return(cell);
    if (node == nullptr)
        return;
    zor_node_rec* rn = result_node();
    basic_ud_number_to_group(cell, node->number);
    basic_ud_number_to_group(cell, rn != nullptr ? rn->number : 0);
    basic_ud_attributes_to_group(cell, node);
    basic_ud_icon_to_group(cell, node);
    Basic_uda_result* r = result();
    if (r != nullptr && r->kind == Basic_uda_result::by_obj) {
        basic_store_string(cell, "uda_result_obj");
        basic_store_object(cell, r->object);
    } else if (r != nullptr && r->kind == Basic_uda_result::by_node) {
        basic_store_string(cell, "uda_result_node");
        zor_node_rec* class_node = rn != nullptr ? rn->down : nullptr;
        // The boolean means "no class follows": true ends the result part, false is followed by
        // the class node. READ_FROM_SYMBOL relies on it to know whether to take one more element.
        basic_store_boolean(cell, class_node == nullptr);
        if (class_node != nullptr)
            basic_store_node(cell, class_node);
    } else {
        basic_store_string(cell, "uda_result_no");
    }
    basic_ud_write_par_list(cell, this);
    // The effects get a group of their own with zero or one object in it, so the name keeps its
    // place even when there are no effects.
    Kex_symbol_rec fx;
    kex_init_group_return(&fx);
    if (effects != nullptr)
        basic_store_object(&fx, effects);
    kex_store_group_symbol(cell, &fx);
    basic_store_string(cell, node->name != nullptr ? node->name : "");
    basic_store_boolean(cell, with_kex);
    documentation(cell, node);
}

zor_boolean Basic_uda_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    basic_ud_trace_reset();
    element_pointer at = nullptr;
    int32_t number = 0, result_number = 0;
    if (!basic_ud_read_script_numbers(cell, &at, &number, &result_number, "uda_rec syntax error: uda node",
                                      "uda_rec syntax error: uda result node"))
        return false;
    bool ok = true;
    Basic_ud_current& current = basic_current_uda();
    // If the current record is an action with the number just read, this record starts as a copy
    // of it. With number 12 and a current action 12, COPY runs; with a current action 13,
    // create_definition does.
    const bool remake = current.record != nullptr && current.record->node != nullptr &&
                        current.record->node->number == number && current.record->is_uda();
    if (remake)
        COPY(static_cast<Basic_uda_rec*>(current.record), 0);
    else
        create_definition(number, result_number, true);

    // The element pointer is moved before it is read, so a group that ends too early fails in the
    // same way as an element of the wrong kind.
    ok = kex_group_next(&at) && basic_ud_read_attributes(node, at);
    basic_ud_trace(ok, !ok, "uda_rec syntax error: uda codeset");
    if (!ok)
        return false;
    ok = kex_group_next(&at) && basic_ud_icon_from_group(node, at);
    basic_ud_trace(ok, !ok, "uda_rec syntax error: uda icon");
    if (!ok)
        return false;

    const char* kind = nullptr;
    ok = kex_group_next(&at) && kex_read_string(at->deref(), &kind);
    basic_ud_trace(ok, !ok, "uda_rec syntax error: uda result");
    if (!ok)
        return false;
    if (std::strcmp(kind, "uda_result_node") == 0) {
        bool no_class = false;
        ok = kex_group_next(&at) && kex_read_boolean(at->deref(), &no_class);
        zor_node_rec* class_node = nullptr;
        if (ok && !no_class)
            ok = kex_group_next(&at) && basic_read_node(at->deref(), &class_node);
        basic_ud_trace(ok, !ok, "uda_rec syntax error: uda result node");
        if (!ok)
            return false;
        auto* r = new Basic_uda_result;
        r->class_node = class_node;
        // The number of a result node that already exists wins; the script's number serves only
        // when there is none.
        set_result(r, result_node() != nullptr ? result_node()->number : result_number);
    } else if (std::strcmp(kind, "uda_result_obj") == 0) {
        Zor_object* object = nullptr;
        ok = kex_group_next(&at) && basic_read_object(at->deref(), &object);
        basic_ud_trace(ok, !ok, "uda_rec syntax error: uda result object");
        if (!ok)
            return false;
        auto* r = new Basic_uda_result;
        r->kind = Basic_uda_result::by_obj;
        r->object = object;
        set_result(r, result_node()->number);
    } else if (std::strcmp(kind, "uda_result_no") == 0) {
        auto* r = new Basic_uda_result;
        r->kind = Basic_uda_result::none;
        set_result(r, result_node()->number);
    }
    // Has to come after the attributes were read, since they may carry the void bit, and after
    // set_result, which settles whether a class hangs below the result node.
    if (result_node() != nullptr && result_node()->down != nullptr)
        dbm_node_set_attribute(node, att_action_void, false);

    ok = kex_group_next(&at) && basic_ud_read_par_list(at, this, remake);
    basic_ud_trace(ok, !ok, "uda_rec syntax error: uda parameter");
    if (!ok)
        return false;

    // Cleared first so that an empty or absent effects group leaves no effects behind, even when
    // the record began as a copy.
    effects = nullptr;
    ok = kex_group_next(&at);
    basic_ud_trace(ok, !ok, "uda_rec syntax error: uda effects");
    if (!ok)
        return false;
    // The effects group may be left out. If the element is a group, the pointer steps over it to
    // the name; if it is not, the same element is read as the name below, so a string directly
    // after the parameters is also accepted.
    if (kex_init_group_read(at->deref())) {
        element_pointer fx = nullptr;
        if (kex_group_get_first(at->deref(), &fx)) {
            Zor_object* group = nullptr;
            if (basic_read_object(fx->deref(), &group))
                effects = group;
        }
        ok = kex_group_next(&at);
    }
    if (effects != nullptr)
        number_effects();
    const char* name = nullptr;
    ok = ok && kex_read_string(at->deref(), &name);
    basic_ud_trace(ok, !ok, "uda_rec syntax error: uda name");
    if (!ok)
        return false;
    // Turns the empty string back into a null name, the reverse of what WRITE_TO_SYMBOL does.
    dbm_rename_node(node, *name != 0 ? name : nullptr);

    bool kex_flag = false;
    ok = kex_group_next(&at) && kex_read_boolean(at->deref(), &kex_flag);
    basic_ud_trace(ok, !ok, "uda_rec syntax error: uda with KEX");
    if (!ok)
        return false;
    with_kex = kex_flag;

    if (kex_group_next(&at)) {
        // A string here is the path of the program file, and only when the KEX flag is set.
        // Without the flag the element is taken as documentation, where a string fails because a
        // group is expected.
        if (with_kex && kex_get_string_readonly(at->deref()) != nullptr) {
            const char* file = kex_get_string_readonly(at->deref());
            Zor_dynstring text;
            if (!basic_read_text_file(file, &text)) {
                basic_ud_trace(false, true, "uda_rec syntax error: uda with KEX");
                return false;
            }
            source = text;
            // Nothing after the program file is allowed; the null pointer skips the documentation
            // step.
            if (!kex_group_next(&at))
                at = nullptr;
        }
        if (at != nullptr) {
            ok = read_documentation(at, node) && kex_last_element(at);
            basic_ud_trace(ok, !ok, "uda_rec syntax error: uda documentation");
            if (!ok)
                return false;
        }
    }
    basic_ud_mark_basket(this);
    return true;
}
