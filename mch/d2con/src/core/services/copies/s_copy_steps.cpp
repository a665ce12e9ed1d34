/*
 * Makes the copies and mirror images of a copy run, one source object at a time. A step finds or
 * creates the result through the context's action, carries over user content and, for plain
 * copies, group members, and then sends each value of the source through a transformation. The
 * context passes source, copy, matrix and success flag between the steps, so source and copy have
 * to be set before a value step runs. Finished copies gather in one shared list, which copying a
 * group borrows for a while to collect its members.
 */
#include "services/copies/s_copy_steps.h"

#include "d2con_core/d2con_classes_base.h"
#include "d2con_core/s_application.h"
#include "d2con_values/s_mirror_matrix.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_point_rec.h"
#include "d2con_values/v_spline_rec.h"
#include "d2con_values/v_var_rec.h"

#include "basic_core/o_group.h"
#include "basic_core/o_user.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"

#include <memory>
#include <vector>

namespace {

// A record of one of the module's placed kinds carried by m.
template <class Record>
bool carry(Zor_value* to, const Zor_value* from, const GDGMatrix& m, Zor_object* world, bool& handled)
{
    auto* target = dynamic_cast<Record*>(to);
    const auto* source = dynamic_cast<const Record*>(from);
    if (target == nullptr || source == nullptr)
        return false;
    // Set as soon as both records are of this kind, so the caller can tell a known kind from one
    // that no branch took.
    handled = true;
    target->assign_transformed(*source, m);
    // A null world means that the target's world is not replaced here.
    if (world != nullptr)
        target->world = world;
    return true;
}

// A vector record follows the record's own rules of copying: a copy by a
// vector takes the vector's target world, a mirror keeps its worlds.
bool carry_vector(Zor_value* to, const Zor_value* from, const GDGMatrix& m, Zor_object* world, bool mirror,
                  bool& handled)
{
    auto* target = dynamic_cast<D2con_copy_rec*>(to);
    const auto* source = dynamic_cast<const D2con_copy_rec*>(from);
    if (target == nullptr || source == nullptr)
        return false;
    handled = true;
    if (mirror) {
        target->transform(*source, m);
        return true;
    }
    // The step is wrapped in a record and an event, because the vector record itself decides how
    // another vector's copy command changes it. The outcome comes back in event.ok.
    D2con_copy_rec command;
    command.matrix = m;
    command.world2 = world != nullptr ? world : source->world2;
    D2con_copy_event event;
    event.source = source;
    event.command = &command;
    target->handle_node_event(&n_d2con_group_copy, &event);
    // Without a target world the copy stays in the world of its source, whatever the event handler
    // entered there.
    if (world == nullptr)
        target->world = source->world;
    return event.ok;
}

Zor_object* world_of_copies(const D2con_copy_context& context)
{
    // Null for a run along a line; the transformations then leave the records in their own worlds.
    return context.vector_record != nullptr ? context.vector_record->world2 : nullptr;
}

void store_copy(Zor_object* copy)
{
    // copy_group_members relies on this: the copies stored while it runs become the members of the
    // new group.
    d2con_copied_objects().store_object(copy, true);
}

// The objvals of the source's type, each through the step, with the
// context naming the source and its copy.
void objvals_through(Zor_object* source, Zor_object* copy, D2con_copy_context& context,
                     void (*step)(zor_node_rec*, D2con_copy_context&))
{
    // The step receives nothing but the node and the context, so both objects have to be entered
    // before the loop.
    context.source = source;
    context.copy = copy;
    for (zor_node_rec* node = cdl_get_objvals_of_object(source->get_main_type()); node != nullptr;
         node = node->right)
        step(node, context);
}

// The objects of a basket, collected first: the steps may add to it.
std::vector<Zor_object*> objects_of(Zor_basket_rec* basket)
{
    std::vector<Zor_object*> objects;
    if (basket == nullptr)
        return objects;
    basket->traverse_by_type(
        nullptr, [](Zor_object* o, void* data) { static_cast<std::vector<Zor_object*>*>(data)->push_back(o); },
        &objects);
    return objects;
}

// The copy's content becomes a copy of the source's, marked as filled so
// that its type's template is not copied into it again.
Basic_user_rec* copy_content(Zor_object* source, Zor_object* copy)
{
    auto* from = dynamic_cast<Basic_user*>(source);
    auto* to = dynamic_cast<Basic_user*>(copy);
    // Null is a normal answer for a source that is no user object or has no content; objects_of
    // turns it into an empty list.
    if (from == nullptr || to == nullptr || from->content() == nullptr)
        return nullptr;
    objval_access_rec access;
    Basic_user_rec* content = to->get_content(access);
    if (content == nullptr)
        return nullptr;
    content->COPY(from->content(), 0);
    content->filled = true;
    to->update_content(access, false);
    // Read again from the object after the update is closed, instead of reusing the pointer
    // obtained while it was open.
    return to->content();
}

bool is_instance(Zor_object* object)
{
    return object->is_of_type(&n_d2con_graphinst);
}

// Graphical instances are placed by their own action; a copy run refuses
// them rather than copying an instance without its members.
void refuse_instance(Zor_object* source, D2con_copy_context& context)
{
    const char* name = source->get_name();
    mes_printf("ERROR: d2con_copy_step - graphical instance '%s' cannot be copied\n", name != nullptr ? name : "");
    context.ok = false;
}

// The members of a copied group: K's list holds the copies of S's members,
// each made by the member step.
void copy_group_members(Zor_object* source, Zor_object* copy, D2con_copy_context& context)
{
    auto* from = dynamic_cast<Basic_group*>(source);
    auto* to = dynamic_cast<Basic_group*>(copy);
    if (from == nullptr || to == nullptr || from->list() == nullptr)
        return;
    std::vector<Zor_object*> members;
    for (int i = 0; i < from->list()->count(); ++i)
        members.push_back(from->list()->at(i));

    // The shared list is set aside and emptied so that it collects just the copies made for this
    // group. If it held A and the members yield m1 and m2, the group's list becomes m1, m2 and the
    // shared list ends as A, m1, m2.
    Zor_group_rec saved;
    saved.assign(&d2con_copied_objects());
    d2con_copied_objects().clear();
    for (Zor_object* member : members)
        d2con_copy_member_step(member, context);
    objval_access_rec access;
    if (Basic_group_rec* list = to->get_list(access)) {
        list->clear();
        for (int i = 0; i < d2con_copied_objects().count(); ++i) {
            Zor_object* member_copy = d2con_copied_objects().at(i);
            list->store_object(member_copy, true);
            saved.store_object(member_copy, true);
        }
        to->update_list(access, false);
    }
    // Has to come last: before this the shared list holds the new members alone, and the earlier
    // copies exist only in saved.
    d2con_copied_objects().assign(&saved);
}

enum class Level { top, member };

// The copy of the source under the context's copy index, found again or
// made, with the source's user attributes; none (and the context failed)
// for a source that does not evaluate or cannot be copied.
Zor_object* effect_copy(Zor_object* source, D2con_copy_context& context)
{
    if (source == nullptr || !source->eval()) {
        context.ok = false;
        return nullptr;
    }
    if (is_instance(source)) {
        refuse_instance(source, context);
        return nullptr;
    }
    // Type, copy number and source together identify the result, so running the action again finds
    // the same copy instead of making a second one. These are the number and the source that the
    // copy queries read back from the id.
    Zor_object* copy = context.action->find_or_create_result_v(source->get_main_type(),
                                                               static_cast<int16_t>(context.copy_counter), 1, &source);
    if (copy == nullptr) {
        context.ok = false;
        return nullptr;
    }
    if (source->get_flag(flag_user_attrib))
        d2con_copy_user_attribs(source, copy);
    return copy;
}

// Shared by top-level objects and group members. Content and members come first, then the object's
// own values; the level decides on the lookup of inner values, the hiding, the value steps and the
// collector.
void copy_object(Zor_object* source, D2con_copy_context& context, Level level)
{
    Zor_object* copy = effect_copy(source, context);
    if (copy == nullptr)
        return;
    const bool user = source->get_flag(flag_user_type);
    const bool group = source->is_of_type(&n_basic_group);
    if (user) {
        Basic_user_rec* inner = copy_content(source, copy);
        auto* from = dynamic_cast<Basic_user*>(source);
        // Copies at top level start from the source's own inner values.
        context.inner_lookup = level == Level::top && from != nullptr ? from->content() : nullptr;
        for (Zor_object* o : objects_of(inner))
            d2con_copy_inner_step(o, context);
        // The lookup belongs to this source's content, so it must not reach the steps of the next
        // object.
        context.inner_lookup = nullptr;
    }
    if (group)
        copy_group_members(source, copy, context);
    // The inner and member steps above enter their own objects into the context, so source and
    // copy have to be set again before the value steps.
    context.source = source;
    context.copy = copy;
    store_copy(copy);
    // A member follows its source's deletion in every run, a top-level copy only when the action
    // first executes. A top-level copy that is shown again later is thus not hidden by the next
    // run.
    const bool hide = level == Level::member || context.action->first_exec_on();
    if (source->deleted_on() && hide && !copy->deleted_on())
        copy->set_deleted();
    // A member that is a user object or a group has already been handled through its content or
    // list; at top level the values are visited regardless.
    if (level == Level::top || (!user && !group))
        objvals_through(source, copy, context, d2con_copy_objval_step);
    if (level == Level::top && context.collector != nullptr && context.collector->group != nullptr)
        context.collector->group->store_object(copy, true);
}

// The value of the objval node of `object`, opened for update, transformed
// from `from` and closed again.
void transform_objval(Zor_object* object, zor_node_rec* node, const Zor_value* from, const GDGMatrix& m,
                      Zor_object* world, bool mirror, Zor_object* props_from, D2con_copy_context& context)
{
    // A content is copied and transformed object by object, not as a value.
    if (dynamic_cast<const Basic_user_rec*>(from) != nullptr)
        return;
    Zor_key key;
    // Opens the value for writing; once this succeeds, update_objval below must close it, also
    // when the transformation fails.
    Zor_value* to = object->access_objval(node, key);
    if (to == nullptr)
        return;
    // Properties are taken over at the first evaluation only, so changes made to the copy
    // afterwards survive. Inner objects pass null for props_from and keep their own.
    if (props_from != nullptr && object->first_eval_on())
        object->copy_props(props_from);
    if (props_from != nullptr && props_from->get_flag(flag_user_attrib))
        d2con_copy_user_attribs(props_from, object);
    bool done = false;
    if (to == from) {
        // Carried in place: from the value as it was.
        std::unique_ptr<Zor_value, void (*)(Zor_value*)> before(dbm_new_value(from->get_node()), dbm_delete_value);
        // A transformation reading from the record it writes would mix old and new coordinates, so
        // it works from a temporary copy, which the unique_ptr deletes. If none can be made, done
        // stays false.
        if (before != nullptr) {
            before->COPY(from, 0);
            done = d2con_transform_value(to, before.get(), m, world, mirror);
        }
    } else {
        done = d2con_transform_value(to, from, m, world, mirror);
    }
    object->update_objval(node, key, 0);
    // The result is merged into the context's flag, so one failed value is remembered while the
    // remaining values are still processed.
    context.and_ok(done);
}

}  // namespace

Zor_group_rec& d2con_copied_objects()
{
    // One list serves the whole program and keeps its contents between calls, so code that needs a
    // fresh list has to clear it.
    static Zor_group_rec copies;
    return copies;
}

bool d2con_transform_value(Zor_value* to, const Zor_value* from, const GDGMatrix& m, Zor_object* world,
                           bool mirror)
{
    if (to == nullptr || from == nullptr)
        return false;
    bool handled = false;
    // The kinds are tried in turn until one succeeds. A world record is given null in place of the
    // target world, so its own world entry is not replaced.
    const bool done = carry_vector(to, from, m, world, mirror, handled) ||
                      carry<D2con_point_rec>(to, from, m, world, handled) ||
                      carry<D2con_line_rec>(to, from, m, world, handled) ||
                      carry<D2con_cir_rec>(to, from, m, world, handled) ||
                      carry<D2con_ellips_rec>(to, from, m, world, handled) ||
                      carry<D2con_spline_rec>(to, from, m, world, handled) ||
                      carry<D2con_var_rec>(to, from, m, world, handled) ||
                      carry<D2con_world_rec>(to, from, m, nullptr, handled);
    // Separates a known kind whose transformation failed from an unknown one; without this test a
    // failure could go on to the plain copy below.
    if (handled)
        return done;
    // A value of another module (a length, a text) has no placement.
    if (dynamic_cast<const D2con_value*>(from) == nullptr) {
        to->COPY(from, 0);
        return true;
    }
    // A record of this module without a branch above counts as a failure, because copying it
    // unmoved would leave it in the wrong place.
    return false;
}

bool d2con_context_mirror_matrix(D2con_copy_context& context, GDGMatrix& m)
{
    const D2con_line_rec* line = context.line_record;
    // The mirror line is taken in the plane: z is dropped from its direction. A missing line or a
    // direction of no length fails the context; otherwise (3, 4) is normalized to (0.6, 0.8).
    const GDGVector direction = line != nullptr ? GDGVector(line->s_vec.x, line->s_vec.y, 0.0) : GDGVector();
    if (line == nullptr || GDGVectorIsNull(direction)) {
        context.ok = false;
        return false;
    }
    m = d2con_line_reflection(line->start, GDGVectorNormalize(direction));
    return true;
}

void d2con_copy_step(Zor_object* source, D2con_copy_context& context)
{
    copy_object(source, context, Level::top);
}

void d2con_copy_member_step(Zor_object* source, D2con_copy_context& context)
{
    copy_object(source, context, Level::member);
}

// Follows the course of copy_object with the mirror steps. It does not go through the members of a
// group and does not fill a collector, and a deleted source hides its image only at the action's
// first execution.
void d2con_mirror_step(Zor_object* source, D2con_copy_context& context)
{
    Zor_object* copy = effect_copy(source, context);
    if (copy == nullptr)
        return;
    if (source->get_flag(flag_user_type)) {
        context.copy = copy;
        context.source = source;
        // The content is copied afresh before its objects are mirrored in place, so each run
        // starts from the unmirrored values.
        for (Zor_object* o : objects_of(copy_content(source, copy)))
            d2con_mirror_inner_step(o, context);
    }
    context.source = source;
    context.copy = copy;
    store_copy(copy);
    if (source->deleted_on() && context.action->first_exec_on() && !copy->deleted_on())
        copy->set_deleted();
    objvals_through(source, copy, context, d2con_mirror_objval_step);
}

void d2con_copy_objval_step(zor_node_rec* objval, D2con_copy_context& context)
{
    Zor_object* source = context.source;
    Zor_object* copy = context.copy;
    const Zor_value* from = source != nullptr ? source->GET_OBJVAL(objval) : nullptr;
    // A value the source does not have is skipped without failing the context.
    if (copy == nullptr || from == nullptr)
        return;
    transform_objval(copy, objval, from, context.transformation->matrix, world_of_copies(context), false, source,
                     context);
}

void d2con_mirror_objval_step(zor_node_rec* objval, D2con_copy_context& context)
{
    Zor_object* source = context.source;
    Zor_object* copy = context.copy;
    const Zor_value* from = source != nullptr ? source->GET_OBJVAL(objval) : nullptr;
    GDGMatrix m;
    if (copy == nullptr || from == nullptr || !d2con_context_mirror_matrix(context, m))
        return;
    // No world is passed and mirror is set, so a vector record is transformed under its mirror
    // rule and other records keep the world their assignment gives them.
    transform_objval(copy, objval, from, m, nullptr, true, source, context);
}

// Transforms one object inside a copied content, reading from its counterpart in inner_lookup when
// there is one.
void d2con_copy_inner_step(Zor_object* inner, D2con_copy_context& context)
{
    if (inner == nullptr)
        return;
    if (inner->get_flag(flag_user_type)) {
        auto* user = dynamic_cast<Basic_user*>(inner);
        Basic_user_rec* previous = context.inner_lookup;
        if (user != nullptr && user->content() != nullptr) {
            user->content()->filled = true;
            // Objects of a nested content are looked up in that same content, not in the outer
            // one. The previous lookup is put back afterwards, for the siblings that follow.
            context.inner_lookup = user->content();
            for (Zor_object* o : objects_of(user->content()))
                d2con_copy_inner_step(o, context);
        }
        context.inner_lookup = previous;
        return;
    }
    // Starting from the source's object keeps repeated runs from adding up. With a shift of 10 and
    // a source at 5 the result is 15 each time; from the inner object's own value a second run
    // would give 25. Without a counterpart the object is transformed in place.
    Zor_object* counterpart = inner;
    if (context.inner_lookup != nullptr)
        if (Zor_object* found = context.inner_lookup->find_object_by_id(inner->get_unique_nr()))
            counterpart = found;
    context.source = counterpart;
    context.copy = inner;
    // The collector names the inner object while its values are being processed; it is reset
    // below, before the object joins the collector's group.
    if (context.collector != nullptr)
        context.collector->current = inner;
    for (zor_node_rec* node = cdl_get_objvals_of_object(inner->get_main_type()); node != nullptr;
         node = node->right) {
        const Zor_value* from = counterpart->GET_OBJVAL(node);
        if (from == nullptr)
            continue;
        transform_objval(inner, node, from, context.transformation->matrix, world_of_copies(context), false,
                         nullptr, context);
    }
    if (context.collector != nullptr) {
        context.collector->current = nullptr;
        if (context.collector->group != nullptr)
            context.collector->group->store_object(inner, true);
    }
}

void d2con_mirror_inner_step(Zor_object* inner, D2con_copy_context& context)
{
    if (inner == nullptr)
        return;
    if (inner->get_flag(flag_user_type)) {
        if (auto* user = dynamic_cast<Basic_user*>(inner); user != nullptr && user->content() != nullptr) {
            user->content()->filled = true;
            for (Zor_object* o : objects_of(user->content()))
                d2con_mirror_inner_step(o, context);
        }
        return;
    }
    // Planes and contours inside a mirrored content keep the values that were copied with it.
    if (inner->is_of_type(&n_d2con_plane) || inner->is_of_type(&n_d2con_contour))
        return;
    GDGMatrix m;
    if (!d2con_context_mirror_matrix(context, m))
        return;
    // The values are mirrored in place, from the object's own record. A second pass over the same
    // content would turn it back, so the content has to be unmirrored when this step starts.
    for (zor_node_rec* node = cdl_get_objvals_of_object(inner->get_main_type()); node != nullptr;
         node = node->right)
        if (const Zor_value* from = inner->GET_OBJVAL(node))
            transform_objval(inner, node, from, m, nullptr, true, nullptr, context);
}

// Transforms the content the copy already has, without copying the source's content into it first.
// The lookup is set to the source's content, so the values still come from there.
void d2con_copy_user_content(Zor_object* source, Zor_object* copy, D2con_copy_context& context)
{
    auto* from = dynamic_cast<Basic_user*>(source);
    auto* to = dynamic_cast<Basic_user*>(copy);
    if (from == nullptr || to == nullptr)
        return;
    context.inner_lookup = from->content();
    for (Zor_object* o : objects_of(to->content()))
        d2con_copy_inner_step(o, context);
    context.inner_lookup = nullptr;
}

// Works on the copy's content alone, so the caller has to see to it that this content holds
// unmirrored values.
void d2con_mirror_user_content(Zor_object*, Zor_object* copy, D2con_copy_context& context)
{
    auto* to = dynamic_cast<Basic_user*>(copy);
    if (to == nullptr)
        return;
    for (Zor_object* o : objects_of(to->content()))
        d2con_mirror_inner_step(o, context);
}

void d2con_copy_user_attribs(Zor_object* source, Zor_object* copy)
{
    struct Target {
        Zor_object* source;
        Zor_object* copy;
    } target{source, copy};
    std::vector<Dbm_attrib_entry> entries;
    // The callback is a plain function without captures, so the list it fills travels through the
    // data pointer.
    source->traverse_user_attribs(
        [](const Dbm_attrib_entry& entry, void* data) {
            static_cast<std::vector<Dbm_attrib_entry>*>(data)->push_back(entry);
        },
        &entries);
    for (const Dbm_attrib_entry& entry : entries) {
        Zor_object* referenced = source->find_user_attrib_by_name(entry.name.content());
        zor_boolean refused = false;
        // An attribute that names no object gets the source itself as its object. The answer in
        // refused is not evaluated, so a refused attribute does not stop the others.
        target.copy->set_user_attrib(entry.name.content(), referenced != nullptr ? referenced : target.source,
                                     refused, entry.name.content(), entry.type, false, false);
    }
}
