// The steps of the duplication tool that act on single objects and
// groups: what a construction refers to, the model's global objects, the
// moves of a copy and the named group that carries the selection set.

#include "d2con_core/s_dupl_steps.h"

#include "d2con_core/o_vector.h"
#include "d2con_core/s_apply_tsf.h"
#include "d2con_core/s_dupl_services.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_values/v_copy_rec.h"

#include "basic_records/v_group_rec.h"
#include "basic_records/v_shortstring.h"
#include "basic_schema/basic_nodes_actions_group.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/id_manager.h"

#include <algorithm>
#include <ctime>
#include <unordered_map>

namespace {

// A number of an application's fixed session: the module's global objects
// of every model (its first world, its zero length...) carry one, on the
// object or on its creating action.
bool fixed_number(uint32_t number)
{
    int32_t a = 0, b = 0, c = 0, n = 0;
    if (!glob_id_manager.id_matches_session(static_cast<int32_t>(number)))
        return false;
    glob_id_manager.expand_object_number(static_cast<int32_t>(number), &a, &b, &c, &n);
    return (static_cast<uint32_t>(a) >> 28) == id_manager_class::marked_session_nibble && b == 0 && c == 0;
}

}  // namespace

bool dupl3_is_local(const Zor_object* o)
{
    return o != nullptr && o->get_basket() != nullptr && o->get_basket()->get_owner() != nullptr;
}

bool dupl3_is_model_global(const Zor_object* o)
{
    if (fixed_number(o->get_unique_nr()))
        return true;
    const Zor_action* creator = o->get_is_created_by();
    return creator != nullptr && fixed_number(creator->get_unique_nr());
}

std::vector<Zor_object*> dupl3_inputs_of(Zor_object* o)
{
    struct Collect : Dbm_par_each {
        std::vector<Zor_object*> found;
        void visit(Zor_par* par, zor_node_rec*) override
        {
            if (par == nullptr)
                return;
            const auto kind = dbm_par_kind(par);
            if (kind != Dbm_par_kind::object && kind != Dbm_par_kind::any)
                return;
            if (Zor_object* x = par->get_object())
                found.push_back(x);
        }
    } collect;
    if (Zor_action* creator = o->get_is_created_by())
        dbm_walk_pars(creator->get_pars(), collect);
    o->traverse_par_sequence(
        [](Zor_par* par, void* data) {
            auto* c = static_cast<Collect*>(data);
            c->visit(par, nullptr);
        },
        &collect);
    return std::move(collect.found);
}

void dupl3_collect_all(Zor_basket_rec* basket, std::vector<Zor_object*>& into)
{
    basket->traverse_by_type(nullptr, nullptr, true, false, true, true,
                             [](Zor_object* o, void* data) {
                                 static_cast<std::vector<Zor_object*>*>(data)->push_back(o);
                             },
                             &into);
}

void dupl3_move_what_roots_stand_on(std::vector<Zor_object*>& roots, const std::vector<Zor_object*>& brought_in_order,
                                    const std::unordered_set<Zor_object*>& brought,
                                    const std::unordered_set<Zor_object*>& in_copy,
                                    const std::function<bool(Zor_object*)>& moves)
{
    const auto drawn = [](Zor_object* x) { return dbm_node_has_attribute(x->get_main_type(), att_object_drawable); };
    std::unordered_set<Zor_object*> root_set(roots.begin(), roots.end());
    std::unordered_map<Zor_object*, std::vector<Zor_object*>> users;
    for (Zor_object* o : brought_in_order)
        if (o->get_is_created_by() != nullptr)
            for (Zor_object* x : dupl3_inputs_of(o))
                if (x != o && brought.count(x) != 0)
                    users[x].push_back(o);
    const std::vector<Zor_object*> given = roots;
    for (Zor_object* o : given) {
        if (o->get_is_created_by() == nullptr)
            continue;
        for (Zor_object* x : dupl3_inputs_of(o)) {
            if (x == o || root_set.count(x) != 0 || brought.count(x) == 0 || in_copy.count(x) != 0 || !x->deleted_on() ||
                !drawn(x) || !dupl3_is_local(x) || dupl3_is_model_global(x) || moves(x))
                continue;
            const std::vector<Zor_object*>& on_x = users[x];
            if (std::all_of(on_x.begin(), on_x.end(), [&root_set](Zor_object* y) { return root_set.count(y) != 0; }) &&
                root_set.insert(x).second)
                roots.push_back(x);
        }
    }
    // Whether an object is carried by the roots: a root, or built (its
    // drawn inputs) on carried objects only.
    std::unordered_map<Zor_object*, bool> known;
    std::function<bool(Zor_object*)> carried;
    const auto built_on_carried = [&](Zor_object* x) {
        bool any = false;
        for (Zor_object* y : dupl3_inputs_of(x)) {
            if (y == x || !drawn(y))
                continue;
            if (!carried(y))
                return false;
            any = true;
        }
        return any;
    };
    carried = [&](Zor_object* x) -> bool {
        if (root_set.count(x) != 0)
            return true;
        if (const auto at = known.find(x); at != known.end())
            return at->second;
        known[x] = false;
        if (brought.count(x) == 0 || x->get_is_created_by() == nullptr || dupl3_is_model_global(x))
            return false;
        const bool on_carried = built_on_carried(x);
        known[x] = on_carried;
        return on_carried;
    };
    const auto follows_others = [&](Zor_object* o) { return o->get_is_created_by() != nullptr && built_on_carried(o); };
    std::vector<Zor_object*> kept;
    for (Zor_object* o : roots)
        if (!follows_others(o))
            kept.push_back(o);
    roots = std::move(kept);
}

Zor_object* dupl3_vector_copy(Zor_basket_rec* basket, D2con_vector* vector, int times)
{
    const D2con_copy_rec* source = vector->record();
    zor_node_rec* objval = cdl_get_objvals_of_object(&n_d2con_vector);
    Zor_object* own = source != nullptr && objval != nullptr ? dupl_create_object(basket, &n_d2con_vector) : nullptr;
    if (own == nullptr)
        return nullptr;
    Zor_key key;
    if (auto* record = dynamic_cast<D2con_copy_rec*>(own->access_objval(objval, key))) {
        record->COPY(source, 0);
        // A translation taken `times` times is one by `times` the step.
        if (times > 1 && record->kind == copy_rec::translation) {
            record->p2 = record->p1 + (record->p2 - record->p1) * double(times);
            record->update_matrix();
        }
    }
    own->update_objval(objval, key, 1);
    own->close(true, true);
    own->set_flag(flag_deleted, true);
    return own;
}

Zor_action* dupl3_apply_vector_action(Zor_basket_rec* basket, Zor_object* vector,
                                      const std::vector<Zor_object*>& objects, bool& ran)
{
    ran = false;
    Zor_action* action = dupl_create_action(basket, &n_d2con_apply_tsf);
    if (action == nullptr)
        return nullptr;
    action->store_object_par(vector, &n_d2con_apply_tsf_vec);
    apply_tsf_star_ctx context;
    apply_tsf_star_ctx_init(context, action, dynamic_cast<Zor_star*>(action->find_par(&n_d2con_apply_tsf_st)));
    for (Zor_object* o : objects)
        if (o->eval())
            inrect_move2_store_pars_in_manip(o, &context);
    if (context.star == nullptr || context.star->first() == nullptr) {
        dbm_free_action(action, false, false);
        ran = true;
        return nullptr;
    }
    ran = action->close(true, true);
    return action;
}

bool dupl3_apply_vector(Zor_basket_rec* basket, Zor_object* vector, const std::vector<Zor_object*>& objects)
{
    bool ran = false;
    (void)dupl3_apply_vector_action(basket, vector, objects, ran);
    return ran;
}

Zor_object* dupl3_create_named_group(Zor_basket_rec* basket, const std::vector<Zor_object*>& objects, const char* name)
{
    Zor_action* create = dupl_create_action(basket, &n_basic_group_create);
    if (create == nullptr)
        return nullptr;
    Basic_group_rec list;
    for (Zor_object* o : objects)
        list.store_object(o, false);
    Basic_shortstring text;
    text.set(name);
    create->store_value_par(&list, &n_basic_group_create_list);
    create->store_value_par(&text, &n_basic_group_create_name);
    if (!create->close(true, true))
        return nullptr;
    Zor_object* group = create->select_result();
    if (group != nullptr)
        group->set_name(name, false);
    return group;
}

void dupl3_clear_named_group(Zor_object* group)
{
    group->set_flag(flag_deleted, true);
    Zor_action* create = group->get_is_created_by();
    if (create != nullptr && create->get_node() == &n_basic_group_create) {
        Basic_group_rec none;
        Basic_shortstring empty;
        empty.set("");
        create->store_value_par(&none, &n_basic_group_create_list);
        create->store_value_par(&empty, &n_basic_group_create_name);
        group->uneval(false);
        (void)group->eval();
    }
    group->set_name("", false);
}


std::string dupl3_time_text()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[16] = "";
    if (localtime_r(&now, &local) != nullptr)
        std::strftime(text, sizeof text, "%H:%M:%S ", &local);
    return text;
}
