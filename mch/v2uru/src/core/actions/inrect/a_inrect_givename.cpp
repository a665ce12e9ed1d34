// Names for the elements in a rectangle (inrect_givename): every point,
// line, circle and ellipse of the picked group gets a name symbol beside
// it, in the model's text font, angle and proportion at the given height;
// an element without a name is named first, by its kind and number
// ("p17") when the names are made, else by the name the user types.

#include "v2uru_core/s_globals.h"
#include "v2uru_core/s_name_prompt.h"
#include "v2uru_core/s_annotation_inputs.h"
#include "v2uru_core/v2uru_classes_actions_inrect.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_inrect.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_group_rec.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/v_font_rec.h"
#include "d2con_core/s_core_interfaces.h"
#include "d2con_core/s_create.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_point_rec.h"

#include "dbm/dbm_journal.h"
#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <cmath>
#include <string>

namespace {

Zor_interface_slot<V2uru_name_prompt>& prompt_slot()
{
    static Zor_interface_slot<V2uru_name_prompt> slot;
    return slot;
}

// Where the name symbol of an element goes: its kind's prefix, the
// alternative of the symbol's element and the offset from the element.
struct Placement {
    const char* prefix = nullptr;
    zor_node_rec* alternative = nullptr;
    GDGVector offset;
};

GDGVector unit(const GDGVector& v) { return GDGVectorNormalize(v); }

const GDGVector diagonal{10, 10, 0};

Placement placement_of(Zor_object* element)
{
    const zor_node_rec* type = element->get_main_type();
    if (type == &n_d2con_point)
        return {"p", &n_v2uru_symbol_name_e_p, {0, 10, 0}};
    if (type == &n_d2con_line) {
        const auto* r = v2uru_record_of<D2con_line_rec>(element);
        if (r == nullptr)
            return {};
        return {"l", &n_v2uru_symbol_name_e_l, (unit(GDGVectorSub(r->end_point(), r->start_point())) * 10.0).orthogonal()};
    }
    if (type == &n_d2con_circle) {
        const auto* r = v2uru_record_of<D2con_cir_rec>(element);
        if (r == nullptr)
            return {};
        if (r->is_arc())
            return {"c", &n_v2uru_symbol_name_e_c, unit(GDGVectorSub(r->pm(), r->center)) * 10.0};
        return {"c", &n_v2uru_symbol_name_e_c, diagonal + unit({1, 1, 0}) * r->radius};
    }
    if (type == &n_d2con_ellips) {
        const auto* r = v2uru_record_of<D2con_ellips_rec>(element);
        if (r == nullptr || r->maj_radius <= 0 || r->min_radius <= 0)
            return {};
        if (r->is_arc())
            return {"e", &n_v2uru_symbol_name_e_e, unit(GDGVectorSub(r->pm(), r->center)) * 10.0};
        // Where the diagonal from the centre meets the ellipse.
        const GDGVector u = unit({1, 1, 0});
        const double ux = GDGVectorDot(u, r->frame[0]) / r->maj_radius;
        const double uy = GDGVectorDot(u, r->frame[1]) / r->min_radius;
        return {"e", &n_v2uru_symbol_name_e_e, diagonal + u * (1.0 / std::sqrt(ux * ux + uy * uy))};
    }
    return {};
}

// The model's font of the symbols, else the output's default font.
void take_symbol_font(Zor_basket_rec* model, D23bs_font_rec& font)
{
    Dbm_optional_found found;
    if (model != nullptr && dbm_optional_set_for_model(&n_v2uru_symbol_font, model, &found))
        if (const auto* stored = dynamic_cast<const D23bs_font_rec*>(found.value))
            font.data = stored->data;
}

}  // namespace

V2uru_name_prompt& v2uru_name_prompt() { return prompt_slot().get(); }

V2uru_name_prompt* v2uru_install_name_prompt(V2uru_name_prompt* prompt, const char* owner)
{
    return prompt_slot().install(prompt, owner);
}

void V2uru_inrect_givename::EXECUTE(zor_boolean& ok)
{
    zor_boolean found = false;
    const auto* generate = dynamic_cast<const Basic_boolean*>(select_value_par(&n_v2uru_inrect_givename_generate, found));
    Zor_object* scale = select_obj_par(&n_v2uru_inrect_givename_scale);
    Zor_par* list_par = find_par(&n_v2uru_inrect_givename_elem_list);
    const auto* list = list_par != nullptr ? dynamic_cast<Basic_group_rec*>(list_par->get_value()) : nullptr;
    if (!ok || list == nullptr)
        return;
    Zor_basket_rec* active = dbm_get_active_basket();
    D23bs_font_rec font;
    take_symbol_font(active != nullptr ? active->get_model() : nullptr, font);
    Zor_object* angle = v2uru_text_angle_global();
    Zor_object* proportion = v2uru_text_prop_global();
    const bool make_names = generate != nullptr && generate->data;
    for (Zor_object* o = list->first(); o != nullptr; o = list->get_next_object(o)) {
        // An element that does not evaluate ends the walk; the symbols made
        // so far stay.
        if (!o->eval()) {
            ok = false;
            return;
        }
        const Placement place = placement_of(o);
        if (place.prefix == nullptr)
            continue;
        Zor_object* offset = d23bs_create_object(&n_d23bs_wcoord, nullptr, 0, place.offset.x, place.offset.y,
                                                 place.offset.z, false, false, true);
        Zor_action* symbol = d2con_create_action_with_branches(
                &n_v2uru_symbol_name,
                {{&n_v2uru_symbol_font, &font},
                 {&n_v2uru_symbol_italic, angle},
                 {&n_v2uru_symbol_modus, proportion},
                 {&n_v2uru_symbol_height, scale},
                 {&n_v2uru_symbol_name_p, offset}},
                {{&n_v2uru_symbol_name_e, {place.alternative, o}}});
        if (symbol == nullptr)
            continue;
        if (!o->get_flag(flag_name)) {
            std::string name;
            if (make_names)
                name = std::string(place.prefix) + std::to_string(o->get_unique_nr() & 0xffffu);
            else {
                // The element is shown highlighted while its name is asked.
                d2con_core_display().flash_highlight(o);
                (void)v2uru_name_prompt().ask(o, name);
                d2con_core_display().flash_draw(o);
            }
            if (!name.empty()) {
                o->set_name(name.c_str());
                dbm_protocol_name(o, false);
            }
        }
        (void)d2con_execute_and_get_result(symbol, false, false);
    }
}
