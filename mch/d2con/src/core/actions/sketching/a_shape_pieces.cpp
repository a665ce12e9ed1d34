// The effect pieces and the result contour of the shape macros.

#include "actions/sketching/a_shape_pieces.h"

#include "actions/common/a_action.h"
#include "actions/contours/a_contour.h"

#include "d2con_core/o_contour.h"
#include "d2con_core/s_absolute.h"
#include "d2con_core/s_saved_style.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_line_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

#include <cmath>
#include <string>

// Turns shape coordinates into model geometry, writes each piece as a numbered effect of the
// action and gathers the outline pieces for the result contour. A caller constructs the object,
// adds its pieces and calls make_contour last. The action and the reference point are kept as
// pointers and must outlive the object, while the style is copied. The level of an existing result
// contour is the default for new pieces; an existing effect's own level takes precedence over it.
D2con_shape_pieces::D2con_shape_pieces(Zor_action* action, const D2con_point_rec& p, double angle,
                                       const Zor_value* spec)
    : action_(action), p_(&p), c_(std::cos(angle)), s_(std::sin(angle))
{
    if (const auto* style = dynamic_cast<const D23bs_styletype_rec*>(spec))
        spec_.assign(*style);
    if (const auto* result = zor_record_of<D2con_contour>(action->select_result()))
        z_ = result->z_object;
}

GDGVector D2con_shape_pieces::at(double x, double y) const
{
    // Turns first, then shifts: at 90 degrees (10, 0) lands 10 above the reference point. The
    // height is that of the reference point.
    return GDGVector(p_->x + c_ * x - s_ * y, p_->y + s_ * x + c_ * y, p_->z);
}

void D2con_shape_pieces::point(int16_t nr, const GDGVector& at, bool hide)
{
    (void)action_->find_effect_v(true, nr, 0, nullptr);
    D2con_point_rec point;
    point.copy_world(*p_);
    point.set_point(at);
    d2con_create_absolute_point(point, action_, nr, hide);
}

void D2con_shape_pieces::line(int16_t nr, const GDGVector& a, const GDGVector& b)
{
    D2con_line_rec record;
    record.copy_world(*p_);
    // A side too short to be a line fails the outline; its effect is not
    // rewritten with the geometry of another shape.
    if (!record.set_two_points(a, b)) {
        // The null entry makes make_contour refuse the whole outline.
        outline_.push_back(nullptr);
        return;
    }
    // The defaults are set first and then overwritten by the properties of an existing effect, so
    // the order matters.
    Zor_object* z = z_;
    D23bs_styletype_rec style;
    style.assign(spec_);
    if (Zor_object* old = action_->find_effect_v(true, nr, 0, nullptr)) {
        (void)old->GET_PROPERTY(&n_d2con_line_z, z);
        (void)old->GET_PROPERTY(&n_d2con_line_spec, &style);
        // A piece still in the style saved at the start of the action follows the new outline
        // style; one the user restyled keeps its own.
        d2con_adopt_spec_if_unchanged(style, d2con_saved_style(action_->get_unique_nr()), &spec_);
    }
    outline_.push_back(
        d2con_create_absolute_line(record, action_, z, &style, &n_d2con_endless_is_limited, nr, true, false));
}

void D2con_shape_pieces::centre_line(int16_t nr, const GDGVector& a, const GDGVector& b,
                                     const D23bs_styletype_rec& style)
{
    D2con_line_rec record;
    record.copy_world(*p_);
    // A centre line without length is skipped without a message, as the contour does not depend on
    // it.
    if (!record.set_two_points(a, b))
        return;
    // Only the level is taken from the old effect; the style is set afresh each time.
    Zor_object* z = z_;
    if (Zor_object* old = action_->find_effect_v(true, nr, 0, nullptr))
        (void)old->GET_PROPERTY(&n_d2con_line_z, z);
    D23bs_styletype_rec own;
    own.assign(style);
    d2con_create_absolute_line(record, action_, z, &own, &n_d2con_endless_is_midline, nr, true, false);
}

void D2con_shape_pieces::arc(int16_t nr, const GDGArc& arc)
{
    D2con_cir_rec record;
    // Copies just the geometric base part of the record; the arc flag is derived from it, so it
    // has to be updated afterwards.
    static_cast<GDGArc&>(record) = arc;
    record.copy_world(*p_);
    record.update_arc_flag();
    Zor_object* z = z_;
    D23bs_styletype_rec style;
    style.assign(spec_);
    zor_node_rec* axes = &n_d2con_withaxes_no_axes;
    if (Zor_object* old = action_->find_effect_v(true, nr, 0, nullptr)) {
        (void)old->GET_PROPERTY(&n_d2con_circle_z, z);
        (void)old->GET_PROPERTY(&n_d2con_circle_spec, &style);
        (void)old->GET_PROPERTY(&n_d2con_circle_axes, axes);
        d2con_adopt_spec_if_unchanged(style, d2con_saved_style(action_->get_unique_nr()), &spec_);
    }
    outline_.push_back(d2con_create_absolute_circle(record, action_, z, axes, &style, nr, true, false));
}

void D2con_shape_pieces::drop(int16_t nr)
{
    // The effect is hidden, not deleted, and a number that was never made needs nothing.
    if (Zor_object* old = action_->find_effect_v(false, nr, 0, nullptr))
        old->set_flag(flag_hidden_effect, true);
}

bool D2con_shape_pieces::make_contour(zor_boolean& ok)
{
    auto* result = dynamic_cast<D2con_contour*>(action_->select_result());
    // All pieces are checked before the result is opened, so a failed piece leaves the previous
    // contour geometry untouched.
    for (Zor_object* piece : outline_)
        if (piece == nullptr) {
            d2con_report(84, "Contour not created", ok);
            return false;
        }
    if (result == nullptr || outline_.empty()) {
        d2con_report(84, "Contour not created", ok);
        return false;
    }
    Zor_key key;
    D2con_contour_rec* record = result->access_geo(key);
    // Without this the parts of the previous execution would stay beside the new ones.
    record->release_parts();
    for (contourpart_rec* part : d2con_chains_of(outline_))
        record->append_part(part);
    ok = record->install_parts();
    // Closes the access opened above even when installing failed, so it must come before the
    // return.
    result->update_geo(key, false);
    if (!ok) {
        d2con_report(84, "Contour not created", ok);
        return false;
    }
    // The default name, such as K12 for action 12, is given on the first execution only, so a
    // later rename survives.
    if (action_->first_exec_on() && !action_->get_flag(flag_dummy_act2))
        result->set_name(("K" + std::to_string(action_->get_unique_nr())).c_str(), true);
    return true;
}
