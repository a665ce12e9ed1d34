/*
 * Drives the contour and plane builder from described elements and turns the resulting object into
 * text that can be compared. A build opens the action, feeds it chain by chain and closes it; the
 * result is selected only after a successful close.
 */
#include "coc_fixture.h"
#include "pick_fixture.h"

#include "d2con_core/o_contour.h"
#include "d2con_core/o_plane.h"
#include "d2con_core/s_coc_create.h"

#include "dbm/zor_action.h"
#include "dbm/zor_keyed_record.h"

#include <cmath>
#include <cstdio>

Zor_object* coc_build(coc_create_contour_plane& builder, const std::vector<std::vector<Coc_entry>>& chains,
                      const std::vector<bool>& closed)
{
    if (!builder.create_action(false))
        return nullptr;
    for (std::size_t i = 0; i < chains.size(); ++i) {
        // A chain's objects are all appended before fill_parameters, which takes that chain's
        // flag; closed therefore needs an entry for every chain.
        for (const Coc_entry& e : chains[i])
            builder.append_coc_object(new coc_object(GDGVector(e.x, e.y, 0.0), e.element, e.reversed));
        builder.fill_parameters(closed[i]);
        builder.renew_list();
    }
    return builder.close_action() ? builder.get_action()->select_result() : nullptr;
}

std::string coc_at(const GDGVector& v)
{
    // Values are rounded to thousandths first, but %g then keeps six significant digits: 1234.567
    // prints as 1234.57.
    char text[64];
    // Adding 0 turns a negative zero into a plain one.
    std::snprintf(text, sizeof text, "(%g %g)", std::round(v.x * 1000.0) / 1000.0 + 0.0,
                  std::round(v.y * 1000.0) / 1000.0 + 0.0);
    return text;
}

namespace {

std::string chain_of(const contourelement_rec* e, bool closed)
{
    std::string text;
    // Only begin points are written, so the far end of an open chain does not show.
    for (; e != nullptr; e = e->nxt)
        text += coc_at(e->beginpoint());
    return text + (closed ? " closed" : " open");
}

}  // namespace

std::string coc_shape_of(Zor_object* o)
{
    // An object that is neither contour nor plane leaves the text empty.
    std::string text;
    if (const D2con_contour_rec* k = zor_record_of<D2con_contour>(o))
        for (const contourpart_rec* p = k->first_part; p != nullptr; p = p->nxt)
            text += chain_of(p->first_element, p->is_closed) + "\n";
    if (const D2con_plane_rec* a = zor_record_of<D2con_plane>(o))
        for (const planepart_rec* p = a->first_planepart; p != nullptr; p = p->nxt) {
            text += chain_of(p->first_element, true);
            // Holes are followed one level deep.
            for (const planepart_rec* h = p->first_inner; h != nullptr; h = h->nxt)
                text += " hole " + chain_of(h->first_element, true);
            text += "\n";
        }
    return text;
}

std::string coc_name_of(Zor_action* action) { return "K" + std::to_string(action->get_unique_nr()); }

std::vector<Zor_object*> coc_square_sides(double o)
{
    // With o = 0 the bottom line y = 0 and the right line x = 10 cross at (10, 0), a corner of the
    // square.
    return {line_of(o - 2, o, o + 12, o), line_of(o + 10, o - 2, o + 10, o + 12), line_of(o + 12, o + 10, o - 2, o + 10),
            line_of(o, o + 12, o, o - 2)};
}

// The lines are y = 2, y = x and x + y = 10, which meet at (2, 2), (8, 2) and (5, 5).
std::vector<Zor_object*> coc_inner_triangle() { return {line_of(1, 2, 9, 2), line_of(1, 1, 7, 7), line_of(9, 1, 3, 7)}; }
