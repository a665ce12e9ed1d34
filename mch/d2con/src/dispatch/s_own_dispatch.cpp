// The dispatchers of the module's own parameters. The schema's control
// table names every parameter and property with controls and the members
// of its spec; the dispatchers find the parameter class's handlers by the
// node and call them in the module's two viewport types only.

#include "d2con_dispatch/d2con_dispatch.h"
#include "d2con_display/s_graphinst_picks.h"

#include "d2con_core/s_application.h"
#include "d2con_schema/d2con_controls.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"

#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "dialog/dia_cursor.h"
#include "dialog/dia_par_dialogs.h"
#include "dialog/dia_show.h"
#include "frame/zor_viewport_window.h"
#include "runtime/mes.h"
#include "runtime/zor_pick_coord.h"

#include <type_traits>
#include <unordered_map>

namespace {

// Keeps one set of handlers per parameter node and routes the dialog's show, cursor and draft
// calls to them. The installers put void adapters into the parameter specs; an adapter calls its
// dispatcher, which tests the kind of the window first, then looks up the node and calls the
// handler if one is set. Registration and lookup share this one function-local table, built on
// first use, so it exists however early a handler is registered. A node without a handler is no
// error: nothing is called for it.
std::unordered_map<const zor_node_rec*, D2con_par_handlers>& handlers()
{
    static std::unordered_map<const zor_node_rec*, D2con_par_handlers> table;
    return table;
}

// Searches with find and not with operator[], so asking for an unregistered node adds no entry.
// The pointer leads into the table itself: a later d2con_set_par_handlers for the same node
// changes what it points to.
const D2con_par_handlers* handlers_of(const zor_node_rec* node)
{
    const auto found = handlers().find(node);
    return found != handlers().end() ? &found->second : nullptr;
}

const zor_node_rec* node_of(const Zor_par* par) { return par != nullptr ? par->get_node() : nullptr; }

// A position of the module's own input given in a window of another type
// (a model saved with the basic module's viewport): nothing comes of it
// there, and the user is told where it is taken.
void not_served_here()
{
    mes_report_error(d2con_application(), 141, MES_WARNING,
                     "This input is taken in a 2D construction viewport (d2_viewport), not in this window");
}

Zor_viewport_window* viewport_of(const zor_viewport_coord* coord)
{
    return coord != nullptr ? static_cast<Zor_viewport_window*>(coord->viewport) : nullptr;
}

// The dialog's forms: the same calls without the answer.
void show_par(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
              const Dbm_reason* reason)
{
    (void)d2con_show_par_dispatch(par, action, remove, viewport, reason);
}
void show_prop(zor_node_rec* node, Zor_object* object, zor_boolean remove, Zor_viewport_window* viewport,
               const Dbm_reason* reason)
{
    (void)d2con_show_prop_dispatch(node, object, remove, viewport, reason);
}
void cursor(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object, Zor_window* window, GC gc,
            zor_fref_cursor_routine* move, zor_fref_cursor_routine* drag, void** move_data, void** drag_data,
            zor_boolean start, const Dbm_reason* reason)
{
    (void)d2con_cursor_dispatch(par, is_par, action, object, window, gc, move, drag, move_data, drag_data, start,
                                reason);
}
void draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord* first, zor_viewport_coord* second,
               zor_node_list_rec** draft_nodes, zor_boolean* ok)
{
    (void)d2con_draft_par_dispatch(par, action, first, second, draft_nodes, ok);
}
void draft_prop(Zor_par* par, Zor_object* object, zor_viewport_coord* first, zor_viewport_coord* second,
                zor_node_list_rec** draft_nodes, zor_boolean* ok)
{
    (void)d2con_draft_prop_dispatch(par, object, first, second, draft_nodes, ok);
}

// control() casts the function type away, so these checks are what makes a changed adapter
// signature fail at compile time instead of being called with the wrong arguments.
static_assert(std::is_same_v<decltype(&show_par), dia_show_control_par_fn>);
static_assert(std::is_same_v<decltype(&show_prop), dia_show_control_prop_fn>);
static_assert(std::is_same_v<decltype(&cursor), dia_par_cursor_fn>);
static_assert(std::is_same_v<decltype(&draft_par), dia_draft_control_par_fn>);
static_assert(std::is_same_v<decltype(&draft_prop), dia_draft_control_prop_fn>);

// Brings adapters of different signatures to the one pointer type of the spec's members. Whoever
// calls such a member has to cast it back to the adapter's own type first.
template <class F>
zor_fref_par_control control(F f)
{
    return reinterpret_cast<zor_fref_par_control>(f);
}

}  // namespace

// Replaces the node's whole set and merges nothing: a handler absent from the new set is gone
// afterwards. The former set is returned, an empty one for a new node, so that a caller can extend
// it and store it again.
D2con_par_handlers d2con_set_par_handlers(zor_node_rec* node, const D2con_par_handlers& set)
{
    D2con_par_handlers& entry = handlers()[node];
    // A copy, taken before the assignment, because entry refers to the element in the table that
    // is about to be overwritten.
    const D2con_par_handlers before = entry;
    entry = set;
    return before;
}

// Returns a copy, so changing it does not touch the table; it takes effect only when passed to
// d2con_set_par_handlers.
D2con_par_handlers d2con_par_handlers_of(const zor_node_rec* node)
{
    const D2con_par_handlers* h = handlers_of(node);
    return h != nullptr ? *h : D2con_par_handlers{};
}

// The answer tells whether the window is one of the module's own, not whether something was shown:
// true also comes back when the node has no show handler.
zor_boolean d2con_show_par_dispatch(Zor_par* par, Zor_action* action, zor_boolean remove,
                                    Zor_viewport_window* viewport, const Dbm_reason* reason)
{
    if (d2con_vp_kind(viewport) == D2con_vp_kind::none)
        return false;
    if (const D2con_par_handlers* h = handlers_of(node_of(par)); h != nullptr && h->show_par != nullptr)
        h->show_par(par, action, remove, viewport, reason);
    return true;
}

zor_boolean d2con_show_prop_dispatch(zor_node_rec* node, Zor_object* object, zor_boolean remove,
                                     Zor_viewport_window* viewport, const Dbm_reason* reason)
{
    if (d2con_vp_kind(viewport) == D2con_vp_kind::none)
        return false;
    if (const D2con_par_handlers* h = handlers_of(node); h != nullptr && h->show_prop != nullptr)
        h->show_prop(node, object, remove, viewport, reason);
    return true;
}

// Serves parameters and properties alike: the node is taken from par in both cases, and is_par is
// handed on so that the handler can tell them apart.
zor_boolean d2con_cursor_dispatch(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object,
                                  Zor_window* window, GC gc, zor_fref_cursor_routine* move,
                                  zor_fref_cursor_routine* drag, void** move_data, void** drag_data,
                                  zor_boolean start, const Dbm_reason* reason)
{
    if (d2con_vp_kind_of_window(window) == D2con_vp_kind::none)
        return false;
    if (const D2con_par_handlers* h = handlers_of(node_of(par)); h != nullptr && h->cursor != nullptr)
        h->cursor(par, is_par, action, object, window, gc, move, drag, move_data, drag_data, start, reason);
    return true;
}

// The window of the first coordinate decides; the second goes to the handler untested. This
// function never writes ok, so without a handler call it keeps the value the caller gave it.
zor_boolean d2con_draft_par_dispatch(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                                     zor_viewport_coord* second, zor_node_list_rec** draft_nodes, zor_boolean* ok)
{
    if (d2con_vp_kind(viewport_of(first)) == D2con_vp_kind::none) {
        // The warning is raised only for a parameter that has a draft handler. For the others it
        // would send the user to a viewport where nothing is taken either.
        if (const D2con_par_handlers* h = handlers_of(node_of(par)); h != nullptr && h->draft_par != nullptr)
            not_served_here();
        return false;
    }
    if (const D2con_par_handlers* h = handlers_of(node_of(par)); h != nullptr && h->draft_par != nullptr)
        h->draft_par(par, action, first, second, draft_nodes, ok);
    return true;
}

zor_boolean d2con_draft_prop_dispatch(Zor_par* par, Zor_object* object, zor_viewport_coord* first,
                                      zor_viewport_coord* second, zor_node_list_rec** draft_nodes,
                                      zor_boolean* ok)
{
    if (d2con_vp_kind(viewport_of(first)) == D2con_vp_kind::none) {
        // Tests draft_prop and not draft_par, since a node may have one without the other and the
        // warning must fit the kind of input that was tried.
        if (const D2con_par_handlers* h = handlers_of(node_of(par)); h != nullptr && h->draft_prop != nullptr)
            not_served_here();
        return false;
    }
    if (const D2con_par_handlers* h = handlers_of(node_of(par)); h != nullptr && h->draft_prop != nullptr)
        h->draft_prop(par, object, first, second, draft_nodes, ok);
    return true;
}

// Sets only the members asked for; a false flag leaves the spec's present control as it is and
// does not clear it. The property flag chooses between the _prop and _par members, and a null spec
// is skipped.
void d2con_install_dispatch_controls(Zor_par_node_spec* spec, bool property, bool show, bool cursor_control,
                                     bool draft)
{
    if (spec == nullptr)
        return;
    if (show) {
        if (property)
            spec->show_control_prop = control(&show_prop);
        else
            spec->show_control_par = control(&show_par);
    }
    // Both branches install the same adapter, as parameters and properties share one cursor
    // signature, unlike show and draft.
    if (cursor_control) {
        if (property)
            spec->cursor_control_prop = control(&cursor);
        else
            spec->cursor_control_par = control(&cursor);
    }
    if (draft) {
        if (property)
            spec->draft_control_prop = control(&draft_prop);
        else
            spec->draft_control_par = control(&draft_par);
    }
}

void d2con_install_own_par_controls()
{
    // The members field is a set of bits. An entry with the property and draft bits, for example,
    // yields the flags true, false, false, true, and only draft_control_prop is written.
    for (const d2con_par_control& entry : d2con_par_controls)
        d2con_install_dispatch_controls(dbm_par_spec(entry.node), (entry.members & d2con_control_property) != 0,
                                        (entry.members & d2con_control_show) != 0,
                                        (entry.members & d2con_control_cursor) != 0,
                                        (entry.members & d2con_control_draft) != 0);
}

// Each call stores a complete set, so handlers registered earlier for these four nodes are
// replaced.
void d2con_install_graphinst_controls()
{
    D2con_par_handlers pick;
    pick.draft_par = d2con_gi_elt_draft_par;
    d2con_set_par_handlers(&n_d2con_sel_in_gi_el_id, pick);
    // The set is reused after it was stored by value: the first node keeps the draft handler
    // without this show, while the second gets both.
    pick.show_par = d2con_gi_diss_show_par;
    d2con_set_par_handlers(&n_d2con_graphinst_elediss_st_el, pick);
    D2con_par_handlers del;
    del.draft_par = d2con_gi_del_draft_par;
    del.show_par = d2con_gi_del_show_par;
    d2con_set_par_handlers(&n_d2con_graphinst_eledel_st_el, del);
    D2con_par_handlers objdiss;
    // Shares the show routine of the deletion parameter but is given no draft routine here.
    objdiss.show_par = d2con_gi_del_show_par;
    d2con_set_par_handlers(&n_d2con_graphinst_objdiss_el, objdiss);
}
