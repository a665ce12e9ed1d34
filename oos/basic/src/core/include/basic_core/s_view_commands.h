#pragma once

// What the view, zoom and viewport commands share: the per-viewport undo
// stacks of views, the check by which another module takes a view command
// over for its own viewports, and the view objects behind viewports.

#include "basic_core/s_view_ui.h"

#include "dbm/dbm_defs.h"

class Basic_view;
class Basic_view_rec;
class Basic_selection_rec;
class Zor_viewport_window;
class Zor_basket_rec;
class Zor_object;

// The view undo stacks: ten viewports, five views each (the newest on top).
// A push keeps a copy of the view the viewport shows now (the oldest view
// falls out when five are kept); a pop gives the viewport's view the newest
// kept view back and shows it; false when nothing is kept.
void basic_view_undo_push(Zor_viewport_window* viewport);
zor_boolean basic_view_undo_pop(Zor_viewport_window* viewport);
// A viewport closes, or a model goes: the views kept for the viewport's
// number, or those of the model, are dropped (a later viewport of the same
// number, or a view of a model that is gone, has nothing to go back to).
void basic_view_undo_forget_viewport(int number);
void basic_view_undo_forget_model(const Zor_object* model);
// How many views are kept for the viewport number.
int basic_view_undo_depth(int number);

// Whether another registered application, asked from the last registered
// on, handles the action's node itself.
zor_boolean basic_action_handled_by_application(Zor_action* action);

// The view object of a view node, none for another object.
Basic_view* basic_as_view(Zor_object* object);
// The view object the viewport shows; none without.
Basic_view* basic_shown_view(Zor_viewport_window* viewport);
// Whether a viewport shows the view (its record names a window).
zor_boolean basic_view_is_shown(Zor_object* view);
// The target record becomes a copy of the source's, shown nowhere, with its
// own view object kept.
void basic_copy_view_record_unshown(Basic_view_rec* target, const Basic_view_rec* source);
// A new view object in the view's basket whose record is a copy of the
// view's without window, completed: a view on screen is shown elsewhere
// through such a copy.
Zor_object* basic_copy_of_shown_view(Zor_object* view);
// The viewport shows another model: a new view in the user object's basket
// takes a copy of the record (unshown, its model the user object; the ring
// rebuilt from the user object at its default flags unless the record's
// ring is of that object already, as a confirmed view dialog's is), named
// when a name is given, and a "view_set" action shows it in the viewport.
// The view the viewport showed is not changed. The new view, none when
// nothing could be made.
Zor_object* basic_show_model_in_viewport(Zor_viewport_window* viewport, Zor_object* user,
                                         const Basic_view_rec& record, const char* name);
// A user definition's model leaves the viewports that show it for the user
// object: for each viewport (in number order) showing the model, a view of
// the user object (a copy of the viewport's view at the object's default
// layer flags) and a "view_set" action showing it there are made as the
// action's products numbered 0, 1, 2 ...; with delete_unshown a view that
// ends up shown nowhere is deleted.
void basic_show_user_in_viewports_of_model(Zor_object* model, Zor_object* user, Zor_action* action,
                                           zor_boolean delete_unshown);
// The POST_ACTION of a view parameter: when the chosen view is on screen,
// the parameter gets a copy of it.
void basic_replace_shown_view_par(Zor_action* action, zor_node_rec& par_node);
// Tells every application, in array order and without stopping at one
// that answers, that the view is shown anew (a viewport made by a split or
// between two picked points, the view dialog confirmed): handle_node_event with the
// request node and the view. The request is the viewing popup's entry
// "visualisation", a node other modules know by its number.
void basic_notify_visualisation(Zor_object* view);
zor_node_rec* basic_visualisation_request();
// The view's layer list against its model's layers now: layers that left
// the model go, new ones come in at their default flags, the others keep
// theirs.
void basic_view_rebuild_layers(Zor_object* view);

// The viewport of a selection's press point; none without.
Zor_viewport_window* basic_press_viewport(const Basic_selection_rec* selection);
Zor_viewport_window* basic_release_viewport(const Basic_selection_rec* selection);
// The view's record takes a viewport's geometry (after a pan, zoom,
// rotation or a new standard view), through the view's own access so that
// the change is known as one; nothing for a view that is not evaluated.
void basic_store_view_box(Zor_object* view, const Basic_view_box& box);
// The geometry the view's record holds.
Basic_view_box basic_view_box_of(const Basic_view_rec& record);
