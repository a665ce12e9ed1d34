#pragma once

// The working record of one execution of a detail view (group_detail) and
// the steps that clip the model's objects at the border circle and map the
// pieces into the detail world.

#include "v2uru_core/s_world_repair.h"

#include "gdglib/gdg_records.h"
#include "gdglib/gdg_vector.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

class Basic_group_rec;
class D2con_cir_rec;
class Zor_action;
class Zor_object;
class world_2d_rec;

// The crossing points of one element beyond which the report is printed
// (the points found are all kept).
inline constexpr int v2uru_detail_max_crossings = 30;

// Whose piece an effect is: the source element, the contour or hatched area
// it bounds (none for a free element) and the number of its first piece.
// When `crossings` is given, the element's crossing points with the border
// (in the border's world) are appended to it.
struct detail_piece_owner {
    Zor_object* source = nullptr;
    Zor_object* holder = nullptr;
    int16_t base = 1;
    std::vector<GDGVector>* crossings = nullptr;
};

// The numbers of the elements of contours and areas for one execution: an
// element of an owner has its number while it is held, the lowest number no
// other held element has; given back, the number is free again. The pieces
// of an element are numbered on from its number + 1, so a piece keeps its
// number when elements before it come or go.
class detail_numbers {
public:
    int16_t hold(const Zor_object* element, const Zor_object* owner);
    void release(const Zor_object* element, const Zor_object* owner);
    // Everything the owner's elements still hold.
    void release_all(const Zor_object* owner);

private:
    using Key = std::pair<const Zor_object*, const Zor_object*>;
    std::map<Key, int16_t> held_;
    // The numbers given back below the next one never given.
    std::set<int16_t> free_;
    int16_t next_ = 1;
};

struct detail_info_rec {
    detail_info_rec(Zor_action* action, Zor_object* detail_world) : action(action), detail_world(detail_world) {}

    void set_border(Zor_object* border, Zor_object* copy, const GDGVector& reference);
    Zor_object* border_world() const;

    Zor_action* action;
    Zor_object* detail_world;
    Zor_object* border = nullptr;
    Zor_object* border_copy = nullptr;
    const D2con_cir_rec* border_circle = nullptr;
    GDGVector reference_point;
    // The group's list in a real execution; none otherwise.
    Basic_group_rec* group = nullptr;
    // The border's box in the view frame, taken on the first visit.
    V2uru_box border_box;
    bool border_box_made = false;
    detail_numbers numbers;
};

// The detail transform of a point of the border world: the border's centre
// onto the detail world's origin, with the detail world's rotation and scale.
GDGVector v2uru_detail_map_point(const detail_info_rec& info, const GDGVector& p);

// Inside the border: not on it (points on the border are outside).
bool v2uru_detail_inside(const detail_info_rec& info, const GDGVector& p);

// Clips and copies one object of the model; what it made goes into the
// group in a real execution.
void v2uru_detail_visit_object(Zor_object* object, detail_info_rec& info);

// The pieces of an arc kept inside the border, as fraction ranges of the
// arc [t0, t1] (t1 may pass 1 on a full circle); `crossings` are the
// fractions of its crossing points in ascending order.
std::vector<std::pair<double, double>> v2uru_detail_circle_pieces(const GDGArc& arc, bool full,
                                                                  const std::vector<double>& crossings,
                                                                  const detail_info_rec& info);

// Neither in the active basket nor in a user-object instance placed in it.
bool v2uru_in_other_basket(const Zor_object* object);

// The effect of the detail command for a piece of `source` (found again by
// type and number on a new execution), and what the piece takes from its
// source once its geometry is set.
Zor_object* v2uru_detail_effect(detail_info_rec& info, zor_node_rec* type, int16_t number,
                                const detail_piece_owner& owner);
void v2uru_detail_finish_piece(Zor_object* piece, Zor_object* source);
// Every user attribute of `from` given to `to` by name and type.
void v2uru_copy_user_attributes(Zor_object* from, Zor_object* to);
// A point of the source's world in the border's world.
GDGVector v2uru_detail_into_border(Zor_object* from, const detail_info_rec& info, const GDGVector& p);
// The report of an element with more crossings than the table was made for.
void v2uru_detail_report_crossings(int count);
// A point of the border's world in the world of `to`.
GDGVector v2uru_detail_from_border(Zor_object* to, const detail_info_rec& info, const GDGVector& p);

// The piece [t0, t1] (fractions of `arc`, a circle or arc in the border's
// world) carried into the detail world as circle effect `number` of the
// owner, with the style of `style`; none when there is no effect.
Zor_object* v2uru_detail_arc_piece(detail_info_rec& info, const detail_piece_owner& owner, int16_t number,
                                   const GDGArc& arc, bool full, double t0, double t1, const D2con_cir_rec& style);

// Clips one line, circle, ellipse or spline at the border; its pieces, in
// the detail world, go into `made`.
void v2uru_detail_clip_element(Zor_object* element, detail_info_rec& info, const detail_piece_owner& owner,
                               std::vector<Zor_object*>& made);
// The pieces of a spline inside the border as parameter ranges; `cuts` are
// the parameters of its crossings in ascending order, `end` its end
// parameter and `inside_at` the inside test of its point at a parameter.
std::vector<std::pair<double, double>> v2uru_detail_spline_ranges(const std::vector<double>& cuts, double end,
                                                                  const std::function<bool(double)>& inside_at);
void v2uru_detail_clip_spline(Zor_object* source, detail_info_rec& info, const detail_piece_owner& owner,
                              std::vector<Zor_object*>& made);
// A contour or hatched area: its boundary elements clipped and joined into
// a copy in the detail world (none when nothing lies inside).
Zor_object* v2uru_detail_clip_contour(Zor_object* contour, detail_info_rec& info);
Zor_object* v2uru_detail_clip_area(Zor_object* area, detail_info_rec& info);

// The pieces of an ellipse or elliptic arc inside the border as fraction
// ranges [t0, t1] of it (t1 may pass 1 on a full ellipse); `crossings` are
// the fractions of its crossing points in ascending order.
std::vector<std::pair<double, double>> v2uru_detail_ellipse_pieces(const GDGElliptic& ellipse, bool full,
                                                                   const std::vector<double>& crossings,
                                                                   const detail_info_rec& info);
// Clips an ellipse at the border; its pieces, mapped into the detail world,
// go into `made`.
void v2uru_detail_clip_ellipse(Zor_object* source, detail_info_rec& info, const detail_piece_owner& owner,
                               std::vector<Zor_object*>& made);
