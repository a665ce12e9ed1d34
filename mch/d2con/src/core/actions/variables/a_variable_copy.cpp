// Copies of variables: moved by a vector into the world it carries to, or
// mirrored at the endless line through a line's ends. A copy keeps its
// source's value, kind and name text; only its position moves. The copy
// object itself is not named after the text.

#include "actions/common/a_action.h"
#include "actions/copies/a_copy.h"

#include "d2con_core/d2con_classes_actions_variable.h"
#include "d2con_core/o_variable.h"
#include "d2con_values/s_copy_request.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"

#include <optional>

namespace {

void hand_over(Zor_action* action, zor_node_rec* node, const D2con_var_rec& source, D2con_copy_request& request,
               zor_boolean& ok)
{
    D2con_result<D2con_variable> result{action};
    if (!result)
        return;
    request.source = &source;
    result->handle_node_event(node, &request);
    ok = ok && request.ok;
}

}  // namespace

void D2con_variable_copyvaria::EXECUTE(zor_boolean& ok)
{
    const D2con_var_rec* var = d2con_drawable_par<D2con_variable>(this, &n_d2con_variable_copyvaria_var, ok);
    const D2con_copy_rec* v = d2con_vector_par(this, &n_d2con_variable_copyvaria_v, ok);
    if (!ok || var == nullptr || v == nullptr)
        return;
    D2con_copy_request request;
    request.matrix = v->matrix;
    request.world = v->world2;
    hand_over(this, get_node(), *var, request, ok);
}

void D2con_variable_mirrorvar::EXECUTE(zor_boolean& ok)
{
    const D2con_var_rec* var = d2con_drawable_par<D2con_variable>(this, &n_d2con_variable_mirrorvar_var, ok);
    const D2con_line_rec* mirror = d2con_line_par(this, &n_d2con_variable_mirrorvar_mirror, ok);
    if (!ok || var == nullptr || mirror == nullptr)
        return;
    const std::optional<GDGMatrix> m = d2con_mirror_matrix(*mirror, ok);
    if (!m)
        return;
    D2con_copy_request request;
    request.matrix = *m;
    hand_over(this, get_node(), *var, request, ok);
}
