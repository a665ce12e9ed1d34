// The text object: its properties in its record and its answers to the
// framework's and the construction module's requests (see
// v2uru_core/o_text.h).

#include "v2uru_core/o_text.h"

#include "v2uru_core/o_measure.h"
#include "v2uru_core/s_globals.h"

#include "basic_schema/basic_nodes_enums.h"
#include "basic_schema/basic_nodes_viewports.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_values/s_table_nested.h"
#include "d23bs_values/v_font_rec.h"
#include "d2con_core/o_object.h"
#include "d2con_core/s_create.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_contour_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_inrect.h"
#include "v2uru_schema/v2uru_nodes_actions_text.h"
#include "v2uru_core/v2uru_classes_objects.h"

#include <cstring>

namespace {

// Nodes are compared by number here, so two records that carry the same number count as the same
// event, and a null node matches nothing. The property methods further down compare addresses
// instead.
bool is(const zor_node_rec* node, const zor_node_rec& event) { return node != nullptr && node->number == event.number; }

// The index in this table is the value kept in the record's mirror member: 0 for mnone, 1 for mx,
// 2 for my and 3 for mxy. Both lookups below rely on it, so a new order would change what already
// stored numbers mean.
zor_node_rec* const mir_fields[] = {&n_v2uru_mir_mnone, &n_v2uru_mir_mx, &n_v2uru_mir_my, &n_v2uru_mir_mxy};
// In the record's order: 3 x column + row.
zor_node_rec* const textpos_fields[] = {
    &n_v2uru_textpos_enu_begint, &n_v2uru_textpos_enu_beginm, &n_v2uru_textpos_enu_beginv,
    &n_v2uru_textpos_enu_middlet, &n_v2uru_textpos_enu_middlem, &n_v2uru_textpos_enu_middlev,
    &n_v2uru_textpos_enu_endt, &n_v2uru_textpos_enu_endm, &n_v2uru_textpos_enu_endv};

}  // namespace

// An index outside 0 to 3 gives null, which callers must handle: GET_PROPERTY reports it, and
// mirror_text falls back to n_v2uru_mir_mnone.
zor_node_rec* v2uru_mir_field(int32_t mirror)
{
    return mirror >= 0 && mirror < 4 ? mir_fields[mirror] : nullptr;
}

// The reverse lookup goes by address, so only the global node itself is found. As the table holds
// no null entry, a null field gives -1 like an unknown one.
int32_t v2uru_mir_of_field(const zor_node_rec* field)
{
    for (int32_t i = 0; i < 4; ++i)
        if (field == mir_fields[i])
            return i;
    return -1;
}

// Valid indices run from 0 to 8. For example n_v2uru_textpos_enu_middlev is column 1, row 2, hence
// 3 x 1 + 2 = 5, and index 5 leads back to it.
zor_node_rec* v2uru_textpos_field(int32_t textpos)
{
    return textpos >= 0 && textpos < 9 ? textpos_fields[textpos] : nullptr;
}

// Gives -1 for null and for a node that isn't in the table. SET_PROPERTY depends on that to keep a
// wrong index out of the record.
int32_t v2uru_textpos_of_field(const zor_node_rec* field)
{
    for (int32_t i = 0; i < 9; ++i)
        if (field == textpos_fields[i])
            return i;
    return -1;
}

V2uru_text::V2uru_text(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                       zor_node_rec* type)
    : V2uru_record_object(basket, creator, unique_nr, id, type)
{
    set_flag(flag_write_value, true);
}

// Only the local copies of a duplication concern a text, and those belong
// to the duplication tool.
void V2uru_text::STATE_CHANGE(int signal) { (void)v2uru_known_state_change(signal); }

// All three checks accept whatever they are offered, so the filtering is left to SET_PROPERTY: a
// value of another type is ignored there, and an unknown enum field is reported while the record
// keeps its former index.
void V2uru_text::CHECK_PROPERTY(zor_node_rec*, Zor_object*, const Dbm_reason*, zor_boolean& ok) { ok = true; }
void V2uru_text::CHECK_PROPERTY(zor_node_rec*, Zor_value*, const Dbm_reason*, zor_boolean& ok) { ok = true; }
void V2uru_text::CHECK_PROPERTY(zor_node_rec*, zor_node_rec*, const Dbm_reason*, zor_boolean& ok) { ok = true; }

// Null is assigned like any other content, and GET_PROPERTY then still answers true, with a null
// object. A node other than these two is ignored without a message.
void V2uru_text::SET_PROPERTY(zor_node_rec* node, Zor_object* content)
{
    if (node == &n_v2uru_text_italic)
        record()->italic = content;
    else if (node == &n_v2uru_text_mode)
        record()->mode = content;
}

void V2uru_text::SET_PROPERTY(zor_node_rec* node, Zor_value* content)
{
    if (node != &n_v2uru_text_font)
        return;
    // A name longer than the make-up's 31 characters is cut there.
    if (const auto* font = dynamic_cast<const D23bs_font_rec*>(content))
        record()->set_font(font->data.content());
}

// The field is stored as its table index, not as a node. When the lookup gives -1 a message is
// printed and the previous index stays, so this method doesn't put an index into the record that
// GET_PROPERTY could not turn back into a node.
void V2uru_text::SET_PROPERTY(zor_node_rec* node, zor_node_rec* field)
{
    V2uru_text_rec& r = *record();
    if (node == &n_v2uru_text_mir) {
        const int32_t m = v2uru_mir_of_field(field);
        if (m < 0)
            mes_printf("text_mir_set_prop:%s!!!\n", field != nullptr && field->name != nullptr ? field->name : "");
        else
            r.mirror = m;
    } else if (node == &n_v2uru_text_pos) {
        const int32_t p = v2uru_textpos_of_field(field);
        if (p < 0)
            mes_printf("text_pos_set_prop:%s!!!\n", field != nullptr && field->name != nullptr ? field->name : "");
        else
            r.textpos = p;
    }
}

// True means that the node is one of the two object properties, not that an object is there:
// content may come back null. For other nodes content is left untouched.
zor_boolean V2uru_text::GET_PROPERTY(zor_node_rec* node, Zor_object*& content)
{
    if (node == &n_v2uru_text_italic) {
        content = record()->italic;
        return true;
    }
    if (node == &n_v2uru_text_mode) {
        content = record()->mode;
        return true;
    }
    return false;
}

// The caller supplies the value to fill, and it must be a D23bs_font_rec. The cast gives null for
// another type as well as for a null content, so one test declines both.
zor_boolean V2uru_text::GET_PROPERTY(zor_node_rec* node, Zor_value* content)
{
    auto* font = dynamic_cast<D23bs_font_rec*>(content);
    if (node != &n_v2uru_text_font || font == nullptr)
        return false;
    // Read for every property walk (each save): a value that already holds
    // the name keeps its text.
    if (font->data != record()->get_font())
        font->data = record()->get_font();
    return true;
}

// The stored index is turned back into its node. An index outside the table, such as mirror 4,
// prints a message and gives false, and the caller's field stays as it was.
zor_boolean V2uru_text::GET_PROPERTY(zor_node_rec* node, zor_node_rec*& field)
{
    const V2uru_text_rec& r = *record();
    if (node == &n_v2uru_text_mir) {
        if (zor_node_rec* f = v2uru_mir_field(r.mirror)) {
            field = f;
            return true;
        }
        mes_printf("text_mir_get_prop!!!\n");
        return false;
    }
    if (node == &n_v2uru_text_pos) {
        if (zor_node_rec* f = v2uru_textpos_field(r.textpos)) {
            field = f;
            return true;
        }
        mes_printf("text_pos_get_prop!!!\n");
        return false;
    }
    return false;
}

// These are the same five nodes that the GET_PROPERTY overloads answer. They count as set whatever
// the record holds, even when the italic or mode object is null.
zor_boolean V2uru_text::IS_PROPERTY_SET(zor_node_rec* node)
{
    return node == &n_v2uru_text_font || node == &n_v2uru_text_italic || node == &n_v2uru_text_mode ||
           node == &n_v2uru_text_mir || node == &n_v2uru_text_pos;
}

namespace {

// The text carried by the mirror's matrix as often as asked; the "mir"
// property follows the new mirror; a text placed with its own angle takes
// the inverse angle, so that evaluating its command gives the mirrored text.
void mirror_text(V2uru_text* text, const V2uru_mirror_request* request)
{
    V2uru_text_rec& r = *text->record();
    if (request != nullptr && request->transformation != nullptr)
        for (int32_t i = 0; i < request->repeat; ++i) {
            // transform_from reads one record and writes another, so each pass works from a fresh
            // copy of the result so far. With repeat 2 the matrix is applied twice, the second
            // time to the already mirrored text; with 0 the loop changes nothing.
            V2uru_text_rec before;
            before.COPY(&r, 0);
            r.transform_from(before, *request->transformation, true);
        }
    // An index outside the table must not reach SET_PROPERTY as null, because that would only
    // print a message and keep the bad index. Replacing it with mnone leaves a valid mirror in the
    // record.
    zor_node_rec* field = v2uru_mir_field(r.mirror);
    text->SET_PROPERTY(&n_v2uru_text_mir, field != nullptr ? field : &n_v2uru_mir_mnone);
    // The evaluation is withdrawn before it is asked for again, since the record has changed in
    // the meantime. The result of eval() is deliberately not used.
    text->uneval(true);
    (void)text->eval();
    // Only the command n_v2uru_text_anglepos has an angle parameter to turn round. For a text
    // without a creating action, or made by another command, the work ends here.
    Zor_action* action = text->get_is_created_by();
    if (action == nullptr || action->get_node() != &n_v2uru_text_anglepos)
        return;
    Zor_object* angle = action->select_obj_par(&n_v2uru_text_anglepos_a);
    if (angle == nullptr)
        return;
    // The former angle becomes the input of a new inverse angle and is not altered itself, so
    // other users of it keep their value. The command's parameter is exchanged only if the new
    // object could be made.
    Zor_object* inverse = d2con_create_with_1par(&n_d23bs_angle_inverse, action, 0, &n_d23bs_angle_inverse_a, angle,
                                                 false, true, true);
    if (inverse != nullptr)
        action->store_object_par(inverse, &n_v2uru_text_anglepos_a);
}

}  // namespace

// True tells the sender that the request was handled. The node also decides what the untyped data
// points to, so each branch may cast or pass on data only after its node has matched.
zor_boolean V2uru_text::handle_node_event(zor_node_rec* node, void* data)
{
    V2uru_text_rec& r = *record();
    if (node == nullptr)
        return false;
    if (is(node, n_basic_x_3d_viewport))
        return true;
    if (is(node, n_basic_basic_multi_purpos_mirror)) {
        // A null request still counts as handled, because mirror_text tests for it and then only
        // refreshes the mirror property, the evaluation and the angle.
        mirror_text(this, static_cast<const V2uru_mirror_request*>(data));
        return true;
    }
    if (d2con_colour_event(r, node, data))
        return true;
    if (is(node, n_d2con_graphinst_objdiss))
        return d2con_answer(data, &n_v2uru_graphinst_objdiss_set_tex);
    // The conversion to the base class is needed because the answer travels through untyped data:
    // the address of the g2d_drawable part can differ from that of the whole record.
    if (is(node, n_d2con_d2_multi_purpose_get_drawable))
        return d2con_answer(data, static_cast<g2d_drawable*>(&r));
    return false;
}

// ---- the carrier ---------------------------------------------------------------------------------

void v2uru_text_set_carrier(V2uru_text_rec& text, Zor_object* element)
{
    // The curve is allocated on the first call and reused later. A line, circle or ellipse is
    // appended to what it already holds, while a contour replaces the content.
    if (text.carrier == nullptr)
        text.carrier = new GDGCurve();
    GDGCurve* carrier = text.carrier;
    if (const auto* line = d23bs_record_of_object<D2con_line_rec>(element)) {
        // The object is built on a local copy of the element's geometry and then copied into the
        // curve, so the carrier doesn't refer to the local variable once this branch ends.
        GDGLine l = *line;
        GDGObject o = GDGObjectConstruct[GDGLINE](&l, nullptr);
        GDGCurveAppendObjectCopy(carrier, &o);
    } else if (const auto* circle = d23bs_record_of_object<D2con_cir_rec>(element)) {
        GDGArc a = *circle;
        GDGObject o = GDGObjectConstruct[GDGARC](&a, nullptr);
        GDGCurveAppendObjectCopy(carrier, &o);
    } else if (const auto* ellipse = d23bs_record_of_object<D2con_ellips_rec>(element)) {
        GDGElliptic e = *ellipse;
        GDGObject o = GDGObjectConstruct[GDGELLIPTIC](&e, nullptr);
        GDGCurveAppendObjectCopy(carrier, &o);
    } else if (const auto* contour = d23bs_record_of_object<D2con_contour_rec>(element)) {
        // A contour already yields a complete curve, so there is nothing to append. The old
        // content is destructed first, because the assignment overwrites the structure that refers
        // to it.
        GDGCurve curve = contour->make_GDGCurve();
        GDGCurveDestruct(carrier);
        *carrier = curve;
    }
    // A text on a closed element runs clockwise.
    if (carrier->count > 0 && carrier->is_positive({0.0, 0.0, 1.0}))
        carrier->reverse();
}

// ---- the properties' defaults -----------------------------------------------------------------------

zor_boolean V2uru_text_italic::SKIP(Zor_object*)
{
    // Without a global italic angle the property is left as it is, and the method returns true all
    // the same.
    if (Zor_object* angle = v2uru_italic_angle_global())
        set_object(angle);
    return true;
}

zor_boolean V2uru_text_mode::SKIP(Zor_object*)
{
    if (Zor_object* proportion = v2uru_text_prop_global())
        set_object(proportion);
    return true;
}

zor_boolean V2uru_text_mir::SKIP(Zor_object*)
{
    set_enum(&n_v2uru_mir_mnone);
    return true;
}

zor_boolean V2uru_text_pos::SKIP(Zor_object*)
{
    // This default is stored as index 2: column 0, row 2, hence 3 x 0 + 2.
    set_enum(&n_v2uru_textpos_enu_beginv);
    return true;
}
