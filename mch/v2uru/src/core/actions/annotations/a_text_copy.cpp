// The moved copy of a text (text_copy) and its mirror image at the endless
// line through a line's ends (text_mirror). The result record takes the
// source through its own copy request; the new text takes those of the
// source's text properties that its user left open, when it is made.

#include "v2uru_core/s_annotation_inputs.h"
#include "actions/annotations/a_text_commands.h"

#include "v2uru_core/o_text.h"
#include "v2uru_core/v2uru_classes_actions_text.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_text.h"
#include "v2uru_values/v_text_rec.h"

#include "d23bs_values/v_font_rec.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_values/s_copy_request.h"
#include "d2con_values/s_mirror_matrix.h"
#include "d2con_values/v_copy_rec.h"
#include "d2con_values/v_line_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <utility>

V2uru_text_takeover& v2uru_text_copy_take_property()
{
    static V2uru_text_takeover flags;
    return flags;
}

bool v2uru_result_prop_not_given(Zor_action* action, zor_node_rec* property)
{
    Zor_object* result = action != nullptr ? action->select_result() : nullptr;
    for (Zor_par* par = result != nullptr ? result->get_master_action() : nullptr; par != nullptr;
         par = par->get_next())
        if (par->get_node() == property)
            return !par->is_given();
    return false;
}

namespace {

void decide_takeover(Zor_par* par, Zor_action* action, bool with_mirror)
{
    if (par == nullptr || !par->is_set())
        return;
    V2uru_text_takeover& t = v2uru_text_copy_take_property();
    t.font = v2uru_result_prop_not_given(action, &n_v2uru_text_font);
    t.italic = v2uru_result_prop_not_given(action, &n_v2uru_text_italic);
    t.mode = v2uru_result_prop_not_given(action, &n_v2uru_text_mode);
    if (with_mirror)
        t.mir = v2uru_result_prop_not_given(action, &n_v2uru_text_mir);
    t.pos = v2uru_result_prop_not_given(action, &n_v2uru_text_pos);
}

void take_properties(Zor_action* action, Zor_object* source, bool with_mirror)
{
    Zor_object* result = action->select_result();
    // Only the first execution of a text not just read from a file takes
    // them, so that a later change of the source never overwrites them.
    if (result == nullptr || source == nullptr || !action->first_exec_on() || result->get_flag(flag_just_loaded))
        return;
    const V2uru_text_takeover& t = v2uru_text_copy_take_property();
    if (t.font) {
        D23bs_font_rec font;
        if (source->GET_PROPERTY(&n_v2uru_text_font, &font))
            result->SET_PROPERTY(&n_v2uru_text_font, &font);
    }
    for (auto [take, node] : {std::pair{t.italic, &n_v2uru_text_italic}, std::pair{t.mode, &n_v2uru_text_mode}}) {
        Zor_object* value = nullptr;
        if (take && source->GET_PROPERTY(node, value))
            result->SET_PROPERTY(node, value);
    }
    for (auto [take, node] : {std::pair{with_mirror && t.mir, &n_v2uru_text_mir}, std::pair{t.pos, &n_v2uru_text_pos}}) {
        zor_node_rec* field = nullptr;
        if (take && source->GET_PROPERTY(node, field) && field != nullptr)
            result->SET_PROPERTY(node, field);
    }
}

// The common steps once the request is made: the source's record into the
// result's, then the properties; the record is committed also when the
// request failed.
void place_copy(Zor_action* action, zor_node_rec* request_node, D2con_copy_request& request, Zor_object* source,
                bool with_mirror, zor_boolean& ok)
{
    auto* result = dynamic_cast<V2uru_text*>(action->select_result());
    const auto* from = v2uru_record_of<V2uru_text_rec>(source);
    if (result == nullptr || from == nullptr) {
        ok = false;
        return;
    }
    Zor_key key;
    V2uru_text_rec* r = result->access_geo(key);
    request.source = from;
    if (request.ok)
        r->handle_node_event(request_node, &request);
    ok = ok && request.ok;
    take_properties(action, source, with_mirror);
    result->update_geo(key, false);
}

}  // namespace

void V2uru_text_copy_t::POST_ACTION(Zor_action* action, const Dbm_reason*) { decide_takeover(this, action, true); }

void V2uru_text_mirror_t::POST_ACTION(Zor_action* action, const Dbm_reason*) { decide_takeover(this, action, false); }

void V2uru_text_copy::EXECUTE(zor_boolean& ok)
{
    Zor_object* t = select_obj_par(&n_v2uru_text_copy_t);
    Zor_object* v = select_obj_par(&n_v2uru_text_copy_v);
    v2uru_check_input(t, ok);
    v2uru_check_input(v, ok);
    const auto* vector = v2uru_record_of<D2con_copy_rec>(v);
    if (!ok || vector == nullptr) {
        ok = false;
        return;
    }
    D2con_copy_request request;
    request.matrix = vector->matrix;
    request.world = vector->world2;
    place_copy(this, &n_v2uru_text_copy, request, t, true, ok);
}

zor_boolean V2uru_text_mirror::SUPPRESS_PROP(zor_node_rec* property_node, Zor_object*)
{
    return property_node == &n_v2uru_text_mir;
}

void V2uru_text_mirror::FILL_SUPPRESSED_PROPS_FOR_RESULT()
{
    // The mirror operation decides the record's mirror state itself.
    if (Zor_object* result = select_result())
        result->SET_PROPERTY(&n_v2uru_text_mir, &n_v2uru_mir_mx);
}

D2con_copy_request v2uru_mirror_request(const D2con_line_rec& line)
{
    D2con_copy_request request;
    const GDGVector direction(line.s_vec.x, line.s_vec.y, 0.0);
    if (GDGVectorIsNull(direction))
        request.ok = false;
    else
        request.matrix = d2con_line_reflection(line.start, GDGVectorNormalize(direction));
    return request;
}

void V2uru_text_mirror::EXECUTE(zor_boolean& ok)
{
    Zor_object* t = select_obj_par(&n_v2uru_text_mirror_t);
    Zor_object* m = select_obj_par(&n_v2uru_text_mirror_m);
    v2uru_check_input(t, ok);
    v2uru_check_input(m, ok);
    const auto* line = v2uru_record_of<D2con_line_rec>(m);
    if (!ok || line == nullptr) {
        ok = false;
        return;
    }
    D2con_copy_request request = v2uru_mirror_request(*line);
    place_copy(this, &n_d2con_group_copymirror, request, t, false, ok);
}
