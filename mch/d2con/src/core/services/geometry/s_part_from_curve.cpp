// Contour parts made of the pieces of an offset or rounded curve, each piece
// an effect of the action that is found again by its keys.

#include "services/geometry/s_part_from_curve.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/s_create.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"

#include "d23bs_values/v_styletype_rec.h"
#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "gdglib/gdg_offset.h"
#include "runtime/mes_print.h"

#include <algorithm>

int16_t D2con_piece_numbers::next(const std::vector<Zor_object*>& keys)
{
    return d2con_effect_list_next(list_.get(), 10, static_cast<int16_t>(keys.size()), keys.empty() ? nullptr : keys[0],
                                  keys.size() > 1 ? keys[1] : nullptr, nullptr);
}

namespace {

// What a new piece takes over from the element it comes from: the source
// object's z level and style (the element object's when there is no
// source) and the world of the element object.
struct Piece_source {
    Zor_object* z = nullptr;
    D23bs_styletype_rec style;
    const g2d_drawable* drawable = nullptr;
};

Piece_source piece_source(const contourelement_rec& element)
{
    Piece_source s;
    Zor_object* from = element.original != nullptr ? element.original : element.el;
    if (const auto* g = dynamic_cast<const g2d_geometry*>(d2con_contour_element_value(from))) {
        s.z = g->z_object;
        s.style.assign(g->style);
    }
    s.drawable = dynamic_cast<const g2d_drawable*>(d2con_contour_element_value(element.el));
    return s;
}

// The effect under the number and keys, found again or made; one found
// keeps its own z level.
Zor_object* piece_effect(Zor_action* action, zor_node_rec* node, zor_node_rec* z_node, int16_t number,
                         std::vector<Zor_object*>& keys, Piece_source& source)
{
    if (Zor_object* known = action->find_effect_v(false, number, int(keys.size()), keys.data()))
        (void)known->GET_PROPERTY(z_node, source.z);
    return action->create_effect(action->get_basket(), node, number, int(keys.size()), keys.data());
}

Zor_object* line_piece(Zor_action* action, const GDGLine& geometry, int16_t number, std::vector<Zor_object*>& keys,
                       Piece_source& source)
{
    auto* line = dynamic_cast<D2con_line*>(piece_effect(action, &n_d2con_line, &n_d2con_line_z, number, keys, source));
    if (line == nullptr)
        return nullptr;
    Zor_key key;
    D2con_line_rec* record = line->access_geo(key);
    const bool set = record->set_two_points(geometry.start, geometry.start + geometry.s_vec);
    record->constr_type = line_rec::is_limited;
    if (source.drawable != nullptr)
        record->copy_world(*source.drawable);
    line->update_geo(key, false);
    d2con_object_store_property(line, source.z, &n_d2con_line_z);
    d2con_object_store_property(line, &source.style, &n_d2con_line_spec);
    d2con_object_store_property(line, &n_d2con_endless_is_limited, &n_d2con_line_end);
    return set ? line : nullptr;
}

Zor_object* arc_piece(Zor_action* action, const GDGArc& geometry, int16_t number, std::vector<Zor_object*>& keys,
                      Piece_source& source)
{
    auto* circle =
        dynamic_cast<D2con_circle*>(piece_effect(action, &n_d2con_circle, &n_d2con_circle_z, number, keys, source));
    if (circle == nullptr)
        return nullptr;
    Zor_key key;
    D2con_cir_rec* record = circle->access_geo(key);
    static_cast<GDGArc&>(*record) = geometry;
    record->inverted = false;
    record->update_arc_flag();
    if (source.drawable != nullptr)
        record->copy_world(*source.drawable);
    circle->update_geo(key, false);
    d2con_object_store_property(circle, source.z, &n_d2con_circle_z);
    d2con_object_store_property(circle, &source.style, &n_d2con_circle_spec);
    d2con_object_store_property(circle, &n_d2con_withaxes_no_axes, &n_d2con_circle_axes);
    return circle;
}

// The origin of the nearest piece before the first one that has one, round
// the closed curve; -1 when there is none.
int32_t origin_before_start(const GDGCurve& curve)
{
    if (!curve.is_closed())
        return -1;
    for (uint32_t k = curve.count; k > 0; --k)
        if (const int32_t o = gdg_curve_origin(curve, k - 1); o >= 0)
            return o;
    return -1;
}

}  // namespace

bool d2con_part_of_lines_and_circles(const contourpart_rec& part)
{
    for (const contourelement_rec* e = part.first_element; e != nullptr; e = e->nxt) {
        const contour_element_kind kind = d2con_contour_element_kind(e->el);
        if (kind != contour_element_kind::line && kind != contour_element_kind::circle)
            return false;
    }
    return true;
}

bool d2con_part_from_curve(contourpart_rec* part, const GDGCurve& curve, Zor_action* action,
                           const contourpart_rec& source, D2con_piece_numbers& numbers)
{
    std::vector<const contourelement_rec*> elements;
    for (const contourelement_rec* e = source.first_element; e != nullptr; e = e->nxt)
        elements.push_back(e);
    const auto count = static_cast<int32_t>(elements.size());
    contourelement_rec* last = nullptr;
    // The source element of the walk, and whether a piece between two
    // elements moves it on: pieces one after the other that no element
    // owns (the fillets of sides that they used up) each sit one corner on.
    int32_t x = -1;
    bool advance = false;
    for (uint32_t i = 0; i < curve.count; ++i) {
        const GDGObject& piece = curve.body->objects[i];
        // A spline or ellipse piece has no effect of its own kind here: the
        // part fails rather than holding an empty object.
        if ((piece.type != GDGLINE && piece.type != GDGARC) || piece.geometry == nullptr)
            return false;
        const int32_t origin = gdg_curve_origin(curve, i);
        const bool owned = origin >= 0;
        if (owned) {
            x = origin;
        } else if (x < 0) {
            x = std::max(origin_before_start(curve), 0);
        } else if (advance) {
            x = x + 1 == count && source.is_closed ? 0 : x + 1;
        }
        if (x >= count)
            return false;
        const contourelement_rec& from = *elements[static_cast<std::size_t>(x)];
        std::vector<Zor_object*> keys{from.el};
        // An owned piece runs as its source object does.
        const bool reversed = owned && !from.is_forward();
        advance = !owned;
        if (!owned) {
            const int32_t y = x + 1 == count && source.is_closed ? 0 : x + 1;
            if (y == count) {
                mes_printf("problem in split GDGCurve\n");
                return false;
            }
            keys.push_back(elements[static_cast<std::size_t>(y)]->el);
        }
        GDGObject own;
        GDGObjectCopy(&own, &piece);
        if (reversed)
            own.reverse();
        // A circle record runs counter-clockwise unless it is inverted: an
        // arc is kept so, and the contour turns it where it runs the other
        // way.
        if (own.type == GDGARC && own.arc()->arc_angle < 0)
            own.reverse();
        Piece_source s = piece_source(from);
        const int16_t number = numbers.next(keys);
        Zor_object* made = own.type == GDGLINE ? line_piece(action, *own.line(), number, keys, s)
                                               : arc_piece(action, *own.arc(), number, keys, s);
        GDGObjectDestruct(&own);
        if (made == nullptr)
            return false;
        auto* e = new contourelement_rec;
        e->link(part, last, made, from.original);
        last = e;
    }
    return true;
}
