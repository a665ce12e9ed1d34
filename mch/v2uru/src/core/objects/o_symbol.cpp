// The symbol object: its properties in its record, the defaults of its
// properties and its answers to the framework's, the construction
// module's and the base value module's requests (see v2uru_core/o_symbol.h).

#include "v2uru_core/o_symbol.h"
#include "v2uru_core/s_annotation_inputs.h"

#include "v2uru_core/s_symbol_commands.h"

#include "v2uru_core/s_globals.h"

#include "d23bs_core/o_length.h"
#include "d23bs_schema/d23bs_nodes_actions_string.h"
#include "d23bs_values/v_font_rec.h"
#include "d23bs_values/v_len_rec.h"
#include "d2con_core/o_object.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"

#include "basic_schema/basic_nodes_viewports.h"
#include "dbm/dbm_hooks.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "grs/grs_font.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_core/v2uru_classes_objects.h"

#include <cstring>

namespace {

// Compares numbers, not addresses, and a null node matches nothing. The property functions below
// compare addresses instead.
bool is(const zor_node_rec* node, const zor_node_rec& event) { return node != nullptr && node->number == event.number; }

// Gives the address of the member, so that SET_PROPERTY and GET_PROPERTY share one mapping. Null
// means the node is no object property; the font is a value and is handled separately.
Zor_object** object_member(V2uru_symbol_rec& r, const zor_node_rec* node)
{
    if (node == &n_v2uru_symbol_italic)
        return &r.italic;
    if (node == &n_v2uru_symbol_modus)
        return &r.mode;
    if (node == &n_v2uru_symbol_height)
        return &r.height;
    return nullptr;
}

// False for a symbol without a creating action.
bool made_by(const Zor_object* o, const zor_node_rec& action)
{
    const Zor_action* creator = o->get_is_created_by();
    return creator != nullptr && creator->get_node() == &action;
}

// The names a balloon offers as attributes.
const char* attribute_names[] = {"symbol_Position", "symbol_Identification", "symbol_Quantity",
                                 "$_Position",      "$_Identification",      "$_Quantity",
                                 nullptr};

// Both spellings of a name lead to the same text: "symbol_Quantity" and "$_Quantity" give
// quantity_text. A name added to attribute_names needs a branch here, or asking for it yields
// null.
const Zor_dynstring* balloon_text(const V2uru_symbol_rec& r, const char* name)
{
    if (name == nullptr)
        return nullptr;
    if (std::strcmp(name, "symbol_Position") == 0 || std::strcmp(name, "$_Position") == 0)
        return &r.position_text;
    if (std::strcmp(name, "symbol_Identification") == 0 || std::strcmp(name, "$_Identification") == 0)
        return &r.identification_text;
    if (std::strcmp(name, "symbol_Quantity") == 0 || std::strcmp(name, "$_Quantity") == 0)
        return &r.quantity_text;
    return nullptr;
}

}  // namespace

V2uru_symbol::V2uru_symbol(Zor_basket_rec* basket, Zor_action* creator, uint32_t unique_nr, Zor_id* id,
                           zor_node_rec* type)
    : V2uru_record_object(basket, creator, unique_nr, id, type)
{
    set_flag(flag_write_value, true);
}

// The balloon result tied to this object goes with it, so none is left for a pointer that is no
// longer valid.
V2uru_symbol::~V2uru_symbol() { v2uru_forget_balloon_result(this); }

void V2uru_symbol::STATE_CHANGE(int signal)
{
    if (!v2uru_known_state_change(signal))
        return;
    // A balloon whose deletion is undone is drawn again with its family
    // (its position balloon and its part point).
    if (signal == undo_delete_signal && record()->kind == symbol_rec::kind_balloon) {
        // The order matters: the family is withdrawn first, then the symbol itself, and the family
        // is evaluated again only when both are down.
        dbm_display().uneval_family(this);
        uneval(true);
        dbm_display().reeval_family(this);
    }
}

// Every content is accepted, for objects, values and nodes alike; ok is set here rather than left
// to the caller.
void V2uru_symbol::CHECK_PROPERTY(zor_node_rec*, Zor_object*, const Dbm_reason*, zor_boolean& ok) { ok = true; }
void V2uru_symbol::CHECK_PROPERTY(zor_node_rec*, Zor_value*, const Dbm_reason*, zor_boolean& ok) { ok = true; }
void V2uru_symbol::CHECK_PROPERTY(zor_node_rec*, zor_node_rec*, const Dbm_reason*, zor_boolean& ok) { ok = true; }

// A node that is no object property is ignored. The pointer is stored unchecked, so a null content
// clears the member.
void V2uru_symbol::SET_PROPERTY(zor_node_rec* node, Zor_object* content)
{
    if (Zor_object** member = object_member(*record(), node))
        *member = content;
}

// A null content, another value type or another node leaves the record unchanged.
void V2uru_symbol::SET_PROPERTY(zor_node_rec* node, Zor_value* content)
{
    // A name longer than the make-up's 31 characters is cut there.
    if (const auto* font = dynamic_cast<const D23bs_font_rec*>(content); font != nullptr && node == &n_v2uru_symbol_font)
        record()->set_font(font->data.content());
}

// No symbol property holds a node, so there is nothing to store; the matching GET_PROPERTY returns
// false.
void V2uru_symbol::SET_PROPERTY(zor_node_rec*, zor_node_rec*) {}

// True means the node is known, and content may still be null when the member is empty. On false
// content is untouched.
zor_boolean V2uru_symbol::GET_PROPERTY(zor_node_rec* node, Zor_object*& content)
{
    Zor_object** member = object_member(*record(), node);
    if (member == nullptr)
        return false;
    content = *member;
    return true;
}

zor_boolean V2uru_symbol::GET_PROPERTY(zor_node_rec* node, Zor_value* content)
{
    // The caller supplies the value to fill; the cast yields null if it is missing or not a font.
    auto* font = dynamic_cast<D23bs_font_rec*>(content);
    if (node != &n_v2uru_symbol_font || font == nullptr)
        return false;
    // Read for every property walk (each save): a value that already holds
    // the name keeps its text.
    if (font->data != record()->get_font())
        font->data = record()->get_font();
    return true;
}

zor_boolean V2uru_symbol::GET_PROPERTY(zor_node_rec*, zor_node_rec*&) { return false; }

// Tells whether the node is a symbol property, not whether it has content: an empty italic still
// gives true.
zor_boolean V2uru_symbol::IS_PROPERTY_SET(zor_node_rec* node)
{
    return node == &n_v2uru_symbol_font || node == &n_v2uru_symbol_italic || node == &n_v2uru_symbol_modus ||
           node == &n_v2uru_symbol_height;
}

// Colour requests are tried first, then the symbol's own. What data points to depends on the
// request, so each branch casts it for itself; false means the request is not handled here.
zor_boolean V2uru_symbol::handle_node_event(zor_node_rec* node, void* data)
{
    V2uru_symbol_rec& r = *record();
    if (node == nullptr)
        return false;
    if (d2con_colour_event(r, node, data))
        return true;
    if (is(node, n_d2con_d2_multi_purpose_get_drawable))
        return d2con_answer(data, static_cast<g2d_drawable*>(&r));
    if (is(node, n_basic_x_3d_viewport))
        return true;
    if (is(node, n_d2con_multi_duplicate_c)) {
        // A copy of a balloon keeps its value: its numbering follows its
        // source, not the duplication's transformation.
        struct Query {
            // Laid over the caller's data by a cast, so the order and the widths of the members
            // must match what the request passes.
            int16_t mode;
            uint8_t answer;
        };
        auto* query = static_cast<Query*>(data);
        // Only mode 1 for a symbol made by the balcopy action is answered; otherwise the query is
        // not written to.
        if (query == nullptr || query->mode != 1 || !made_by(this, n_v2uru_symbol_balcopy))
            return false;
        query->answer = 1;
        return true;
    }
    if (is(node, n_d23bs_string_fromattrib)) {
        // In and out share one pointer: it brings the attribute name and takes away the text. For
        // "$_Position" it ends up at the position text. For an unknown name or a symbol that is no
        // balloon it keeps the name.
        auto* name = static_cast<const char**>(data);
        const Zor_dynstring* text = name != nullptr && r.kind == symbol_rec::kind_balloon ? balloon_text(r, *name)
                                                                                           : nullptr;
        if (text == nullptr)
            return false;
        *name = *text;
        return true;
    }
    // Hands out the table itself, whose closing null marks the end of the list.
    if (d2con_is_event(node, "att"))
        return d2con_answer(data, const_cast<char**>(attribute_names));
    return false;
}

// ---- the properties' defaults -----------------------------------------------------------------------

Zor_object* v2uru_symbol_default_height()
{
    // Null stands for no particular object in this request for the text height setting.
    return v2uru_text_height_setting(nullptr);
}

zor_boolean V2uru_symbol_font::SKIP(Zor_object*)
{
    // The key from access_value goes back through update_value on both paths, even if the value is
    // no font and nothing was changed.
    Zor_key key;
    if (auto* font = dynamic_cast<D23bs_font_rec*>(access_value(key)))
        font->data = grs_font_rec_get_default()->get_name();
    update_value(key);
    return true;
}

zor_boolean V2uru_symbol_italic::SKIP(Zor_object*)
{
    // Without a global angle the property keeps the object it has, and the skip still succeeds.
    // The width factor and the height follow the same pattern.
    if (Zor_object* angle = v2uru_italic_angle_global())
        set_object(angle);
    return true;
}

zor_boolean V2uru_symbol_modus::SKIP(Zor_object*)
{
    if (Zor_object* proportion = v2uru_text_prop_global())
        set_object(proportion);
    return true;
}

zor_boolean V2uru_symbol_height::SKIP(Zor_object*)
{
    if (Zor_object* height = v2uru_symbol_default_height())
        set_object(height);
    return true;
}

// Sets the starting offer for a new length, whereas SKIP replaces the object by the text height
// setting.
void V2uru_symbol_height::INIT_OBJ_PROP(Zor_object*)
{
    // The new length object of the property offers 3.5 in the unit in force.
    v2uru_offer_length_in_unit(get_object(), 3.5);
}
