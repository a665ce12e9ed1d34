/*
 * Makes the copies of members as results of one action and carries their values through a matrix.
 * Each member gets a result numbered by a running counter, so the order of the calls decides which
 * result belongs to which member. Groups are copied recursively, and the copies at every depth end
 * up in one flat list. The value step copies the record first and then transforms it in place.
 */
#include "services/copies/s_graphinst_copy.h"

#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_copy_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_point_rec.h"
#include "d2con_values/v_spline_rec.h"
#include "d2con_values/v_var_rec.h"

#include "basic_records/v_group_rec.h"
#include "basic_schema/basic_nodes_objects.h"
#include "dbm/cdl_schema.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

namespace {
// False when either value is not a Record, which lets the caller try one type after another.
template <class Record>
bool transform_as(Zor_value* target, const Zor_value* source, const GDGMatrix& m)
{
    auto* t = dynamic_cast<Record*>(target);
    const auto* s = dynamic_cast<const Record*>(source);
    if (t == nullptr || s == nullptr)
        return false;
    // The source may be the target itself: transform a snapshot.
    Record before;
    before = *s;
    t->assign_transformed(before, m);
    return true;
}
}  // namespace

// Returns false with the target unchanged when no listed record type fits both values.
bool d2con_transform_copied_value(Zor_value* target, const Zor_value* source, const GDGMatrix& m, Zor_object* world)
{
    D2con_copy_rec command;
    command.matrix = m;
    command.world = world;
    command.world2 = world;
    D2con_copy_event event;
    event.source = dynamic_cast<const D2con_copy_rec*>(source);
    event.command = &command;
    // A vector knows the copy event itself; the geometric records are
    // carried point by point.
    if (event.source != nullptr)
        return target->handle_node_event(&n_d2con_group_copy, &event);
    // The chain stops at the first type that fits, so a value is not transformed twice.
    return transform_as<D2con_point_rec>(target, source, m) || transform_as<D2con_line_rec>(target, source, m) ||
           transform_as<D2con_cir_rec>(target, source, m) || transform_as<D2con_ellips_rec>(target, source, m) ||
           transform_as<D2con_spline_rec>(target, source, m) || transform_as<D2con_var_rec>(target, source, m) ||
           transform_as<D2con_world_rec>(target, source, m);
}

Zor_object* D2con_gi_copier::copy(Zor_object* member, const GDGMatrix& m) { return copy_member(member, m); }

Zor_object* D2con_gi_copier::copy_member(Zor_object* member, const GDGMatrix& m)
{
    if (member == nullptr || action_ == nullptr || !member->eval())
        return nullptr;
    zor_node_rec* objval = cdl_get_objvals_of_object(member->get_main_type());
    Zor_value* source = objval != nullptr ? member->GET_OBJVAL(objval) : nullptr;
    if (source == nullptr)
        return nullptr;
    // Members rejected above use up no number. A group takes its number before its members: a
    // group of two gets 1, its members 2 and 3, and the next member 4.
    ++counter_;
    Zor_object* copy = action_->find_or_create_result(member->get_main_type(), static_cast<int16_t>(counter_), 0);
    if (copy == nullptr)
        return nullptr;
    dbm_copy_user_attribs(member, copy);
    copies_.push_back(copy);
    // A group's copy holds copies of its members, made the same way.
    std::vector<Zor_object*> inner;
    // Members that cannot be copied are left out of the group's copy.
    if (auto* group = dynamic_cast<Basic_group_rec*>(source); group != nullptr && member->is_of_type(&n_basic_group))
        for (int i = 0; i < group->count(); ++i)
            if (Zor_object* c = copy_member(group->at(i), m))
                inner.push_back(c);
    Zor_key key;
    Zor_value* value = copy->access_objval(objval, key);
    if (auto* list = dynamic_cast<Basic_group_rec*>(value); list != nullptr && member->is_of_type(&n_basic_group)) {
        // The result may be an existing one that still lists members from before, so it is emptied
        // first.
        list->clear();
        for (Zor_object* c : inner)
            list->store_object(c, false);
    } else if (value != nullptr) {
        // A value of a type the transform does not handle stays a plain copy, as the result is not
        // checked.
        value->COPY(source, 0);
        d2con_transform_copied_value(value, source, m, world_);
    }
    copy->update_objval(objval, key, 0);
    return copy;
}
