#pragma once

// One position sketched with the mouse: the elements under the cursor in
// their order, the same-x and same-y reference lines to characteristic
// points of acquired elements, the point snapped on an element, the point
// from which offsets are measured, and the construction a click makes.
// Positions are view coordinates; each element is compared in its own
// world's frame.

#include "d2con_display/s_sketch.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class D2con_point_rec;
class Zor_action;
class Zor_basket_rec;
class Zor_object;
struct zor_node_rec;

// An element under the cursor. Copies are whole records (member by member).
struct ske_1pos_obj_in_range_rec {
    Zor_object* object = nullptr;
    // A line through this point object, for a point.
    Zor_object* carrier = nullptr;
    double x = 0.0, y = 0.0;
    double distance = 0.0;
    int32_t priority = 0;
    int32_t kind = 0;
    double fraction = 0.0;
    bool snapped = false;
    bool fresh = true;
};

// A reference line to a characteristic point: A holds the point's x
// (angle 0), B its y (angle pi/2).
struct ske_reference_line {
    bool valid = false;
    Zor_object* object = nullptr;
    Zor_object* world = nullptr;
    double angle = 0.0;
    double x = 0.0, y = 0.0;
    double foot_x = 0.0, foot_y = 0.0;
    double distance_x = 0.0, distance_y = 0.0;
    // 0 the point itself, 1 a point at a fraction of an element, 2 a centre.
    int32_t kind = 0;
    double fraction = 0.0;
    zor_node_rec* node = nullptr;
};

// The construction a click would make and the parameter the pointer sets.
struct ske_proposal {
    zor_node_rec* action = nullptr;
    zor_node_rec* parameter = nullptr;
};

class ske_1pos_client_data;
class Zor_basket_rec;

// An object a saved state refers to, with where it lay: the object may be
// deleted, or freed with its model, before the state comes back, and is
// then asked of its basket by number, not read.
struct ske_held_object {
    Zor_object* object = nullptr;
    Zor_basket_rec* basket = nullptr;
    uint32_t number = 0;
    // Deleted when saved (the sketch properties may take deleted objects).
    bool was_deleted = false;
    static ske_held_object of(Zor_object* object);
    // Still in its model and not deleted since.
    bool alive() const;
};

// The save area of a sketch record. Copying a record leaves the target's
// own save area alone.
class ske_1pos_backup_slot {
public:
    ske_1pos_backup_slot();
    ~ske_1pos_backup_slot();
    ske_1pos_backup_slot(const ske_1pos_backup_slot&);
    ske_1pos_backup_slot& operator=(const ske_1pos_backup_slot&) { return *this; }
    ske_1pos_client_data* get() const { return record_.get(); }
    ske_1pos_client_data& make(ske_view_pickables* pickables);
    bool valid = false;
    // The objects the saved record refers to, as they were saved.
    std::vector<ske_held_object> objects;

private:
    std::unique_ptr<ske_1pos_client_data> record_;
};

class ske_1pos_client_data {
public:
    static constexpr double tie = 0.0001;
    static constexpr double reference_tie = 0.001;

    explicit ske_1pos_client_data(ske_view_pickables* pickables) : pickables_(pickables) {}

    // The state while the cursor routine is left, so that a request of the
    // viewport's popup applies to what the user saw when it opened. The
    // record's own parts stay its own: the auxiliary objects, the
    // pickables and the key state (a restore keeps the keys of the moment).
    // A saved state comes back once: false when nothing was saved since
    // the last restore or forget_backup().
    void save_backup();
    bool restore_backup();
    void forget_backup() { backup_.valid = false; }
    bool has_backup() const { return backup_.valid; }

    // The capture radius in view units (10 pixels converted by the caller).
    void start(double capture_radius);
    // The radius again for the viewport's scale now, nothing else changed:
    // the motions and the click of one scale catch the same elements.
    void set_capture_radius(double capture_radius) { radius_ = capture_radius; }
    void set_position(double x, double y) { x_ = x; y_ = y; }
    double x() const { return x_; }
    double y() const { return y_; }
    double capture_radius() const { return radius_; }
    void set_draw_pass(bool draw) { draw_pass_ = draw; }
    bool draw_pass() const { return draw_pass_; }
    ske_key_state& keys() { return keys_; }
    ske_view_pickables* pickables() const { return pickables_; }

    // ---- objects in range ---------------------------------------------------------------------
    void add_in_range(Zor_object* element, double distance, int32_t priority, int32_t kind, double fraction,
                      bool force);
    void set_result_object(Zor_object* object, bool force);
    void clear_in_range(bool force);
    const std::vector<ske_1pos_obj_in_range_rec>& in_range() const { return in_range_; }

    // ---- reference lines ----------------------------------------------------------------------
    // A characteristic point (x, y in the element's world frame) offered
    // for the reference lines.
    void offer_reference_point(Zor_object* element, Zor_object* world, double x, double y, int32_t kind,
                               double fraction, zor_node_rec* node);
    const ske_reference_line& reference_a() const { return a_; }
    const ske_reference_line& reference_b() const { return b_; }
    void clear_references() { a_ = ske_reference_line{}; b_ = ske_reference_line{}; }
    bool references_identical() const;
    bool references_differ() const { return !references_identical(); }
    // A keep that takes references from all objects: from now on only the
    // objects of both reference lines and those in range are pickable.
    void keep_references();

    // Asks the pickable elements near the pointer (and those in the strips
    // of the reference lines) what they offer; clears the earlier answers
    // unless kept.
    void query_round();

    // What a click on the first object in range would make and where
    // (view coordinates); false without objects in range or for an element
    // of another kind.
    bool snap_on_object(Zor_object** element, Zor_object** second, double* x, double* y, ske_proposal* proposal);
    bool nearest_intersection(Zor_object** first, Zor_object** second, double* x, double* y) const;
    // The nearest acquired point the viewport shows, at any distance; else
    // with the 3D link the origin of the first world the viewport shows,
    // else the origin of the viewport's world (made when missing). The
    // last one again while the state is kept (none when none was found
    // before); the fixed reference point
    // instead while one is set.
    Zor_object* reference_point();
    void set_fixed_reference(Zor_object* point) { fixed_reference_ = point; }

    // The construction a click here would make (allowed from then on).
    ske_proposal inform();
    // The click: makes the construction; its result point, or none (ok
    // false) when nothing could be made.
    Zor_object* create(bool& ok);
    Zor_action* result_action() const { return result_action_; }
    bool has_result() const { return has_result_; }
    const ske_aux_list& aux() const { return aux_; }
    // Forgets the proposal: the auxiliary objects are marked deleted.
    void discard_result();
    // A click took the proposal: what was made for it is the construction's
    // now, and no later discard takes it.
    void confirm_result() { aux_.reset(); }
    // An object made for the proposal besides its result (given up with it).
    void keep_auxiliary(Zor_object* object) { aux_.add(object, true); }
    // The sketch action whose own result the click's construction takes
    // over (none: the construction makes its own).
    void set_result_owner(Zor_action* sketch) { result_owner_ = sketch; }
    // Set for the point a two-position sketch makes at its kept second
    // position: the constructions are plain new ones beside the sketch's
    // own, whatever the result owner, and their icons stand one icon width
    // to the right of the sketch's. A start clears it.
    void set_no_replacement(bool on) { no_replacement_ = on; }
    bool no_replacement() const { return no_replacement_; }

    // ---- the allowed constructions --------------------------------------------------------------
    // The constructions the input has offered since its start, each once,
    // as the icon column lists them; a proposal is shown only while it is
    // allowed. While fixed (a kept second position of a line or circle
    // sketch), nothing more is allowed.
    void allow_proposal(zor_node_rec* action);
    bool is_allowed(const zor_node_rec* action) const;
    // The list holds the action alone, fixed until the next start.
    void allow_only(zor_node_rec* action);
    bool allowed_fixed() const { return allowed_fixed_; }
    const std::vector<zor_node_rec*>& allowed() const { return allowed_; }

    // ---- the temporary point --------------------------------------------------------------------
    // A point of the input's own that stands where the click would make
    // its point: temporary and marked deleted, so that the model neither
    // lists, journals nor saves it; in the basket given, in the world of
    // `like` (a point, line or circle). Made anew replaces the old one.
    void make_temp_point(Zor_basket_rec* basket, Zor_object* like);
    // None before, after free_temp_point() or once a model closed under
    // the input freed it.
    Zor_object* temp_point() const;
    // The drawable settings (world, colour, flags) of a point, line or
    // circle for the temporary point.
    void set_temp_point_drawable(Zor_object* like);
    // Where a click would make its point now (view coordinates): on the
    // element under the cursor (a point's own place), where the reference
    // lines meet, or at the pointer.
    void point_position(double* x, double* y);
    // The point a click here would make, without making it: in the world
    // of the element, reference or point it is made from, at the model
    // position the construction gives it; false where a click makes none.
    bool made_point(D2con_point_rec* out);
    // The temporary point taken there, as made_point() gives it (its world
    // too); false without one or where a click makes none.
    bool update_temp_point();
    void free_temp_point();

private:
    // What inform() proposes, before it is allowed.
    ske_proposal offer();
    // The objects the record refers to (in range, references), and the
    // same record without those not alive among `held`.
    std::vector<Zor_object*> referred_objects() const;
    void drop_gone(const std::vector<ske_held_object>& held);
    bool equals_in_range(Zor_object* element) const;
    void update_reference(ske_reference_line& line, bool is_a, Zor_object* element, Zor_object* world, double px,
                          double py, double fx, double fy, int32_t kind, double fraction, zor_node_rec* node);
    Zor_object* point_of_reference(const ske_reference_line& line);
    // What reference_point() returns, asked without taking it.
    Zor_object* nearest_reference_point() const;
    Zor_object* make_point_on_object(Zor_object* element);
    Zor_object* make_referenced_point(bool& ok);
    Zor_object* make_offset_point(bool& ok);
    Zor_object* made(Zor_object* result, Zor_action* action);
    // The sketch action whose result a construction takes over, if any.
    Zor_action* replaced_owner() const { return no_replacement_ ? nullptr : result_owner_; }

    ske_view_pickables* pickables_;
    ske_key_state keys_;
    double radius_ = 0.0;
    double x_ = 0.0, y_ = 0.0;
    bool draw_pass_ = true;
    std::vector<ske_1pos_obj_in_range_rec> in_range_;
    ske_reference_line a_, b_;
    ske_aux_list aux_;
    Zor_object* last_reference_ = nullptr;
    Zor_object* fixed_reference_ = nullptr;
    Zor_action* result_action_ = nullptr;
    Zor_action* result_owner_ = nullptr;
    bool has_result_ = false;
    bool no_replacement_ = false;
    std::vector<zor_node_rec*> allowed_;
    bool allowed_fixed_ = false;
    // The temporary point, where it lies and its number there (asked of
    // the basket by number: the object itself may be gone).
    Zor_object* temp_point_ = nullptr;
    Zor_basket_rec* temp_basket_ = nullptr;
    uint32_t temp_number_ = 0;
    ske_1pos_backup_slot backup_;
};

// A temporary object of a sketch made ready: closed and marked deleted,
// so that the model neither lists, journals nor saves it; where it lies
// and its number there, by which it is found again (a model closed under
// the sketch frees it with its basket).
void ske_close_temporary(Zor_object* made, Zor_basket_rec** basket, uint32_t* number);

// The pointer taken into an element's world frame and a length of that
// frame in view units.
bool ske_view_to_world(Zor_object* world, double vx, double vy, double* x, double* y);
bool ske_world_to_view(Zor_object* world, double x, double y, double* vx, double* vy);
// Whether a fraction along a line is one of its ends (0.001 either way).
bool ske_at_line_end(double fraction);
// The existing end point of a line made from two points (by line_pointpoint)
// at such a fraction, when the line still ends there; none otherwise.
Zor_object* ske_line_end_point(Zor_object* line, double fraction);

// The answers of points, lines and circles while the cursor moves: true
// when the element is a candidate under the cursor (it was added in
// range); the characteristic points it offers for reference lines.
bool ske_point_query(ske_1pos_client_data* data, Zor_object* element);
void ske_offer_points(ske_1pos_client_data* data, Zor_object* element);

// ---- Feedback at the cursor -------------------------------------------------------------

// What the feedback of one position draws, in window pixels: solid and
// dashed segments and the diamond marks. It depends on the state only,
// so the erasing call draws exactly what the drawing call drew.
struct ske_feedback_segment {
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct ske_feedback_figure {
    std::vector<ske_feedback_segment> solid;
    std::vector<ske_feedback_segment> dashed;
    std::vector<std::pair<int16_t, int16_t>> marks;
};
// `to_pixel` converts a view position into window pixels.
using ske_view_to_pixel_fn = void (*)(const void* context, double x, double y, double* px, double* py);
ske_feedback_figure ske_1pos_feedback_figure(ske_1pos_client_data& data, ske_view_to_pixel_fn to_pixel,
                                             const void* context);
