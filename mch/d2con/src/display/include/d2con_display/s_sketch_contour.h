#pragma once

// An outline sketched by clicking its corners: each click adds a line from
// the current point, a toggle switches to an arc tangent to the element
// before or, given twice at one place, to an arc through three points. The
// points come from the one-position rules (points and elements in range,
// reference lines, offsets from an origin) and, with an element before,
// snap to its direction or its perpendicular. The elements become the
// contour (or plane) of elements when the outline closes on its start or
// the user sends any other event.

#include "d2con_display/s_sk1pos.h"

#include "dbm/dbm_defs.h"
#include "gdglib/gdg_vector.h"

#include <cstdint>
#include <memory>
#include <vector>

class D2con_sketch_props_rec;
class Zor_action;
class Zor_object;
class Zor_value;
class Zor_viewport_window;
struct zor_node_rec;
struct zor_viewport_coord;
struct zor_node_list_rec;

// The command's settings as the sketch uses them.
struct ske_contour_settings {
    Zor_object* z = nullptr;
    Zor_value* spec = nullptr;
    // Offsets as x and y (else as angle and length).
    bool relative = true;
    // The first click only gives the origin of the offsets.
    bool first_click_is_origin = false;
    // tan of the snap angle.
    double snap_tangent = 0.0;
    // The plane's own settings (a contour has none).
    bool plane = false;
    Zor_value* fill_color = nullptr;
    Zor_value* fill = nullptr;
    Zor_object* d = nullptr;
    Zor_object* a = nullptr;
};

// The model's sketch properties for the time of an outline: references
// from all objects, the command's relative placement and at most 1000
// objects collected; those in force before come back when the guard goes.
class ske_contour_props_swap {
public:
    explicit ske_contour_props_swap(bool relative);
    ~ske_contour_props_swap();
    ske_contour_props_swap(const ske_contour_props_swap&) = delete;
    ske_contour_props_swap& operator=(const ske_contour_props_swap&) = delete;

private:
    std::unique_ptr<D2con_sketch_props_rec> saved_;
};

// Reads the parameters of `contour_sketch` or `plane_sketch`. The snap
// angle is 5 degrees when its object cannot be evaluated (false then) and
// at most pi/4. Another action is reported and gives the defaults.
bool ske_contour_read_settings(Zor_action* sketch, ske_contour_settings& out);

// The pointer's offset r from the current point against the direction d
// before it: parallel when tan * along > across, perpendicular when
// along < tan * across; the snapped offset keeps |r| and the signs of r.
struct ske_contour_snap {
    bool parallel = false;
    bool perpendicular = false;
    double dx = 0.0, dy = 0.0;
};
ske_contour_snap ske_contour_snap_direction(double rx, double ry, double dx, double dy, double tangent);

// The arc that leaves p along the unit direction d and ends at t: its
// centre, radius and signed sweep (positive counter-clockwise); false when
// t lies on the line of d.
struct ske_contour_arc {
    GDGVector centre;
    double radius = 0.0;
    double start = 0.0, sweep = 0.0;
};
bool ske_contour_tangent_arc(const GDGVector& p, const GDGVector& d, const GDGVector& t, ske_contour_arc* arc);

class ske_contour_sketch {
public:
    enum Mode : int16_t { no_mode = 0, line_mode = 1, three_point_arc_mode = 2, tangent_arc_mode = 3 };
    // What an event asks for.
    enum Step {
        end_step = 0,
        first_click = 1,
        first_point = 2,
        line_step = 3,
        through_point = 4,
        three_point_arc = 5,
        tangent_arc = 6,
        to_tangent_arc_mode = 7
    };
    enum class Event { select, toggle, other };

    // Offsets start from the origin of the world the viewport shows until
    // the first click gives its own.
    ske_contour_sketch(Zor_action* sketch, Zor_viewport_window* viewport, ske_view_pickables* pickables,
                       const ske_contour_settings& settings, double capture_radius);
    ske_contour_sketch(const ske_contour_sketch&) = delete;
    ske_contour_sketch& operator=(const ske_contour_sketch&) = delete;

    // The step an event at window pixel (px, py) asks for.
    Step step_for(Event event, int32_t px, int32_t py) const;
    // Runs a step at the view position: false once the outline has closed
    // on its start point (or the step ends it).
    bool step(Step step, double vx, double vy, int32_t px, int32_t py);
    // The same with a point the user named (by name, attribute or group)
    // in place of the one a click would take; (px, py) is its window
    // position.
    bool step_at_point(Step step, Zor_object* point, int32_t px, int32_t py);
    // Where a click at the view position would put its point, as the
    // feedback shows it: on the object in range, or snapped to the element
    // before; false (the pointer itself) otherwise. Makes nothing.
    bool target(double vx, double vy, double* tx, double* ty);
    // The same with the construction the click would make there, whose
    // icon the feedback shows: what the object in range proposes, the
    // direction the pointer snaps to, or what the reference lines give
    // (the tangent arc in its mode); none for a point in range.
    bool target(double vx, double vy, double* tx, double* ty, zor_node_rec** proposal);
    // Makes the contour or plane of the elements so far; none without
    // elements (the outline action is given up then).
    Zor_object* finish();

    Mode mode() const { return mode_; }
    Zor_object* start_point() const { return start_; }
    Zor_object* current_point() const { return current_; }
    Zor_object* through() const { return through_; }
    Zor_object* previous_element() const { return previous_; }
    const GDGVector& previous_direction() const { return direction_; }
    const std::vector<Zor_object*>& elements() const { return elements_; }
    Zor_action* outline() const { return outline_; }
    Zor_object* origin() const { return origin_; }
    const ske_contour_settings& settings() const { return settings_; }

private:
    Zor_object* point_at_click(double vx, double vy);
    Zor_object* snapped_point(double vx, double vy);
    bool references_from(Zor_object* point) const;
    void set_origin(Zor_object* point);
    void begin_outline(Zor_object* point);
    void create_outline();
    void add_element(Zor_object* element);
    bool take_element(Zor_object* element, Zor_object* end);
    // What a step does without a point (the end, the tangent arc's mode):
    // false when that is all, `going_on` telling whether the outline goes on.
    bool wants_point(Step step, int32_t px, int32_t py, bool* going_on);
    bool step_with(Step step, Zor_object* point);
    Zor_object* make_line(Zor_object* to);
    Zor_object* make_three_point_arc(Zor_object* to);
    Zor_object* make_tangent_arc(Zor_object* to);
    Zor_object* direction_angle(bool perpendicular, double* sign_of_along, double* sign_of_across);

    Zor_action* sketch_;
    ske_view_pickables* pickables_;
    ske_contour_settings settings_;
    double radius_;
    ske_1pos_client_data data_;
    Mode mode_ = no_mode;
    int32_t last_px_ = 0, last_py_ = 0;
    GDGVector direction_;
    Zor_object* previous_ = nullptr;
    Zor_object* start_ = nullptr;
    Zor_object* current_ = nullptr;
    Zor_object* through_ = nullptr;
    Zor_object* origin_ = nullptr;
    std::vector<Zor_object*> elements_;
    Zor_action* outline_ = nullptr;
};

// The icon the feedback shows for a proposed construction: the angles and
// the tangent arc by the element before them (an arc or else a line),
// any other construction its own; none without a proposal.
zor_node_rec* ske_contour_proposal_icon(zor_node_rec* proposal, bool after_arc);

// The parameters `p` of the two commands, whose draft routine is
// ske_contour_sketch_draft: a click in a 2D viewport starts the sketch,
// which reads the dialog's events itself until the outline is finished.
const std::vector<zor_node_rec*>& ske_contour_sketch_nodes();
void ske_contour_sketch_draft(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                              zor_viewport_coord* second, zor_node_list_rec** draft_nodes, zor_boolean* ok);
