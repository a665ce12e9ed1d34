// The display side of the display methods of symbols and texts: the steps
// before a record draws (evaluated and stable, a world that shows, the
// record as a graphical instance shows it), the symbol's box measured by
// drawing it into the extent driver, the pick distance in view units, the
// rectangle test and the pick among the objects a viewport shows (see
// v2uru_display/v2uru_display.h).

#include "v2uru_display/v2uru_display.h"

#include "v2uru_display/s_symbol_graphics.h"
#include "v2uru_display/s_text_graphics.h"

#include "v2uru_core/o_symbol.h"
#include "v2uru_core/o_text.h"
#include "v2uru_core/s_drawing.h"
#include "v2uru_values/v_symbol_rec.h"
#include "v2uru_values/v_text_rec.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_graphic.h"
#include "d2con_display/s_layer_contents.h"
#include "d2con_display/s_order.h"
#include "d2con_display/s_viewport_geometry.h"

#include "d2con_core/s_clip_manager.h"
#include "v2uru_core/s_clip_copies.h"
#include "d2con_core/s_drawable_state.h"
#include "d2con_values/s_hooks.h"
#include "d2con_values/s_world_2d_rec.h"

#include "basic_core/o_user.h"
#include "basic_display/x_strat.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "frame/zor_viewport_window.h"
#include "grs/grs_drawfull.h"
#include "runtime/fut.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Stands for "not pickable". It lies above the 1e299 that a pick starts its best distance with, so
// an object answering it is not taken even when nothing else was hit.
constexpr double no_pick = 1e300;
constexpr uint32_t hidden_bit = 0x10;

// The object that owns the basket this one lies in, but only when that owner lies in an owned
// basket itself. An owner in a basket without an owner gives null, and the canvas is then made
// without one.
Zor_object* owner_of(Zor_object* o)
{
    Zor_object* owner = o->get_basket() != nullptr ? o->get_basket()->get_owner() : nullptr;
    if (owner == nullptr || owner->get_basket() == nullptr || owner->get_basket()->get_owner() == nullptr)
        return nullptr;
    return owner;
}

V2uru_symbol* symbol_of(Zor_object* o)
{
    return dynamic_cast<V2uru_symbol*>(o);
}

V2uru_text* text_of(Zor_object* o)
{
    return dynamic_cast<V2uru_text*>(o);
}

// The instance's matrix while a graphical instance is walking its
// pattern: its members are shown where the instance shows them.
bool instance_matrix(GDGMatrix* m)
{
    return d2con_hook_graphinst_matrix(m);
}

// The symbol record in use: the object's own, or its copy where the
// instance shows it with the object's text properties, kind, balloon data
// and colour.
const V2uru_symbol_rec& symbol_in_use(V2uru_symbol* s, std::optional<V2uru_symbol_rec>& scratch)
{
    // The caller supplies the scratch and must keep it alive as long as it uses the returned
    // reference, which points either into it or at the object's own record. Without a walking
    // instance nothing is copied.
    GDGMatrix m;
    const V2uru_symbol_rec& own = *s->record();
    if (!instance_matrix(&m))
        return own;
    scratch.emplace();
    // The transformation comes first and the object's own values are laid over its result. The
    // text height is among them, so it stays as stored even when the instance's matrix scales.
    scratch->transform(own, m);
    scratch->set_font(own.get_font());
    scratch->italic = own.italic;
    scratch->mode = own.mode;
    scratch->height = own.height;
    scratch->kind = own.kind;
    scratch->display.flags = own.display.flags;
    scratch->display.form = own.display.form;
    scratch->position_text = own.position_text;
    scratch->identification_text = own.identification_text;
    scratch->quantity_text = own.quantity_text;
    scratch->color = own.color;
    return *scratch;
}

const V2uru_text_rec& text_in_use(V2uru_text* t, std::optional<V2uru_text_rec>& scratch)
{
    GDGMatrix m;
    const V2uru_text_rec& own = *t->record();
    if (!instance_matrix(&m))
        return own;
    scratch.emplace();
    // As for symbols, the transformed copy comes first and the object's text properties are set on
    // it afterwards; the order must stay, or the transformation would have the last word.
    scratch->transform_from(own, m, true);
    scratch->set_font(own.get_font());
    scratch->italic = own.italic;
    scratch->mode = own.mode;
    scratch->textpos = own.textpos;
    scratch->color = own.color;
    // The object's mirror setting is taken over only under a matrix that does not mirror. Under a
    // mirroring one the value that the transformation left in the copy stands.
    if (!gdg_matrix_is_mirroring(m))
        scratch->mirror = own.mirror;
    return *scratch;
}

// Evaluated and stable, not hidden, not in a hidden world; in repair mode
// the drawable check passes.
bool shown(Zor_object* o, const g2d_drawable& d)
{
    if (!o->is_evaluated_stable() || (d.flags & hidden_bit) != 0)
        return false;
    // The check runs in repair mode only and is not a const operation, hence the cast. It comes
    // after the cheap tests, so unevaluated and hidden objects do not reach it.
    if (fut_repair_model && !const_cast<g2d_drawable&>(d).check(true, o))
        return false;
    return !d2con_world_hidden(o, &d);
}

void mark_not_drawn(D2con_d2_viewport* vp, Zor_object* o)
{
    // The mark belongs to the object, not to one of the places where an instance shows it. While
    // an instance walks its pattern, a member that was not drawn is therefore left unmarked.
    GDGMatrix m;
    if (!instance_matrix(&m))
        vp->mark_not_drawn(o);
}

const world_2d_rec& plain_world()
{
    // Static, because callers keep the returned reference while they convert points.
    static const world_2d_rec w;
    return w;
}

const world_2d_rec& world_of(Zor_object* world)
{
    const world_2d_rec* w = d2con_world_record_of(world);
    return w != nullptr ? *w : plain_world();
}

double segment_distance(const GDGVector& p, const GDGVector& a, const GDGVector& b)
{
    // Coinciding ends give the line no direction, so the distance to the point itself is taken:
    // for p (3, 4) and both ends at (0, 0) that is 5.
    if (a == b)
        return gdg_point_distance(p, a);
    GDGLine l;
    l.start = a;
    l.s_vec = b - a;
    return l.distance_to_point(p, true);
}

}  // namespace

// ---- the symbol's box ------------------------------------------------------------------------------

bool v2uru_symbol_box(V2uru_symbol_rec& record, Zor_object* object, Zor_viewport_window* window, GDGVector* first,
                      GDGVector* second)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(window);
    if (vp == nullptr)
        return false;
    grs_drawfull_rec& box = grs_box_device();
    D2con_output_rec& out = vp->output();
    // The output settings belong to the viewport and are only borrowed here. Whatever is added
    // between this copy and its restoring must not return early, or the viewport would go on
    // drawing into the extent driver.
    const D2con_output_rec saved = out;
    // The extent driver draws as a plot would, every figure visible.
    out.driver = &box;
    // The flags are replaced, not added to, so nothing of the viewport's current output mode
    // influences the measurement.
    out.flags = static_cast<uint16_t>(d2con_out_plot | d2con_out_all_visible | d2con_out_not_screen);
    box.open("", 297.0, 210.0, nullptr, 1.0, 0, 0, nullptr);
    V2uru_canvas canvas(vp, object != nullptr ? owner_of(object) : nullptr, false, false, nullptr, record.world);
    (void)v2uru_draw_symbol(object, record, canvas);
    // Put back before the result is looked at, so that the way out for an empty box leaves the
    // viewport restored too.
    out = saved;
    const Point lo = box.get_min(), hi = box.get_max();
    // A smallest corner beyond the largest one means that the driver received nothing. The two
    // output points are then left untouched, and callers must not use them.
    if (lo.x > hi.x || lo.y > hi.y)
        return false;
    // The corners are window points and go back through the record's own world. A caller has to
    // convert them with that same world to get window points again.
    const world_2d_rec& w = world_of(record.world);
    *first = canvas.model(w, lo);
    *second = canvas.model(w, hi);
    return true;
}

// ---- the display methods ------------------------------------------------------------------------------

namespace {

// Sorts the calls by kind and finds the record behind each object by its class. It holds no state
// of its own, so one instance serves all viewports, and what differs between calls comes in
// through the arguments.
class Display_side : public V2uru_drawing_interface {
public:
    void draw(V2uru_drawing_kind kind, Zor_object* o, zor_boolean highlight, zor_boolean erase,
              Zor_viewport_window* window, void** data) override
    {
        D2con_d2_viewport* vp = d2con_as_d2_viewport(window);
        if (vp == nullptr || o == nullptr)
            return;
        if (kind == V2uru_drawing_kind::text)
            draw_text(o, highlight != 0, erase != 0, vp, data);
        else
            draw_symbol(o, highlight != 0, erase != 0, vp, data);
    }

    void highlight(V2uru_drawing_kind kind, Zor_object* o, zor_boolean erase, Zor_viewport_window* window,
                   void** data) override
    {
        // Highlighting is the normal drawing with the highlight flag set, so it goes through the
        // same tests; only the copy for a clip model is left out.
        draw(kind, o, true, erase, window, data);
    }

    double distance(V2uru_drawing_kind kind, Zor_object* o, const zor_pick_coord& at, double, void**) override
    {
        // The limit passed by the caller is not used: the full distance is worked out and the
        // comparison is left to the caller.
        return kind == V2uru_drawing_kind::text ? text_distance(o, at) : symbol_distance(o, at);
    }

    zor_boolean in_rectangle(V2uru_drawing_kind kind, Zor_object* o, const zor_pick_coord& first,
                             const zor_pick_coord& second, void**) override
    {
        // The window is taken from the first corner alone; both corners are read as points of that
        // window.
        D2con_d2_viewport* vp = d2con_as_d2_viewport(static_cast<Zor_viewport_window*>(first.pick_vpc.viewport));
        if (vp == nullptr || o == nullptr)
            return false;
        Point a, b;
        if (!(kind == V2uru_drawing_kind::text ? text_window_box(o, vp, &a, &b) : symbol_window_box(o, vp, &a, &b)))
            return false;
        const Point p{first.pick_vpc.x, first.pick_vpc.y}, q{second.pick_vpc.x, second.pick_vpc.y};
        // The object counts only when its box lies wholly inside, edges included. Both boxes are
        // sorted here, so the rectangle may be dragged in any direction and the box functions may
        // give opposite corners in any order. A box from 10 to 20 passes in a rectangle from 30 to
        // 10, but not in one from 12 to 30.
        return std::min(a.x, b.x) >= std::min(p.x, q.x) && std::max(a.x, b.x) <= std::max(p.x, q.x) &&
               std::min(a.y, b.y) >= std::min(p.y, q.y) && std::max(a.y, b.y) <= std::max(p.y, q.y);
    }

    void pick(V2uru_drawing_kind kind, bool without_names, const zor_pick_coord& first, const zor_pick_coord* second,
              Zor_group_rec* result, Zor_object* container, void** data) override
    {
        auto* vp = static_cast<Zor_viewport_window*>(first.pick_vpc.viewport);
        if (vp == nullptr || result == nullptr)
            return;
        // A container given by the caller takes the place of the viewport's user, and then only
        // the container's own contents are searched.
        Zor_object* user = container != nullptr ? container : static_cast<Zor_object*>(vp->get_user());
        Zor_basket_rec* basket = user != nullptr ? user->get_user_rec() : nullptr;
        if (basket == nullptr)
            return;
        double best = 1e299;
        auto consider = [&](Zor_object* o) {
            const bool mine = kind == V2uru_drawing_kind::text ? text_of(o) != nullptr : symbol_of(o) != nullptr;
            if (o->deleted_on() || !mine || (without_names && v2uru_symbol_is_name(o)))
                return;
            const uint32_t state = o->graphic_state();
            // Presence, visibility and layers are asked only when picking in the viewport's
            // contents. Objects of an explicit container are taken without these tests.
            if (container == nullptr && !(gra_is_present(state, vp) && gra_is_shown(state) &&
                                          d2con_visible_in(o, vp) && d2con_in_shown_layer(o, vp) &&
                                          d2con_in_selectable_layer(o, vp)))
                return;
            // With a second corner every object inside is added to the result. What the result
            // already held is kept, unlike in the pick by distance, which clears it at each nearer
            // object.
            if (second != nullptr) {
                if (in_rectangle(kind, o, first, *second, data))
                    result->store_object(o);
                return;
            }
            const double d = distance(kind, o, first, best, data);
            // Keeps the nearest object and those practically as near. With a tolerance of 0.1,
            // distances of 5, 2, 2.05 and 2.3 leave the second and third: 2 clears the result,
            // 2.05 joins it and 2.3 is too far. Joining does not move the best distance, so a row
            // of slightly differing objects cannot shift the limit.
            if (d < best - basic_pick_tolerance) {
                best = d;
                result->clear();
                result->store_object(o);
            } else if (d <= best + basic_pick_tolerance && d < no_pick) {
                result->store_object(o);
            }
        };
        const std::vector<Zor_basket_rec*> contents =
            container == nullptr ? d2con_shown_contents(basket, vp) : std::vector<Zor_basket_rec*>{basket};
        for (Zor_basket_rec* content : contents)
            for (Zor_object* o = content->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
                consider(o);
    }

private:
    void draw_symbol(Zor_object* o, bool highlight, bool erase, D2con_d2_viewport* vp, void** data)
    {
        V2uru_symbol* s = symbol_of(o);
        if (s == nullptr || !shown(o, *s->record()))
            return;
        // An invisible balloon is left out of plots.
        if ((vp->output().flags & d2con_out_plot) != 0 && s->record()->kind == symbol_rec::kind_balloon &&
            s->record()->display.form == V2uru_balloondisp_rec::invis)
            return;
        std::optional<V2uru_symbol_rec> scratch;
        // Drawing settles some values in the record, hence the cast. Without an instance they stay
        // in the object's own record; with one they go into the scratch copy and are lost with it.
        auto& r = const_cast<V2uru_symbol_rec&>(symbol_in_use(s, scratch));
        GDGVector first, second;
        // A clip run draws every symbol: a measurement would give the run
        // its masks twice.
        bool visible = vp->all_visible() || globals_d2con_get_clip_manager().is_active();
        // The measurement is a complete drawing into the extent driver, so it is made only when
        // visibility is not settled already. A symbol that gives no box stays invisible and is
        // marked below.
        if (!visible && v2uru_symbol_box(r, o, vp, &first, &second)) {
            const world_2d_rec& w = world_of(r.world);
            const Point a = d2con_intern_to_screen(w, vp, first.x, first.y);
            const Point b = d2con_intern_to_screen(w, vp, second.x, second.y);
            visible = vp->box_inside_world(a.x, a.y, b.x, b.y);
        }
        // Nothing has been drawn or copied for a clip model yet, so a symbol outside the window
        // leaves here with the mark alone.
        if (!visible) {
            mark_not_drawn(vp, o);
            return;
        }
        // A model clip's pass takes a copy of every symbol it draws.
        if (!highlight && !erase)
            v2uru_copy_symbol_to_clip_model(o);
        V2uru_canvas canvas(vp, owner_of(o), highlight, erase, data, r.world);
        // The drawing is tried in any case; its failure is marked only if the viewport can draw at
        // all.
        if (!v2uru_draw_symbol(o, r, canvas) && vp->can_draw())
            mark_not_drawn(vp, o);
    }

    void draw_text(Zor_object* o, bool highlight, bool erase, D2con_d2_viewport* vp, void** data)
    {
        V2uru_text* t = text_of(o);
        if (t == nullptr || !shown(o, *t->record()))
            return;
        std::optional<V2uru_text_rec> scratch;
        auto& r = const_cast<V2uru_text_rec&>(text_in_use(t, scratch));
        if (!highlight && !erase)
            v2uru_copy_text_to_clip_model(o);
        V2uru_canvas canvas(vp, owner_of(o), highlight, erase, data, r.world);
        // Texts need no measurement beforehand, because the drawing itself answers whether the
        // block is visible. A text outside the window is therefore marked through this answer.
        if (!v2uru_draw_text_rec(r, canvas) && vp->can_draw())
            mark_not_drawn(vp, o);
    }

    double symbol_distance(Zor_object* o, const zor_pick_coord& at)
    {
        V2uru_symbol* s = symbol_of(o);
        if (s == nullptr || !o->is_evaluated_stable() || d2con_world_hidden(o, s->record()))
            return no_pick;
        std::optional<V2uru_symbol_rec> scratch;
        const V2uru_symbol_rec& r = symbol_in_use(s, scratch);
        const world_2d_rec& w = world_of(r.world);
        // The pick position comes in view coordinates and is brought into the record's world,
        // where all the points below are stored.
        GDGVector p(at.pick_pos[0], at.pick_pos[1], 0.0);
        w.view_to_intern(&p);
        double d = no_pick;
        switch (r.kind) {
        case symbol_rec::kind_section:
        case symbol_rec::kind_sectionline:
            // Only the points of the section count, not the lines between them. An empty list
            // leaves the distance at "not pickable".
            for (const symbol_point_entry* e = r.section_points; e != nullptr; e = e->next)
                d = std::min(d, gdg_point_distance(p, e->point.get_point()));
            break;
        case symbol_rec::kind_weld: {
            // Without weld points the reference line alone is picked.
            const weld_pts_rec* first = r.weld_points;
            // The reference line runs from point5 away from the weld point. If the weld point lies
            // to the right, point6 is reflected through point5: with point5 at (10, 0), point6 at
            // (30, 0) and a weld point at x 15, the line ends at (-10, 0). The same rule stands in
            // the rectangle test, and the two must stay alike.
            const GDGVector q = first != nullptr && first->point.x > r.point5.x ? r.point5 * 2.0 - r.point6 : r.point6;
            d = segment_distance(p, r.point5, q);
            if (first != nullptr)
                d = std::min(d, segment_distance(p, first->point, r.point5));
            break;
        }
        // Here point2 is an offset from point1, not a position.
        case symbol_rec::kind_cone: d = gdg_point_distance(p, r.point1 + r.point2); break;
        default: d = segment_distance(p, r.point1, r.point2); break;
        }
        // The world's scale turns the result into view units, so that objects of differently
        // scaled worlds compare: 50 at scale 0.1 becomes 5. "Not pickable" is returned unscaled,
        // since 1e300 at that scale would fall to about 1e299, the starting best of a pick, and
        // could pass as a hit.
        return d >= no_pick ? no_pick : d * w.scale;
    }

    double text_distance(Zor_object* o, const zor_pick_coord& at)
    {
        V2uru_text* t = text_of(o);
        if (t == nullptr || !shown(o, *t->record()))
            return no_pick;
        std::optional<V2uru_text_rec> scratch;
        const V2uru_text_rec& r = text_in_use(t, scratch);
        const world_2d_rec& w = world_of(r.world);
        GDGVector p(at.pick_pos[0], at.pick_pos[1], 0.0);
        w.view_to_intern(&p);
        return r.distance(p) * w.scale;
    }

    // Gives two opposite corners in no fixed order, taken from the record's points rather than
    // from a drawing. The caller has to sort them.
    bool symbol_window_box(Zor_object* o, D2con_d2_viewport* vp, Point* a, Point* b)
    {
        V2uru_symbol* s = symbol_of(o);
        if (s == nullptr || !o->is_evaluated_stable() || d2con_world_hidden(o, s->record()))
            return false;
        std::optional<V2uru_symbol_rec> scratch;
        auto& r = const_cast<V2uru_symbol_rec&>(symbol_in_use(s, scratch));
        const world_2d_rec& w = world_of(r.world);
        auto window = [&](const GDGVector& p) { return d2con_intern_to_screen(w, vp, p.x, p.y); };
        switch (r.kind) {
        case symbol_rec::kind_formplace:
        case symbol_rec::kind_reference: {
            Point box[4];
            V2uru_canvas canvas(vp, nullptr, false, false, nullptr, r.world);
            v2uru_symbol_frame_box(r, canvas, box);
            *a = window(r.point1);
            *b = box[0];
            return true;
        }
        case symbol_rec::kind_raw: {
            double width = 0.0, height = 0.0;
            v2uru_raw_extent(r, &width, &height);
            *a = window(r.point2);
            // Width and height are turned by the symbol's angle, with the signs of y reversed
            // because window y runs down. For u 20 and v 10, angle 0 gives a corner 20 to the
            // right and 10 up; a quarter turn gives 10 to the left and 20 up.
            const double u = vp->world_to_viewport_length_x(width), v = vp->world_to_viewport_length_x(height);
            *b = {a->x + std::cos(r.angle) * u - std::sin(r.angle) * v,
                  a->y - std::sin(r.angle) * u - std::cos(r.angle) * v};
            return true;
        }
        case symbol_rec::kind_section:
        case symbol_rec::kind_sectionline: {
            // Without points the starting values of 1e300 and -1e300 would be left standing as a
            // box.
            if (r.section_points == nullptr)
                return false;
            *a = {1e300, 1e300};
            *b = {-1e300, -1e300};
            for (const symbol_point_entry* e = r.section_points; e != nullptr; e = e->next) {
                // A section point may lie in a world of its own; the record's world serves only
                // points without one.
                const Point p = d2con_intern_to_screen(world_of(e->point.world != nullptr ? e->point.world : r.world),
                                                       vp, e->point.get_point().x, e->point.get_point().y);
                *a = {std::min(a->x, p.x), std::min(a->y, p.y)};
                *b = {std::max(b->x, p.x), std::max(b->y, p.y)};
            }
            return true;
        }
        case symbol_rec::kind_cone: {
            const double rr = vp->world_to_viewport_length_x(r.height_value());
            *a = window(r.point1);
            // The offset point2 is scaled to paper and then to window length, and the start moves
            // back along the axis by 0.75 text heights. With point1 at (100, 50), no offset, angle
            // 0 and a height of 4, the start is (97, 50) and the end, 4.25 heights on, is (114,
            // 50).
            a->x += vp->world_to_viewport_length_x(r.point2.x * w.scale) - 0.75 * rr * std::cos(r.angle);
            a->y += -vp->world_to_viewport_length_x(r.point2.y * w.scale) + 0.75 * rr * std::sin(r.angle);
            *b = {a->x + 4.25 * rr * std::cos(r.angle), a->y - 4.25 * rr * std::sin(r.angle)};
            return true;
        }
        // An invisible balloon shrinks to its point1, so its text point cannot keep it out of a
        // rectangle.
        case symbol_rec::kind_balloon:
            *a = window(r.point1);
            *b = r.display.form == V2uru_balloondisp_rec::invis ? *a : window(r.point3);
            return true;
        case symbol_rec::kind_weld: {
            const weld_pts_rec* first = r.weld_points;
            const GDGVector q = first != nullptr && first->point.x > r.point5.x ? r.point5 * 2.0 - r.point6 : r.point6;
            *a = window(first != nullptr ? first->point : r.point5);
            *b = window(q);
            return true;
        }
        default:
            *a = window(r.point1);
            *b = window(r.point3);
            return true;
        }
    }

    bool text_window_box(Zor_object* o, D2con_d2_viewport* vp, Point* a, Point* b)
    {
        V2uru_text* t = text_of(o);
        if (t == nullptr || !shown(o, *t->record()))
            return false;
        std::optional<V2uru_text_rec> scratch;
        const V2uru_text_rec& r = text_in_use(t, scratch);
        const world_2d_rec& w = world_of(r.world);
        GDGVector lo, hi;
        // The box is in the text's world. Converting to the window can swap which corner is the
        // smaller one, and the sorting in the rectangle test allows for that.
        r.box(&lo, &hi);
        *a = d2con_intern_to_screen(w, vp, lo.x, lo.y);
        *b = d2con_intern_to_screen(w, vp, hi.x, hi.y);
        return true;
    }
};

}  // namespace

void v2uru_display_install()
{
    // The address of this object is handed over for good, so it has to outlive the call.
    static Display_side side;
    static bool installed = false;
    // Further calls do nothing, so start-up code may run this more than once without installing a
    // second time.
    if (installed)
        return;
    installed = true;
    v2uru_install_drawing(&side, "v2uru display");
}
