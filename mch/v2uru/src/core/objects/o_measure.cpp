// The dimension object: its properties in its record and its answers to
// the framework's and the construction module's requests (see
// v2uru_core/o_measure.h).

#include "v2uru_core/o_measure.h"
#include "v2uru_core/s_draw_measure.h"

#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_viewports.h"
#include "d23bs_values/v_font_rec.h"
#include "d2con_core/o_object.h"
#include "d2con_schema/d2con_nodes_values.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_values/s_class_cast.h"
#include "d23bs_schema/d23bs_nodes_actions_other.h"

#include "dbm/zor_object.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_inrect.h"

namespace {

bool is(const zor_node_rec* node, const zor_node_rec& event) { return node != nullptr && node->number == event.number; }

// The record member that holds an object property; none for another node.
Zor_object** object_member(V2uru_measure_rec& r, const zor_node_rec* node)
{
    if (node == &n_v2uru_measure_pre)
        return &r.pre;
    if (node == &n_v2uru_measure_post)
        return &r.post;
    if (node == &n_v2uru_measure_comment)
        return &r.comment;
    if (node == &n_v2uru_measure_italic)
        return &r.italic;
    if (node == &n_v2uru_measure_mode)
        return &r.mode;
    if (node == &n_v2uru_measure_h)
        return &r.h;
    return nullptr;
}

}  // namespace

V2uru_measure::V2uru_measure(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                             zor_node_rec* type)
    : V2uru_record_object(basket, creator, unique_nr, id, type)
{
    // Written with its value, as every dimension is.
    set_flag(flag_write_value, true);
}

// The local copies of a duplication belong to the duplication tool, which
// treats a dimension as every other object: nothing is the dimension's own.
void V2uru_measure::STATE_CHANGE(int signal) { (void)v2uru_known_state_change(signal); }

void V2uru_measure::CHECK_PROPERTY(zor_node_rec*, Zor_object*, const Dbm_reason*, zor_boolean& ok) { ok = true; }
void V2uru_measure::CHECK_PROPERTY(zor_node_rec*, Zor_value*, const Dbm_reason*, zor_boolean& ok) { ok = true; }
void V2uru_measure::CHECK_PROPERTY(zor_node_rec*, zor_node_rec*, const Dbm_reason*, zor_boolean& ok) { ok = true; }

void V2uru_measure::SET_PROPERTY(zor_node_rec* node, Zor_object* content)
{
    if (Zor_object** member = object_member(*record(), node))
        *member = content;
}

void V2uru_measure::SET_PROPERTY(zor_node_rec* node, Zor_value* content)
{
    V2uru_measure_rec& r = *record();
    if (node == &n_v2uru_measure_control) {
        if (const auto* control = d2con_class_cast<const V2uru_control_rec>(content))
            r.control = control->data();
    } else if (node == &n_v2uru_measure_font) {
        if (const auto* font = d2con_class_cast<const D23bs_font_rec>(content))
            r.set_font(font->data.content());
    }
}

void V2uru_measure::SET_PROPERTY(zor_node_rec*, zor_node_rec*) {}

zor_boolean V2uru_measure::GET_PROPERTY(zor_node_rec* node, Zor_object*& content)
{
    Zor_object** member = object_member(*record(), node);
    if (member == nullptr)
        return false;
    content = *member;
    return true;
}

zor_boolean V2uru_measure::GET_PROPERTY(zor_node_rec* node, Zor_value* content)
{
    const V2uru_measure_rec& r = *record();
    if (node == &n_v2uru_measure_control) {
        auto* control = d2con_class_cast<V2uru_control_rec>(content);
        if (control == nullptr)
            return false;
        control->data() = r.control;
        return true;
    }
    if (node == &n_v2uru_measure_font) {
        auto* font = d2con_class_cast<D23bs_font_rec>(content);
        if (font == nullptr)
            return false;
        // Read for every property walk (each save): a value that already holds
        // the name keeps its text.
        if (font->data != r.get_font())
            font->data = r.get_font();
        return true;
    }
    return false;
}

zor_boolean V2uru_measure::GET_PROPERTY(zor_node_rec*, zor_node_rec*&) { return false; }

zor_boolean V2uru_measure::IS_PROPERTY_SET(zor_node_rec* node)
{
    for (const zor_node_rec* p : {&n_v2uru_measure_control, &n_v2uru_measure_pre, &n_v2uru_measure_post,
                                  &n_v2uru_measure_comment, &n_v2uru_measure_font, &n_v2uru_measure_italic,
                                  &n_v2uru_measure_mode, &n_v2uru_measure_h})
        if (node == p)
            return true;
    return false;
}

zor_boolean V2uru_measure::handle_node_event(zor_node_rec* node, void* data)
{
    V2uru_measure_rec& r = *record();
    if (node == nullptr)
        return false;
    if (d2con_colour_event(r, node, data))
        return true;
    if (is(node, n_d2con_graphinst_objdiss))
        return d2con_answer(data, &n_v2uru_graphinst_objdiss_set_mea);
    if (is(node, n_d2con_d2_multi_purpose_get_drawable))
        return d2con_answer(data, static_cast<g2d_drawable*>(&r));
    // What the drawing covers, as two corners in the record's world: the
    // 2D viewport draws that place again when the dimension goes.
    if (is(node, n_d2con_line_rec_box))
        return data != nullptr && v2uru_measure_drawing_box(this, r, static_cast<GDGVector*>(data),
                                                            static_cast<GDGVector*>(data) + 1);
    if (is(node, n_d23bs_iterate_setl))
        return d2con_answer(data, v2uru_measure_length(r));
    if (is(node, n_basic_x_3d_viewport))
        return true;
    if (is(node, n_basic_basic_multi_purpos_mirror)) {
        v2uru_measure_mirror_construction(this, static_cast<const V2uru_mirror_request*>(data));
        return true;
    }
    if (is(node, n_basic_basic_multi_purpos_reason_1)) {
        v2uru_measure_rechoose_angle(this);
        return true;
    }
    return false;
}
