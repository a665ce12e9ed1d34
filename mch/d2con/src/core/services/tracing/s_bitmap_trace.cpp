#include "d2con_core/s_bitmap_trace.h"

#include "actions/common/a_element.h"

#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_bitmap_rec.h"
#include "d2con_values/v_choice_records.h"

#include "d23bs_values/v_styletype_rec.h"
#include "dbm/dbm_journal.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "gdglib/gdg_trace.h"
#include "raster/zbm_edge.h"
#include "raster/zor_bitmap.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {
constexpr double default_tolerance_factor = 1.5;
constexpr double join_tolerance = 0.01;

// The tolerance factor: "tracetol" when it holds a positive number.
double tolerance_factor()
{
    const char* text = std::getenv("tracetol");
    const double f = text != nullptr ? std::atof(text) : 0.0;
    return std::isfinite(f) && f > 0.0 ? f : default_tolerance_factor;
}

bool is_line_of_two_points(const Zor_action* action)
{
    return action != nullptr && action->get_node() == &n_d2con_line_pointpoint;
}

// The centres of the chain's pixels as points in the world's own axes,
// relative to its origin: there the image's rows and columns run along the
// axes, so that its straight edges are the horizontal and vertical lines
// the tracer knows. Chains run top down.
std::vector<GDGVector> chain_points(const D2con_bitmap_rec& r, const bitm_edge& edge, const world_2d_rec& world)
{
    std::vector<GDGVector> points;
    for (const bitm_vertex* v = edge.first; v != nullptr; v = v->next) {
        GDGVector p;
        if (r.pixel_to_world_xy(v->x + 0.5, r.height - 1 - v->y + 0.5, &p)) {
            double x = 0.0, y = 0.0;
            world.unscale_rotate_vector(p.x - world.origin.x, p.y - world.origin.y, &x, &y);
            points.emplace_back(x, y, 0.0);
        }
    }
    return points;
}

GDGVector scaled_and_turned(const world_2d_rec& world, const GDGVector& v)
{
    double x = 0.0, y = 0.0;
    world.scale_rotate_vector(v.x, v.y, &x, &y);
    return {x, y, v.z};
}

// A traced arc, found in the world's own axes, where it lies in the model,
// its angles counted from the world's x axis.
void place_traced_arc(GDGArc& arc, const world_2d_rec& world)
{
    const GDGVector c = scaled_and_turned(world, arc.center);
    GDGVector f0;
    world.rotate_vector(arc.frame[0].x, arc.frame[0].y, &f0.x, &f0.y);
    arc.set_from_frame(GDGVector(world.origin.x + c.x, world.origin.y + c.y, arc.center.z),
                       arc.radius * std::fabs(world.scale_x), f0, arc.frame[2], arc.start_angle, arc.arc_angle);
}

// Where traced objects go: the world (its record and object), its origin
// point, the z level and the style.
struct Traced_into {
    const world_2d_rec* world;
    Zor_object* world_object;
    Zor_object* origin;
    Zor_object* z;
    Zor_value* style;
};

// The active basket for a scope, then the one before.
struct Active_basket {
    Zor_basket_rec* previous;
    explicit Active_basket(Zor_basket_rec* basket) : previous(dbm_set_active_basket(basket)) {}
    ~Active_basket() { dbm_set_active_basket(previous); }
    Active_basket(const Active_basket&) = delete;
    Active_basket& operator=(const Active_basket&) = delete;
};
}  // namespace

bool d2con_traced_end_points(Zor_object* object, Zor_object** start, Zor_object** end)
{
    *start = *end = nullptr;
    Zor_action* action = object != nullptr ? object->get_is_created_by() : nullptr;
    if (action == nullptr) {
        mes_print("ERROR: wrong call of v_bitmap_rec/get_start_end_point.\n");
        return false;
    }
    const zor_node_rec* node = action->get_node();
    if (is_line_of_two_points(action)) {
        *start = action->select_obj_par(&n_d2con_line_pointpoint_p1);
        *end = action->select_obj_par(&n_d2con_line_pointpoint_p2);
    } else if (node == &n_d2con_circle_3elements) {
        // The arc's ends are the point choices of its first and last element.
        const auto point_of = [&](std::initializer_list<zor_node_rec*> branches, const char* which) {
            Zor_object* chosen = d2con_branch_object(action, branches);
            if (zor_record_of<D2con_point>(chosen) != nullptr)
                return chosen;
            const zor_node_rec* type = chosen != nullptr ? chosen->get_main_type() : nullptr;
            mes_printf("ERROR: v_bitmap_rec/get_start_end_point - unexpected parameter type '%s' for %s point.\n",
                       type != nullptr && type->name != nullptr ? type->name : "", which);
            return static_cast<Zor_object*>(nullptr);
        };
        *start = point_of({&n_d2con_circle_3elements_o1_p, &n_d2con_circle_3elements_o1_l,
                           &n_d2con_circle_3elements_o1_c},
                          "start");
        *end = point_of({&n_d2con_circle_3elements_o3_p, &n_d2con_circle_3elements_o3_l,
                         &n_d2con_circle_3elements_o3_c},
                        "end");
    } else {
        if (node != &n_d2con_circle_centerradiu)
            mes_printf("ERROR: v_bitmap_rec/get_start_end_point - unexpected action type '%s'\n",
                       node != nullptr && node->name != nullptr ? node->name : "");
        return false;
    }
    if (*start == nullptr || *end == nullptr) {
        *start = *end = nullptr;
        return false;
    }
    return true;
}

namespace {

// The end points the tracing has made so far. A piece that ends within
// 0.01 of one of them (in the model's axes) takes that point object, so
// that lines and arcs meeting there share it and a closed edge closes on
// its first point; the pieces are made as they stay, so that the journal
// records them so.
class Traced_ends {
public:
    explicit Traced_ends(const Traced_into& into) : into_(into) {}

    // The point at v (the world's own axes, relative to its origin): one
    // made before when it lies there, other than `not_this`; else a new one.
    Zor_object* at(const GDGVector& v, const Zor_object* not_this = nullptr)
    {
        const GDGVector m = in_model(v);
        // The last one made that lies there: a large tracing makes a point
        // for every corner, so only those in the cells around are looked at.
        const int64_t cx = cell_of(m.x), cy = cell_of(m.y);
        std::size_t found = 0;  // its place in points_ + 1
        for (int64_t i = -1; i <= 1; ++i)
            for (int64_t j = -1; j <= 1; ++j) {
                const auto cell = cells_.find(key(cx + i, cy + j));
                if (cell == cells_.end())
                    continue;
                for (const std::size_t k : cell->second)
                    if (k + 1 > found && points_[k] != not_this && lies_at(points_[k], m))
                        found = k + 1;
            }
        if (found != 0)
            return points_[found - 1];
        Zor_object* p = d2con_create_point_relative(into_.origin, v.x, v.y, false);
        if (p != nullptr) {
            const D2con_point_rec* r = zor_record_of<D2con_point>(p);
            const GDGVector made = r != nullptr ? GDGVector(r->x, r->y, 0.0) : m;
            cells_[key(cell_of(made.x), cell_of(made.y))].push_back(points_.size());
            points_.push_back(p);
        }
        return p;
    }

    // A point of a piece that no other piece shares (an arc's middle).
    Zor_object* own(const GDGVector& v) const { return d2con_create_point_relative(into_.origin, v.x, v.y, false); }

private:
    GDGVector in_model(const GDGVector& v) const
    {
        const GDGVector g = scaled_and_turned(*into_.world, v);
        return {into_.world->origin.x + g.x, into_.world->origin.y + g.y, 0.0};
    }

    // Whether the point lies within 0.01 of the position.
    static bool lies_at(Zor_object* point, const GDGVector& at)
    {
        const D2con_point_rec* p = point != nullptr ? zor_record_of<D2con_point>(point) : nullptr;
        return p != nullptr && std::fabs(p->x - at.x) <= join_tolerance && std::fabs(p->y - at.y) <= join_tolerance;
    }

    // Cells as wide as the tolerance: a point within it of a position lies
    // in the position's cell or one of the eight around it. Coordinates
    // beyond any drawing share the outermost cells.
    static int64_t cell_of(double v)
    {
        const double c = std::floor(v / join_tolerance);
        return std::isnan(c) ? 0 : static_cast<int64_t>(std::clamp(c, -1e15, 1e15));
    }
    static uint64_t key(int64_t x, int64_t y)
    {
        return static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y);
    }

    const Traced_into& into_;
    std::vector<Zor_object*> points_;
    // The places in points_ of the points in each cell.
    std::unordered_map<uint64_t, std::vector<std::size_t>> cells_;
};

// A traced line, found in the world's own axes relative to its origin, as
// a line between two points relative to the origin.
Zor_object* make_traced_line(const GDGLine& line, Traced_ends& ends, const Traced_into& into, const char* name)
{
    Zor_object* p1 = ends.at(line.start_point());
    Zor_object* p2 = p1 != nullptr ? ends.at(line.end_point(), p1) : nullptr;
    if (p1 == nullptr || p2 == nullptr)
        return nullptr;
    return d2con_create_line_pointpoint(p1, p2, nullptr, into.world_object, into.z, into.style, name);
}

// A traced arc, found in the world's own axes relative to its origin, as
// an arc through its start, its middle and its end, each a point relative
// to the origin.
Zor_object* make_traced_arc(const GDGArc& arc, Traced_ends& ends, const Traced_into& into, const char* name)
{
    Zor_object* p1 = ends.at(arc.point_at(0.0));
    Zor_object* p3 = p1 != nullptr ? ends.at(arc.point_at(1.0), p1) : nullptr;
    Zor_object* p2 = p3 != nullptr ? ends.own(arc.pm()) : nullptr;
    if (p2 == nullptr)
        return nullptr;
    D2con_threeboolean first;
    Zor_action* action = d2con_create_action_with_branches(
        &n_d2con_circle_3elements,
        {{&n_d2con_circle_3elements_end, &n_d2con_iscircle_is_arc},
         {&n_d2con_circle_3elements_overp2, &n_d2con_overp2_over_p2},
         {&n_d2con_circle_3elements_sel, &first},
         {&n_d2con_circle_z, into.z},
         {&n_d2con_circle_spec, into.style}},
        {{&n_d2con_circle_3elements_o1, {&n_d2con_circle_3elements_o1_p, p1}},
         {&n_d2con_circle_3elements_o2, {&n_d2con_circle_3elements_o2_p, p2}},
         {&n_d2con_circle_3elements_o3, {&n_d2con_circle_3elements_o3_p, p3}}});
    Zor_object* made = action != nullptr ? d2con_execute_and_get_result(action, false, false) : nullptr;
    if (made != nullptr && name != nullptr && *name != 0)
        made->set_name(name);
    return made;
}

}  // namespace

bool d2con_bitmap_vectorize(D2con_bitmap_rec& r)
{
    Zor_group_rec made;
    return d2con_bitmap_vectorize(r, &made);
}

bool d2con_bitmap_vectorize(D2con_bitmap_rec& r, Zor_group_rec* results)
{
    // Everything that can refuse the tracing is looked at before the image
    // or the model changes.
    const world_2d_rec* world = d2con_world_record_of(r.world);
    if (world == nullptr) {
        mes_print("ERROR: D2con_bitmap_rec::vectorize - the bitmap has no world to trace into.\n");
        return false;
    }
    Zor_bitmap raster;
    int count = 0;
    bitm_edge_array edges;
    if (r.width <= 0 || r.height <= 0 || !d2con_image_to_raster(r, &raster) ||
        !raster.vectorize(true, 1, &count, &edges, false)) {
        mes_print("ERROR: D2con_bitmap_rec::vectorize - Zor_bitmap::vectorize has failed.\n");
        return false;
    }
    std::size_t longest = 0;
    for (const auto& e : edges)
        longest = std::max(longest, static_cast<std::size_t>(e->stored));
    if (longest == 0) {
        mes_print("ERROR: D2con_bitmap_rec::vectorize - all found edges have length 0.\n");
        return false;
    }
    if (!r.set_raster_vectors())
        return false;
    // The world's origin point, made when it has none.
    Zor_object* origin = d2con_get_world_origin(r.world);
    if (origin == nullptr) {
        mes_print("ERROR: D2con_bitmap_rec::vectorize - the bitmap has no world to trace into.\n");
        return false;
    }
    if (!d2con_image_from_raster(r, raster)) {
        mes_print("ERROR: D2con_bitmap_rec::vectorize - Basic_image::set_image has failed.\n");
        return false;
    }
    r.origin_point = origin;
    // The size of a pixel in the world's own units.
    const double pw = std::fabs(r.wmm) / r.width;
    const double ph = std::fabs(r.hmm) / r.height;
    const double f = tolerance_factor();
    const double tol = std::max(pw, ph) * f;
    GDGTraceContext ctx;
    GDGObjectList none(ctx);
    GDGUP all(ctx, none, tol, 0.0);
    mes_printf("tol:%lf   tol_factor:%lf\n", tol, f);
    fut_print_with_time("D2con_bitmap_rec TraceStart");
    for (const auto& e : edges) {
        const std::vector<GDGVector> points = chain_points(r, *e, *world);
        if (points.size() < 2)
            continue;
        GDGUP chain(ctx, nullptr, 0, join_tolerance, 0.0);
        if (!chain.set_points(points.data(), static_cast<int>(points.size()), tol, 0.0))
            continue;
        chain.Trace(false);
        all.list()->append_moved(*chain.list());
    }
    all.ConnectSpecialLines();
    all.list()->sort_by_id();

    // The objects join the bitmap's own model (the active one for a bitmap
    // without owner), whatever model is active.
    Zor_basket_rec* basket = r.owner != nullptr && r.owner->get_basket() != nullptr ? r.owner->get_basket()
                                                                                   : dbm_get_active_basket();
    const Active_basket active(basket);
    D23bs_styletype_rec style;
    const Traced_into into{world, r.world, origin, d2con_get_zero_length(), &style};
    int made = 0;
    Traced_ends ends(into);
    for (const auto& entry : *all.list()) {
        GDGObject* g = entry->obj.get();
        if (g == nullptr || g->geometry == nullptr) {
            mes_print("ERROR: store_zor_objects - GDGObject is null.\n");
            continue;
        }
        const std::string name_text = entry->name.str();
        const char* name = name_text.empty() ? nullptr : name_text.c_str();
        Zor_object* object = nullptr;
        if (g->type == GDGLINE) {
            object = make_traced_line(*g->line(), ends, into, name);
        } else if (g->type == GDGARC && g->arc()->is_arc()) {
            object = make_traced_arc(*g->arc(), ends, into, name);
        } else {
            // A whole circle has no ends to share: it stays as the tracer
            // found it.
            if (g->type == GDGARC)
                place_traced_arc(*g->arc(), *world);
            object = create_from_gdg_object(g, basket, r.world, into.z, &style, name);
        }
        if (object != nullptr) {
            // The objects are named after they are made.
            dbm_protocol_name(object, false);
            if (results != nullptr)
                results->store_object(object, false);
            ++made;
        } else {
            mes_print("ERROR: store_zor_objects - create_from_gdg_object has failed.\n");
        }
    }
    mes_printf("ncont:%d\n", all.list()->count());
    fut_print_with_time("D2con_bitmap_rec TraceEnd");
    if (made == 0)
        mes_print("ERROR: D2con_bitmap_rec::vectorize - the tracing made no object.\n");
    return made > 0;
}
