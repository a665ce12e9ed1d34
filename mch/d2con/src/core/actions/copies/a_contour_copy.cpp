// Copies of contours and planes: moved by a vector into the world it
// carries to, or mirrored at the endless line through a line's ends; and
// the union of whole contours, which shares their elements. A copy's
// boundary is made of copies of the source's element objects, made
// as effects of the action and found again when it runs once more, so that
// a copy follows its source. A contour copy is named after its action and
// its source's action ("CK", or "MK" for a mirror image); a plane copy keeps
// its source's hatch and fill as they are.

#include "actions/common/a_action.h"
#include "actions/contours/a_contour.h"
#include "actions/copies/a_copy.h"

#include "d2con_core/d2con_classes_actions_contour.h"
#include "d2con_core/d2con_classes_actions_plane.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_plane.h"
#include "d2con_values/s_contour_parts.h"
#include "d2con_values/s_plane_parts.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// What the copies of one run share: the action, the transformation, the
// world the copies go to (none: their sources') and the number of the
// next element copy.
struct Element_copies {
    Zor_action* action = nullptr;
    GDGMatrix matrix;
    Zor_object* world = nullptr;
    int16_t next = 1;
};

// The value an element object's geometry lives in: the first of its type.
zor_node_rec* geometry_node_of(Zor_object* object)
{
    return cdl_get_objvals_of_object(object->get_main_type());
}

// The element refers to the copy of its object instead: the source's
// geometry carried by the run's matrix, in the run's world. An arc whose
// sense the mirror turns keeps the contour's direction through it (the
// element's direction flag turns with it). False when no copy is made.
bool carry_element(contourelement_rec& e, Element_copies& run)
{
    Zor_object* source = e.el;
    if (source == nullptr || !source->eval())
        return false;
    Zor_object* copy = run.action->find_or_create_result_v(source->get_main_type(), run.next++, 1, &source);
    zor_node_rec* node = copy != nullptr ? geometry_node_of(copy) : nullptr;
    const Zor_value* from = node != nullptr ? source->GET_OBJVAL(node) : nullptr;
    if (from == nullptr)
        return false;
    Zor_key key;
    Zor_value* to = copy->access_objval(node, key);
    if (to == nullptr)
        return false;
    if (copy->first_eval_on())
        copy->copy_props(source);
    to->COPY(from, 0);
    e.el = copy;
    e.original = copy;
    e.transform(run.matrix);
    if (auto* drawable = dynamic_cast<g2d_drawable*>(to); drawable != nullptr && run.world != nullptr)
        drawable->world = run.world;
    copy->update_objval(node, key, 0);
    return true;
}

bool carry_chain(contourelement_rec* first, Element_copies& run)
{
    bool ok = true;
    for (contourelement_rec* e = first; e != nullptr && ok; e = e->next())
        ok = carry_element(*e, run);
    return ok;
}

bool carry_areas(planepart_rec* first, Element_copies& run)
{
    bool ok = true;
    for (planepart_rec* a = first; a != nullptr && ok; a = a->nxt)
        ok = carry_chain(a->first_element, run) && carry_areas(a->first_inner, run);
    return ok;
}

// The result contour holds the source's parts, each element replaced by its
// copy.
bool copy_contour(Zor_action* action, const D2con_contour_rec& source, Element_copies& run)
{
    auto* result = dynamic_cast<D2con_contour*>(action->select_result());
    if (result == nullptr)
        return false;
    Zor_key key;
    D2con_contour_rec* record = result->access_geo(key);
    record->release_parts();
    bool ok = true;
    for (const contourpart_rec* p = source.first_part_of(); p != nullptr && ok; p = p->next()) {
        auto* part = new contourpart_rec;
        part->copy_from(*p);
        record->append_part(part);
        ok = carry_chain(part->first_element, run);
    }
    ok = ok && record->install_parts();
    if (ok && run.world == nullptr)
        record->copy_world(source);
    else if (ok)
        record->world = run.world;
    if (ok)
        result->update_geo(key, false);
    return ok;
}

bool copy_plane(Zor_action* action, const D2con_plane_rec& source, Element_copies& run)
{
    auto* result = dynamic_cast<D2con_plane*>(action->select_result());
    if (result == nullptr)
        return false;
    Zor_key key;
    D2con_plane_rec* record = result->access_geo(key);
    record->release_planeparts();
    record->assign_geometry(source);
    bool ok = carry_areas(record->first_planepart, run) && record->install_areas();
    if (ok) {
        record->dist = source.dist;
        record->alfa = source.alfa;
        record->fill_color = source.fill_color;
        record->fill_style.COPY(&source.fill_style, 0);
        result->update_geo(key, false);
    }
    return ok;
}

}  // namespace

void D2con_contour_copypoint::EXECUTE(zor_boolean& ok)
{
    Zor_object* k = select_obj_par(&n_d2con_contour_copypoint_k);
    const D2con_contour_rec* contour = d2con_drawable_par<D2con_contour>(this, &n_d2con_contour_copypoint_k, ok);
    const D2con_copy_rec* v = d2con_vector_par(this, &n_d2con_contour_copypoint_v, ok);
    if (!ok || contour == nullptr || v == nullptr || !k->eval())
        return;
    Element_copies run{this, v->matrix, v->world2};
    ok = copy_contour(this, *contour, run);
    if (ok)
        d2con_name_derived_contour(this, k, "CK");
}

void D2con_contour_mirrorline::EXECUTE(zor_boolean& ok)
{
    Zor_object* k = select_obj_par(&n_d2con_contour_mirrorline_k);
    const D2con_contour_rec* contour = d2con_drawable_par<D2con_contour>(this, &n_d2con_contour_mirrorline_k, ok);
    const D2con_line_rec* mirror = d2con_line_par(this, &n_d2con_contour_mirrorline_mirror, ok);
    if (!ok || contour == nullptr || mirror == nullptr || !k->eval())
        return;
    const std::optional<GDGMatrix> m = d2con_mirror_matrix(*mirror, ok);
    if (!m)
        return;
    Element_copies run{this, *m, nullptr};
    if (!copy_contour(this, *contour, run)) {
        d2con_report(66, "This type of mirroring is not allowed\nit will result in multiple reflections", ok);
        return;
    }
    d2con_name_derived_contour(this, k, "MK");
}

// Every part of the picked contours in pick order, each as it is: nothing
// is joined or turned, and the elements stay the contours' own objects.
void D2con_contour_union::EXECUTE(zor_boolean& ok)
{
    const std::vector<Zor_object*> picked = d2con_star_elements(this, &n_d2con_contour_union_k, {&n_d2con_contour_union_k_ki});
    std::vector<const D2con_contour_rec*> contours;
    for (Zor_object* o : picked) {
        const D2con_contour_rec* record = zor_record_of<D2con_contour>(o);
        if (ok && record == nullptr)
            d2con_report_wrong_type(ok);
        d2con_check_drawables(ok, {{const_cast<D2con_contour_rec*>(record), o}});
        if (record != nullptr && ok)
            contours.push_back(record);
    }
    auto* result = dynamic_cast<D2con_contour*>(select_result());
    if (!ok || result == nullptr)
        return;
    Zor_key key;
    D2con_contour_rec* record = result->access_geo(key);
    if (!contours.empty()) {
        record->release_parts();
        record->copy_world(*contours.front());
        for (const D2con_contour_rec* c : contours)
            for (const contourpart_rec* p = c->first_part_of(); p != nullptr; p = p->next()) {
                auto* part = new contourpart_rec;
                part->copy_from(*p);
                record->append_part(part);
            }
        record->update_box(false);
    }
    if (first_exec_on() && !get_flag(flag_dummy_act2))
        result->set_name(("K" + std::to_string(get_unique_nr()) + "U").c_str(), true);
    result->update_geo(key, false);
}

void D2con_plane_copy::EXECUTE(zor_boolean& ok)
{
    const D2con_plane_rec* plane = d2con_drawable_par<D2con_plane>(this, &n_d2con_plane_copy_a, ok);
    const D2con_copy_rec* v = d2con_vector_par(this, &n_d2con_plane_copy_c, ok);
    if (!ok || plane == nullptr || v == nullptr || !select_obj_par(&n_d2con_plane_copy_a)->eval())
        return;
    Element_copies run{this, v->matrix, v->world2};
    ok = copy_plane(this, *plane, run);
}

void D2con_plane_mirror::EXECUTE(zor_boolean& ok)
{
    const D2con_plane_rec* plane = d2con_drawable_par<D2con_plane>(this, &n_d2con_plane_mirror_a, ok);
    const D2con_line_rec* mirror = d2con_line_par(this, &n_d2con_plane_mirror_m, ok);
    if (!ok || plane == nullptr || mirror == nullptr || !select_obj_par(&n_d2con_plane_mirror_a)->eval())
        return;
    const std::optional<GDGMatrix> m = d2con_mirror_matrix(*mirror, ok);
    if (!m)
        return;
    Element_copies run{this, *m, nullptr};
    ok = copy_plane(this, *plane, run);
}

// The copy keeps its source's fill: it never asks for one of its own.
zor_boolean D2con_plane_copy::SUPPRESS_PROP(zor_node_rec* property_node, Zor_object*)
{
    return property_node == &n_d2con_plane_fill || property_node == &n_d2con_plane_fill_color;
}

void D2con_plane_copy::FILL_SUPPRESSED_PROPS_FOR_RESULT() {}

zor_boolean D2con_plane_mirror::SUPPRESS_PROP(zor_node_rec* property_node, Zor_object*)
{
    return property_node == &n_d2con_plane_fill || property_node == &n_d2con_plane_fill_color;
}

void D2con_plane_mirror::FILL_SUPPRESSED_PROPS_FOR_RESULT() {}

// An entry started, completed, abandoned or deleted in the dialog changes
// nothing here: the entries are read when the action runs again.
void D2con_contour_union_k::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
