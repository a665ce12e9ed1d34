#include "basic_core/v_ud_definition.h"

#include "basic_core/s_ud_forms.h"
#include "runtime/mif_buffer.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_schema/basic_nodes_actions_configure.h"

#include "basic_records/v_boolean.h"
#include "dbm/dbm_journal_off.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_optional.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <vector>

bool basic_ud_node_of_kind(const zor_node_rec* node, bool uda)
{
    return node != nullptr && node->typ == (uda ? appl_actions_of_application : appl_objects_of_application) &&
           dbm_node_has_attribute(node, uda ? att_action_user : att_object_user);
}

Basic_ud_definition* basic_ud_definition_of(const zor_node_rec* node)
{
    if (node == nullptr || !basic_ud_node_of_kind(node, node->typ == appl_actions_of_application))
        return nullptr;
    auto* record = static_cast<Zor_user_definition_rec*>(dbm_get_info_from_node(node, glob_udot_or_uda_info_id));
    return dynamic_cast<Basic_ud_definition*>(record);
}

prop_or_par_info_rec* basic_ud_description_of(const zor_node_rec* node)
{
    return node != nullptr ? static_cast<prop_or_par_info_rec*>(dbm_get_info_from_node(node, glob_udot_or_uda_info_id))
                           : nullptr;
}

Basic_ud_definition* basic_ud_install(Basic_ud_definition* definition, bool register_node)
{
    if (definition == nullptr || definition->node == nullptr)
        return nullptr;
    zor_node_rec* node = definition->node;
    Zor_value* copy = dbm_new_value(definition->as_value()->get_node());
    auto* record = dynamic_cast<Basic_ud_definition*>(copy);
    if (record == nullptr) {
        delete copy;
        return nullptr;
    }
    copy->COPY(definition->as_value(), 0);
    if (Basic_ud_definition* old = basic_ud_definition_of(node); old != nullptr && old != definition) {
        dbm_remove_info_from_node(node, glob_udot_or_uda_info_id);
        delete old->as_value();
    } else if (old != nullptr) {
        dbm_remove_info_from_node(node, glob_udot_or_uda_info_id);
    }
    dbm_add_info_to_node(node, glob_udot_or_uda_info_id, static_cast<Zor_user_definition_rec*>(record));
    if (register_node)
        dbm_register_user_definition(node);
    return record;
}

Basic_ud_current& basic_current_uda()
{
    static Basic_ud_current current;
    return current;
}

Basic_ud_current& basic_current_udot()
{
    static Basic_ud_current current;
    return current;
}

Zor_basket_rec* basic_ud_definition_basket(bool uda, const char* name)
{
    Basic_ud_current& current = uda ? basic_current_uda() : basic_current_udot();
    if (current.basket != nullptr)
        return current.basket;
    // A definition made from its script form outside a define command gets a
    // model of its own, so that no user model becomes a definition's basket.
    Zor_basket_rec* active = dbm_get_active_basket();
    Zor_object* model = dbm_new_model(name != nullptr ? name : (uda ? "uda" : "udot"), nullptr, false, false, nullptr,
                                      dbm_blob_kind(uda ? "uda" : "udot"));
    dbm_set_active_basket(active);
    if (model == nullptr)
        return nullptr;
    model->get_user_rec()->definition_model = true;
    return model->get_user_rec();
}

void basic_ud_mark_basket(Basic_ud_definition* definition)
{
    if (definition == nullptr || definition->basket == nullptr)
        return;
    definition->basket->definition_model = true;
    if (Zor_object* owner = definition->basket->get_owner()) {
        owner->set_flag(flag_deleted, true);
        // The definition's model is the program's own, made for the
        // definition and found by its name: taking that name binds nothing
        // in the journal (bound under its first name, a replay would look
        // for that model before the definition that makes it is read).
        if (definition->node != nullptr && definition->node->name != nullptr) {
            const Dbm_journal_off quiet;
            owner->set_name(definition->node->name, true);
        }
    }
}

namespace {
bool load_rule_extern = true;
}

void basic_ud_set_load_rule(bool keep_installed) { load_rule_extern = keep_installed; }

bool basic_ud_extern_option()
{
    Dbm_optional_found found;
    if (dbm_optional_set_for_model(&n_basic_option_load_rule_extern, dbm_get_active_basket(), &found))
        if (auto* flag = dynamic_cast<Basic_boolean*>(found.value))
            return flag->data;
    return load_rule_extern;
}

bool basic_ud_remove_par(Basic_ud_definition* definition, zor_node_rec* n)
{
    zor_node_rec* section = definition != nullptr ? definition->par_section() : nullptr;
    if (section == nullptr || n == nullptr)
        return false;
    zor_node_rec* before = section;
    while (before->right != nullptr && before->right != n)
        before = before->right;
    if (before->right != n)
        return false;  // not in this definition: nothing changes
    before->right = n->right;
    n->right = nullptr;
    if (definition->last_par_node() == n)
        definition->last_par_node() = before;
    prop_or_par_info_rec* d = basic_ud_description_of(n);
    dbm_remove_info_from_node(n, glob_udot_or_uda_info_id);
    Basic_prop_or_par_rec::free_item(d);
    basic_ud_unmap_par_node(n);
    basic_ud_unregister_icon_source(n);
    dbm_free_node(n);
    return true;
}

bool basic_ud_move_par(Basic_ud_definition* definition, zor_node_rec* n, zor_node_rec* b)
{
    zor_node_rec* section = definition != nullptr ? definition->par_section() : nullptr;
    if (section == nullptr || n == nullptr || n == b)
        return false;
    zor_node_rec* p = section;
    while (p->right != nullptr && p->right != n)
        p = p->right;
    if (p->right != n)
        return false;
    zor_node_rec*& last = definition->last_par_node();
    if (b == nullptr) {
        if (last == n)
            return false;
        p->right = n->right;
        n->right = nullptr;
        last->right = n;
        last = n;
        return true;
    }
    if (n->right == b)
        return false;
    zor_node_rec* q = section;
    while (q->right != nullptr && q->right != b)
        q = q->right;
    if (q->right != b)
        return false;  // the other node is not in this list: nothing moves
    p->right = n->right;
    if (last == n)
        last = p;
    // Unlinking N may have made P the predecessor of B.
    if (q == n)
        q = p;
    n->right = b;
    q->right = n;
    return true;
}

void basic_ud_take_over(Basic_ud_definition* definition, zor_node_rec* existing)
{
    zor_node_rec* node = definition->node;
    if (existing == nullptr || node == nullptr || existing == node)
        return;
    Basic_ud_definition* old = basic_ud_definition_of(existing);
    zor_node_rec* list_link = existing->right;
    if (existing->in_cache)
        nod_remove_node(existing);
    if (node->in_cache)
        nod_remove_node(node);
    dbm_remove_info_from_node(existing, glob_udot_or_uda_info_id);
    if (old != nullptr && old != definition)
        delete old->as_value();
    zor_node_rec content = *node;
    // The record's node gives up what it owned: the existing node owns it now.
    node->name = nullptr;
    node->owns_name = 0;
    node->info_list = nullptr;
    node->down = nullptr;
    if (existing->owns_name)
        delete[] const_cast<char*>(existing->name);
    *existing = content;
    existing->right = list_link;
    existing->in_cache = 0;
    existing->hnext = nullptr;
    nod_insert_node(existing);
    // The parameter nodes named the record's node as theirs (its sections
    // are the existing node's now).
    definition->node = existing;
    zor_node_rec* section = definition->par_section();
    for (zor_node_rec* p = section != nullptr ? section->right : nullptr; p != nullptr; p = p->right)
        if (basic_udot_node_of_prop_node(p) == node)
            basic_ud_map_par_node(p, existing);
    dbm_free_node(node);
}

void basic_ud_retire_tree(zor_node_rec* tree)
{
    // Never freed: what names its nodes is not known.
    static auto* retired = new std::vector<zor_node_rec*>();
    if (tree != nullptr)
        retired->push_back(tree);
}

void basic_ud_report_winner(int number, const char* text, const zor_node_rec* node)
{
    mes_printf("%s\n", mes_translate_message(basic_application(), number, MES_WARNING, text, dbm_node_name(node)));
    mes_report_error(basic_application(), number, MES_WARNING, text, dbm_node_name(node));
}

namespace {
// The model of a template that no definition keeps: never offered, and
// freed when the read ends.
void leave_model(Zor_basket_rec* basket)
{
    basket->definition_model = true;
    if (Zor_object* owner = basket->get_owner()) {
        owner->set_flag(flag_deleted, true);
        fil_free_when_read_ends(owner);
    }
}
}  // namespace

Basic_ud_read_context::Basic_ud_read_context(Basic_ud_definition* definition)
    : definition_(definition), node_before_(definition->node), basket_before_(definition->basket),
      current_(definition->is_uda() ? basic_current_uda() : basic_current_udot()), saved_(current_),
      active_(dbm_get_active_basket()), loading_(dbm_loading_user_definition)
{
}

void Basic_ud_read_context::fail(const Basic_ud_read_state& state)
{
    Basic_ud_definition* d = definition_;
    zor_node_rec* made = d->node;
    // A type's copy that was to take an installed type's place reused that
    // type's property nodes: they go back to it first.
    d->give_back_taken();
    // Only nodes this reading made, of a definition attached nowhere.
    if (made != nullptr && made != node_before_ && made != state.existing && !d->reloading &&
        basic_ud_definition_of(made) == nullptr && d->unlink_failed()) {
        basic_ud_unregister_icon_source(made);
        basic_ud_free_tree(made);
    }
    // The template's objects may stand in the read's lists until it ends:
    // the model stays, never offered, until then; the record keeps the
    // basket it had.
    if (d->basket != nullptr && d->basket != basket_before_) {
        leave_model(d->basket);
        d->basket = basket_before_;
    }
    if (state.replace && state.existing != nullptr)
        basic_ud_put_tree_back(state.existing);
    restore();
}

void Basic_ud_read_context::restore()
{
    current_ = saved_;
    dbm_set_active_basket(active_);
    dbm_loading_user_definition = loading_;
}

void basic_ud_finish_read(Basic_ud_definition* definition, const Basic_ud_read_state& state,
                          Basic_ud_read_context& context, const Zor_dynstring& help, uint32_t locked_attribute)
{
    if (!state.skip)
        basic_ud_mark_basket(definition);
    // A record of a definition installed already stands for the installed
    // one (it is written again as that definition).
    Zor_basket_rec* own_basket = definition->basket;
    if (state.skip && state.existing != nullptr) {
        Basic_ud_definition* installed = basic_ud_definition_of(state.existing);
        if (installed != nullptr && installed != definition && installed->is_uda() == definition->is_uda())
            definition->as_value()->COPY(installed->as_value(), 0);
        else if (definition->node == nullptr)
            definition->node = state.existing;
    }
    if (state.internal) {
        if (state.replace && state.existing != nullptr) {
            definition->take_over_node(state.existing);
            basic_ud_install(definition, false);
        } else if (state.skip) {
            // The installed definition keeps its own template.
            if (own_basket != nullptr && context.made(own_basket)) {
                leave_model(own_basket);
                if (definition->basket == own_basket)
                    definition->basket = nullptr;
            }
        } else {
            basic_ud_install(definition, true);
        }
        context.restore();
    }
    if (state.missing)
        definition->renumber();
    if (!state.skip && definition->node != nullptr && !help.is_empty())
        dbm_store_tooltip_of_node(definition->node, help.content());
    Basic_ud_current& current = definition->is_uda() ? basic_current_uda() : basic_current_udot();
    if (definition->node != nullptr && (current.record == nullptr || current.record->node != definition->node))
        dbm_node_set_attribute(definition->node, locked_attribute, false);
}

bool basic_ud_read_header_nodes(Zor_mif_buffer_class* in, Basic_ud_definition* definition, Basic_ud_read_state& state)
{
    int32_t number = 0, second = 0;
    zor_node_rec* known = basic_read_node_reference(&number);
    basic_read_node_reference(&second);
    // A record that names another kind's node (an action's for a type, a
    // class's for an action) is damaged: it would stand for that node and
    // take what hangs in its sections for its own entries.
    if (known != nullptr && !definition->reloading && !basic_ud_node_of_kind(known, definition->is_uda()))
        return false;
    if (!state.internal && known != nullptr && !definition->reloading) {
        state.skip = true;
        state.existing = known;
    }
    if (state.skip) {
        in->get_int();
        return basic_ud_skip_icon(in);
    }
    if (!definition->reloading) {
        // Numbers another node has already: the record is damaged (a node
        // made under such a number could never be found).
        if ((number != 0 && nod_find_node(number) != nullptr) || (second != 0 && nod_find_node(second) != nullptr))
            return false;
        definition->create_definition(number, second);
    }
    if (definition->node == nullptr)
        return false;
    definition->node->codeset = static_cast<uint32_t>(in->get_int());
    return basic_ud_read_icon(in, definition->node);
}

bool basic_ud_read_script_numbers(const Kex_symbol_rec* cell, element_pointer* at, int32_t* number,
                                  int32_t* second_number, const char* first_message, const char* second_message)
{
    bool ok = kex_group_get_first(cell->deref(), at) && basic_ud_read_number(*at, number);
    basic_ud_trace(ok, !ok, first_message);
    if (!ok)
        return false;
    ok = kex_group_next(at) && basic_ud_read_number(*at, second_number);
    basic_ud_trace(ok, !ok, second_message);
    return ok;
}

void basic_ud_number_embedded_owner(Zor_basket_rec* basket, const Basic_ud_read_state& state, uint32_t number)
{
    Zor_object* owner = basket != nullptr ? basket->get_owner() : nullptr;
    if (owner == nullptr || state.skip || number == 0 || owner->get_unique_nr() == number)
        return;
    // Never two top objects of one number: a definition model of that
    // number (the one this record replaces) keeps it.
    if (dbm_global_basket()->find_object_by_id(number, false) != nullptr)
        return;
    owner->set_unique_number(number);
}

void basic_ud_decide_embedded(Basic_ud_read_state& state, bool uda)
{
    Basic_ud_definition* installed = basic_ud_definition_of(state.existing);
    const bool from_file =
        installed != nullptr && installed->basket != nullptr && !installed->basket->file_name.is_empty();
    if (basic_ud_extern_option()) {
        if (from_file)
            basic_ud_report_winner(uda ? 55 : 56,
                                   uda ? "External UDA definition  '%s'  overrides the internal definition\nThe next "
                                         "time the model is saved, the internal definition will be lost"
                                       : "External UDOT definition  '%s'  overrides the internal definition\nThe next "
                                         "time the model is saved, the internal definition will be lost",
                                   state.existing);
        return;
    }
    // The model's copy wins only by the load rule, and never without
    // telling: the message is given whether or not the installed one had a
    // file.
    basic_ud_report_winner(uda ? 101 : 102,
                           uda ? "Internal UDA definition overrides the external  '%s'  definition"
                               : "Internal UDOT definition overrides the external  '%s'  definition",
                           state.existing);
    if (uda)
        basic_ud_take_tree_out(state.existing);
    state.replace = true;
    state.skip = false;
}
