// The two commands that cut construction relations: every object of a
// group redefined by a simple construction of its value, or a selection
// cut loose at its border (towards the outside, the inside, or both).

#include "actions/common/a_action.h"

#include "d2con_core/s_cut_redefine.h"
#include "d2con_core/s_dupl_scaffold.h"
#include "d2con_values/s_world_2d_rec.h"

#include "basic_core/o_group.h"
#include "basic_records/v_group_rec.h"
#include "basic_schema/basic_nodes_tree.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_core/d2con_classes_actions_inrect.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>
#include <vector>

namespace {

// The cut world must have equal scales: a cut in a distorted world would
// turn the objects' places into wrong constructions, so nothing is cut.
bool cut_world_is_usable(Zor_object* world, zor_boolean& ok)
{
    const world_2d_rec* w = d2con_world_record_of(world);
    if (w == nullptr || w->check_equal_scales())
        return true;
    d2con_report(102, "Some objects could not be handled (will be invalid)", ok);
    return false;
}

const Zor_group_rec* list_par(Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    return dynamic_cast<const Basic_group_rec*>(action->select_value_par(node, found));
}

// Members of basic groups in place of the groups (evaluated, not deleted);
// other objects as they are.
void add_expanded(Zor_group_rec& into, Zor_object* o, std::unordered_set<Zor_object*>& entered)
{
    if (o == nullptr)
        return;
    if (auto* group = dynamic_cast<Basic_group*>(o)) {
        // Each group once: one that holds itself, or is shared many times
        // over, costs no more than its members.
        if (!entered.insert(o).second)
            return;
        const Zor_group_rec* members = group->list();
        for (int i = 0; members != nullptr && i < members->count(); ++i) {
            Zor_object* m = members->at(i);
            if (m != nullptr && !m->deleted_on() && (dynamic_cast<Basic_group*>(m) != nullptr || m->eval()))
                add_expanded(into, m, entered);
        }
        return;
    }
    if (!into.is_object_present(o))
        into.store_object(o, false);
}

void collect_rest_of_model(Zor_object* o, void* data)
{
    auto* pair = static_cast<std::pair<const Zor_group_rec*, Zor_group_rec*>*>(data);
    Zor_group_rec single;
    std::unordered_set<Zor_object*> entered;
    add_expanded(single, o, entered);
    for (int i = 0; i < single.count(); ++i)
        if (!pair->first->is_object_present(single.at(i)) && !pair->second->is_object_present(single.at(i)))
            pair->second->store_object(single.at(i), false);
}

void sort_by_node_id(Zor_group_rec& group)
{
    std::vector<Zor_object*> objects;
    for (int i = 0; i < group.count(); ++i)
        objects.push_back(group.at(i));
    std::stable_sort(objects.begin(), objects.end(), [](Zor_object* a, Zor_object* b) {
        return d2con_node_id_greater(a, b);
    });
    group.clear();
    for (Zor_object* o : objects)
        group.store_object(o, false);
}

void cut_group(Zor_action* action, Zor_object* world, bool with_deleted, Zor_group_rec& set)
{
    sort_by_node_id(set);
    dupl_context ctx;
    ctx.calling_action = action;
    ctx.deleted_pars_too = with_deleted ? 1 : 0;
    ctx.world = world;
    ctx.selection = &set;
    dupl_pre_actions(set.count(), &ctx);
    for (int i = 0; i < set.count(); ++i)
        dupl_examine_object(set.at(i), &ctx);
    dupl_check_list(&ctx);
    const int before = d2con_redef_count;
    (void)dupl_cut_disturbed(&ctx);
    const int failed = d2con_redef_count - before;
    dupl_post_actions();
    if (failed > 0) {
        char count[16];
        std::snprintf(count, sizeof count, "%5d", failed);
        mes_report_error(d2con_application(), 108, MES_WARNING,
                         "%s action(s) could not be duplicated !\nThe results and their depending objects were not duplicated",
                         count);
    }
}

}  // namespace

void D2con_redefine_cutall::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    Zor_object* world = select_obj_par(&n_d2con_redefine_cutall_w);
    if (!cut_world_is_usable(world, ok))
        return;
    // Objects that could not be cut keep their constructions; the user
    // hears of each, so that no failure passes for a cut.
    const int failed = D2con_inrect_cut::execute(this, world, list_par(this, &n_d2con_redefine_cutall_list));
    for (int i = 0; i < failed; ++i)
        mes_report_error(d2con_application(), 87, MES_WARNING, "Error during separation of object");
}

zor_boolean D2con_redefine_cutborder_cut_rel::SKIP(Zor_action*)
{
    set_enum(&n_d2con_cut_relations_to_outside);
    return true;
}

void D2con_redefine_cutborder::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    d2con_redef_current_action = this;
    d2con_redef_count = 0;
    Zor_object* world = select_obj_par(&n_d2con_redefine_cutborder_w);
    if (cut_world_is_usable(world, ok)) {
        Zor_group_rec inside;
        std::unordered_set<Zor_object*> entered;
        if (const Zor_group_rec* list = list_par(this, &n_d2con_redefine_cutborder_list))
            for (int i = 0; i < list->count(); ++i)
                add_expanded(inside, list->at(i), entered);
        Zor_group_rec outside;
        zor_node_rec* direction = select_enum_par(&n_d2con_redefine_cutborder_cut_rel);
        if (direction == &n_d2con_cut_relations_to_inside || direction == &n_d2con_cut_relations_both_dirs) {
            std::pair<const Zor_group_rec*, Zor_group_rec*> pair{&inside, &outside};
            Zor_basket_rec* active = dbm_get_active_basket();
            if (Zor_basket_rec* model = active != nullptr ? active->get_model() : nullptr)
                model->traverse_by_type(nullptr, nullptr, true, false, false, false, &collect_rest_of_model, &pair);
            if (direction == &n_d2con_cut_relations_to_inside)
                inside.clear();
        }
        const bool with_deleted = select_enum_par(&n_d2con_redefine_cutborder_h) == &n_d2con_deleted_elem_with;
        cut_group(this, world, with_deleted, inside);
        cut_group(this, world, with_deleted, outside);
    }
    d2con_redef_current_action = nullptr;
}
