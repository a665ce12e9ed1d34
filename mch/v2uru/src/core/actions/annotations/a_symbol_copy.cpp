// The moved copy of a symbol of any kind (symbol_copysymbol) and its mirror
// image at the endless line through a line's ends (symbol_mirrorsymbol).
// The result record builds the copy from the source through its own copy
// request; the new symbol takes those of the source's text properties
// that its user left open, when it is made. While the source, the vector
// or the mirror line is asked for, every candidate of the model is
// highlighted.

#include "v2uru_core/s_annotation_inputs.h"
#include "v2uru_core/s_symbol_commands.h"
#include "actions/annotations/a_text_commands.h"

#include "v2uru_core/o_symbol.h"
#include "v2uru_core/v2uru_classes_actions_symbol.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_values/v_symbol_rec.h"

#include "d23bs_values/v_font_rec.h"
#include "d2con_core/s_candidates.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_copy_request.h"
#include "d2con_values/v_copy_rec.h"
#include "d2con_values/v_line_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <utility>

V2uru_symbol_takeover& v2uru_symbol_copy_take_property()
{
    static V2uru_symbol_takeover flags;
    return flags;
}

namespace {

void highlight(Zor_action* action, zor_node_rec* type, const Dbm_reason* reason, bool on)
{
    if (reason == &dbm_pre_or_post_for_dialog && action != nullptr)
        d2con_highlight_candidates(action->get_basket(), type, action, on);
}

void decide_takeover(Zor_par* par, Zor_action* action)
{
    if (!par->is_set())
        return;
    V2uru_symbol_takeover& t = v2uru_symbol_copy_take_property();
    t.font = v2uru_result_prop_not_given(action, &n_v2uru_symbol_font);
    t.italic = v2uru_result_prop_not_given(action, &n_v2uru_symbol_italic);
    t.modus = v2uru_result_prop_not_given(action, &n_v2uru_symbol_modus);
    t.height = v2uru_result_prop_not_given(action, &n_v2uru_symbol_height);
}

void take_properties(Zor_action* action, Zor_object* source)
{
    Zor_object* result = action->select_result();
    // As for texts: only a first execution of a symbol not just read from a
    // file takes them.
    if (result == nullptr || source == nullptr || !action->first_exec_on() || result->get_flag(flag_just_loaded))
        return;
    const V2uru_symbol_takeover& t = v2uru_symbol_copy_take_property();
    if (t.font) {
        D23bs_font_rec font;
        if (source->GET_PROPERTY(&n_v2uru_symbol_font, &font))
            result->SET_PROPERTY(&n_v2uru_symbol_font, &font);
    }
    for (auto [take, node] : {std::pair{t.italic, &n_v2uru_symbol_italic}, std::pair{t.modus, &n_v2uru_symbol_modus},
                              std::pair{t.height, &n_v2uru_symbol_height}}) {
        Zor_object* value = nullptr;
        if (take && source->GET_PROPERTY(node, value))
            result->SET_PROPERTY(node, value);
    }
}

void place_copy(Zor_action* action, zor_node_rec* request_node, D2con_copy_request& request, Zor_object* source,
                zor_boolean& ok)
{
    auto* result = dynamic_cast<V2uru_symbol*>(action->select_result());
    const auto* from = v2uru_record_of<V2uru_symbol_rec>(source);
    if (result == nullptr || from == nullptr) {
        ok = false;
        return;
    }
    Zor_key key;
    V2uru_symbol_rec* r = result->access_geo(key);
    request.source = from;
    if (request.ok)
        r->handle_node_event(request_node, &request);
    ok = ok && request.ok;
    take_properties(action, source);
    result->update_geo(key, false);
}

}  // namespace

void V2uru_symbol_copysymbol_s::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    highlight(action, &n_v2uru_symbol, reason, true);
}
void V2uru_symbol_copysymbol_s::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    highlight(action, &n_v2uru_symbol, reason, false);
    decide_takeover(this, action);
}
void V2uru_symbol_copysymbol_v::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    highlight(action, &n_d2con_vector, reason, true);
}
void V2uru_symbol_copysymbol_v::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    highlight(action, &n_d2con_vector, reason, false);
}
void V2uru_symbol_mirrorsymbo_s::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    highlight(action, &n_v2uru_symbol, reason, true);
}
void V2uru_symbol_mirrorsymbo_s::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    highlight(action, &n_v2uru_symbol, reason, false);
    decide_takeover(this, action);
}
void V2uru_symbol_mirrorsymbo_mirror::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    highlight(action, &n_d2con_line, reason, true);
}
void V2uru_symbol_mirrorsymbo_mirror::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    highlight(action, &n_d2con_line, reason, false);
}

void V2uru_symbol_copysymbol::EXECUTE(zor_boolean& ok)
{
    Zor_object* s = select_obj_par(&n_v2uru_symbol_copysymbol_s);
    Zor_object* v = select_obj_par(&n_v2uru_symbol_copysymbol_v);
    v2uru_check_input(s, ok);
    v2uru_check_input(v, ok);
    const auto* vector = v2uru_record_of<D2con_copy_rec>(v);
    if (!ok || vector == nullptr) {
        ok = false;
        return;
    }
    D2con_copy_request request;
    request.matrix = vector->matrix;
    request.world = vector->world2;
    place_copy(this, &n_v2uru_symbol_copysymbol, request, s, ok);
}

void V2uru_symbol_mirrorsymbo::EXECUTE(zor_boolean& ok)
{
    Zor_object* s = select_obj_par(&n_v2uru_symbol_mirrorsymbo_s);
    Zor_object* m = select_obj_par(&n_v2uru_symbol_mirrorsymbo_mirror);
    v2uru_check_input(s, ok);
    v2uru_check_input(m, ok);
    const auto* line = v2uru_record_of<D2con_line_rec>(m);
    if (!ok || line == nullptr) {
        ok = false;
        return;
    }
    D2con_copy_request request = v2uru_mirror_request(*line);
    place_copy(this, &n_v2uru_symbol_mirrorsymbo, request, s, ok);
}
