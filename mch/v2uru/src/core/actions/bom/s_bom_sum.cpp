// The summed balloon of a parts list: a run of equal balloons becomes one
// balloon copy whose quantity is built by constructions from the run's
// quantity texts, so that the sum follows later changes of those texts.

#include "v2uru_core/s_bom.h"

#include "v2uru_core/o_position_objects.h"

#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"
#include "v2uru_values/v_balloon_records.h"
#include "v2uru_values/v_position_records.h"
#include "v2uru_values/v_symbol_rec.h"

#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_actions_length.h"
#include "d23bs_schema/d23bs_nodes_actions_string.h"
#include "d23bs_values/v_att_list.h"
#include "d23bs_values/v_digits_rec.h"
#include "d2con_core/s_create.h"

#include "dbm/dbm_attrib.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "runtime/mes.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Looks at the type of the value alone; unlike balloon_of in s_bom.cpp it checks neither the main
// type nor the kind of symbol.
const V2uru_symbol_rec* balloon_record(Zor_object* balloon)
{
    return balloon != nullptr ? dynamic_cast<const V2uru_symbol_rec*>(balloon->GET_OBJVAL(&n_v2uru_symbol_geo))
                              : nullptr;
}

// One construction of the chain as the command's next sub-action; none
// clears ok.
Zor_object* step(Zor_action* command, zor_node_rec* node, int16_t& sub_nr, std::initializer_list<d2con_par_pair> pairs,
                 zor_boolean& ok)
{
    // After a first failure nothing more is created and null is returned. Callers can thus write
    // the chain without testing each link, since a null input from a failed step is not passed on
    // to a creation.
    Zor_object* made = ok ? d2con_create_with_pars(node, command, sub_nr, pairs, false, true, false) : nullptr;
    // The number is used up even by a step that failed or was skipped, so a step's number depends
    // on its place in the chain and not on the success of those before it.
    ++sub_nr;
    if (made == nullptr)
        ok = false;
    return made;
}

// The balloon's Quantity text read as a length.
Zor_object* quantity_of(Zor_action* command, Zor_object* balloon, int16_t& sub_nr, zor_boolean& ok)
{
    // Takes two sub-action numbers: one for the string read from the balloon's attribute, one for
    // the length made of that string. The string refers to the balloon and its attribute instead
    // of holding a copied text, which is what lets the sum follow a later change.
    D23bs_att_list quantity;
    quantity.data = "symbol_Quantity";
    quantity.object = balloon;
    Zor_object* text = step(command, &n_d23bs_string_fromattrib, sub_nr,
                            {{&n_d23bs_string_fromattrib_obj, balloon}, {&n_d23bs_string_fromattrib_att, &quantity}}, ok);
    return step(command, &n_d23bs_length_ofstring, sub_nr, {{&n_d23bs_length_ofstring_s, text}}, ok);
}

// The position number and the balloon point of the new balloon: those of
// the balloon's command, or new objects of its texts and places for a
// balloon without one (or an effect).
struct Numbering {
    // Either member may stay null; v2uru_sum_balloons then leaves the matching parameter of the
    // copy unset.
    Zor_object* position = nullptr;
    Zor_object* posballoon = nullptr;
};

Numbering numbering_of(Zor_action* command, Zor_object* balloon)
{
    Numbering n;
    Zor_action* creator = balloon->get_is_created_by();
    if (creator != nullptr && !balloon->is_effect()) {
        // The two kinds of creating action keep these objects under different parameter nodes, so
        // the node has to be known before selecting. The objects themselves are shared with the
        // new balloon, not duplicated.
        const bool copy = creator->get_node() == &n_v2uru_symbol_balcopy;
        n.position = creator->select_obj_par(copy ? &n_v2uru_symbol_balcopy_pos_number
                                                  : &n_v2uru_symbol_balloon_pos_number);
        n.posballoon = creator->select_obj_par(copy ? &n_v2uru_symbol_balcopy_posballoon
                                                    : &n_v2uru_symbol_balloon_posballoon);
        return n;
    }
    const V2uru_symbol_rec* r = balloon_record(balloon);
    if (r == nullptr)
        return n;
    n.position = d23bs_create_object_with_string(&n_d23bs_string, command, 0, r->position_text, false, true, true);
    auto* p = dynamic_cast<V2uru_posball*>(d23bs_new_object(&n_v2uru_posball, command, 0, true, true));
    if (p != nullptr) {
        // The position balloon's vector is in paper units: the view scale
        // undone as the balloon's placing does.
        const double s = r->view_scale();
        Zor_key key;
        if (V2uru_posball_rec* v = p->access_val(key)) {
            // The vector runs from point1 to point2, multiplied by the scale. With points (10, 10)
            // and (30, 25) and a scale of 0.5 it becomes (10, 7.5, 0).
            v->v2uru_set_vector((r->point2.x - r->point1.x) * s, (r->point2.y - r->point1.y) * s, 0.0);
            p->update_val(key, false);
        }
        // The vector has to be written before this, while the new object is still open.
        p->close(true, true);
        n.posballoon = p;
    }
    return n;
}

// Name and text are held as own strings, so the list does not depend on the entries handed to the
// callback during the traversal.
struct Attribute {
    std::string name, text;
    Zor_object* referenced;
    int16_t type;
};

std::vector<Attribute> own_attributes(const Zor_object* balloon)
{
    std::vector<Attribute> out;
    // The callback captures nothing and gets the vector through the data pointer. Collecting first
    // keeps the reading of the old balloon apart from the setting of attributes on the new one.
    balloon->traverse_user_attribs(
        [](const Dbm_attrib_entry& e, void* data) {
            const char* name = static_cast<const char*>(e.name);
            if (name != nullptr && std::strncmp(name, "$_", 2) == 0)
                static_cast<std::vector<Attribute>*>(data)->push_back(
                        {name, static_cast<const char*>(e.text), e.referenced, e.type});
        },
        &out);
    return out;
}

// The last balloon's "$_" attributes on the new one, then one attribute a
// replaced balloon referring to it; false when a copy would make a loop.
bool carry_attributes(Zor_object* made, Zor_object* last, const std::vector<Zor_object*>& replaced)
{
    for (const Attribute& a : own_attributes(last)) {
        // An attribute that refers to no object is made to refer to the last balloon. The first
        // refusal ends the function; attributes set before it remain on the new balloon.
        zor_boolean refused = false;
        made->set_user_attrib(a.name.c_str(), a.referenced != nullptr ? a.referenced : last, refused, a.text.c_str(),
                              a.type, false, true);
        if (refused) {
            mes_report_error(nullptr, 12, MES_WARNING, "The selected object would make a loop");
            return false;
        }
    }
    constexpr int16_t object_reference = 8;
    for (Zor_object* b : replaced) {
        char name[40];
        // The unique number in the name keeps the references apart, as a single name could hold
        // just one: number 255 gives "$_balloon_intern_ff". The prefix also begins with "$_", so
        // when a summed balloon is later the last of another run, own_attributes picks these
        // references up as well.
        std::snprintf(name, sizeof name, "$_balloon_intern_%x", static_cast<unsigned>(b->get_unique_nr()));
        zor_boolean refused = false;
        made->set_user_attrib(name, b, refused, " ", object_reference, false, false);
    }
    return true;
}

}  // namespace

// An empty run gives null and leaves ok as it was. A single balloon is returned itself: nothing is
// created, and place and sub_nr are not used.
Zor_object* v2uru_sum_balloons(Zor_action* command, const std::vector<Zor_object*>& run, Zor_object* place,
                               int16_t& sub_nr, zor_boolean& ok)
{
    if (run.empty())
        return nullptr;
    if (run.size() == 1)
        return run.front();
    // The sum grows from the left, as (q1 + q2) + q3. Two numbers go to each quantity and one to
    // each addition, then one to the text and one to the copy, so a full run of n balloons moves
    // sub_nr on by 3n + 1, which is 10 for three balloons.
    Zor_object* sum = quantity_of(command, run.front(), sub_nr, ok);
    for (std::size_t i = 1; i < run.size() && ok; ++i) {
        Zor_object* next = quantity_of(command, run[i], sub_nr, ok);
        sum = step(command, &n_d23bs_length_sum, sub_nr, {{&n_d23bs_length_sum_l1, sum}, {&n_d23bs_length_sum_l2, next}},
                   ok);
    }
    D23bs_digits_rec digits;
    digits.set_digits(4);
    // The copy's quantity parameter is given a string, so the summed length is turned back into
    // text by one more construction, which keeps the chain from the balloons' texts unbroken.
    Zor_object* quantity = step(command, &n_d23bs_string_oflength, sub_nr,
                                {{&n_d23bs_string_oflength_l, sum},
                                 {&n_d23bs_string_oflength_digits, &digits},
                                 {&n_d23bs_string_oflength_unit, &n_d23bs_unit_mm}},
                                ok);
    // Leaves before the copy action is created, so a broken chain never yields a balloon with a
    // partial sum.
    if (!ok)
        return nullptr;
    // The last balloon of the run is the model for the new one: its numbering, properties and "$_"
    // attributes are used, and it is the object the copy is made from.
    Zor_object* last = run.back();
    const Numbering numbering = numbering_of(command, last);
    Zor_action* copy = d23bs_create_action(&n_v2uru_symbol_balcopy, command, sub_nr, true, false);
    ++sub_nr;
    if (copy == nullptr) {
        ok = false;
        return nullptr;
    }
    last->copy_props(copy->select_result());
    V2uru_balloondisp_rec display;
    display.flags = V2uru_balloondisp_rec::pos_bit | V2uru_balloondisp_rec::id_bit;
    display.form = V2uru_balloondisp_rec::invis;
    V2uru_balloonattrib_rec attributes;
    d2con_store_parameter(copy, &display, &n_v2uru_symbol_balcopy_display);
    if (numbering.position != nullptr)
        d2con_store_parameter(copy, numbering.position, &n_v2uru_symbol_balcopy_pos_number);
    d2con_store_parameter(copy, quantity, &n_v2uru_symbol_balcopy_numberof);
    d2con_store_parameter(copy, &attributes, &n_v2uru_symbol_balcopy_si);
    d2con_store_parameter(copy, last, &n_v2uru_symbol_balcopy_from);
    if (place != nullptr)
        d2con_store_parameter(copy, place, &n_v2uru_symbol_balcopy_part_point);
    if (numbering.posballoon != nullptr)
        d2con_store_parameter(copy, numbering.posballoon, &n_v2uru_symbol_balcopy_posballoon);
    Zor_object* made = d2con_execute_and_get_result(copy, false, false);
    if (made == nullptr) {
        ok = false;
        return nullptr;
    }
    // For a run A, B, C this holds A and B. C is left out because the copy already refers to it
    // through its from parameter.
    const std::vector<Zor_object*> replaced(run.begin(), run.end() - 1);
    // A refused attribute clears ok but the balloon is still returned, so a caller must look at ok
    // and not just at the pointer.
    if (!carry_attributes(made, last, replaced))
        ok = false;
    return made;
}
