// The action "apply_tsf": the victims of its star are transformed in place
// by its vector's matrix, each record transforming its own geometry.

#include "d2con_core/s_apply_tsf.h"

#include "d2con_core/d2con_classes_actions_inrect.h"
#include "d2con_core/o_vector.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_values/v_copy_rec.h"

#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_values/v_coord_rec.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_vector.h"

#include <algorithm>
#include <vector>

namespace {

Zor_object* under_redefinition = nullptr;

// The victims that the running EXECUTE left alone, with the action their
// evaluation waited for.
// Kept by action: a victim's evaluation may run another apply_tsf inside.
struct Evaluated_past {
    const Zor_action* action;
    Zor_object* object;
    Zor_action* pending;
};
std::vector<Evaluated_past>& evaluated_past()
{
    static std::vector<Evaluated_past> list;
    return list;
}

void forget_evaluated_past(const Zor_action* action, bool restore)
{
    auto& list = evaluated_past();
    for (const Evaluated_past& v : list)
        if (restore && v.action == action)
            v.object->set_next_pending(v.pending);
    std::erase_if(list, [action](const Evaluated_past& v) { return v.action == action; });
}

Zor_star* star_of(const Zor_action* action)
{
    return dynamic_cast<Zor_star*>(action->find_par(&n_d2con_apply_tsf_st));
}

bool in_star(const Zor_star* star, const Zor_object* object)
{
    for (Zor_par* entry = star->first(); entry != nullptr; entry = entry->get_next())
        if (entry->get_object() == object)
            return true;
    return false;
}

// The star element that takes an object of the type, or none.
zor_node_rec* element_node_of(Zor_object* object)
{
    const struct {
        zor_node_rec* type;
        zor_node_rec* element;
    } by_type[] = {
        {&n_d2con_point, &n_d2con_apply_tsf_st_set_p},     {&n_d2con_line, &n_d2con_apply_tsf_st_set_l},
        {&n_d2con_circle, &n_d2con_apply_tsf_st_set_c},    {&n_d2con_ellips, &n_d2con_apply_tsf_st_set_ell},
        {&n_d2con_spline, &n_d2con_apply_tsf_st_set_spl},  {&n_d2con_vector, &n_d2con_apply_tsf_st_set_vec},
        {&n_d2con_plane, &n_d2con_apply_tsf_st_set_pla},   {&n_d2con_contour, &n_d2con_apply_tsf_st_set_con},
        {&n_d2con_world, &n_d2con_apply_tsf_st_set_wor},   {&n_d2con_variable, &n_d2con_apply_tsf_st_set_var},
        {&n_d2con_graphinst, &n_d2con_apply_tsf_st_set_gi}, {&n_d23bs_wcoord, &n_d2con_apply_tsf_st_set_wco},
        {&n_basic_user, &n_d2con_apply_tsf_st_set_usr},    {&n_basic_group, &n_d2con_apply_tsf_st_set_grp},
    };
    zor_node_rec* type = object->get_main_type();
    for (const auto& entry : by_type)
        if (type == entry.type)
            return entry.element;
    if (dbm_is_node_x_subclass_of_y(type, &n_basic_user))
        return &n_d2con_apply_tsf_st_set_usr;
    zor_node_rec* objval = cdl_get_objvals_of_object(type);
    Zor_value* record = objval != nullptr ? object->GET_OBJVAL(objval) : nullptr;
    apply_tsf_type_query query;
    if (record != nullptr && record->handle_node_event(&n_d2con_apply_tsf, &query))
        return query.element_node;
    return nullptr;
}

void offer_effects_of(Zor_action* creator, apply_tsf_star_ctx& context)
{
    if (creator != nullptr)
        creator->traverse_effects(inrect_move2_store_pars_in_manip, true, &context);
}

// The four kinds in the order they are transformed: plain objects first,
// then contours and planes (made of the others), user-defined objects last.
int kind_of(const Zor_object* object)
{
    if (object->get_flag(flag_user_type))
        return 3;
    if (object->is_of_type(&n_d2con_plane))
        return 2;
    if (object->is_of_type(&n_d2con_contour))
        return 1;
    return 0;
}

std::vector<Zor_object*> in_transform_order(std::vector<Zor_object*> objects)
{
    std::stable_sort(objects.begin(), objects.end(),
                     [](const Zor_object* a, const Zor_object* b) { return kind_of(a) < kind_of(b); });
    return objects;
}

// Asks the object's record to transform itself; a record that does not
// handle the request stays as it was.
void transform_record(Zor_object* object, D2con_vector* vector);

void transform_user_object(Zor_object* object, D2con_vector* vector)
{
    Zor_basket_rec* contents = object->get_user_rec();
    if (contents == nullptr)
        return;
    std::vector<Zor_object*> inner;
    contents->traverse_by_type(nullptr, nullptr, false, false, false, true,
                               [](Zor_object* o, void* list) { static_cast<std::vector<Zor_object*>*>(list)->push_back(o); },
                               &inner);
    for (Zor_object* o : in_transform_order(std::move(inner))) {
        if (!o->get_flag(flag_valid) || o->is_of_type(&n_basic_group))
            continue;
        if (o->get_flag(flag_user_type) || dupl_object_follows_transform(o))
            transform_record(o, vector);
    }
}

void transform_record(Zor_object* object, D2con_vector* vector)
{
    zor_node_rec* objval = cdl_get_objvals_of_object(object->get_main_type());
    if (objval == nullptr)
        return;
    Zor_key key;
    Zor_value* record = object->access_objval(objval, key);
    if (object->get_flag(flag_user_type)) {
        transform_user_object(object, vector);
    } else if (auto* coord = dynamic_cast<D23bs_coord_rec*>(record); coord != nullptr && vector->record() != nullptr) {
        // A coordinate of the base value module knows no transformation
        // record: it is carried here, as a point in world coordinates.
        GDGVector at = coord->get_coord();
        at.transform(vector->record()->matrix);
        coord->set_coord(at);
    } else if (!object->is_of_type(&n_basic_group) && record != nullptr) {
        D2con_copy_event event;
        event.target = record;
        event.transformation = vector->record();
        record->handle_node_event(&n_d2con_apply_tsf, &event);
    }
    object->update_objval(objval, key, 0);
}

}  // namespace

void apply_tsf_star_ctx_init(apply_tsf_star_ctx& context, Zor_action* action, Zor_star* star)
{
    context.action = action;
    context.star = star;
}

void inrect_move2_store_pars_in_manip(Zor_object* object, void* data)
{
    auto* context = static_cast<apply_tsf_star_ctx*>(data);
    if (object == nullptr || context == nullptr || context->action == nullptr || context->star == nullptr ||
        in_star(context->star, object))
        return;
    zor_node_rec* element = element_node_of(object);
    if (element == nullptr)
        return;
    Zor_par* alternative = dbm_prepare_par(&n_d2con_apply_tsf_st_set, false, context->action);
    if (alternative == nullptr)
        return;
    context->star->append_par(alternative);
    Zor_par* fresh = alternative->resolve_in_star(element, context->star, context->action);
    if (fresh == nullptr) {
        context->star->remove_par(alternative);
        delete alternative;
        return;
    }
    fresh->set_object(object);
    // A closed action registers its victims at once: the new one is
    // manipulated from now on.
    if (auto* victim = dynamic_cast<Zor_object_par*>(fresh); victim != nullptr && !context->action->first_exec_on())
        victim->link_to_object();
}

Zor_object* d2con_object_under_redefinition() { return under_redefinition; }
void d2con_set_object_under_redefinition(Zor_object* object) { under_redefinition = object; }

bool dupl_object_follows_transform(Zor_object* object)
{
    return object != nullptr && object->get_is_created_by() == nullptr;
}

void D2con_apply_tsf::EXECUTE(zor_boolean& ok)
{
    auto* vector = dynamic_cast<D2con_vector*>(select_obj_par(&n_d2con_apply_tsf_vec));
    Zor_star* star = star_of(this);
    ok = true;
    forget_evaluated_past(this, false);
    if (star == nullptr)
        return;
    apply_tsf_star_ctx context;
    apply_tsf_star_ctx_init(context, this, star);

    Zor_object* redefined = d2con_object_under_redefinition();
    if (redefined != nullptr && redefined->is_manipulated())
        offer_effects_of(redefined->get_is_created_by(), context);

    std::vector<Zor_object*> effects;
    for (Zor_par* entry = star->first(); entry != nullptr; entry = entry->get_next())
        if (Zor_object* o = entry->get_object(); o != nullptr && o->is_effect())
            effects.push_back(o);
    for (Zor_object* effect : effects)
        offer_effects_of(effect->get_is_created_by(), context);

    std::vector<Zor_object*> victims;
    for (Zor_par* entry = star->first(); entry != nullptr; entry = entry->get_next())
        if (Zor_object* o = entry->get_object(); o != nullptr)
            victims.push_back(o);
    for (Zor_object* o : victims)
        o->eval_until(this, nullptr, nullptr);
    if (vector == nullptr || vector->record() == nullptr)
        return;
    // The transformation is relative. When the action runs again for the
    // sake of one victim, another may already be evaluated past it and hold
    // the transformation: it is left as it is, and where its evaluation
    // stands is put back after the run (see the post_eval request). Which
    // victims to transform is decided before any record changes: closing an
    // update moves the evaluation of what depends on it. An object without
    // a construction keeps its transformed value as its own: only the first
    // run transforms it, a later one would carry it once more.
    std::vector<Zor_object*> to_transform;
    for (Zor_object* o : in_transform_order(victims)) {
        if (!o->get_flag(flag_valid))
            continue;
        if (!first_exec_on() && o->get_is_created_by() == nullptr)
            continue;
        if (!first_exec_on() && o->get_next_pending() != this) {
            // Only an evaluation, which ends with the post_eval request,
            // advances the victims.
            if (get_flag(flag_under_evaluation))
                evaluated_past().push_back({this, o, o->get_next_pending()});
        } else
            to_transform.push_back(o);
    }
    for (Zor_object* o : to_transform)
        transform_record(o, vector);
}

void D2con_apply_tsf::PRE_ACTION(const Dbm_reason*) {}

zor_boolean D2con_apply_tsf::handle_node_event(zor_node_rec* node, void* data)
{
    if (node == &n_basic_basic_multi_purpos_post_eval) {
        // The run advanced every victim past this action, also those that
        // were past it already.
        forget_evaluated_past(this, true);
        return false;
    }
    if (node != &n_d2con_apply_tsf_vec)
        return false;
    // The request carries a position back to where it stood before this
    // action moved it: the inverse of the action's matrix. A singular
    // matrix (a vector never set) leaves the position as it is.
    auto* vector = dynamic_cast<D2con_vector*>(select_obj_par(&n_d2con_apply_tsf_vec));
    if (data != nullptr && vector != nullptr && vector->record() != nullptr) {
        const GDGMatrix back = GDGMatrixInverse(vector->record()->matrix);
        if (!(back == GDGZeroMatrix))
            static_cast<GDGVector*>(data)->transform(back);
    }
    return true;
}

// An entry started, completed, abandoned or deleted in the dialog changes
// nothing here: the entries are read when the action runs again.
void D2con_apply_tsf_st::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
