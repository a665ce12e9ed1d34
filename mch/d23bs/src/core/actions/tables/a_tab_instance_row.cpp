// The row selection of a table ("tab_instance_row"): its result holds the
// selection record (table object, index column, comparison, key). A key
// given by an object ("Value from object") is also the action's parameter
// "refer_var", so that the selection is evaluated again whenever the key
// object changes; a constant key leaves a placeholder object there.

#include "actions/values/a_value_action.h"

#include "d23bs_core/d23bs_classes_actions_table.h"
#include "d23bs_core/o_tab.h"
#include "d23bs_core/s_create.h"
#include "d23bs_core/s_tables.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_values/s_table_nested.h"
#include "d23bs_values/v_tab_instance_rec.h"

#include "basic_records/v_dynstring.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <algorithm>
#include <vector>

namespace {
zor_node_rec* const branches[] = {&n_d23bs_tab_instance_row_refer_var_refer_nil,
                                  &n_d23bs_tab_instance_row_refer_var_refer_angle,
                                  &n_d23bs_tab_instance_row_refer_var_refer_length,
                                  &n_d23bs_tab_instance_row_refer_var_refer_string};

// The alternative as it stands in the list: unresolved, or the branch.
Zor_par* refer_par(const Zor_action* action)
{
    if (Zor_par* p = action->find_par(&n_d23bs_tab_instance_row_refer_var))
        return p;
    for (zor_node_rec* branch : branches)
        if (Zor_par* p = action->find_par(branch))
            return p;
    return nullptr;
}

// An unresolved alternative in the place of the one in the list.
Zor_par* fresh_alternative(Zor_action* action)
{
    Zor_par* old = refer_par(action);
    if (old == nullptr)
        return nullptr;
    if (old->get_node() == &n_d23bs_tab_instance_row_refer_var)
        return old;
    Zor_par* fresh = dbm_prepare_par(&n_d23bs_tab_instance_row_refer_var, false, action);
    if (fresh == nullptr)
        return nullptr;
    if (!d23bs_replace_action_par(action, old, fresh)) {
        delete fresh;
        return nullptr;
    }
    return fresh;
}

// The key object as "refer_var": the branch of its type holds it.
void link_key_object(Zor_action* action, Zor_object* key)
{
    if (key == nullptr)
        return;
    Zor_par* current = refer_par(action);
    if (current != nullptr && current->is_objectpar() && current->get_object() == key)
        return;
    zor_node_rec* chosen = nullptr;
    for (zor_node_rec* branch : branches)
        if (branch->down != nullptr && key->get_main_type() == branch->down) {
            chosen = branch;
            break;
        }
    Zor_par* alternative = fresh_alternative(action);
    if (chosen == nullptr || alternative == nullptr)
        return;
    if (alternative->resolve(chosen, action) != nullptr)
        action->store_object_par(key, chosen);
}

// A constant key leaves a placeholder object (a nilprim without reference)
// in "refer_var".
void link_placeholder(Zor_action* action)
{
    Zor_par* current = refer_par(action);
    if (current != nullptr && current->get_node() == &n_d23bs_tab_instance_row_refer_var_refer_nil &&
        current->get_object() != nullptr)
        return;
    Zor_basket_rec* basket = action->get_basket() != nullptr ? action->get_basket() : dbm_get_active_basket();
    // The module's one placeholder of the model: no step of the user's.
    const bool journal = dbm_protocol_on();
    dbm_toggle_protocol(false);
    Zor_object* placeholder = d23bs_create_nilprim_object(basket);
    dbm_toggle_protocol(journal);
    Zor_par* alternative = fresh_alternative(action);
    if (placeholder == nullptr || alternative == nullptr)
        return;
    if (alternative->resolve(&n_d23bs_tab_instance_row_refer_var_refer_nil, action) == nullptr ||
        !action->store_object_par(placeholder, &n_d23bs_tab_instance_row_refer_var_refer_nil))
        return;
    // The placeholder is the action's own: a journal leaves the argument
    // empty, and its replay makes a placeholder of its own.
    if (Zor_par* made = action->find_par(&n_d23bs_tab_instance_row_refer_var_refer_nil))
        made->set_from_optional(true);
}

// The actions whose key object was linked since their last execution.
std::vector<const Zor_action*>& key_marks()
{
    static std::vector<const Zor_action*> marks;
    return marks;
}

bool take_key_mark(const Zor_action* action)
{
    auto& marks = key_marks();
    const auto at = std::find(marks.begin(), marks.end(), action);
    if (at == marks.end())
        return false;
    marks.erase(at);
    return true;
}

void link(Zor_action* action, D23bs_tab_instance_rec* selection)
{
    if (selection->key_from_object == 1) {
        link_key_object(action, selection->key_object);
        if (std::find(key_marks().begin(), key_marks().end(), action) == key_marks().end())
            key_marks().push_back(action);
    } else {
        link_placeholder(action);
    }
}

bool is_database(const D23bs_tab_instance_rec* selection)
{
    const D23bs_table_rec* table = selection != nullptr ? selection->table() : nullptr;
    return table != nullptr && D23bs_table_rec::is_database(table->get_storage_type());
}

bool changed(const Zor_action* action, const zor_node_rec* node)
{
    const Zor_par* par = action->find_par(node);
    return par != nullptr && par->is_given();
}
}  // namespace

void D23bs_tab_instance_row_tab::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_file || action == nullptr || !is_set())
        return;
    Zor_par* name = action->find_par(&n_d23bs_tab_instance_row_name);
    if (name != nullptr && name->is_set())
        return;
    Basic_dynstring text;
    const char* object_name = get_object() != nullptr ? get_object()->get_name() : nullptr;
    text.data = object_name != nullptr && *object_name != 0 ? object_name : "??????";
    action->store_value_par(&text, &n_d23bs_tab_instance_row_name);
}

void D23bs_tab_instance_row_colrow::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_file || action == nullptr)
        return;
    auto* selection = dynamic_cast<D23bs_tab_instance_rec*>(get_value());
    Zor_object* table_object = action->select_obj_par(&n_d23bs_tab_instance_row_tab);
    if (selection == nullptr || table_object == nullptr)
        return;
    d23bs_refresh_table_object(table_object, false);
    table_object->uneval(false);
    table_object->eval();
    selection->table_object = table_object;
    if (reason == &dbm_pre_or_post_for_dialog && is_database(selection))
        d23bs_load_database_table(table_object, false);
}

void D23bs_tab_instance_row_colrow::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_file || action == nullptr)
        return;
    auto* selection = dynamic_cast<D23bs_tab_instance_rec*>(get_value());
    if (selection == nullptr)
        return;
    if (reason == &dbm_pre_or_post_for_dialog && is_database(selection))
        if (D23bs_table_rec* table = selection->table())
            table->clear_contents();
    if (!is_set())
        return;
    // An edit that takes the key from an object no longer offers the
    // placeholder as the key's default.
    if (reason == &dbm_pre_or_post_for_dialog && !action->first_exec_on() && selection->key_from_object == 1) {
        const bool journal = dbm_protocol_on();
        dbm_toggle_protocol(false);
        dbm_set_optional_off(&n_d23bs_tab_instance_row_refer_var_refer_nil, dbm_get_active_basket(), false);
        dbm_toggle_protocol(journal);
    }
    link(action, selection);
}

// At an edit (the action has been closed before) a fresh placeholder is
// the default of the key, so that a key from the table leaves one there.
void D23bs_tab_instance_row::PRE_ACTION(const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_dialog || first_exec_on())
        return;
    Zor_basket_rec* basket = get_basket() != nullptr ? get_basket() : dbm_get_active_basket();
    const bool journal = dbm_protocol_on();
    dbm_toggle_protocol(false);
    if (Zor_object* placeholder = d23bs_create_nilprim_object(basket))
        dbm_set_optional_object(&n_d23bs_tab_instance_row_refer_var_refer_nil, placeholder, dbm_optional_level_model,
                                basket);
    dbm_toggle_protocol(journal);
}

void D23bs_tab_instance_row::EXECUTE(zor_boolean& ok)
{
    Zor_object* table_object = select_obj_par(&n_d23bs_tab_instance_row_tab);
    zor_boolean found = false;
    auto* selection = dynamic_cast<D23bs_tab_instance_rec*>(select_value_par(&n_d23bs_tab_instance_row_colrow, found));
    const auto* name = dynamic_cast<const Basic_dynstring*>(select_value_par(&n_d23bs_tab_instance_row_name, found));
    const bool name_changed = changed(this, &n_d23bs_tab_instance_row_name);
    const bool others_changed = first_exec_on() || changed(this, &n_d23bs_tab_instance_row_tab) ||
                                changed(this, &n_d23bs_tab_instance_row_colrow) ||
                                (refer_par(this) != nullptr && refer_par(this)->is_given());
    if (!ok)
        return;
    if (selection == nullptr || table_object == nullptr) {
        ok = false;
        return;
    }
    selection->table_object = table_object;
    const bool key_linked = take_key_mark(this);
    if (name_changed && name != nullptr && select_result() != nullptr)
        select_result()->set_name(name->data.content());
    if (!others_changed && name_changed)
        return;
    const bool database = is_database(selection);
    if (!database && selection->check_index() != 0) {
        mes_report_error(d23bs_application(), 15, MES_WARNING, "Index is not set correctly. Please edit index again");
        ok = false;
        return;
    }
    D23bs_result<D23bs_tab_instance> result{this};
    if (!result) {
        ok = false;
        return;
    }
    result->COPY(selection, 0);
    if (selection->key_from_object != 1 || selection->key_object == nullptr ||
        dynamic_cast<D23bs_nilprim*>(selection->key_object) != nullptr)
        return;
    selection->key_object->eval();
    if (!key_linked) {
        Zor_par* current = refer_par(this);
        if (current == nullptr || current->get_object() != selection->key_object)
            link_key_object(this, selection->key_object);
    }
    int32_t line = -1;
    if (selection->find_row(&line) != 0 && !database)
        mes_report_error(d23bs_application(), 14, MES_WARNING,
                         "Index is invalid because value cannot be selected from table");
}
