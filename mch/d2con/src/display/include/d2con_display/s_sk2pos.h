#pragma once

// A line or a circle sketched from two positions: the element caught at
// the first position (an existing point or line, or a point made there by
// the one-position rules) and what lies at the second decide the
// construction, which keeps both as its parameters.

#include "d2con_display/s_sk1pos.h"

#include <memory>

#include <cstdint>
#include <functional>

class D2con_cir_rec;
class D2con_doubleboolean;
class D2con_point_rec;
struct GDGVector;
class D2con_line_rec;
class Zor_action;
class Zor_object;
struct zor_node_rec;

// The construction a second position would make, computed without making
// it: a line or a circle record, or nothing.
struct ske_2pos_preview_records {
    ske_2pos_preview_records();
    ~ske_2pos_preview_records();
    ske_2pos_preview_records(const ske_2pos_preview_records&) = delete;
    ske_2pos_preview_records& operator=(const ske_2pos_preview_records&) = delete;

    enum Kind { nothing, a_line, a_circle };
    Kind kind = nothing;
    std::unique_ptr<D2con_line_rec> line;
    std::unique_ptr<D2con_cir_rec> circle;
    // The distance or radius the cursor gives, in the first element's world.
    double distance = 0.0;
};

class ske_2pos_client_data {
public:
    // For `line_sketch` or `circle_sketch`; any other node is reported and
    // leaves the sketch unusable.
    ske_2pos_client_data(zor_node_rec* sketch_node, ske_view_pickables* pickables, double capture_radius);

    bool usable() const { return result_type_ != nullptr; }
    // 0 none, 1 the first position is sought, 2 the second.
    int position() const { return position_; }
    zor_node_rec* result_type() const { return result_type_; }

    // The capture radius again for the viewport's scale now: both position
    // records and the result point catch within it from here on, as the
    // click at that scale does.
    void set_capture_radius(double capture_radius);
    double capture_radius() const { return radius_; }
    // The pointer at a view position and its pixel position.
    void move_to(double x, double y, int32_t px, int32_t py);
    // The construction the second position would make here; at the second
    // position also its preview (see preview()).
    ske_proposal proposal();
    const ske_2pos_preview_records& preview() const { return preview_; }
    // The first click: false when nothing was caught (the sketch stays at
    // the first position).
    bool click_first(double x, double y, int32_t px, int32_t py);
    // The second click: the construction's result, or none (ok false) when
    // the click is refused or nothing fits; either way the sketch ends.
    Zor_object* click_second(double x, double y, int32_t px, int32_t py, bool& ok);
    // The parameter of the last second click's construction that the
    // pointer set (a radius, a length, the second point), which an edit
    // of the result opens; none before or after a refused click.
    zor_node_rec* result_parameter() const { return result_parameter_; }
    // Ends the sketch without result (Escape, STOP, a refused click): what
    // the first position made for it is deleted again.
    void finish();

    // The temporary result: a line or circle of the sketch's own display
    // properties that holds the construction the second position would
    // make (while result_valid()). It is marked deleted and temporary, so
    // that the model neither lists, journals nor saves it; made at the
    // first click of a sketch with an action, freed when the sketch ends
    // or the second click makes the construction.
    Zor_object* result_object() const { return result_object_; }
    // The same, none once a model closed under the sketch freed it.
    Zor_object* live_result_object() const;
    bool result_valid() const { return result_valid_; }
    void drop_result_object();

    // The temporary result's display properties per pass. The original is
    // what the result was made with; save switches to the other of the two
    // buffers (A, B) and keeps the result's properties there; restore_prev
    // puts the buffer not current into the result and marks the properties
    // restored, which the next motion's evaluation takes back to the
    // original. All sketches of one result type share the buffers.
    void props_save_original();
    void props_save();
    void props_restore_prev();
    void props_restore_original();
    bool props_restored() const { return props_restored_; }
    // One pass of the motion at the second position: a drawing pass keeps
    // what it draws, an erasing pass puts back what was drawn before.
    void pass_properties(bool drawing);

    // The sketch action whose own result the construction takes over.
    void set_sketch_action(Zor_action* sketch) { sketch_ = sketch; }

    // The state while the cursor routine is left (see ske_1pos_client_data):
    // the position sought, the element caught at the first and both
    // position records. What the sketch made and owns (the temporary result,
    // a point made at the first position) and the key states stay as they
    // are. A click or the sketch's end forgets what was saved, so that a
    // restore never brings back a position the sketch has left.
    void save_backup();
    bool restore_backup();
    bool has_backup() const { return backup_.valid; }

    // A keep at the second position. When what is kept takes a point there
    // (a point is kept, or nothing is and the construction joins a point
    // or continues to one), the point follows the pointer by the rules of
    // one position, as a plain new point beside the sketch's result: the
    // result point, active until the click, the sketch's end or another
    // first position.
    void keep_second_position();
    bool result_point_active() const { return result_point_.no_replacement(); }
    ske_1pos_client_data& result_point_record() { return result_point_; }
    // What the result point would make where the pointer is (its icons
    // stand beside the construction's).
    ske_proposal result_point_proposal() { return result_point_active() ? result_point_.inform() : ske_proposal{}; }
    // Where the result point would make its point (view coordinates): on
    // the element under it, where its reference lines meet the pointer, or
    // at the pointer; false while it is not active.
    bool result_point_at(double* x, double* y);
    // What the keep at the second position kept: the only construction
    // the second position offers until the click or the sketch's end.
    const ske_proposal& kept_proposal() const { return kept_proposal_; }

    Zor_object* first_element() const { return first_; }
    ske_1pos_client_data& first_record() { return first_record_; }
    ske_1pos_client_data& second_record() { return second_record_; }

private:
    ske_proposal decide(Zor_object* second, bool create, Zor_object** result);
    // The element the second position has: with the result point, the
    // point under it.
    Zor_object* second_element();
    void stop_result_point();
    void make_result_object();
    void take_preview_into_result();

    zor_node_rec* sketch_node_;
    Zor_action* sketch_ = nullptr;
    zor_node_rec* result_type_ = nullptr;
    double radius_;
    int position_ = 0;
    ske_1pos_client_data first_record_;
    ske_1pos_client_data second_record_;
    ske_1pos_client_data result_point_;
    // The kept second position held a point.
    bool kept_point_ = false;
    ske_proposal kept_proposal_;
    Zor_object* first_ = nullptr;
    // Made at the first position for this sketch only; where it lies and
    // its number there, as for the temporary result below.
    Zor_object* first_made_ = nullptr;
    Zor_basket_rec* first_made_basket_ = nullptr;
    uint32_t first_made_number_ = 0;
    int32_t first_px_ = 0, first_py_ = 0;
    zor_node_rec* result_parameter_ = nullptr;
    ske_2pos_preview_records preview_;
    Zor_object* result_object_ = nullptr;
    // Where the temporary result lies and its number there: a model closed
    // while the sketch waits frees it with its basket, and it is not freed
    // again.
    Zor_basket_rec* result_basket_ = nullptr;
    uint32_t result_number_ = 0;
    bool result_valid_ = false;
    // The buffer the last save went into (0 A, 1 B).
    int current_props_ = 1;
    bool props_restored_ = false;
    struct Backup {
        bool valid = false;
        int position = 0;
        Zor_object* first = nullptr;
        int32_t first_px = 0, first_py = 0;
        zor_node_rec* result_parameter = nullptr;
        bool kept_point = false;
        ske_proposal kept_proposal;
        ske_held_object first_held;
    } backup_;
    void forget_backup();
};

// The display properties a sketch gives its result: z level, style, and
// the end setting of a line or the axes of a circle.
void ske_2pos_copy_props(const D2con_line_rec& from, D2con_line_rec& to);
void ske_2pos_copy_props(const D2con_cir_rec& from, D2con_cir_rec& to);

// The two clicks of a sketch in view coordinates and the capture radius.
struct ske_2pos_positions {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double radius = 0;
};

// The constructions between lines and circles (tangents, the parallel at a
// distance, the perpendicular, chamfer and fillet, copies by a vector, the
// mirrored circle, the arc continuing an element from its end) for the elements at the two
// positions (none at the second: `second` null); with `create`, made into
// `result` (with `point_at_cursor` giving the point where the second
// position caught nothing). No action when the pair makes none of them.
ske_proposal ske_2pos_more_results(zor_node_rec* result_type, Zor_object* first, Zor_object* second,
                                   const ske_2pos_positions& at, Zor_action* sketch, bool create,
                                   Zor_object** result, const std::function<Zor_object*()>& point_at_cursor);

// The preview of the proposed construction between the first element and
// the one at the second position (at the view position vx, vy) by the
// construction's own computation, without messages; false, and `into`
// without preview, when the construction has no such computation or it
// fails. `made_point` is the point the click makes where the second
// position caught nothing (see ske_1pos_client_data::made_point), none
// where it makes none.
bool ske_2pos_preview(const ske_proposal& proposal, Zor_object* first, Zor_object* second, double vx, double vy,
                      const D2con_point_rec* made_point, ske_2pos_preview_records& into);
// The arc that continues a line or a circle from its end nearer the first
// position (x1, y1) to the point at the second position (none: the made
// point), into `into`; false, and no preview, for another element or a
// second position on the direction it leaves that end in.
bool ske_2pos_preview_tangent_arc(Zor_object* first, double x1, double y1, Zor_object* second,
                                  const D2con_point_rec* made_point, ske_2pos_preview_records& into);
// The tangent from a point to a circle, in either order: from the point
// at the second position (none: the made point) to the circle caught
// first, touching it nearer the first position (x1, y1), or from the
// point caught first to the circle at the second position (at vx, vy),
// touching it nearer the second; into `into`; false, and no preview,
// where there is none (the point inside the circle).
bool ske_2pos_preview_point_tangent(Zor_object* first, double x1, double y1, Zor_object* second, double vx, double vy,
                                    const D2con_point_rec* made_point, ske_2pos_preview_records& into);
// The tangent between the circles at the two positions that runs nearest
// both (the first at x1, y1; the second at vx, vy), into `into`; false,
// and no preview, where there is none.
bool ske_2pos_preview_two_circle_tangent(Zor_object* first, double x1, double y1, Zor_object* second, double vx,
                                         double vy, ske_2pos_preview_records& into);
// Whether the arc continuing the circle leaves it at its start (backwards)
// for a first position p of the circle's world: an arc at its nearer end
// (the start for one as far from both); a full circle, whose ends meet,
// by p's proportion round it from its start (up to a half: the start).
bool ske_2pos_continues_at_start(const D2con_cir_rec& circle, const GDGVector& p);
// The corner of two crossing lines (the first caught at at.x1, y1, the
// second at at.x2, y2) and the distance from it to the second position's
// foot: the size of a chamfer or the tangent length of a fillet there, the
// angle between the corner's two sides the positions lie on and those
// sides; false for parallel lines.
bool ske_2pos_corner_size(const D2con_line_rec& l1, const D2con_line_rec& l2, const ske_2pos_positions& at,
                          GDGVector* corner, double* size, double* angle, D2con_doubleboolean* sides);
// The chamfer of equal legs (`fase_fase`) or the fillet (`fase_round`)
// of the corner of the lines at the two positions, of the size the second
// position's foot gives, into `into`; false, and no preview, otherwise.
bool ske_2pos_preview_corner(const zor_node_rec* node, Zor_object* first, double x1, double y1, Zor_object* second,
                             double vx, double vy, ske_2pos_preview_records& into);
// The preview as window segments (a circle as a polygon of its segment
// points).
void ske_2pos_preview_segments(const ske_2pos_preview_records& preview, ske_view_to_pixel_fn to_pixel,
                               const void* context, std::vector<ske_feedback_segment>& out);
// The same for the sketch's temporary result while it holds a proposal.
void ske_2pos_result_segments(const ske_2pos_client_data& sketch, ske_view_to_pixel_fn to_pixel, const void* context,
                              std::vector<ske_feedback_segment>& out);
