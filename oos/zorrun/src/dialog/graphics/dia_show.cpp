/*
 * Shows objects and parameters on the viewports while they are being edited and takes them away
 * again. Object display goes through the graphics strategy and a highlighted group; parameters get
 * a record in one global list and are drawn by the show control of their node. That list is the
 * truth about what is shown, while two side lists tell where an entry is off the screen for now:
 * held cursor entries, and entries taken off by a refresh. Whoever changes or draws the list must
 * first put the held entries back, and must drop the refresh marks of an entry before deleting it.
 */
#include "dialog/dia_show.h"

#include "dialog/dia_registries.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "frame/g_strategy.h"
#include "frame/zor_viewport_window.h"
#include "runtime/fau.h"
#include "runtime/fut.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

namespace {

Zor_group_rec& highlighted()
{
    static Zor_group_rec group;
    return group;
}
bool showing = false;
// Owns its records, newest first.
dia_show_par_rec* shown_head = nullptr;
// The scopes that hold the cursor's entries, and the viewports where the
// entries are off.
int cursor_holds = 0;
std::vector<Zor_viewport_window*> held_off;
// The entries a refresh took off a viewport: not on its screen until a
// refresh draws them again, so that nothing draws or erases them there.
std::vector<std::pair<const Zor_viewport_window*, const dia_show_par_rec*>> refreshed_off;

// The mark belongs to a pair: an entry can be off on one viewport and still stand on another.
bool is_refreshed_off(const Zor_viewport_window* vp, const dia_show_par_rec* e)
{
    return std::find(refreshed_off.begin(), refreshed_off.end(), std::pair{vp, e}) != refreshed_off.end();
}

// Has to run before an entry is deleted, because the marks hold bare pointers: a later entry at
// the same address would pass for one that is off.
void forget_refreshed(const dia_show_par_rec* e)
{
    std::erase_if(refreshed_off, [e](const auto& off) { return off.second == e; });
}

// The strategy's context cell for the dialog's reason.
void* context_of(const Dbm_reason* reason)
{
    return const_cast<Dbm_reason*>(reason != nullptr ? reason : &dbm_no_reason);
}

struct Showing_scope {
    Showing_scope() { showing = true; }
    ~Showing_scope() { showing = false; }
};

// Objects whose property list was made only to show one of its parameters.
std::set<Zor_object*>& lists_made_for_showing()
{
    static std::set<Zor_object*> objects;
    return objects;
}

// Hands back the link instead of the record, so that the caller can unlink it. A parameter entry
// is known by node and parameter, a property entry by node and object: one property node shown for
// two objects makes two entries.
dia_show_par_rec** find_shown(Zor_par* par, const zor_node_rec* node, zor_boolean is_par, const Zor_object* object)
{
    for (dia_show_par_rec** link = &shown_head; *link != nullptr; link = &(*link)->next) {
        const dia_show_par_rec* e = *link;
        if (e->node == node && (is_par ? e->par == par : e->object == object))
            return link;
    }
    return nullptr;
}

// Asked before each drawing: the viewport must exist, have its graphics set up, be viewable and
// show the active model.
bool viewport_shows_active_model(Zor_viewport_window* vp)
{
    return vp != nullptr && vp->is_init_graphic_ok() && vp->is_viewable() && dwi_active_model_in_viewport(vp);
}

// The node's show control for this viewport, in the foreground that shows
// (highlight) or takes away (background).
void draw_shown(const dia_show_par_rec& e, zor_boolean remove, Zor_viewport_window* vp)
{
    // A node without a spec, or without the control for its kind, stays recorded but draws
    // nothing.
    Zor_par_node_spec* spec = dbm_par_spec(e.node);
    if (spec == nullptr)
        return;
    Zor_color color = remove ? vp->get_background_color() : vp->get_highlight_color();
    vp->set_foreground(&color, !remove, remove);
    if (e.is_par) {
        if (spec->show_control_par != nullptr)
            reinterpret_cast<dia_show_control_par_fn>(spec->show_control_par)(e.par, e.action, remove, vp, e.reason);
    } else if (spec->show_control_prop != nullptr) {
        reinterpret_cast<dia_show_control_prop_fn>(spec->show_control_prop)(e.node, e.object, remove, vp, e.reason);
    }
}

// An entry of a parameter drawn as the refresh draws it: a set object
// parameter's object evaluated first.
void draw_entry(const dia_show_par_rec& e, zor_boolean remove, Zor_viewport_window* vp)
{
    if (e.par != nullptr && e.par->is_objectpar() && e.par->get_object() != nullptr)
        e.par->get_object()->eval();
    draw_shown(e, remove, vp);
}

bool is_cursor_entry(const dia_show_par_rec& e) { return e.widget == nullptr && e.reason == &dbm_cursor_reason; }

// The same drawing call takes the cursor's entries off and puts them back, so the calls have to
// come in pairs. An entry that a refresh took off is left out, or it would appear instead of
// vanishing.
void toggle_cursor_entries(Zor_viewport_window* vp)
{
    for (const dia_show_par_rec* e = shown_head; e != nullptr; e = e->next)
        if (is_cursor_entry(*e) && !is_refreshed_off(vp, e))
            draw_entry(*e, false, vp);
}

// The cursor's entries a hold took off go back before the list is drawn
// or changed in any other way; a viewport gone meanwhile is passed over.
void put_back_held()
{
    std::vector<Zor_viewport_window*> off;
    // Emptied before the drawing starts, so that a call reached again from there does not put the
    // same viewport back twice.
    off.swap(held_off);
    for (Zor_viewport_window* vp : off)
        if (std::find(std::begin(glob_viewport_arr), std::end(glob_viewport_arr), vp) != std::end(glob_viewport_arr) &&
            viewport_shows_active_model(vp))
            toggle_cursor_entries(vp);
}

// Shown again where a refresh took it off (and only there), now for this
// action and reason; false when no refresh took it off anywhere.
bool reshow_refreshed_off(dia_show_par_rec& e, Zor_action* action, const Dbm_reason* reason)
{
    std::vector<const Zor_viewport_window*> off;
    for (const auto& [vp, entry] : refreshed_off)
        if (entry == &e)
            off.push_back(vp);
    if (off.empty())
        return false;
    // Done while the entry is still marked as off, so that the put-back skips it. With the mark
    // dropped first, a cursor entry could be drawn by the put-back and once more below.
    put_back_held();
    forget_refreshed(&e);
    e.action = action;
    e.reason = reason;
    // The record is up to date by now; in batch there is no screen to draw on.
    if (fut_batch)
        return true;
    for (Zor_viewport_window* vp : glob_viewport_arr)
        if (viewport_shows_active_model(vp) && std::find(off.begin(), off.end(), vp) != off.end())
            draw_entry(e, false, vp);
    return true;
}

struct Related {
    Zor_object* object;
    bool show;
    const Dbm_reason* reason;
};

bool shows_itself(const Zor_object* object)
{
    return object != nullptr && dbm_node_has_attribute(object->get_main_type(), att_object_show);
}

struct Find_object_par {
    Zor_object* object;
    Zor_par* found = nullptr;
};
void find_object_par(Zor_par* par, void* data)
{
    auto* f = static_cast<Find_object_par*>(data);
    if (par->is_objectpar() && par->get_object() == f->object) {
        f->found = par;
        // The first parameter that holds the object is enough.
        dbm_stop_traverse();
    }
}

} // namespace

Zor_group_rec& dia_highlighted_objects() { return highlighted(); }

zor_boolean dia_showing_object() { return showing; }

zor_boolean dia_show_object_before_change(Zor_object* object, const Dbm_reason* reason)
{
    // Nothing to show counts as success.
    if (object == nullptr || object->get_basket() == nullptr)
        return true;
    Showing_scope scope;
    zor_node_rec* type = object->get_main_type();
    void* context = context_of(reason);
    zor_boolean answer = true;
    if (dbm_node_has_attribute(type, att_object_drawable)) {
        if (!fut_batch) {
            // A deleted object is brought back for the highlighted display.
            const bool deleted = object->deleted_on();
            if (deleted) {
                object->set_flag(flag_deleted, false);
                gra_restore_object_or_draw_object_first_time(object, &context);
            }
            gra_highlight_object(object, &context);
            // The flag was cleared only so that the object could be drawn; for the model it is
            // still deleted.
            if (deleted)
                object->set_flag(flag_deleted, true);
        }
        // Stored in batch as well, so the group tells what is highlighted even where nothing is
        // drawn.
        highlighted().store_object(object);
    } else {
        // An object that cannot be drawn is only evaluated, for the sake of the related objects
        // shown next.
        object->eval();
    }
    if (dbm_node_has_attribute(type, att_object_show))
        answer = dia_show_related_objects(object, 0, reason);
    return answer;
}

void dia_show_object_after_change(Zor_object* object, const Dbm_reason* reason)
{
    if (object == nullptr || object->get_basket() == nullptr)
        return;
    Showing_scope scope;
    zor_node_rec* type = object->get_main_type();
    void* context = context_of(reason);
    if (dbm_node_has_attribute(type, att_object_drawable)) {
        if (!fut_batch) {
            // A deleted object was brought back for the highlight and has to leave the screen
            // again; a live one returns to its normal display.
            if (object->deleted_on())
                gra_remove_object(object, &context);
            else
                gra_draw_object(object, &context);
        }
        highlighted().remove_object(object);
    }
    if (dbm_node_has_attribute(type, att_object_show))
        dia_show_related_objects(object, 1, reason);
}

zor_boolean dia_show_related_objects(Zor_object* object, int switch_off, const Dbm_reason* reason)
{
    if (object == nullptr)
        return false;
    // The switch is turned round here: 0 gives show = true, which reaches dia_show_par() as remove
    // = false, and 1 gives remove = true.
    Related related{object, switch_off == 0, reason};
    // Copies: showing evaluates objects, which may change the lists.
    const std::vector<Zor_object_par*> users(object->get_used_by_list().begin(), object->get_used_by_list().end());
    for (Zor_object_par* par : users)
        dia_show_relation_par_cb(par, &related);
    // Gathered first and handled afterwards, so that the relation table is not being walked while
    // parameter lists are built and freed.
    std::vector<Zor_object*> referring;
    object->traverse_relation_table(
        [](Zor_object* o, void* data) { static_cast<std::vector<Zor_object*>*>(data)->push_back(o); }, &referring);
    for (Zor_object* o : referring)
        dia_show_referring_prop_cb(o, &related);
    return true;
}

// The data must be a Related record. Entries made here are parameter entries, so a later removal
// finds them by node and parameter.
void dia_show_relation_par_cb(Zor_par* par, void* data)
{
    const auto* r = static_cast<const Related*>(data);
    auto* object_par = dynamic_cast<Zor_object_par*>(par);
    if (object_par == nullptr || !shows_itself(par->get_object()))
        return;
    dia_show_par(par, par->get_node(), true, object_par->get_owner(), par->get_object(), !r->show, r->reason);
}

void dia_show_referring_prop_cb(Zor_object* referring, void* data)
{
    const auto* r = static_cast<const Related*>(data);
    if (referring == nullptr)
        return;
    // Without a master action the object has no parameter list yet, so one is built for the
    // look-up.
    const bool temporary = referring->get_master_action() == nullptr;
    if (temporary)
        referring->build_par_sequence(dia_get_edit_type(referring), true);
    Find_object_par find{r->object};
    referring->traverse_par_sequence(find_object_par, &find);
    bool shown = false;
    if (find.found != nullptr && shows_itself(find.found->get_object())) {
        dia_show_par(find.found, find.found->get_node(), false, nullptr, referring, !r->show, r->reason);
        // Looked up again because dia_show_par() may have recorded nothing, as when the object
        // handles the event itself; the list is then not needed any longer.
        shown = r->show && find_shown(find.found, find.found->get_node(), false, referring) != nullptr;
    }
    // The shown record points into the list: a list made for the look-up
    // lives until the parameter is taken away again.
    if (temporary && shown)
        lists_made_for_showing().insert(referring);
    else if (temporary || (!r->show && lists_made_for_showing().erase(referring) != 0))
        referring->free_par_sequence();
}

// Showing adds a record and draws it, removing takes the record out and draws it in the
// background. Asking twice for the same state changes nothing, except that an entry a refresh took
// off is drawn again where it is missing.
void dia_show_par(Zor_par* par, zor_node_rec* node, zor_boolean is_par, Zor_action* action, Zor_object* object,
                  zor_boolean remove, const Dbm_reason* reason)
{
    if (node == nullptr)
        return;
    if (object != nullptr && object->handle_node_event(node, const_cast<Dbm_reason*>(reason)))
        return; // the object shows itself
    dia_show_par_rec** link = find_shown(par, node, is_par, object);
    if (!remove && link != nullptr && reshow_refreshed_off(**link, action, reason))
        return;
    // With an entry present, a request to show ends here and a removal goes on; without one it is
    // the other way round.
    if ((link != nullptr) != static_cast<bool>(remove))
        return; // already shown, or not shown
    // Comes before the list changes: a held cursor entry about to be removed has to be on the
    // screen, or its erasing would not match what is there.
    put_back_held();
    if (par != nullptr && par->is_objectpar() && par->get_object() != nullptr)
        par->get_object()->eval();
    dia_show_par_rec entry;
    // Where a refresh took the entry off already, its removal erases nothing.
    std::vector<const Zor_viewport_window*> off;
    if (remove) {
        dia_show_par_rec* gone = *link;
        for (const auto& [vp, e] : refreshed_off)
            if (e == gone)
                off.push_back(vp);
        forget_refreshed(gone);
        *link = gone->next;
        // Drawn from a copy below, because the record itself is freed first.
        entry = *gone;
        delete gone;
    } else {
        shown_head = new dia_show_par_rec{par, node, is_par, action, object, reason, shown_head};
        entry = *shown_head;
    }
    // The list has been changed by now, so batch keeps the same record of what is shown without
    // any drawing.
    if (fut_batch)
        return;
    for (Zor_viewport_window* vp : glob_viewport_arr)
        if (viewport_shows_active_model(vp) && std::find(off.begin(), off.end(), vp) == off.end())
            draw_shown(entry, remove, vp);
}

namespace {

// Goes down to the single values: repetitions and sequences are walked element by element, a value
// is shown or removed through its record, and an object gets the step before or after the change.
// The remove argument matters for values only; for objects the before argument decides.
void walk_values(Zor_par* par, zor_node_rec* node, zor_boolean is_par, Zor_action* action, Zor_object* object,
                 zor_boolean remove, const Dbm_reason* reason, bool before, int depth)
{
    // The depth limit ends the descent for lists nested deeper than 64 levels.
    if (par == nullptr || depth > 64)
        return;
    if (par->is_valuepar()) {
        // The attribute stands on the value's type, one level below the parameter's node.
        zor_node_rec* value_node = node != nullptr ? node->down : nullptr;
        if (dbm_node_has_attribute(value_node, att_value_show))
            dia_show_par(par, node, is_par, action, object, remove, reason);
        return;
    }
    if (par->is_starpar() || par->is_sequencepar()) {
        // Each element brings its own node, and an object parameter its own object; other elements
        // keep the object of the surrounding parameter.
        for (Zor_par* e = static_cast<Zor_par*>(par->get_content()); e != nullptr; e = e->get_next())
            walk_values(e, e->get_node(), is_par, action, e->is_objectpar() ? e->get_object() : object, remove,
                        reason, before, depth + 1);
        return;
    }
    if (par->is_altpar()) {
        fau_severe_error("Alternative parameter may not exist anymore after creation!");
        return;
    }
    if (par->is_objectpar() && par->get_object() != nullptr) {
        if (before)
            dia_show_object_before_change(par->get_object(), reason);
        else
            dia_show_object_after_change(par->get_object(), reason);
    }
}

} // namespace

void dia_par_values_before_change(Zor_par* par, zor_node_rec* node, zor_boolean is_par, Zor_action* action,
                                  Zor_object* object, zor_boolean remove, const Dbm_reason* reason)
{
    walk_values(par, node, is_par, action, object, remove, reason, true, 0);
}

void dia_par_values_after_change(Zor_par* par, zor_node_rec* node, zor_boolean is_par, Zor_action* action,
                                 Zor_object* object, zor_boolean remove, const Dbm_reason* reason)
{
    walk_values(par, node, is_par, action, object, remove, reason, false, 0);
}

const dia_show_par_rec* dia_shown_pars() { return shown_head; }

// Forgets the state without erasing anything on the viewports. The held and refreshed lists are
// emptied along with the records, as they would otherwise keep viewports or freed entries.
void dia_clear_shown_pars()
{
    held_off.clear();
    refreshed_off.clear();
    while (shown_head != nullptr) {
        dia_show_par_rec* e = shown_head;
        shown_head = e->next;
        delete e;
    }
    // The lists stay with their objects, which may be gone by now.
    lists_made_for_showing().clear();
    highlighted().clear();
}

// Searches the list it is given, not necessarily the global one. The object has to match in both
// cases; by_par then chooses whether the parameter or the widget must match too.
dia_show_par_rec* dia_find_show_par_entry(Zor_par* par, Zor_object* object, zor_boolean by_par, Zor_action*,
                                          void* widget, dia_show_par_rec* list)
{
    for (dia_show_par_rec* e = list; e != nullptr; e = e->next)
        if (e->object == object && (by_par ? e->par == par : e->widget == widget))
            return e;
    return nullptr;
}

// Drops the record without erasing what it drew; clearing the screen is left to the caller.
void dia_remove_show_par_entry(Zor_par* par, Zor_object* object, zor_boolean by_par, Zor_action* action, void* widget)
{
    dia_show_par_rec* found = dia_find_show_par_entry(par, object, by_par, action, widget, shown_head);
    if (found != nullptr) {
        put_back_held();
        forget_refreshed(found);
    }
    // Walked a second time because the search gives the record, while unlinking needs the pointer
    // that leads to it.
    for (dia_show_par_rec** link = &shown_head; found != nullptr && *link != nullptr; link = &(*link)->next)
        if (*link == found) {
            *link = found->next;
            delete found;
            return;
        }
}

void dia_redraw_plain_show_pars(Zor_viewport_window* viewport)
{
    if (fut_batch || !viewport_shows_active_model(viewport))
        return;
    for (const dia_show_par_rec* e = shown_head; e != nullptr; e = e->next) {
        if (is_refreshed_off(viewport, e))
            continue;
        // A widget draws for the redraw's reason, which is none.
        if (e->widget != nullptr) {
            viewport->set_foreground(nullptr, true, false);
            if (e->show_widget != nullptr)
                e->show_widget(e->widget, false, viewport, context_of(&dbm_no_reason));
            continue;
        }
        // These belong to dia_toggle_cursor_show_pars(). Drawn here too, they would be toggled
        // twice and vanish.
        if (e->reason == &dbm_cursor_reason)
            continue;
        draw_entry(*e, false, viewport);
    }
}

// Without a hold each call flips the cursor's entries. Under a hold the first call for a viewport
// takes them off and later ones do nothing, until the entries are put back.
void dia_toggle_cursor_show_pars(Zor_viewport_window* viewport)
{
    const bool held = cursor_holds > 0;
    if (held && std::find(held_off.begin(), held_off.end(), viewport) != held_off.end())
        return;
    if (fut_batch || !viewport_shows_active_model(viewport))
        return;
    // Noted before the drawing, so that put_back_held() knows which viewports to flip back.
    if (held)
        held_off.push_back(viewport);
    toggle_cursor_entries(viewport);
}

Dia_cursor_shows_held::Dia_cursor_shows_held() { ++cursor_holds; }

Dia_cursor_shows_held::~Dia_cursor_shows_held()
{
    // Holds can nest: with two of them the count goes from 2 to 1 and nothing happens, and the
    // put-back comes when it reaches 0.
    if (--cursor_holds == 0)
        put_back_held();
}

// Erases or draws the whole list on one viewport, cursor entries included. Erase, erase, draw
// takes each entry off once and draws it once, since the second erase finds the marks of the
// first.
void dia_refresh_show_par(Zor_viewport_window* viewport, zor_boolean erase, const Dbm_reason* reason)
{
    if (fut_batch || !viewport_shows_active_model(viewport))
        return;
    // The loop below takes an unmarked entry to be on the screen, which is not so for held cursor
    // entries until they are back.
    put_back_held();
    // Taken off, an entry stays off until it is drawn again: erased once
    // more it would take off what was drawn over its place since.
    if (!erase)
        std::erase_if(refreshed_off, [viewport](const auto& off) { return off.first == viewport; });
    for (const dia_show_par_rec* e = shown_head; e != nullptr; e = e->next) {
        if (erase) {
            if (is_refreshed_off(viewport, e))
                continue;
            // Marked even if the entry has no control that draws, so the marks tell what was
            // handled and not what was visible.
            refreshed_off.emplace_back(viewport, e);
        }
        if (e->widget != nullptr) {
            viewport->set_foreground(nullptr, !erase, erase);
            if (e->show_widget != nullptr)
                e->show_widget(e->widget, erase, viewport, context_of(reason));
            continue;
        }
        draw_entry(*e, erase, viewport);
    }
}
