#pragma once

// What every sketch input shares: the conversion of a window coordinate
// into a 16-bit screen coordinate, the key state that carries the sketch
// entries of the viewport's popup menu into the input, the objects of the
// sketch viewport that may give reference lines (with their two
// acquisition marks), and the auxiliary objects made for a proposal.

#include "d2con_display/s_spatial_index.h"

#include <cstdint>
#include <set>
#include <vector>

class Zor_basket_rec;
class Zor_object;
class Zor_viewport_window;
struct zor_node_rec;

// True when the value lies in -30001..30000; out of range it stores the
// nearer bound and gives false. Values in range round half away from zero.
bool sketch_to_short_coord(double value, int16_t* out);

// The sketch viewport's pop-up entries (keep, edit, reset) as the input
// sees them, and the holding of the state while that menu is open.
struct ske_key_state {
    bool keep = false;
    bool edit = false;
    bool reset = false;
    bool other_event = false;
    bool held = false;
    bool skipping = false;
    int32_t skip_count = 0;
    int32_t hold_counter = 0;
    double held_x = 0.0;
    double held_y = 0.0;
    bool request_keep = false;
    bool request_edit = false;
    bool request_reset = false;
    bool request_any = false;

    void init() { *this = ske_key_state{}; }
    void clear_requests();
    void apply_requests(ske_key_state& target) const;
    void hold_at(double x, double y);
    // True when this motion is skipped (an erasing pass while skipping).
    bool skip(bool draw_pass);
    void end_skip();
    // Ends the hold unless keep is set; with `other`, a pending request of
    // the other state keeps the hold, else the other's hold ends too.
    void update(ske_key_state* other = nullptr);
    // What a click ends: the hold and a pending request. The skips and
    // the mark of what the hold did not draw are still owed.
    void clear_after_click();

    // A motion call of a point sketch held by the popup: held (the pointer's
    // position is held, nothing is shown), skipped (an erasing pass whose
    // drawing pass came while held and drew nothing) or shown (the motion
    // does its work). The hold ends on the third held call unless kept.
    enum class motion_pass { held, skipped, shown };
    motion_pass begin_motion(bool draw_pass, double x, double y);
    // After the motion call's work: true when the held position's mark is
    // to be drawn (exclusive-or): on the first two held calls, and once
    // more when the hold ended after one call, to take that mark off.
    bool hold_mark_due();
};

class D2con_sketch_props_rec;

// The settings of the model's sketch properties that the inputs read.
struct ske_sketch_settings {
    bool take_deleted = false;
    bool references_from_all = false;
    bool relative = true;
    int32_t max_objects = 200;
};

// The sketch properties as the sketch takes them: objects marked deleted
// too (their first byte), references from all objects (the third),
// relative placement (the fourth) and the most objects collected.
ske_sketch_settings ske_settings_of(const D2con_sketch_props_rec& props);

// The points, lines, circles and vectors of the sketch model, in the order
// of the model, with an index by their view boxes. An object may give
// reference lines once acquired: it gets mark A in a drawing pass and,
// carrying A, mark B in an erasing pass; a drawing pass asks for A, an
// erasing pass for B, so that the erasing pass sees what the drawing pass
// drew.
class ske_view_pickables {
public:
    static constexpr int type_count = 4;
    // point, line, circle, vector: the list index of an object's type; -1
    // for any other.
    static int type_index(Zor_object* object);

    void reset();
    // Collects the basket's objects of the first three types (all four
    // when `with_vectors`); stops once the count has passed the maximum.
    void collect(Zor_basket_rec* basket, const ske_sketch_settings& settings, bool with_vectors);
    bool collected() const { return collected_; }
    // Emptied for a keep that leaves only a few objects pickable; the
    // next collection brings the rest back.
    void narrow();
    // At the end (the collection) or at the front (objects made while
    // sketching); an already listed object, with `check`, succeeds unchanged.
    bool append(Zor_object* object, bool check);
    bool add(Zor_object* object, bool check);
    bool add_acquired(Zor_object* object, bool check);

    bool is_acquired_a(Zor_object* object) const { return object != nullptr && marks_a_.count(object) != 0; }
    bool is_acquired_b(Zor_object* object) const { return object != nullptr && marks_b_.count(object) != 0; }
    void acquire_a(Zor_object* object);
    void acquire_b(Zor_object* object);
    // Acquired for the pass: always with references from all objects.
    bool is_acquired(Zor_object* object, bool draw_pass) const;
    // The marks an object in range receives in the pass.
    void touch(Zor_object* object, bool draw_pass);

    const std::vector<Zor_object*>& list(int type) const { return lists_[type]; }
    int32_t count() const { return count_; }
    const ske_sketch_settings& settings() const { return settings_; }
    void set_settings(const ske_sketch_settings& s) { settings_ = s; }
    // The viewport the sketch runs in (none outside one): which points it
    // shows and which world's origin stands in for a missing reference.
    void set_viewport(Zor_viewport_window* viewport) { viewport_ = viewport; }
    Zor_viewport_window* viewport() const { return viewport_; }

    // The listed objects (all types) whose view box lies within r of
    // (x, y), or, for a strip, meets the window; objects without a box are
    // in every answer. In list order.
    std::vector<Zor_object*> near(double x, double y, double r) const;
    std::vector<Zor_object*> within(const D2con_index_box& window) const;

private:
    bool insert(Zor_object* object, bool check, bool front);
    void index();

    std::vector<Zor_object*> lists_[type_count];
    std::set<Zor_object*> marks_a_, marks_b_;
    ske_sketch_settings settings_;
    Zor_viewport_window* viewport_ = nullptr;
    int32_t count_ = 0;
    bool collected_ = false;
    // Rebuilt lazily after a change of the lists.
    mutable bool index_valid_ = false;
    mutable D2con_spatial_index index_;
    mutable std::vector<Zor_object*> indexed_;
};

// The auxiliary objects made for the current proposal, newest first.
class ske_aux_list {
public:
    void reset() { objects_.clear(); }
    void add(Zor_object* object, bool check);
    const std::vector<Zor_object*>& objects() const { return objects_; }

private:
    std::vector<Zor_object*> objects_;
};
