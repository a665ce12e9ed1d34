// Select modes: which selection events a dialog admits, the selection popup
// of the viewports showing the active model, and the cursor feedback
// records of a selection; with the process-wide values of the selection.

#include "dialog/dia_select.h"
#include "dialog/dia_sel_cursor.h"
#include "select/dia_sel_events.h"
#include "select/dia_sel_internal.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "frame/bro_hooks.h"
#include "frame/vp_hooks.h"
#include "frame/win_events.h"
#include "frame/win_startup.h"
#include "frame/zor_viewport_window.h"
#include "runtime/fau.h"
#include "runtime/zor_interfaces.h"

#include <cstdint>
#include <memory>

namespace {

// These values exist once per process and are shared by nested selections. dia_sel_set_select_mode
// overwrites the mode and dia_sel_restore_select_mode does not put it back, so a caller that needs
// the old value must save it first.
int select_mode = 0;
Zor_group_rec* current_selection = nullptr;
Zor_object* step_object = nullptr;
// The value -1 means that no special cursor kind is in force; dia_sel_begin_select and
// dia_sel_end_select both reset it to that.
int cursor_kind = -1;
zor_boolean type_widened = false;
zor_boolean keep_star_ok = false;
zor_boolean icons_suppressed = false;

// Kinds 7 and 8 have a stack of their own, and every other kind shares the type stack. The stacks
// own their records through raw pointers: push_record allocates and pop_record frees, so the two
// must stay paired for each kind.
std::vector<dia_sel_feedback_rec*>& stack_of(int kind)
{
    static std::vector<dia_sel_feedback_rec*> type_stack, preselect_stack, icon_stack;
    return kind == 7 ? preselect_stack : kind == 8 ? icon_stack : type_stack;
}

void push_record(int kind, const dia_sel_feedback_rec& content)
{
    // The record is copied to the heap and pushed before the cursor is set, so the stack handed
    // over already has the new record on top.
    stack_of(kind).push_back(new dia_sel_feedback_rec(content));
    dia_sel_set_cursor(kind, true, &stack_of(kind));
}

void pop_record(int kind)
{
    // The cursor drawn with the record is erased and left while the record
    // still exists; the controller picks the next one up at the next motion.
    if (glob_display != nullptr)
        glob_cursor_controller.remove_cursor(glob_display);
    dia_sel_set_cursor(kind, false, &stack_of(kind));
    std::vector<dia_sel_feedback_rec*>& stack = stack_of(kind);
    // A pop without a matching push still switches the cursor off, but has no record to free.
    if (stack.empty())
        return;
    // Ownership moves to the local pointer before the entry leaves the stack, so the record is
    // still valid in dia_sel_forget_feedback and is freed on return.
    std::unique_ptr<dia_sel_feedback_rec> top(stack.back());
    stack.pop_back();
    dia_sel_forget_feedback(top.get());
}

zor_node_rec* select_popup_node()
{
    for (zor_node_rec* p : cdl_configuration_list(10))
        if (p != nullptr && std::string(dbm_node_name(p)) == "select")
            return p;
    return nullptr;
}

// The selection popup: the entries of the basic module's "select" popup,
// then those of the viewport type's own popup.
std::intptr_t selection_popup(Zor_window* window, void*, double, double)
{
    // The cast holds because this routine is installed only on entries of glob_viewport_arr.
    auto* vp = static_cast<Zor_viewport_window*>(window);
    Widget parent = vp->get_drawing_widget();
    Widget popup = nullptr;
    if (zor_node_rec* select = select_popup_node())
        popup = frame_browser().popup_create(select, parent);
    // Without a "select" node, or when its popup could not be created, the viewport's ordinary
    // popup is returned instead of a partly filled one.
    if (popup == nullptr)
        return reinterpret_cast<std::intptr_t>(frame_view().create_popup(vp));
    // The type's reference names its popup node.
    if (zor_node_rec* own = cdl_get_ref_popup_of_viewporttype(vp->get_vptype_node()); own != nullptr && own->down != nullptr)
        popup = frame_browser().popup_fill(own->down, parent, popup);
    return reinterpret_cast<std::intptr_t>(popup);
}

// Each table lists what its mode adds to the current input mask. Sel_ev::select and Sel_ev::toggle
// are missing on purpose, since dia_sel_set_select_mode adds them depending on mask_set.
constexpr Sel_ev mode_0[] = {Sel_ev::cancel,  Sel_ev::group_rec, Sel_ev::add_object, Sel_ev::remove_object,
                             Sel_ev::name,    Sel_ev::indirect,  Sel_ev::attr,       Sel_ev::by_group,
                             Sel_ev::in_user};
// The pick inside dia_sel_select_indirect uses this mode. It leaves out indirect and in_user, so
// that pick cannot start another indirect selection.
constexpr Sel_ev mode_1[] = {Sel_ev::cancel, Sel_ev::group_rec, Sel_ev::add_object, Sel_ev::remove_object,
                             Sel_ev::name,   Sel_ev::attr,      Sel_ev::by_group,   Sel_ev::group_cont};
// Used for the selection inside a user object; in_user stays admitted, so the user can descend
// into a further user object.
constexpr Sel_ev mode_2[] = {Sel_ev::cancel, Sel_ev::group_rec, Sel_ev::add_object, Sel_ev::remove_object,
                             Sel_ev::name,   Sel_ev::attr,      Sel_ev::by_group,   Sel_ev::in_user};
constexpr Sel_ev mode_3[] = {Sel_ev::cancel,     Sel_ev::group_rec,  Sel_ev::add_object, Sel_ev::remove_object,
                             Sel_ev::name,       Sel_ev::attr,       Sel_ev::by_group,   Sel_ev::indirect,
                             Sel_ev::acc,        Sel_ev::acc_name,   Sel_ev::deselect,   Sel_ev::sin_mod,
                             Sel_ev::tab,        Sel_ev::delete_all, Sel_ev::undo_del_all, Sel_ev::sons,
                             Sel_ev::ancest,     Sel_ev::group_cont};
// The events of dia_sel_step_through. Those listed here without a branch in its loop, such as
// layer_mvob, end the stepping and stay pending for the caller.
constexpr Sel_ev mode_4[] = {Sel_ev::cancel,      Sel_ev::acc,       Sel_ev::grp_mod,     Sel_ev::unsel,
                             Sel_ev::next,        Sel_ev::tab,       Sel_ev::previous,    Sel_ev::shift_tab,
                             Sel_ev::show_ancest, Sel_ev::show_son,  Sel_ev::show_allson, Sel_ev::show_par,
                             Sel_ev::undo_del_obj, Sel_ev::layer_mvob, Sel_ev::give_name};
constexpr Sel_ev mode_6_7[] = {Sel_ev::cancel, Sel_ev::group_rec, Sel_ev::add_object, Sel_ev::name,
                               Sel_ev::attr,   Sel_ev::acc,       Sel_ev::acc_name,   Sel_ev::tab,
                               Sel_ev::group_cont};

// The length is deduced from the array, so a table can grow or shrink without a count to maintain.
template <std::size_t N>
void add_all(const Sel_events& events, const Sel_ev (&list)[N])
{
    for (Sel_ev e : list)
        events.add(e);
}

} // namespace

int dia_sel_get_select_mode() { return select_mode; }
void dia_sel_put_select_mode(int mode) { select_mode = mode; }
Zor_group_rec* dia_sel_get_current_selection() { return current_selection; }
void dia_sel_put_current_selection(Zor_group_rec* group) { current_selection = group; }
Zor_object* dia_sel_get_step_object() { return step_object; }
void dia_sel_put_step_object(Zor_object* object) { step_object = object; }
int dia_sel_get_cursor_kind() { return cursor_kind; }
void dia_sel_put_cursor_kind(int kind) { cursor_kind = kind; }
zor_boolean dia_sel_type_widened() { return type_widened; }
void dia_sel_set_type_widened(zor_boolean on) { type_widened = on; }
zor_boolean dia_sel_get_keep_star_ok() { return keep_star_ok; }
void dia_sel_set_keep_star_ok(zor_boolean on) { keep_star_ok = on; }

const std::vector<dia_sel_feedback_rec*>& dia_sel_feedback_stack(int kind) { return stack_of(kind); }

// Suppression overrides the user's option, and it switches off preselection as well as icons
// because both are combined with this result.
zor_boolean dia_sel_icons_option() { return !icons_suppressed && dia_select_interface().cursor_icons_option(); }
void dia_sel_suppress_icons(zor_boolean on) { icons_suppressed = on; }

// Saves the mask and the popup callbacks in the record, then widens the mask for the mode. The
// record's icon and preselect flags hold what is really in effect, not what was asked for.
void dia_sel_set_select_mode(zor_boolean mask_set, dia_sel_mode_rec* record, int mode, zor_boolean cursor_icons,
                             zor_boolean preselect)
{
    dia_sel_mode_rec local;
    if (record == nullptr)
        record = &local;
    *record = dia_sel_mode_rec{};
    select_mode = mode;
    record->mask_set = mask_set;
    const zor_boolean option = dia_sel_icons_option();
    record->cursor_icons = option && cursor_icons;
    record->preselect = option && preselect;
    for (int i = 0; i < c_max_viewports; ++i) {
        Zor_viewport_window* vp = glob_viewport_arr[i];
        if (vp == nullptr)
            continue;
        // Each open viewport is recorded, including those whose callback stays as it is, so
        // restoring needs no knowledge of the mode.
        record->popup_windows[i] = vp;
        // The routine comes first here, while set_user_callback takes the data first and the
        // routine second.
        record->popups[i] = {vp->get_user_callback(), vp->get_user_data()};
        if (mode != 5 && dwi_active_model_in_viewport(vp))
            vp->set_user_callback(nullptr, selection_popup);
    }
    // The mask must be read before the first add, or the restore would bring back the widened one.
    dia_get_input_mask(&record->mask);
    const Sel_events events;
    if (mask_set && mode != 4) {
        events.add(Sel_ev::select);
        events.add(Sel_ev::toggle);
    }
    switch (mode) {
    case 0: add_all(events, mode_0); break;
    case 1: add_all(events, mode_1); break;
    case 2: add_all(events, mode_2); break;
    case 3: add_all(events, mode_3); break;
    case 4: add_all(events, mode_4); break;
    case 6:
    case 7: add_all(events, mode_6_7); break;
    default:
        fau_severe_error("Undefined mode for zor_select_mode");
        // Select and toggle may already have been added above, so an unknown mode gets the saved
        // mask back.
        dia_set_input_mask(&record->mask);
        break;
    }
}

zor_boolean dia_sel_restore_select_mode(const dia_sel_mode_rec& record)
{
    // A viewport closed (or replaced) during the wait is not touched.
    for (int i = 0; i < c_max_viewports; ++i)
        if (record.popup_windows[i] != nullptr && glob_viewport_arr[i] == record.popup_windows[i])
            glob_viewport_arr[i]->set_user_callback(record.popups[i].data, record.popups[i].routine);
    dia_set_input_mask(&record.mask);
    return true;
}

// Starts the cursor feedback that fits the record's flags. With an icon node, preselect and the
// icons option on, a kind 7 record and then a kind 8 record are pushed; with the option off, only
// kind 0 is used, with a record if a type is given. dia_sel_end_select must get the same record to
// undo exactly this.
void dia_sel_begin_select(zor_boolean mask_set, dia_sel_mode_rec* record, int mode, zor_node_rec* icon_node,
                          zor_node_rec* second_icon_node, zor_boolean preselect, zor_node_rec* type,
                          zor_node_list_rec* types)
{
    dia_sel_mode_rec local;
    if (record == nullptr)
        record = &local;
    dia_sel_set_select_mode(mask_set, record, mode, icon_node != nullptr, preselect);
    cursor_kind = -1;
    // Without mask_set there is no feedback at all, and dia_sel_end_select stops at the same
    // point.
    if (!mask_set)
        return;
    if (record->preselect) {
        dia_sel_feedback_rec r;
        r.type = type;
        r.types = types;
        r.skip = true;
        push_record(7, r);
    } else if (!record->cursor_icons) {
        if (type != nullptr) {
            dia_sel_feedback_rec r;
            r.type = type;
            r.types = types;
            push_record(0, r);
            // Tells dia_sel_end_select whether to pop a record or merely switch the cursor off.
            record->type_record = true;
        } else {
            dia_sel_set_cursor(0, true, nullptr);
        }
        return;
    }
    if (record->cursor_icons) {
        dia_sel_feedback_rec r;
        r.type = type;
        r.types = types;
        r.icon_node = icon_node;
        r.second_icon_node = second_icon_node;
        push_record(8, r);
    }
}

// Decides from the flags stored at the start, not from the current option, so a change of the
// option during the selection cannot unbalance the stacks.
void dia_sel_end_select(const dia_sel_mode_rec& record)
{
    dia_sel_restore_select_mode(record);
    cursor_kind = -1;
    if (!record.mask_set)
        return;
    if (record.preselect) {
        pop_record(7);
    } else if (!record.cursor_icons) {
        if (record.type_record)
            pop_record(0);
        else
            dia_sel_set_cursor(0, false, nullptr);
        return;
    }
    if (record.cursor_icons)
        pop_record(8);
}

Dia_select_interface& dia_select_interface() { return zor_interface_slot<Dia_select_interface>().get(); }
Dia_select_interface* dia_install_select_interface(Dia_select_interface* select, const char* owner)
{
    // The kept texts were made by the interface installed until now, so they are released while it
    // is still in place.
    dia_sel_forget_expression_texts();
    return zor_interface_slot<Dia_select_interface>().install(select, owner);
}

Zor_event* Dia_select_interface::new_event(zor_node_rec* node) { return node != nullptr ? dbm_new_event(node) : nullptr; }
