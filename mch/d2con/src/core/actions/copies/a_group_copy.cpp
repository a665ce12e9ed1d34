// Group copies: n copies of a selection, copy k moved by the vector k
// times, or one copy mirrored at a line. The sources and their copies are
// collected in the action's result group, the sources first, then copy 1
// of every source, copy 2 ...; each copy of a named source is named after
// it, "<name><ext>.<k>".

#include "actions/common/a_action.h"

#include "d2con_core/d2con_classes_actions_inrect.h"
#include "d2con_core/o_vector.h"
#include "d2con_core/s_copy_context.h"
#include "d2con_core/s_copy_queries.h"
#include "services/copies/s_copy_steps.h"
#include "d2con_core/s_settings.h"
#include "d2con_core/s_transform_selection.h"
#include "d2con_core/s_vector_on_curve.h"

#include "basic_core/o_group.h"
#include "basic_records/v_dreal.h"
#include "basic_records/v_dynstring.h"
#include "basic_schema/basic_nodes_objects.h"
#include "d23bs_core/o_blstring.h"
#include "d23bs_core/o_number.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

std::string text_of(Zor_action* action, zor_node_rec* node)
{
    const Basic_dynstring* text = zor_par_record<D23bs_blstring>(action, node);
    return text != nullptr ? std::string(text->data.content()) : std::string();
}

bool evaluates(Zor_action* action, zor_node_rec* node)
{
    Zor_object* o = action->select_obj_par(node);
    return o != nullptr && o->eval();
}

// The members of a group, groups inside it flattened, each that evaluates
// once. Each group is entered once: a group that holds itself, or groups
// shared many times over, cost no more than their members.
void collect_group_members(Zor_object* group, Zor_group_rec& into, std::unordered_set<Zor_object*>& entered)
{
    auto* g = dynamic_cast<Basic_group*>(group);
    if (g == nullptr || g->list() == nullptr || !group->eval() || !entered.insert(group).second)
        return;
    std::vector<Zor_object*> members;
    for (int i = 0; i < g->list()->count(); ++i)
        members.push_back(g->list()->at(i));
    for (Zor_object* member : members) {
        if (member == nullptr)
            continue;
        if (member->is_of_type(&n_basic_group))
            collect_group_members(member, into, entered);
        else if (member->eval() && member->evaluated_on())
            into.store_object(member, true);
    }
}

// The star's objects: the members of selected groups after the other
// objects, in star order, each once.
void collect_sources(Zor_action* action, zor_node_rec* star_node, Zor_group_rec& into)
{
    auto* star = dynamic_cast<Zor_star*>(action->find_par(star_node));
    std::vector<Zor_object*> groups;
    for (Zor_par* e = star != nullptr ? star->first() : nullptr; e != nullptr; e = e->get_next()) {
        Zor_object* o = e->get_object();
        if (o == nullptr)
            continue;
        if (o->is_of_type(&n_basic_group)) {
            if (std::find(groups.begin(), groups.end(), o) == groups.end())
                groups.push_back(o);
        } else {
            into.store_object(o, true);
        }
    }
    std::unordered_set<Zor_object*> entered;
    for (Zor_object* g : groups)
        collect_group_members(g, into, entered);
}

// Contours and planes that lie inside another selected object (a user
// object that holds them) are copied with it, not again.
void drop_owned_areas(Zor_group_rec& list)
{
    std::vector<Zor_object*> dropped;
    for (int i = 0; i < list.count(); ++i) {
        Zor_object* o = list.at(i);
        if (!o->is_of_type(&n_d2con_contour) && !o->is_of_type(&n_d2con_plane))
            continue;
        int depth = 0;
        for (Zor_basket_rec* b = o->get_basket(); b != nullptr && depth < 64; ++depth) {
            Zor_object* owner = b->get_owner();
            if (owner == nullptr)
                break;
            if (list.is_object_present(owner)) {
                dropped.push_back(o);
                break;
            }
            b = owner->get_basket();
        }
    }
    for (Zor_object* o : dropped)
        list.remove_object(o);
}

// "<name><ext>.<k>" for every copy of a named source; copies that carry a
// name of their own keep it. The copies go into the list after the sources.
void name_and_list_copies(const std::vector<Zor_object*>& sources, const std::string& ext, Zor_group_rec& list)
{
    const Zor_group_rec& copies = d2con_copied_objects();
    if (sources.empty())
        return;
    std::size_t j = 0;
    int k = 1;
    for (int i = 0; i < copies.count(); ++i) {
        Zor_object* copy = copies.at(i);
        const char* name = sources[j]->get_name();
        const std::string new_name =
            name != nullptr && *name != '\0' ? std::string(name) + ext + "." + std::to_string(k) : std::string();
        if (!copy->get_flag(flag_name))
            copy->set_name(new_name.c_str(), true);
        list.store_object(copy, true);
        if (++j == sources.size()) {
            j = 0;
            ++k;
        }
    }
}

// The common part of both actions: the sources collected into the result,
// the result named; the sources, none when there is nothing to copy.
bool prepare_sources(Zor_action* action, zor_node_rec* star_node, zor_node_rec* name_grp, bool drop_areas,
                     D2con_vector* vector, std::vector<Zor_object*>& sources, zor_boolean& ok)
{
    auto* result = dynamic_cast<Basic_group*>(action->select_result());
    if (result == nullptr) {
        ok = false;
        return false;
    }
    objval_access_rec access;
    Basic_group_rec* list = result->get_list(access);
    if (list == nullptr) {
        ok = false;
        return false;
    }
    list->clear();
    // What the transformation cannot take leaves the selection first (no
    // vector: a mirroring, whose checks always apply).
    d2con_check_transform_selection(vector, action->find_par(star_node));
    collect_sources(action, star_node, *list);
    if (list->is_empty() && action->first_exec_on()) {
        result->update_list(access, false);
        ok = false;
        mes_report_error(d2con_application(), 4, MES_ERROR, "No valid objects left in selection set");
        return false;
    }
    if (drop_areas)
        drop_owned_areas(*list);
    for (int i = 0; i < list->count(); ++i)
        sources.push_back(list->at(i));
    result->update_list(access, false);
    result->set_name(text_of(action, name_grp).c_str(), true);
    return true;
}

void list_copies(Zor_action* action, const std::vector<Zor_object*>& sources, const std::string& ext)
{
    auto* result = dynamic_cast<Basic_group*>(action->select_result());
    objval_access_rec access;
    if (Basic_group_rec* list = result != nullptr ? result->get_list(access) : nullptr) {
        name_and_list_copies(sources, ext, *list);
        result->update_list(access, false);
    }
}

// The number of copies: n truncated toward zero, none for a negative or
// missing number.
int copy_count(Zor_action* action)
{
    const Basic_dreal* n = zor_par_record<D23bs_number>(action, &n_d2con_group_copy_n);
    if (n == nullptr || !std::isfinite(n->data) || n->data < 1.0)
        return 0;
    // A 16-bit copy index keys every copy.
    return static_cast<int>(std::min(std::trunc(n->data), 32767.0));
}

// A name parameter left empty in the dialog gets its default text, and the
// dialog goes on with the next parameter.
void default_name(Zor_action* action, const Dbm_reason* reason, zor_node_rec* node, const std::string& text,
                  zor_node_rec* next)
{
    if (action == nullptr || reason != &dbm_pre_or_post_for_dialog)
        return;
    Zor_par* par = action->find_par(node);
    if (par == nullptr || par->is_set())
        return;
    // A free object of the action's model, hidden: only the parameter shows it.
    Zor_object* string = d23bs_create_object_with_string(&n_d23bs_string, action, 0, text.c_str(), true, true, true);
    if (string == nullptr)
        return;
    action->store_object_par(string, node);
    d2con_go_to_parameter(next);
}

std::string group_name(Zor_action* action)
{
    return "res_of_copy_" + std::to_string(action->get_unique_nr());
}

// A user object may be copied unless it is a layer.
void check_user(Zor_par* par, const Dbm_reason* reason, zor_boolean& ok)
{
    if (reason == &dbm_check_for_dialog || reason == &dbm_check_for_kex)
        ok = d2con_group_copy_check_user_par(par->get_object());
}

}  // namespace

void D2con_group_copy::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        ok = evaluates(this, &n_d2con_group_copy_n) && evaluates(this, &n_d2con_group_copy_name_ext) &&
             evaluates(this, &n_d2con_group_copy_name_grp) && evaluates(this, &n_d2con_group_copy_vec);
    if (!ok)
        return;
    Zor_object* vector = select_obj_par(&n_d2con_group_copy_vec);
    const D2con_copy_rec* v = zor_record_of<D2con_vector>(vector);
    if (v == nullptr) {
        d2con_report_wrong_type(ok);
        return;
    }
    std::vector<Zor_object*> sources;
    if (!prepare_sources(this, &n_d2con_group_copy_st, &n_d2con_group_copy_name_grp, true,
                         dynamic_cast<D2con_vector*>(vector), sources, ok))
        return;

    D2con_copy_context context;
    d2con_copy_context_for_vector(context, this, vector, v);
    Zor_group_rec collected;
    D2con_copy_collector collector{&collected, nullptr, true};
    context.collector = &collector;
    d2con_copied_objects().clear();
    Zor_action* along = vector->get_is_created_by();
    const int m = copy_count(this);
    for (int i = 0; i < m; ++i) {
        d2con_copy_context_next(context);
        D2con_current_copy& current = d2con_current_copy();
        current.number = i + 1;
        current.max_number = m;
        // A vector along a curve has a transformation of its own per copy.
        if (along != nullptr && along->get_node() == &n_d2con_vector_on_curve_2D)
            d2con_vector_on_curve_copy(along, &context);
        for (Zor_object* source : sources)
            d2con_copy_step(source, context);
    }
    ok = context.ok;
    list_copies(this, sources, text_of(this, &n_d2con_group_copy_name_ext));
}

void D2con_group_copymirror::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        ok = evaluates(this, &n_d2con_group_copymirror_name_ext) &&
             evaluates(this, &n_d2con_group_copymirror_name_grp) && evaluates(this, &n_d2con_group_copymirror_l);
    if (!ok)
        return;
    const D2con_line_rec* mirror = d2con_line_par(this, &n_d2con_group_copymirror_l, ok);
    if (mirror == nullptr || !ok)
        return;
    std::vector<Zor_object*> sources;
    if (!prepare_sources(this, &n_d2con_group_copymirror_st, &n_d2con_group_copymirror_name_grp, false, nullptr,
                         sources, ok))
        return;

    D2con_copy_context context;
    d2con_copy_context_for_line(context, this, select_obj_par(&n_d2con_group_copymirror_l), mirror);
    Zor_group_rec collected;
    D2con_copy_collector collector{&collected, nullptr, true};
    context.collector = &collector;
    d2con_copied_objects().clear();
    d2con_copy_context_next(context);
    GDGMatrix m;
    if (!d2con_context_mirror_matrix(context, m)) {
        d2con_report(9, "Begin- and endpoint are the same", ok);
        return;
    }
    for (Zor_object* source : sources)
        d2con_mirror_step(source, context);
    ok = context.ok;
    list_copies(this, sources, text_of(this, &n_d2con_group_copymirror_name_ext));
}

// A negative number of copies typed into the dialog is asked for again.
void D2con_group_copy_n::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    Zor_object_par::POST_ACTION(action, reason);
    if (reason != &dbm_pre_or_post_for_dialog || !is_set())
        return;
    const Basic_dreal* n = zor_record_of<D23bs_number>(get_object());
    if (n != nullptr && n->data < 0.0) {
        mes_report_error(d2con_application(), 39, MES_WARNING, "Number is negative");
        d2con_go_to_parameter(&n_d2con_group_copy_n);
    }
}

void D2con_group_copy_name_ext::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    default_name(action, reason, &n_d2con_group_copy_name_ext, "_c", &n_d2con_group_copy_name_grp);
}

void D2con_group_copy_name_grp::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (action != nullptr)
        default_name(action, reason, &n_d2con_group_copy_name_grp, group_name(action), &n_d2con_group_copy_vec);
}

void D2con_group_copymirror_name_ext::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    default_name(action, reason, &n_d2con_group_copymirror_name_ext, "_m", &n_d2con_group_copymirror_name_grp);
}

void D2con_group_copymirror_name_grp::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (action != nullptr)
        default_name(action, reason, &n_d2con_group_copymirror_name_grp, group_name(action),
                     &n_d2con_group_copymirror_l);
}

void D2con_group_copy_st_set_usr::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    check_user(this, reason, ok);
}

void D2con_group_copymirror_st_set_usr::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    check_user(this, reason, ok);
}
