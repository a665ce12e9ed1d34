// "measure_copymeasure" and "measure_mirrormeasure": a dimension made from
// another one, moved by a vector or mirrored at a line, and made again when
// its source changes. The copy takes, when it is made, those of its
// source's properties that it was not given itself; which those are is
// asked of this action's own result, so that one copy never decides for
// another.

#include "v2uru_core/o_measure.h"
#include "v2uru_core/v2uru_classes_actions_measure.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"
#include "v2uru_values/v_control_rec.h"

#include "d23bs_values/v_font_rec.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_vector.h"
#include "d2con_core/s_candidates.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_copy_request.h"
#include "d2con_values/s_drawable.h"
#include "d2con_values/s_mirror_matrix.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <array>

namespace {

// The properties of a dimension in the order the copy takes them.
std::array<zor_node_rec*, 8> properties()
{
    return {&n_v2uru_measure_control, &n_v2uru_measure_pre,    &n_v2uru_measure_post, &n_v2uru_measure_comment,
            &n_v2uru_measure_font,    &n_v2uru_measure_italic, &n_v2uru_measure_mode, &n_v2uru_measure_h};
}

// Whether the result's own parameter of the property was left out; false
// for a result without property parameters.
bool not_given(Zor_object* result, zor_node_rec* property)
{
    for (Zor_par* par = result != nullptr ? result->get_master_action() : nullptr; par != nullptr;
         par = par->get_next())
        if (par->get_node() == property)
            return !par->is_given();
    return false;
}

void take_properties(Zor_action* action, V2uru_measure* source, V2uru_measure* copy)
{
    // Only when the copy is made, never from a model just read.
    if (!action->first_exec_on() || copy->get_flag(flag_just_loaded))
        return;
    for (zor_node_rec* property : properties()) {
        if (!not_given(copy, property))
            continue;
        if (property == &n_v2uru_measure_control) {
            V2uru_control_rec control;
            if (source->GET_PROPERTY(property, static_cast<Zor_value*>(&control)))
                copy->SET_PROPERTY(property, static_cast<Zor_value*>(&control));
        } else if (property == &n_v2uru_measure_font) {
            D23bs_font_rec font;
            if (source->GET_PROPERTY(property, static_cast<Zor_value*>(&font)))
                copy->SET_PROPERTY(property, static_cast<Zor_value*>(&font));
        } else {
            Zor_object* object = nullptr;
            if (source->GET_PROPERTY(property, object))
                copy->SET_PROPERTY(property, object);
        }
    }
}

bool checked(Zor_object* object)
{
    g2d_drawable* d = d2con_object_query_drawable(object);
    return d != nullptr && d->check(true, object);
}

// The source and the result; ok cleared when either is missing or the
// source does not evaluate.
V2uru_measure* source_of(Zor_action* action, zor_node_rec* node, zor_boolean& ok)
{
    auto* source = dynamic_cast<V2uru_measure*>(action->select_obj_par(node));
    if (ok)
        ok = source != nullptr && source->eval() && source->record() != nullptr && checked(source);
    return source;
}

void hand_over(Zor_action* action, zor_node_rec* kind, V2uru_measure* source, D2con_copy_request& request,
               zor_boolean& ok)
{
    auto* result = dynamic_cast<V2uru_measure*>(action->select_result());
    if (result == nullptr) {
        ok = false;
        return;
    }
    Zor_key key;
    V2uru_measure_rec* m = result->access_geo(key);
    request.source = source->record();
    m->handle_node_event(kind, &request);
    ok = request.ok;
    if (ok)
        take_properties(action, source, result);
    result->update_geo(key, false);
}

void highlight(Zor_action* action, const Dbm_reason* reason, zor_node_rec* type, bool on)
{
    if (reason == &dbm_pre_or_post_for_dialog)
        d2con_highlight_candidates(dbm_get_active_basket(), type, action, on);
}

}  // namespace

void V2uru_measure_copymeasur::EXECUTE(zor_boolean& ok)
{
    V2uru_measure* source = source_of(this, &n_v2uru_measure_copymeasur_m, ok);
    auto* vector = dynamic_cast<D2con_vector*>(select_obj_par(&n_v2uru_measure_copymeasur_v));
    if (ok)
        ok = vector != nullptr && vector->eval() && vector->record() != nullptr;
    if (!ok)
        return;
    D2con_copy_request request;
    request.matrix = vector->record()->matrix;
    request.world = vector->record()->world2;
    hand_over(this, &n_v2uru_measure_copymeasur, source, request, ok);
}

void V2uru_measure_mirrormeas::EXECUTE(zor_boolean& ok)
{
    V2uru_measure* source = source_of(this, &n_v2uru_measure_mirrormeas_m, ok);
    auto* line = dynamic_cast<D2con_line*>(select_obj_par(&n_v2uru_measure_mirrormeas_mirror));
    if (ok)
        ok = line != nullptr && line->eval() && line->record() != nullptr && checked(line);
    if (!ok)
        return;
    const D2con_line_rec& l = *line->record();
    const GDGVector direction(l.s_vec.x, l.s_vec.y, 0.0);
    if (GDGVectorIsNull(direction)) {
        ok = false;
        return;
    }
    D2con_copy_request request;
    request.matrix = d2con_line_reflection(l.start, GDGVectorNormalize(direction));
    hand_over(this, &n_v2uru_measure_mirrormeas, source, request, ok);
}

void V2uru_measure_copymeasur_m::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    highlight(action, reason, &n_v2uru_measure, true);
}
void V2uru_measure_copymeasur_m::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    highlight(action, reason, &n_v2uru_measure, false);
}
void V2uru_measure_copymeasur_v::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    highlight(action, reason, &n_d2con_vector, true);
}
void V2uru_measure_copymeasur_v::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    highlight(action, reason, &n_d2con_vector, false);
}
void V2uru_measure_mirrormeas_m::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    highlight(action, reason, &n_v2uru_measure, true);
}
void V2uru_measure_mirrormeas_m::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    highlight(action, reason, &n_v2uru_measure, false);
}
void V2uru_measure_mirrormeas_mirror::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    highlight(action, reason, &n_d2con_line, true);
}
void V2uru_measure_mirrormeas_mirror::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    highlight(action, reason, &n_d2con_line, false);
}
