// The end conditions that spline constructions take at a curve's end:
// natural, quadratic, Bessel, linear, or an explicit direction given by a
// point. Each writes only the kind (and the explicit direction) of its
// result; none fails.

#include "actions/common/a_action.h"

#include "d2con_core/d2con_classes_objects.h"
#include "d2con_core/d2con_classes_actions_spline.h"
#include "d2con_values/v_endcond_rec.h"
#include "d2con_schema/d2con_nodes_actions_spline.h"

namespace {

using Endcond_result = Zor_keyed_result<D2con_endcond, &D2con_endcond::val_for_update, &D2con_endcond::update_val>;

void set_kind(Zor_action* action, int32_t kind, zor_boolean ok)
{
    if (!ok)
        return;
    if (Endcond_result result{action})
        result->endcond_type = kind;
}

}  // namespace

void D2con_endcond_explicit::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = zor_par_record<D2con_point>(this, &n_d2con_endcond_explicit_p);
    if (!ok)
        return;
    if (p == nullptr) {
        d2con_report_wrong_type(ok);
        return;
    }
    if (Endcond_result result{this}) {
        result->endcond_type = D2con_endcond_rec::endcond_explicit;
        result->tangent = p->get_point();
    }
}

void D2con_endcond_linear::EXECUTE(zor_boolean& ok)
{
    set_kind(this, D2con_endcond_rec::endcond_linear, ok);
}

void D2con_endcond_bessel::EXECUTE(zor_boolean& ok)
{
    set_kind(this, D2con_endcond_rec::endcond_bessel, ok);
}

void D2con_endcond_quadratic::EXECUTE(zor_boolean& ok)
{
    set_kind(this, D2con_endcond_rec::endcond_quadratic, ok);
}

void D2con_endcond_natural::EXECUTE(zor_boolean& ok)
{
    set_kind(this, D2con_endcond_rec::endcond_natural, ok);
}
