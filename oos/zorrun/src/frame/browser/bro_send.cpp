/*
 * Turns clicks on column cells into browser events. Most send routines decode the cell at a
 * position into its item and post one event for it, or none when there is no item. Object columns
 * can have several items chosen, so plain, control and shift clicks post remove_object and
 * add_object events and keep the column's highlight in step. The browser's anchor node links these
 * clicks, as the fixed end of the range that a later shift click chooses.
 */
#include "frame/bro_send.h"

#include "frame/bro_columns.h"
#include "frame/bro_hooks.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "runtime/fau.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

void* item_at(Zor_column_window* window, int pos)
{
    zor_column_type type = zor_column_type_invalid;
    return window->get_cell_object(pos, &type);
}

void post_item(Zor_column_window* window, int pos, Bro_event event)
{
    if (void* item = item_at(window, pos))
        frame_browser().post_event(event, item);
}

void post_or_star(Zor_column_window* window, int pos, Bro_event star_event)
{
    // The decode raises the flag when the cell is a closing marker.
    void* item = item_at(window, pos);
    if (item == nullptr)
        return;
    // The flag is read only after item_at has run, because the decode sets it, and is cleared
    // after use so that the next click does not count as a marker too.
    if (click_on_star_b) {
        frame_browser().post_event(star_event, item);
        click_on_star_b = false;
    } else {
        frame_browser().post_event(Bro_event::prop_or_par, item);
    }
}

// A missing node or a node without a name matches nothing.
bool named(const zor_node_rec* node, const char* name)
{
    return node != nullptr && node->name != nullptr && std::strcmp(node->name, name) == 0;
}

// The referenced nodes of the list from `from` to `to`, both included;
// implicit ones are not shown, so a range never chooses them.
std::vector<zor_node_rec*> node_list_from_to(const zor_node_rec* list, const zor_node_rec* from,
                                             const zor_node_rec* to)
{
    // The node from must not come after to, or the range runs on to the end of the list. For A, B,
    // C, D with C implicit, B to D gives B, D; equal ends give at most that one node.
    std::vector<zor_node_rec*> range;
    bool inside = false;
    for (const zor_node_rec* n = list; n != nullptr; n = n->right) {
        if (n->down == from)
            inside = true;
        if (inside && !cdl_node_has_att_implicit(n->down))
            range.push_back(n->down);
        // Tested after the push, so the end is included, and apart from the implicit test, so an
        // implicit end still stops the range.
        if (inside && n->down == to)
            break;
    }
    return range;
}

void remove_highlighted(Zor_column_window* window, const high_pos_vector& highlighted)
{
    // Positions are decoded against the column as it is now, so this must run before the column
    // gets other contents.
    for (const high_pos_list& e : highlighted)
        if (void* item = item_at(window, e.pos))
            frame_browser().post_event(Bro_event::remove_object, item);
}

// Keeps highlight and event together. The anchor moves for a single choice but not for the members
// of a range.
void choose(Zor_column_window* window, void* item, bool make_anchor)
{
    window->select_by_object(item);
    frame_browser().post_event(Bro_event::add_object, item);
    if (make_anchor)
        frame_browser().set_anchor_node(static_cast<zor_node_rec*>(item));
}

// Everything chosen before is given up first and the pressed item added last. If that item was
// already highlighted it gets a remove and then an add, so it ends up chosen.
void plain_click(Zor_column_window* window, void* item)
{
    std::unique_ptr<high_pos_vector> copy;
    window->get_contents(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &copy, true);
    remove_highlighted(window, *copy);
    for (zor_node_rec* type : frame_browser().del_obj_types())
        frame_browser().post_event(Bro_event::remove_object, type);
    // The cells just given up lose their highlight too, so the column shows
    // what the events chose.
    window->clear_highlight(item);
    frame_browser().post_event(Bro_event::add_object, item);
    frame_browser().set_anchor_node(static_cast<zor_node_rec*>(item));
}

// Toggles one cell and leaves the others alone: with positions 2, 5 and 7 highlighted, a click on
// 5 leaves 2 and 7.
void ctrl_click(Zor_column_window* window, int pos, void* item)
{
    void* nodes = nullptr;
    zor_column_method_rec method;
    zor_node_rec* event_node = nullptr;
    zor_fref_send_column_routine send = nullptr;
    Widget popup = nullptr;
    zor_fref_popup_column_routine popup_routine = nullptr;
    std::unique_ptr<high_pos_vector> copy;
    // The whole contents are fetched because set_contents_keep_position takes them all again; only
    // the highlight list is altered in between.
    window->get_contents(&nodes, &method, &event_node, &send, &popup, &popup_routine, &copy, true);
    auto found = std::find_if(copy->begin(), copy->end(), [pos](const high_pos_list& e) { return e.pos == pos; });
    if (found == copy->end()) {
        choose(window, item, true);
        return;
    }
    copy->erase(found);
    frame_browser().post_event(Bro_event::remove_object, item);
    // The shortened list becomes the column's own.
    window->set_contents_keep_position(nodes, method.draw_funct, method.high_funct, method.decode_funct, event_node,
                                       send, popup, popup_routine, copy, true);
    // An item that is no longer chosen cannot stay the fixed end of a range.
    if (frame_browser().anchor_node() == item)
        frame_browser().set_anchor_node(nullptr);
}

void shift_click(Zor_column_window* window, void* item)
{
    zor_node_rec* anchor = frame_browser().anchor_node();
    const zor_node_rec* list = window->get_nodes();
    // A range needs something highlighted and an anchor in this column's own list. Otherwise the
    // click chooses one item, which becomes the anchor for the next shift click.
    if (window->get_high_list().empty() || anchor == nullptr || !is_static_anchor_node_in_list(list, anchor)) {
        choose(window, item, true);
        return;
    }
    auto* stop = static_cast<zor_node_rec*>(item);
    // node_list_from_to walks forward only, so the end that comes first in the list has to be
    // passed first.
    const std::vector<zor_node_rec*> range = is_stop_node_beyond_anchor_node(list, stop, anchor)
                                                 ? node_list_from_to(list, anchor, stop)
                                                 : node_list_from_to(list, stop, anchor);
    // Held as a copy, so the loop does not depend on the column's own list while events are
    // posted.
    const high_pos_vector highlighted = window->get_high_list();
    remove_highlighted(window, highlighted);
    // As with a plain click, the column shows only what is chosen now.
    window->clear_highlight(nullptr);
    // The anchor stays where it was. In A, B, C, D, E with anchor C, a shift click on E chooses C
    // to E, and a following one on A chooses A to C.
    for (zor_node_rec* node : range)
        choose(window, node, false);
}

} // namespace

void dui_send_prop_or_par_event(Zor_column_window* w, int pos) { post_item(w, pos, Bro_event::prop_or_par); }
// This and the star_ok variant differ only in the event sent for a closing marker; an ordinary
// cell gives prop_or_par in both.
void dui_send_prop_or_par_event_star_next(Zor_column_window* w, int pos) { post_or_star(w, pos, Bro_event::star_next); }
void dui_send_prop_or_par_event_star_ok(Zor_column_window* w, int pos) { post_or_star(w, pos, Bro_event::star_ok); }
void dui_send_enum_event(Zor_column_window* w, int pos) { post_item(w, pos, Bro_event::enum_field); }
void dui_send_act_rec_event(Zor_column_window* w, int pos) { post_item(w, pos, Bro_event::act_rec); }
void dui_send_recurs_act_event(Zor_column_window* w, int pos) { post_item(w, pos, Bro_event::recurs_act); }
void dui_send_act_or_obj_event(Zor_column_window* w, int pos) { post_item(w, pos, Bro_event::act_or_obj); }
void dui_send_action_event(Zor_column_window* w, int pos) { post_item(w, pos, Bro_event::action); }
void dui_send_actgr_event(Zor_column_window* w, int pos) { post_item(w, pos, Bro_event::actgr); }

void dui_send_star_event(Zor_column_window* window, int pos)
{
    auto* tool = static_cast<zor_node_rec*>(item_at(window, pos));
    if (tool == nullptr)
        return;
    static constexpr std::pair<const char*, Bro_event> tools[] = {
        {"redefine", Bro_event::star_redefine}, {"star_insert", Bro_event::star_insert},
        {"star_append", Bro_event::star_append}, {"star_delete", Bro_event::star_delete},
        {"star_first", Bro_event::star_first},   {"star_last", Bro_event::star_last},
        {"star_next", Bro_event::star_next},     {"star_prev", Bro_event::star_prev},
    };
    // Tools are recognised by node number, not by pointer. The event carries the clicked node, and
    // a tool that matches no marker posts nothing.
    for (const auto& [name, event] : tools) {
        const zor_node_rec* marker = bro_marker_node(name);
        if (marker != nullptr && marker->number == tool->number) {
            frame_browser().post_event(event, tool);
            return;
        }
    }
}

void dui_send_add_or_remove_object_event(Zor_column_window* window, int pos)
{
    void* item = item_at(window, pos);
    if (item == nullptr)
        return;
    // The name of the column's event node tells which mouse combination was used. An unknown name
    // is reported as a severe error, but only when the cell holds an item.
    const zor_node_rec* event_node = window->get_ev_node();
    if (named(event_node, "add_object_event"))
        plain_click(window, item);
    else if (named(event_node, "ctrl_button1_event"))
        ctrl_click(window, pos, item);
    else if (named(event_node, "shift_button1_event"))
        shift_click(window, item);
    else
        fau_severe_error("strange event node");
}

zor_boolean is_static_anchor_node_in_list(const zor_node_rec* list, const zor_node_rec* anchor)
{
    // The list holds links, so the anchor is compared with n->down and not with n.
    for (const zor_node_rec* n = list; n != nullptr; n = n->right)
        if (n->down == anchor)
            return true;
    return false;
}

// Whichever node comes first in the list decides. If both are the same node, or neither is found,
// the answer is false, and shift_click then takes stop as the start of the range.
zor_boolean is_stop_node_beyond_anchor_node(const zor_node_rec* list, const zor_node_rec* stop,
                                            const zor_node_rec* anchor)
{
    for (const zor_node_rec* n = list; n != nullptr; n = n->right) {
        if (n->down == stop)
            return false;
        if (n->down == anchor)
            return true;
    }
    return false;
}
