#pragma once

// Adjusting a profile through its dimensions (the command adjust_profile):
// the plain driving values of the constructions a viewport shows become
// dimensions of their own, and a new value given to such a dimension is
// written back into the construction parameter it stands for.
//
// What the services need of the dialog and of the viewport goes through
// V2uru_profile_dialog_interface, which the display side installs; its
// base is the batch behaviour: the model side of each step, no viewport.

#include "dbm/dbm_defs.h"
#include "runtime/zor_interfaces.h"

#include <optional>
#include <span>
#include <vector>

class Basic_group_rec;
class V2uru_obj_par_obj_rec;
class Zor_viewport_window;
class obj_par_el_rec;
struct show_info_rec;

class V2uru_profile_dialog_interface {
public:
    static constexpr const char* interface_name = "v2uru profile dialog";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~V2uru_profile_dialog_interface() = default;

    // Whether giving the action's parameter the value would make a loop
    // (an executed action whose products the value depends on); no message.
    virtual bool would_make_loop(Zor_action* action, Zor_object* value);
    // The parameter of the action takes the value inside the open
    // collective re-evaluation (what must be evaluated again is collected
    // for its end). *post tells whether the parameter's post-action ran;
    // false when the parameter refused the value (the old one stays).
    virtual bool change_parameter_grouped(Zor_action* action, Zor_par* par, Zor_object* value, bool* post);
    // Closes an action whose parameters are given (evaluated and drawn).
    virtual bool close_action(Zor_action* action);
    // The graphics of one object: taken away, drawn again, drawn highlighted.
    virtual void erase(Zor_object*) {}
    virtual void draw(Zor_object*) {}
    virtual void highlight(Zor_object*) {}
    virtual bool is_marked(Zor_object*) { return false; }

    // The viewport of a selection and what it shows.
    virtual bool shows_active_model(Zor_viewport_window*) { return false; }
    // The world length of that many pixels of the viewport.
    virtual double world_length_of_pixels(Zor_viewport_window*, double pixels) { return pixels; }
    // Whether the point's screen position lies inside the viewport.
    virtual bool point_inside(Zor_viewport_window*, Zor_object*) { return true; }
    // Whether the object is shown in the viewport.
    virtual bool object_shown(Zor_viewport_window*, Zor_object*) { return false; }
    // Every object of the viewport's model.
    virtual void traverse_objects(Zor_viewport_window*, dbm_object_visit_fn, void*) {}
    // Calls the show control routine of the parameter's node for the viewport.
    virtual void show_par(Zor_par*, Zor_action*, Zor_viewport_window*, const Dbm_reason*) {}
    // The dialog moves to the alternative and its offered branch.
    virtual void offer(zor_node_rec*, zor_node_rec*) {}
};
V2uru_profile_dialog_interface& v2uru_profile_dialog();
V2uru_profile_dialog_interface* v2uru_install_profile_dialog(V2uru_profile_dialog_interface* dialog,
                                                             const char* owner);
std::span<const Zor_interface_declaration> v2uru_profile_interfaces();

// ---- writing the values back ---------------------------------------------------

// One row of the command's star: its "regenerate" value (none when not
// given), the dimension picked and the new length or angle given.
struct V2uru_profile_row {
    std::optional<bool> regenerate;
    Zor_object* measure = nullptr;
    Zor_object* value = nullptr;
};
// The rows of the star parameter "s" of an adjust_profile action.
std::vector<V2uru_profile_row> v2uru_profile_rows_of(Zor_par* star);

// The element of `created` whose dimension is the given one, and the value
// object's value (degrees for an angle, the length for a length): false
// (value 0, no element) when the value does not evaluate, no element holds
// the dimension or the value's type is not that of the parameter's object.
bool v2uru_profile_find_value(Zor_object* new_value, Zor_object* dimension, V2uru_obj_par_obj_rec* created,
                              double* value, obj_par_el_rec** element);

// The pre text that marks the dimensions whose sign the construction keeps
// (made anew with the shared objects of each run; compared, never read).
Zor_object*& v2uru_profile_blank_pre();

// Writes the rows' values into the construction parameters and evaluates
// everything once (execute: the rows from the last "regenerate" on to the
// end; otherwise the rows before the one whose "regenerate" asked for it).
// Rows without dimension, values of another type and values that would
// make a loop are skipped without message.
void v2uru_profile_apply_values(V2uru_obj_par_obj_rec* created, std::span<const V2uru_profile_row> rows,
                                bool execute);

// ---- making the dimensions --------------------------------------------------------

// One run of the show routines over the constructions of a viewport.
class V2uru_profile_run {
public:
    V2uru_profile_run(Zor_action* action, Zor_viewport_window* viewport, V2uru_obj_par_obj_rec* created);
    ~V2uru_profile_run();
    V2uru_profile_run(const V2uru_profile_run&) = delete;
    V2uru_profile_run& operator=(const V2uru_profile_run&) = delete;

    // Shows one parameter of a construction through the show routines.
    void show(Zor_object* object, Zor_action* construction, Zor_par* par);
    // The parameter whose items the show routines receive next.
    void set_shown(Zor_object* object, Zor_action* construction, Zor_par* par);
    // A show item as the construction's show routine hands it over.
    void show_item(const show_info_rec& item, int kind);
    bool all_created() const;

    // What the run knows (the show routines' context).
    struct State;

private:
    State* state_;
};

// The show operations of a run, in the order of a show record (distance,
// angle, radius, mark).
void v2uru_profile_show_distance(show_info_rec* item);
void v2uru_profile_show_angle(show_info_rec* item);
void v2uru_profile_show_radius(show_info_rec* item);

// The constructions a run made for a dimension taken off the screen and
// marked deleted, so that a later run finds no values in them.
void v2uru_profile_discard_helpers(const std::vector<Zor_object*>& helpers);

// A posmeas object in the action's basket whose record is by distance.
Zor_object* v2uru_create_posmeas_by_distance(Zor_action* action, double distance);

// ---- the command's steps ----------------------------------------------------------

// Walks the viewport's constructions and makes a dimension of every plain
// value they show (create mode, only while `created` is not set; prints
// " some measures could not been created " when one failed), or ends the
// generated dimensions (finish: refreshed with the model's defaults when
// kept, else deleted).
enum class V2uru_profile_mode { create, finish };
void v2uru_profile_show_measures(Zor_action* action, Zor_viewport_window* viewport, V2uru_profile_mode mode,
                                 bool keep);
// Hides the dimensions the viewport shows into `deleted` (only while it is
// not set), or brings them back.
enum class V2uru_profile_hide { hide, restore };
void v2uru_profile_hide_measures(Zor_action* action, Zor_viewport_window* viewport, V2uru_profile_hide mode);
// The two routines of a row's alternative "ssa" (installed at the module's
// start): before it is asked, only the branch that fits the row's
// dimension is offered (a length for distances and radii, an angle for
// angles); after, the value given shows on its dimension, underlined
// when it is a plain value.
void v2uru_profile_offer_alternative(Zor_par* par, Zor_action* action, const Dbm_reason* reason);
void v2uru_profile_preview_value(Zor_par* par, Zor_action* action, const Dbm_reason* reason);
void v2uru_install_profile_routines();
// The dimension of the row of the action's star that holds the parameter.
Zor_object* v2uru_profile_row_measure(Zor_action* action, const Zor_par* par);

// The dimensions the action made (its parameter "created"), or none.
V2uru_obj_par_obj_rec* v2uru_profile_created(Zor_action* action);
// The viewport of the action's "vp" selection, or none.
Zor_viewport_window* v2uru_profile_viewport(Zor_action* action);
