// The shared steps of the macros that build programmed constructions.

#include "actions/sketching/a_macro.h"

#include "actions/common/a_action.h"

#include "d2con_core/d2con_classes_base.h"
#include "d2con_core/s_create.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_angle.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/v_styletype_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

// Builds the pieces of a macro as numbered effects of one action, where the object returned by one
// step is handed on as an input of the next. A step that fails gives null, which callers test
// before they report the failure through ok. An outline is used in a fixed order: construct it to
// open the contour, append the elements, then close it once. The angled rectangle chains these
// helpers through effect numbers 0 to 9, so its callers number their own steps from 10.
Zor_object* d2con_macro_z_object(Zor_action* macro)
{
    return d23bs_create_number_object(&n_d23bs_length, macro, 0, 0.0, true, false);
}

Zor_object* d2con_macro_step(Zor_action* macro, zor_node_rec* node, int16_t nr,
                             std::initializer_list<std::pair<zor_node_rec*, void*>> pairs)
{
    return d2con_create_with_pars(node, macro, nr, pairs, false, true, false);
}

Zor_object* d2con_macro_line(Zor_action* macro, int16_t nr, Zor_object* a, Zor_object* b, Zor_object* z,
                             Zor_value* style, zor_node_rec* end)
{
    // The line takes its z, style and end as ordinary step parameters, next to its two points.
    // Without an end given it is bounded by a and b; the slot passes another end for its centre
    // lines.
    return d2con_macro_step(macro, &n_d2con_line_pointpoint, nr,
                            {{&n_d2con_line_pointpoint_p1, a},
                             {&n_d2con_line_pointpoint_p2, b},
                             {&n_d2con_line_z, z},
                             {&n_d2con_line_spec, style},
                             {&n_d2con_line_end, end != nullptr ? end : &n_d2con_endless_is_limited}});
}

D23bs_styletype_rec* d2con_macro_thin_style(int32_t style)
{
    auto* record = new D23bs_styletype_rec;
    record->set_style(style);
    record->set_thickness(0.25);
    return record;
}

D2con_macro_outline::D2con_macro_outline(Zor_action* macro, int16_t nr, Zor_object* z)
{
    // The contour is an action nested in the macro and stays open until close(). If it can't be
    // made, append() does nothing and close() returns null, so a caller needs to test close()
    // alone.
    contour_ = dbm_new_action(macro, macro->get_basket(), &n_d2con_contour_ofelements, nr, 0, nullptr);
    if (contour_ != nullptr && z != nullptr)
        d2con_store_parameter(contour_, z, &n_d2con_contour_z);
}

void D2con_macro_outline::append(Zor_object* element)
{
    if (contour_ == nullptr || element == nullptr)
        return;
    // The parameter node depends on the element's main type: circles and ellipses have their own,
    // and anything else is entered as a line.
    zor_node_rec* node = element->get_main_type() == &n_d2con_circle ? &n_d2con_contour_ofelements_coe_coea_c
                         : element->get_main_type() == &n_d2con_ellips ? &n_d2con_contour_ofelements_coe_coea_e
                                                                        : &n_d2con_contour_ofelements_coe_coea_l;
    d2con_append_star_object(contour_, &n_d2con_contour_ofelements_coe, &n_d2con_contour_ofelements_coe_coea, node,
                             element);
}

Zor_object* D2con_macro_outline::close()
{
    // The result is selected only after the action has closed successfully.
    if (contour_ == nullptr || !contour_->close(false, true))
        return nullptr;
    return contour_->select_result();
}

void d2con_macro_step_failed(zor_boolean& ok)
{
    d2con_report(1, "A parameter couldn't be evaluated", ok);
}

void d2con_macro_outline_failed(zor_boolean& ok)
{
    d2con_report(84, "Contour not created", ok);
}

bool d2con_macro_angled_rectangle(Zor_action* macro, Zor_object* p1, Zor_object* a, Zor_object* l1, Zor_object* l2,
                                  zor_node_rec* quarter_node, Zor_value* style, bool against,
                                  D2con_macro_rectangle_sides& made, zor_boolean& ok)
{
    Zor_object* z = d2con_macro_z_object(macro);
    Zor_object* quarter = d2con_macro_step(macro, quarter_node, 1, {});
    // With p1 at (0,0), a = 0, l1 = 4, l2 = 2 and a quarter turn to the left, B is (4,0), C is
    // (4,2) and D is (0,2).
    Zor_object* b = d2con_macro_step(macro, &n_d2con_point_pool, 2,
                                     {{&n_d2con_point_pool_p1, p1}, {&n_d2con_point_pool_an, a},
                                      {&n_d2con_point_pool_le, l1}});
    Zor_object* first = d2con_macro_line(macro, 3, p1, b, z, style);
    // The turn is measured from the line p1-B and not from a. A negative l1 reverses that line and
    // so moves the second side across, unless the caller also picks the opposite quarter turn.
    Zor_object* across = d2con_macro_step(macro, &n_d2con_angle_reltoline, 4,
                                          {{&n_d2con_angle_reltoline_l, first}, {&n_d2con_angle_reltoline_a, quarter}});
    Zor_object* c = d2con_macro_step(macro, &n_d2con_point_pool, 5,
                                     {{&n_d2con_point_pool_p1, b}, {&n_d2con_point_pool_an, across},
                                      {&n_d2con_point_pool_le, l2}});
    // D starts from p1 with the same direction and length that lead from B to C, so side C-D comes
    // out parallel to p1-B.
    Zor_object* d = d2con_macro_step(macro, &n_d2con_point_pool, 6,
                                     {{&n_d2con_point_pool_p1, p1}, {&n_d2con_point_pool_an, across},
                                      {&n_d2con_point_pool_le, l2}});
    made.z = z;
    made.side[0] = first;
    made.side[1] = d2con_macro_line(macro, 7, b, c, z, style);
    made.side[2] = against ? d2con_macro_line(macro, 8, d, c, z, style) : d2con_macro_line(macro, 8, c, d, z, style);
    made.side[3] = against ? d2con_macro_line(macro, 9, p1, d, z, style) : d2con_macro_line(macro, 9, d, p1, z, style);
    // The steps in between are not tested one by one; a failure among them is expected to show as
    // a missing side. The sides that could be made are in `made` even when this returns false.
    for (Zor_object* side : made.side)
        if (side == nullptr) {
            d2con_macro_step_failed(ok);
            return false;
        }
    return true;
}
