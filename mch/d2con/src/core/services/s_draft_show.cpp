// The show routine of the drafted parameters (see s_draft_show.h).

#include "d2con_core/s_draft_show.h"
#include "s_draft_support.h"

#include "d2con_core/s_application.h"
#include "d2con_core/s_draft_members.h"
#include "d2con_core/s_show_info.h"
#include "d2con_schema/d2con_nodes.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_prop.h"

#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <string>

namespace {

// When the second value joins the first on the status line.
enum class Joined { never, while_cursor_moves, while_made, always };

// One row says how a parameter is shown: the drawing mode of its helper, the label of its value,
// and possibly a second parameter whose value is appended to the status line under the condition
// in the last field.
struct Shown {
    zor_node_rec* node;
    int32_t mode;            // the show record's mode
    int label;               // 0: the value's own label, else the module's label number
    zor_node_rec* second;    // none, or the value that joins it
    int second_label;
    Joined joined;
};

// The labels of the status line (module texts of class 3).
const char* label_of(int number)
{
    // Numbers other than these give null, which makes a value print its own label. A second label
    // is put into a string without a null test, so each row that names a second parameter needs 6,
    // 7 or 9 there.
    switch (number) {
    case 6:
        return mes_get_catalog_text(d2con_application(), 6, 3, "x = ");
    case 7:
        return mes_get_catalog_text(d2con_application(), 7, 3, "y = ");
    case 9:
        return mes_get_catalog_text(d2con_application(), 9, 3, "l = ");
    default:
        return nullptr;
    }
}

// Each node stands here once. The last field matters only in rows with a second parameter: the
// relative dx brings in dy with label 7 while the cursor moves, whereas the dy row shows its value
// alone.
const Shown shown[] = {
    {&n_d2con_point_relative_dx, 0, 6, &n_d2con_point_relative_dy, 7, Joined::while_cursor_moves},
    {&n_d2con_point_relative_dy, 1, 7, nullptr, 0, Joined::never},
    {&n_d2con_point_samey_deltax, 0, 0, nullptr, 0, Joined::never},
    {&n_d2con_point_samex_deltay, 1, 0, nullptr, 0, Joined::never},
    {&n_d2con_point_pool_le, 3, 0, nullptr, 0, Joined::never},
    {&n_d2con_point_pool_an, 13, 0, &n_d2con_point_pool_le, 9, Joined::while_made},
    {&n_d2con_point_lengthonline_le, 7, 0, nullptr, 0, Joined::never},
    {&n_d2con_point_oldlengthonl_le, 7, 0, nullptr, 0, Joined::never},
    {&n_d2con_point_pointonellip_a, 14, 0, nullptr, 0, Joined::never},
    {&n_d2con_point_pointbetween_p, 18, 0, nullptr, 0, Joined::never},
    {&n_d2con_point_pointofline_p, 19, 0, nullptr, 0, Joined::never},
    {&n_d2con_point_pointofcircl_p, 20, 0, nullptr, 0, Joined::never},
    {&n_d2con_point_pointofellip_p, 21, 0, nullptr, 0, Joined::never},
    {&n_d2con_line_alfatgcircle_a, 13, 0, &n_d2con_line_alfatgcircle_l, 9, Joined::always},
    {&n_d2con_line_alfatgcircle_l, 3, 0, nullptr, 0, Joined::never},
    {&n_d2con_line_alfatgcirclel_a, 13, 0, nullptr, 0, Joined::never},
    {&n_d2con_line_angleuptoline_a, 13, 0, nullptr, 0, Joined::never},
    {&n_d2con_line_pointalfaleng_w, 13, 0, &n_d2con_line_pointalfaleng_l, 9, Joined::always},
    {&n_d2con_line_pointalfaleng_l, 3, 0, nullptr, 0, Joined::never},
    {&n_d2con_line_perpendic_le, 3, 0, nullptr, 0, Joined::never},
    {&n_d2con_line_parallellengt_le, 3, 0, nullptr, 0, Joined::never},
    {&n_d2con_world_rota_scale_sx, 25, 0, nullptr, 0, Joined::never},
    {&n_d2con_world_rota_scale_sy, 25, 0, nullptr, 0, Joined::never},
    {&n_d2con_world_samey_deltax, 25, 0, nullptr, 0, Joined::never},
    {&n_d2con_world_samex_deltay, 25, 0, nullptr, 0, Joined::never},
    {&n_d2con_world_samey_pos, 5, 0, nullptr, 0, Joined::never},
    {&n_d2con_world_samex_pos, 5, 0, nullptr, 0, Joined::never},
    {&n_d2con_world_rota_scale_r, 17, 0, nullptr, 0, Joined::never},
    {&n_d2con_world_firstrota_an, 17, 0, nullptr, 0, Joined::never},
};

// Writes the value of a length, angle or proportion object to the status
// line; false for another object.
bool show_value(Zor_object* value, bool replace, const char* label)
{
    // The value is evaluated before its record is read. The result tells the caller whether
    // anything was written, and so whether a second value may follow.
    if (value == nullptr || !value->eval())
        return false;
    if (const D23bs_len_rec* l = zor_record_of<D23bs_length>(value))
        l->show_value(replace, label);
    else if (const D23bs_an_rec* a = zor_record_of<D23bs_angle>(value))
        a->show_value(replace, label);
    else if (const D23bs_prop_rec* p = zor_record_of<D23bs_prop>(value))
        p->show_value(replace, label);
    else
        return false;
    return true;
}

// The plain number for the drawing helper, taken from the same kinds of object that show_value
// accepts. Null is not expected here: both callers test the value first.
double number_of(Zor_object* value)
{
    if (const D23bs_len_rec* l = zor_record_of<D23bs_length>(value))
        return l->get_value();
    if (const D23bs_an_rec* a = zor_record_of<D23bs_angle>(value))
        return a->get_value();
    if (const D23bs_prop_rec* p = zor_record_of<D23bs_prop>(value))
        return p->get_prop();
    return 0.0;
}

// Decides about the second value from the row, the reason of the call and the state of the action.
bool joins(const Shown& s, Zor_action* action, const Dbm_reason* reason)
{
    switch (s.joined) {
    case Joined::never:
        return false;
    case Joined::while_cursor_moves:
        return reason == &dbm_cursor_reason;
    case Joined::while_made:
        // True during the first execution of the action and also while the draft recompute flag is
        // set.
        return action->first_exec_on() || action->get_flag(d2con_draft_recompute_flag);
    case Joined::always:
        return true;
    }
    return false;
}

// The parameters placing points on elements: their helper's mode follows
// the element (line, circle, ellipse, contour, spline); an angle has none on
// a line, contour or spline.
struct On_element_shown {
    // Branches and modes are parallel arrays: the mode at an index belongs to the kind of element
    // found through the branch at that index. A new kind needs an entry in both, and the loop
    // bound in mode_on_element has to follow.
    zor_node_rec* node;
    zor_node_rec* branches[5];
    int modes[5];  // 0: nothing is shown
};

// A length on a circle is found through the second branch and takes mode 9; an angle on a line
// finds the first branch and takes mode 0.
const On_element_shown on_element_shown[] = {
    {&n_d2con_point_pointoneleme_by_el_le,
     {&n_d2con_point_pointoneleme_on_el_li, &n_d2con_point_pointoneleme_on_el_ci, &n_d2con_point_pointoneleme_on_el_el,
      &n_d2con_point_pointoneleme_on_el_co, &n_d2con_point_pointoneleme_on_el_s},
     {6, 9, 10, 11, 12}},
    {&n_d2con_point_pointoneleme_by_el_pr,
     {&n_d2con_point_pointoneleme_on_el_li, &n_d2con_point_pointoneleme_on_el_ci, &n_d2con_point_pointoneleme_on_el_el,
      &n_d2con_point_pointoneleme_on_el_co, &n_d2con_point_pointoneleme_on_el_s},
     {19, 20, 21, 22, 23}},
    {&n_d2con_point_pointoneleme_by_el_an,
     {&n_d2con_point_pointoneleme_on_el_li, &n_d2con_point_pointoneleme_on_el_ci, &n_d2con_point_pointoneleme_on_el_el,
      &n_d2con_point_pointoneleme_on_el_co, &n_d2con_point_pointoneleme_on_el_s},
     {0, 15, 14, 0, 0}},
    {&n_d2con_point_lengthonelem_le,
     {&n_d2con_point_lengthonelem_on_el_li, &n_d2con_point_lengthonelem_on_el_ci, &n_d2con_point_lengthonelem_on_el_el,
      &n_d2con_point_lengthonelem_on_el_co, &n_d2con_point_lengthonelem_on_el_s},
     {6, 9, 10, 11, 12}},
};

// The mode of the element's kind, 0 for none (no element, or an angle on a
// line, contour or spline).
int mode_on_element(const On_element_shown& e, Zor_action* action, Zor_object** element)
{
    // The first branch that holds an object decides and ends the search, even if its mode is 0.
    // The element is handed back through the pointer, which is null when no branch holds one.
    for (int i = 0; i < 5; ++i)
        if ((*element = action->select_obj_par(e.branches[i])) != nullptr)
            return e.modes[i];
    return 0;
}

void show_on_element(const On_element_shown& e, Zor_par* par, Zor_action* action, zor_boolean remove,
                     Zor_viewport_window* viewport, const Dbm_reason* reason)
{
    // Without a reason neither the drawing nor the status line is touched; the parameters of the
    // other table have no such test.
    if (reason == &dbm_no_reason)
        return;
    Zor_object* element = nullptr;
    const int mode = mode_on_element(e, action, &element);
    // Mode 0 also suppresses the status line, so an angle on a line leaves no trace at all.
    if (mode == 0)
        return;
    Zor_object* value = par->get_object();
    Zor_object* result = action->select_result();
    // The helper needs result, element and value; the first two must also evaluate. If one fails,
    // the drawing is skipped but the value may still be written below.
    if (result != nullptr && element != nullptr && value != nullptr && result->eval() && element->eval()) {
        show_info_rec helper;
        helper.init(show_info_is_reserved_mode(reason) ? static_cast<const void*>(reason) : nullptr);
        // The angle parameter passes 0.0 instead of its value, unlike the length and the
        // proportion. The element goes along so that the helper can be drawn on it.
        helper.set(remove ? 1 : 0, viewport, mode, result, nullptr,
                   e.node == &n_d2con_point_pointoneleme_by_el_an ? 0.0 : number_of(value), element, nullptr);
        helper.call_draw();
    }
    if (!remove)
        show_value(value, true, nullptr);
}

}  // namespace

// Shows or removes the helper drawing of one parameter and writes its value to the status line.
// Parameters on elements are looked up first, because their mode depends on the element; the
// others take a fixed mode from their row. A parameter found in neither table is ignored.
void d2con_draft_show(Zor_par* par, Zor_action* action, zor_boolean remove, Zor_viewport_window* viewport,
                      const Dbm_reason* reason)
{
    if (par == nullptr || action == nullptr)
        return;
    for (const On_element_shown& e : on_element_shown)
        if (e.node == par->get_node()) {
            // A match ends the call here even when nothing could be shown.
            show_on_element(e, par, action, remove, viewport, reason);
            return;
        }
    const Shown* s = nullptr;
    // The loop does not stop at a match, so if a node were listed twice its later row would count.
    for (const Shown& each : shown)
        if (each.node == par->get_node())
            s = &each;
    if (s == nullptr)
        return;
    Zor_object* value = par->get_object();
    if (Zor_object* result = action->select_result(); result != nullptr && result->eval() && value != nullptr) {
        // A dialog's reason is no template: only its reserved modes are
        // handed on, anything else takes the standard operations.
        show_info_rec helper;
        helper.init(show_info_is_reserved_mode(reason) ? static_cast<const void*>(reason) : nullptr);
        // The same call draws and removes: the first argument is 1 to remove and 0 to draw, with
        // the mode, result and number otherwise set up alike.
        helper.set(remove ? 1 : 0, viewport, s->mode, result, nullptr, number_of(value), nullptr, nullptr);
        helper.call_draw();
    }
    // Removal concerns the drawing only; the text on the status line stays.
    if (remove)
        return;
    // The first value replaces the line, and a second is considered only if that worked. For the
    // relative dx under the cursor reason the line reads "x = " with its value, then " ; y = "
    // with the other, given the default texts.
    if (!show_value(value, true, label_of(s->label)) || s->second == nullptr || !joins(*s, action, reason))
        return;
    const std::string joined = std::string(" ; ") + label_of(s->second_label);
    // Passing false appends to the line. The second parameter may have no object yet; show_value
    // then writes nothing.
    show_value(action->select_obj_par(s->second), false, joined.c_str());
}

const std::vector<zor_node_rec*>& d2con_draft_show_nodes()
{
    // Built at the first call and kept for the rest of the program, so the returned reference
    // stays valid. It is drawn from both tables, so a row added to either appears in the list
    // without a change here.
    static const std::vector<zor_node_rec*> nodes = [] {
        std::vector<zor_node_rec*> all;
        for (const Shown& s : shown)
            all.push_back(s.node);
        for (const On_element_shown& e : on_element_shown)
            all.push_back(e.node);
        return all;
    }();
    return nodes;
}
