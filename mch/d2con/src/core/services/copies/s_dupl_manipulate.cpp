// The move of a placed copy's carrying objects by the placement vector.
// An object moved as a whole gets an "apply_tsf" of its own, so that the
// failure of one does not keep the others where they were; a plain object
// without a construction keeps the moved value and loses the action, as
// its source has none. What a user-defined object moved as a whole takes
// is made absolute and made simple on the hidden placement world. The
// constructions that stand on a world the copy shares with its source are
// moved together by one action, as they move in one piece. A user object
// that is not moved as a whole keeps its absolute coordinates in what it
// takes: each is tied to a hidden world for the placement, so that it is
// placed as the worlds are, and is absolute again afterwards.

#include "d2con_core/s_dupl_tool.h"

#include "d2con_core/o_vector.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_dupl_islands.h"
#include "d2con_core/s_dupl_steps.h"
#include "d2con_core/s_dupl_worlds.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_shortcuts.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_values/v_copy_rec.h"

#include "d23bs_core/o_wcoord.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "basic_schema/basic_nodes_objects.h"

#include "dbm/dbm_attrib.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <unordered_set>
#include <vector>

namespace {

// A type that is drawn as itself (no layer, group or view).
bool plain_drawable(Zor_object* o)
{
    return dbm_node_has_attribute(o->get_main_type(), att_object_drawable) && !o->is_layer() &&
           !o->is_of_type(&n_basic_group) && !o->is_of_type(&n_basic_view);
}

// An object of a user-defined type that is no layer.
bool user_object(Zor_object* o) { return o->get_flag(flag_user_type) && !o->is_layer(); }

// The construction of an object that may be dropped for its value.
bool may_make_absolute(Zor_object* o)
{
    Zor_action* creator = o->get_is_created_by();
    return creator != nullptr && o->is_result() &&
           !dbm_node_has_attribute(o->get_main_type(), att_object_abs_not_allowed) && !o->get_flag(flag_user_type) &&
           !o->is_of_type(&n_basic_group) && dupl3_is_local(o) && !dupl3_is_model_global(o);
}

// Whether anything belongs to the object's family: what is built on it,
// what its manipulators move with it, what its construction made besides.
bool has_family(Zor_object* o)
{
    bool any = false;
    o->traverse_family(false, false, false, [](Zor_object*, void* data) { *static_cast<bool*>(data) = true; }, &any);
    return any;
}

// An absolute coordinate of the copy that a user object takes.
bool free_coordinate(Zor_object* x, Zor_basket_rec* target)
{
    return x != nullptr && x->is_of_type(&n_d23bs_wcoord) && x->get_is_created_by() == nullptr && dupl3_is_local(x) &&
           !dupl3_is_model_global(x) && x->get_basket() != nullptr &&
           x->get_basket()->get_model() == target->get_model() && x->eval();
}

// The coordinate on the origin of a hidden world at its place; the world
// placed `times` times by the matrix carries it there, and the coordinate
// keeps the placed value without the construction. False when it could not
// be placed (it then stays where it was).
bool place_on_hidden_world(Zor_object* x, const GDGMatrix& matrix, int times)
{
    const D23bs_coord_rec* at = zor_record_of<D23bs_wcoord>(x);
    if (at == nullptr)
        return false;
    const GDGVector c = at->get_coord();
    Zor_object* world = d2con_create_world_firstrota_at(c.x, c.y, c.z, 0.0, 1.0);
    Zor_object* origin = world != nullptr ? d2con_get_world_origin(world) : nullptr;
    if (origin == nullptr)
        return false;
    world->set_flag(flag_deleted, true);
    origin->set_flag(flag_deleted, true);
    Zor_object* on_point = d2con_create_with_1par(&n_d2con_coord_onpoint, nullptr, 0, &n_d2con_coord_onpoint_p, origin,
                                                  false, false, true);
    if (on_point == nullptr || !x->redefine(on_point, 1))
        return false;
    std::unordered_set<Zor_object*> settled;
    const bool placed = dupl3_edit_world(world, matrix, times, settled);
    x->uneval(false);
    const bool valid = x->eval();
    dbm_free_object_actions(x, false);
    return placed && valid;
}

}  // namespace

Zor_action* duplication_tool::dupl3_apply_tsf(Zor_basket_rec* basket, Zor_object* vector,
                                              const std::vector<Zor_object*>& group)
{
    if (debug_ != 0)
        mes_printf("dupl3_apply_tsf ok=%d  %s\n", int(ok_), dupl3_time_text().c_str());
    bool ran = false;
    Zor_action* action = dupl3_apply_vector_action(basket, vector, group, ran);
    if (!ran)
        ok_ = false;
    return action;
}

Zor_object* duplication_tool::dupl3_placement_world(Zor_basket_rec* target)
{
    if (placement_world_ != nullptr && placement_world_->get_basket() == target)
        return placement_world_;
    // At the origin of the copy's reference world, unturned and unscaled.
    double x = 0, y = 0;
    if (auto* ref = dynamic_cast<D2con_world*>(placed_reference_world_); ref != nullptr && ref->eval() &&
                                                                        ref->record() != nullptr) {
        x = ref->record()->origin.x;
        y = ref->record()->origin.y;
    }
    placement_world_ = d2con_create_world_firstrota_at(x, y, 0, 0, 1.0);
    if (placement_world_ != nullptr) {
        placement_world_->set_flag(flag_deleted, true);
        if (Zor_object* origin = d2con_get_world_origin(placement_world_))
            origin->set_flag(flag_deleted, true);
    }
    return placement_world_;
}

void duplication_tool::dupl3_manipulate(Zor_basket_rec* target, Zor_object* vector, const std::vector<Zor_object*>& group,
                                        int times, bool mirror, bool& failed)
{
    if (debug_ != 0)
        mes_printf("dupl3_manipulate ok=%d  %s\n", int(ok_), dupl3_time_text().c_str());
    if (!ok_)
        return;
    const auto* move = dynamic_cast<D2con_vector*>(vector);
    const D2con_copy_rec* tsf = move != nullptr ? move->record() : nullptr;
    const bool rotates = tsf != nullptr && tsf->has(copy_rec::rotation);
    std::vector<Zor_object*> together;
    std::unordered_set<Zor_object*> tied;
    for (Zor_object* o : group) {
        if (!o->eval())
            continue;
        Zor_action* creator = o->get_is_created_by();
        // A pasted layer's objects are of the target's model.
        const bool other_model = o->get_basket() == nullptr || o->get_basket()->get_model() != target->get_model();
        const bool udo = user_object(o);
        bool absolute = creator == nullptr;
        // What its construction and its parameter sequence take: a user
        // object without a construction still takes its properties.
        const std::vector<Zor_object*> inputs = dupl3_inputs_of(o);
        const bool no_world = dupl3_world_of_object(o) == nullptr;
        const bool whole = !other_model && plain_drawable(o) &&
                           ((mirror && udo) || (udo && absolute && inputs.empty()) ||
                            (!udo && absolute && !o->is_of_type(&n_d2con_world)) || (udo && rotates && no_world));
        if (!whole) {
            // A coordinate is placed once, whoever else takes it.
            if (udo && tsf != nullptr && ok_)
                for (Zor_object* x : inputs)
                    if (free_coordinate(x, target) && tied.insert(x).second &&
                        !place_on_hidden_world(x, tsf->matrix, times))
                        failed = true;
            together.push_back(o);
            continue;
        }
        // An effect moved as a whole leaves what made it.
        if (creator != nullptr && !o->is_result()) {
            o->detach_effect(false);
            creator = nullptr;
            absolute = true;
        }
        // An object with a family is first separated at its border in the
        // copy's reference world, so that what it is tied to outside the
        // copy does not move with it.
        if (ok_ && has_family(o)) {
            Zor_object* world = placed_reference_world_ != nullptr ? placed_reference_world_ : d2con_get_first_world();
            island_.ok = true;
            dupl3_separate_island(island_, world, {o});
            if (!island_.ok)
                failed = true;
            island_.ok = true;
            // The cut may have made the object again.
            creator = o->get_is_created_by();
        }
        // What a user-defined object takes is made absolute, then simple on
        // the placement world, before the object is moved: it follows the
        // object's move, not the source's inputs.
        std::vector<Zor_object*> taken;
        if (creator != nullptr)
            for (Zor_object* x : dupl3_inputs_of(o))
                if (dupl3_is_local(x) && !dupl3_is_model_global(x) && may_make_absolute(x) && x->eval()) {
                    dbm_free_object_actions(x, false);
                    taken.push_back(x);
                }
        std::vector<Zor_action*> applied;
        for (int k = 0; k < times && ok_; ++k)
            if (Zor_action* a = dupl3_apply_tsf(target, vector, {o}))
                applied.push_back(a);
        if (!ok_) {
            failed = true;
        } else if (!applied.empty() && !udo && absolute) {
            // The moved value stays; the actions would move it again.
            for (Zor_action* a : applied)
                dbm_free_action(a, false, false);
            o->uneval(false);
            if (!o->eval())
                failed = true;
        }
        if (ok_ && !taken.empty())
            if (Zor_object* world = dupl3_placement_world(target)) {
                island_.ok = true;
                dupl3_make_simple_island(island_, world, taken);
                if (!island_.ok)
                    failed = true;
                island_.ok = true;
            }
        // One object that failed does not keep the others from moving.
        ok_ = true;
    }
    for (int k = 0; !together.empty() && k < times; ++k)
        if (!dupl3_apply_vector(target, vector, together))
            failed = true;
}
