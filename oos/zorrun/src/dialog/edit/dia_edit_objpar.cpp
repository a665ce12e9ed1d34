#include "dialog/dia_edit_objpar.h"
#include "create/dia_create_internal.h"

#include "dialog/dia_create.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_edit.h"
#include "dialog/dia_edit_prim.h"
#include "dialog/dia_events.h"
#include "dialog/dia_graphics.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_registries.h"
#include "dialog/dia_select.h"
#include "dialog/dia_show.h"
#include "dialog/dia_support.h"
#include "dialog/dia_windows.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/bro_columns.h"
#include "frame/bro_popups.h"
#include "frame/bro_send.h"
#include "frame/zor_column_window.h"
#include "pcl/pcl_hooks.h"
#include "runtime/mes.h"

using namespace dia_create_detail;

namespace {

// One stay on the parameter. The parameter, the action and the object
// belong to the model watched; after every wait the editor looks whether
// that model is still there before it touches any of them.
class Object_par_editor {
public:
    Object_par_editor(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par* par,
                      zor_node_rec* node, const Dia_model_watch& model)
        : action_mode_(action_mode), object_(object), action_(action), par_(par), node_(node), type_(node->down),
          model_(model)
    {
    }

    bool post_done() const { return post_done_; }

    void pre_action()
    {
        if (pre_pending_ && dbm_node_has_attribute(node_, att_par_pre_action)) {
            pre_or_post(true, action_mode_, par_, action_, object_);
            pre_pending_ = false;
        }
    }

    // Replaces the held object by the candidate through the change path:
    // un-evaluate, set (with the node's check), post-action, re-evaluate
    // with the journal. The same object again or one that would make a
    // loop changes nothing.
    bool replace(Zor_object* candidate, bool remember)
    {
        Zor_object* held = par_->get_object();
        if (candidate == nullptr || candidate == held ||
            dia_would_make_loop(action_mode_, object_, action_, candidate, true))
            return false;
        pre_action();
        const zor_boolean family = !dbm_node_has_attribute(node_, att_par_local_evaluation);
        uneval(family);
        bool taken = par_->set_object(candidate);
        if (taken && dbm_node_has_attribute(node_, att_par_check)) {
            zor_boolean accepted = true;
            dia_par_check(par_, mode_of(action_mode_), action_, object_, &dbm_pre_or_post_for_dialog, &accepted);
            if (!accepted) {
                par_->set_object(held);
                taken = false;
            }
        }
        if (taken && dbm_node_has_attribute(node_, att_par_post_action)) {
            pre_or_post(false, action_mode_, par_, action_, object_);
            post_done_ = true;
            pre_pending_ = true;
        }
        reeval(family, taken);
        if (taken && remember) {
            previous_ = held;
            replaced_ = true;
        }
        return taken;
    }

    // The undo of the last replacement; false when there is none (the
    // event is left for the edit dialog's own undo).
    bool undo()
    {
        if (!replaced_)
            return false;
        dia_accept_event();
        replaced_ = false;
        Zor_object* back = previous_;
        previous_ = nullptr;
        if (back != nullptr && !back->deleted_on())
            replace(back, false);
        return true;
    }

    // A new object for the parameter: one of the type's creating actions,
    // or `abs` for an object made directly from its values.
    bool create_new(zor_node_rec* chosen)
    {
        dia_accept_event();
        Zor_object* made = nullptr;
        zor_boolean made_ok = false;
        {
            Dia_mask_guard mask;
            dia_remove_mask("select_event");
            dia_remove_mask("text_event");
            dia_remove_window_events_from_mask();
            const Dia_windows_saver windows(false);
            one_level_down();
            zor_boolean abort = false;
            if (chosen != nullptr && chosen == dbm_basic_enum_field("abs"))
                made = dia_create_object(type_, &made_ok, &abort, node_);
            else if (chosen != nullptr)
                made = dia_create_action(chosen, &made_ok, &abort);
            if (model_.gone())
                return false;
            if (is(dia_has_event() ? dia_poll_event() : nullptr, "up_event"))
                dia_accept_event();
        }
        if (made_ok && made != nullptr)
            made_ok = replace(made, true);
        return made_ok;
    }

    // The nested edit dialog of the held object, as this model sees it.
    void descend()
    {
        dia_accept_event();
        Zor_object* held = par_->get_object();
        if (held == nullptr)
            return;
        Zor_object* seen =
            dbm_object_seen_from(action_mode_ ? action_ : nullptr, action_mode_ ? nullptr : object_, held);
        Dia_mask_guard mask;
        dia_remove_mask("select_event");
        dia_remove_mask("text_event");
        dia_remove_title_events_from_mask(2);
        dia_remove_column_events_from_mask(dia_column_entries);
        const Dia_windows_saver windows(false);
        one_level_down();
        if (action_mode_)
            dia_lock_action(action_);
        dia_edit_object(seen->get_main_type(), seen);
        // The registry only compares the pointer: safe after a close too.
        if (action_mode_)
            dia_unlock_action(action_);
        if (!model_.gone() && action_mode_)
            dia_expand_to_marked_par(action_);
    }

    zor_node_rec* type() const { return type_; }

private:
    // The lower columns cleared for the nested dialog, the up arrow above
    // them leading back.
    static void one_level_down()
    {
        for (int n = dia_column_entries; n <= dia_column_values; ++n)
            dia_clear_column(n);
        dia_add_mask("up_event");
        dia_show_up_arrow();
    }

    void uneval(zor_boolean family)
    {
        if (action_mode_)
            dia_uneval_action_for_edit(action_, family);
        else
            dia_uneval_object_graphics(object_, family);
    }
    void reeval(zor_boolean family, bool journal)
    {
        if (action_mode_)
            dia_reeval_action_after_edit(action_, journal, family, nullptr);
        else
            dia_reeval_object_graphics(object_, journal, family);
    }

    zor_boolean action_mode_;
    Zor_object* object_;
    Zor_action* action_;
    Zor_par* par_;
    zor_node_rec* node_;
    zor_node_rec* type_;
    const Dia_model_watch& model_;
    Zor_object* previous_ = nullptr;
    bool replaced_ = false;
    bool post_done_ = false;
    bool pre_pending_ = true;
};

// Title window 4 shows how the held object was made (its creating
// action, or `abs` for a free one); a click there descends into it.
void show_held_icon(Zor_object* held)
{
    zor_node_rec* down = dia_event_node("down_event");
    if (held == nullptr)
        dia_clear_title_window(4);
    else if (Zor_action* creator = held->get_is_created_by())
        dia_show_title_icon(4, creator->get_node(), down, nullptr);
    else
        dia_show_title_marker(4, "abs", down);
}

// Title windows 3 and 4 are the editor's while it runs.
class Editor_titles {
public:
    explicit Editor_titles(bool shown) : shown_(shown)
    {
        if (shown_)
            dia_show_title_marker(3, "arrow_down", dia_event_node("down_event"));
    }
    ~Editor_titles()
    {
        if (!shown_)
            return;
        dia_clear_title_window(3);
        dia_clear_title_window(4);
    }
    Editor_titles(const Editor_titles&) = delete;
    Editor_titles& operator=(const Editor_titles&) = delete;

private:
    bool shown_;
};

// The type's creating actions (and `abs` when the type can be made from
// its values) in the value column, the held object's creator marked.
void offer_creating_actions(zor_node_rec* type, Zor_object* held)
{
    const bool direct = dui_object_typ_has_or_inherited_props_or_has_objvals_with_input(type) &&
                        !dbm_node_has_attribute(type, att_object_abs_not_allowed);
    if (!direct && !dui_object_typ_has_or_inherited_rec_actions(type))
        return;
    if (Zor_column_window* values = dia_column_window(dia_column_values)) {
        const zor_column_method_rec& method = direct ? dui_abs_rec_act_col_meth : dui_rec_act_col_meth;
        Zor_action* creator = held != nullptr ? held->get_is_created_by() : nullptr;
        zor_node_rec* mark = creator != nullptr ? creator->get_node()
                                                : held != nullptr ? dbm_basic_enum_field("abs") : nullptr;
        values->set_contents(type, method.draw_funct, method.high_funct, method.decode_funct,
                             dia_event_node("recurs_act_event"), dui_send_recurs_act_event, nullptr,
                             dui_create_cre_recurs_act_popup_no_name, mark);
    }
    dia_add_mask("recurs_act_event");
}

} // namespace

void dia_edit_object_par(zor_boolean action_mode, Zor_object* object, Zor_action* action, Zor_par*, Zor_par* par,
                         zor_node_rec* node, Zor_object* given_object, zor_boolean* ok)
{
    zor_boolean ok_local = false;
    if (ok == nullptr)
        ok = &ok_local;
    *ok = false;
    if (par == nullptr || node == nullptr || (action_mode ? action == nullptr : object == nullptr))
        return;
    const Dia_model_watch model(action_mode ? action->get_basket() : object->get_basket());
    const int mode = mode_of(action_mode);
    if (dbm_node_has_attribute(node, att_par_victim) && dia_is_victim_object(par, mode, object, action)) {
        mes_report_error(nullptr, 21, MES_WARNING, "This victim parameter can not be edited");
        dia_get_next_event();
        return;
    }
    dia_highlight_in_column(dia_column_pars, node);
    Object_par_editor editor(action_mode, object, action, par, node, model);
    zor_node_rec* type = editor.type();
    if (given_object != nullptr) {
        if (given_object->is_of_type(type)) {
            editor.replace(given_object, true);
            *ok = true;
        }
        return;
    }

    Dia_state_guard guard;
    dia_state_rec& st = dia_state();
    st.par_kind = action_mode ? dia_par_kind_action : dia_par_kind_property;
    st.par_node = node;
    st.current_par = par;
    const bool no_display = dia_get_no_display();
    dia_add_mask("undo_event");
    if (!no_display)
        dia_add_mask("down_event");
    const Editor_titles titles(!no_display);
    zor_event_mask pass_mask;
    dia_get_input_mask(&pass_mask);
    const bool selectable = selectable_type(type);
    const bool forced_by_name = dbm_node_has_attribute(node, att_par_force_by_name);
    bool by_name_exhausted = false;
    bool descended = false;
    zor_node_rec* icon = action_mode ? action->get_node() : object->get_main_type();

    for (;;) {
        dia_set_input_mask(&pass_mask);
        Zor_object* held = par->get_object();
        if (!no_display) {
            show_held_icon(held);
            offer_creating_actions(type, held);
        }
        dia_sel_mode_rec selection;
        dia_sel_begin_select(selectable, &selection, 0, icon, node, true, type, nullptr);
        editor.pre_action();
        const bool own_cursor =
            dbm_node_has_attribute(node, att_par_cursor) || dbm_node_has_attribute(node, att_par_draft);
        Par_cursor cursor(!own_cursor && dia_exec_cursor_applies(node, par, action), action_mode, action, object, par);
        if (held != nullptr && !descended)
            dia_show_object_before_change(held, &dbm_no_reason);
        if (forced_by_name && !by_name_exhausted && !dia_has_event()) {
            // Such a parameter is asked by name until a selection yields nothing.
            if (Zor_event* forced = dbm_new_event(dia_event_node("sel_name_event")))
                if (!dia_set_pending_event(forced))
                    delete forced;
        }
        Zor_event* event = dia_get_next_event();
        // Neither touches the model: the selection mode and the cursor are
        // given back on every way out.
        cursor.pop();
        dia_sel_end_select(selection);
        if (model.gone())
            return; // the parameter went with its model
        for (const char* name : {"recurs_act_event", "value_event", "text_event", "select_event"})
            dia_remove_mask(name);
        if (!no_display)
            dia_clear_column(dia_column_values);
        if (par->get_object() != nullptr)
            dia_show_object_after_change(par->get_object(), &dbm_no_reason);
        descended = false;

        bool next_pass = true;
        if (is(event, "undo_event")) {
            next_pass = editor.undo();
            if (next_pass)
                *ok = true;
            next_pass = next_pass && !dia_has_event();
        } else if (dia_is_object_selection_event(event) ||
                   (selectable && (is(event, "select_event") || is(event, "toggle_event")))) {
            const bool by_name = is(event, "sel_name_event");
            zor_pick_coord where;
            Zor_object* chosen = dia_sel_select_one(type, nullptr, &where, nullptr, nullptr, false);
            if (model.gone())
                return;
            if (chosen != nullptr && editor.replace(chosen, true))
                *ok = true;
            else if (by_name && forced_by_name)
                by_name_exhausted = true;
        } else if (is(event, "recurs_act_event") && !no_display) {
            if (editor.create_new(static_cast<zor_node_rec*>(dia_event_data().event_item(event))))
                *ok = true;
            if (model.gone())
                return;
        } else if (is(event, "down_event") && !no_display) {
            editor.descend();
            if (model.gone())
                return;
            descended = true;
            *ok = true;
        } else {
            next_pass = false;
        }
        if (!next_pass)
            break;
    }
    if (!editor.post_done() && dbm_node_has_attribute(node, att_par_post_action))
        pre_or_post(false, action_mode, par, action, object);
    if (Zor_object* held = par->get_object())
        dia_show_object_after_change(held, &dbm_no_reason);
}
