/*
 * Cuts the construction of a group of objects, so that each one is afterwards defined by its own
 * saved value. D2con_inrect_cut::execute first saves a copy of every member's value, then asks
 * each member for a replacement construction, and only then redefines the members in one batch. A
 * single cut_request carries mode, value and result between these passes and the objects' answers,
 * so its fields have to be set again for each member. The point's answer to the cut is here too,
 * as is the step that turns attributes referring to objects into text.
 */
#include "d2con_core/s_cut_redefine.h"

#include "d2con_core/o_point.h"
#include "d2con_core/s_create.h"
#include "services/trims/s_cut_multi_purpose.h"
#include "d2con_core/s_cut_request.h"
#include "d2con_core/s_dupl_list.h"
#include "d2con_core/s_world_origin.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_hooks.h"
#include "dbm/dbm_journal_off.h"
#include "dbm/dbm_redefine_batch.h"
#include "dbm/zor_action.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "runtime/mes_print.h"
#include "runtime/zor_heap.h"

#include "basic_core/s_event_dialog.h"

#include <string>
#include <vector>

int redef_debug_level()
{
    // The static makes the switch be read once, on the first call; later changes to it have no
    // effect on the running program.
    static const int level = dupl_read_debug_switch("redef_debug", "redef_scaffold(%s) = %d\n");
    return level;
}

Zor_action* d2con_redef_current_action = nullptr;
int d2con_redef_count = 0;

// A missing result, or the object itself as result, means that nothing is to be changed and counts
// as success. Otherwise a result with a creating action is handed over as a construction, and one
// without gives only its value. False means either that the redefinition was refused or that the
// object does not evaluate afterwards.
bool cut_redefine_object(Zor_object* o, cut_request* request)
{
    Zor_object* n = request != nullptr ? request->get_result() : nullptr;
    if (o == nullptr || n == nullptr || n == o)
        return true;
    bool ok = true;
    if (n->get_is_created_by() != nullptr) {
        Dbm_journal_off journal_off;
        if (o->is_effect()) {
            ok = o->check_redefine(n);
            if (redef_debug_level() != 0)
                mes_printf("after redefine effect: ok = %d\n", ok ? 1 : 0);
        } else {
            ok = o->redefine(n, 1);
            if (redef_debug_level() != 0)
                mes_printf("after redefine: ok = %d\n", ok ? 1 : 0);
        }
    } else {
        // An absolute result only carries the value: the object takes it,
        // loses its construction, and the result is not kept beside it.
        dbm_free_object_actions(o, true);
        o->copy_objvals(n);
        n->set_deleted();
    }
    if (!ok) {
        n->set_deleted();
        dbm_display().uneval_object(n);
        return false;
    }
    return o->eval();
}

namespace {

// A point relative to the origin of the cut world, where the saved value
// says the point was.
void redefine_point(D2con_point* point, cut_request* request)
{
    const auto* saved = dynamic_cast<const D2con_point_rec*>(request->get_value());
    // The world of the request wins over the point's own.
    Zor_object* world = request->get_world() != nullptr ? request->get_world() : point->record()->world;
    Zor_object* origin = world != nullptr ? d2con_get_world_origin(world) : nullptr;
    auto* base = dynamic_cast<D2con_point*>(origin);
    Zor_object* result = nullptr;
    if (saved != nullptr && base != nullptr && base->eval()) {
        // With the origin at (2, 1) and the saved point at (7, 5) the offset is (5, 4). It stays
        // so when the origin's world has no record; otherwise it is converted into the axes and
        // scale of that world, because the relative point is defined in them.
        const GDGVector at = saved->get_point() - base->record()->get_point();
        double dx = at.x, dy = at.y;
        if (const world_2d_rec* w = d2con_world_record_of(base->record()->world))
            w->unscale_rotate_vector(at.x, at.y, &dx, &dy);
        result = d2con_create_point_relative(origin, dx, dy, false);
    }
    // Without a new construction the point keeps its own.
    cut_set_request_result(request, result != nullptr ? result : point);
}

}  // namespace

bool d2con_point_cut_event(D2con_point* point, zor_node_rec* node, void* data)
{
    if (node == &n_d2con_multi_duplicate)
        return cut_answer_simple(data);
    if (node != &n_d2con_redefine_cutall)
        return false;
    return cut_answer_request(data, [point](cut_request* request) { redefine_point(point, request); });
}

// Usable as a sort predicate that puts higher type numbers first. A null object or one without a
// type counts as 0 and so goes last, and equal numbers give false both ways, as a strict ordering
// needs.
bool d2con_node_id_greater(const Zor_object* a, const Zor_object* b)
{
    const auto id = [](const Zor_object* o) {
        return o != nullptr && o->get_main_type() != nullptr ? static_cast<uint32_t>(o->get_main_type()->number) : 0U;
    };
    return id(a) > id(b);
}

namespace {

// Holds the name and text as its own strings, so the change stays valid while the attribute list
// is being altered.
struct attribute_change {
    std::string name;
    int16_t type;
    std::string text;
};

struct attribute_walk {
    Zor_object* object;
    bool (*keep)(Zor_object*, void*);
    void* data;
    std::vector<attribute_change> changes;
};

// Notes a change only for an attribute that leads to an object and that the keep callback does not
// claim. The text comes from the referenced object: for an entry named A with text B, its
// attribute B is tried first, then its attribute A, and if neither exists the text is empty.
void collect_attribute(const Dbm_attrib_entry& entry, void* data)
{
    auto* walk = static_cast<attribute_walk*>(data);
    const char* name = entry.name.content();
    if (name == nullptr)
        return;
    Zor_object* ref = walk->object->find_user_attrib_by_name(name);
    if (ref == nullptr || (walk->keep != nullptr && walk->keep(ref, walk->data)))
        return;
    const char* named = entry.text.content();
    const char* text = named != nullptr && *named != '\0' ? ref->get_user_attrib(named) : nullptr;
    if (text == nullptr)
        text = ref->get_user_attrib(name);
    walk->changes.push_back({name, entry.type, text != nullptr ? text : ""});
}

}  // namespace

void cut_attributes_to_text(Zor_object* object, bool (*keep)(Zor_object*, void*), void* data)
{
    if (object == nullptr)
        return;
    attribute_walk walk{object, keep, data, {}};
    object->traverse_user_attribs(&collect_attribute, &walk);
    // Set after the walk: setting an attribute changes the list walked.
    for (const attribute_change& c : walk.changes) {
        zor_boolean refused = false;
        object->set_user_attrib(c.name.c_str(), nullptr, refused, c.text.c_str(), c.type, true, false);
    }
}

namespace {

// The object's value as it was before its manipulations goes into the
// second group; an object that saves nothing leaves none in its place.
void redef_cpval(Zor_object* o, cut_request* request)
{
    // Evaluation is taken back and run again only as far as the owner of the first manipulation,
    // which leaves the object in its unmanipulated state while the value is read.
    if (o->is_manipulated()) {
        Zor_object_par* first = o->get_is_manip_by().front();
        o->uneval(false);
        o->eval_until(first != nullptr ? first->get_owner() : nullptr, nullptr, nullptr);
    }
    zor_node_rec* objval = cdl_get_objvals_of_object(o->get_main_type());
    Zor_key key;
    Zor_value* value = objval != nullptr ? o->access_objval(objval, key) : nullptr;
    delete key.old_value;
    request->set_value(value);
    request->mode = cut_mode_save_value;
    const std::size_t before = request->second_group->size();
    const bool answered = value != nullptr && cut_multi_purpose(o, &n_d2con_redefine_cutall, request);
    // Exactly one entry per object is enforced, since execute reads the saved values by member
    // index. If the third member cannot answer, a null goes to index 2 and the fourth member's
    // copy still lands at index 3.
    if (!answered || request->second_group->size() != before + 1) {
        request->second_group->resize(before);
        request->second_group->push_back(nullptr);
    }
}

}  // namespace

namespace {
// The first key of the quiet cuts in the store; the action is the other two.
const char quiet_cut_key = 0;
}  // namespace

// The action is stored as its own data, so any non-null entry found under these keys means quiet.
void d2con_cut_mark_quiet(Zor_action* action, bool on)
{
    if (on)
        glob_zor_heap.put_data(action, &quiet_cut_key, action, action);
    else
        glob_zor_heap.remove_data(&quiet_cut_key, action, action);
}

bool d2con_cut_is_quiet(Zor_action* action)
{
    return action != nullptr && glob_zor_heap.get_data(&quiet_cut_key, action, action) != nullptr;
}

// Returns the number of members that were not redefined, including those without a saved value. Of
// five members, one with no copy and one whose redefinition is refused give 2.
int D2con_inrect_cut::execute(Zor_action* action, Zor_object* cut_world, const Zor_group_rec* objects)
{
    if (redef_debug_level() != 0)
        mes_printf("\n ---- in D2con_inrect_cut::execute\n");
    if (objects == nullptr)
        return 0;
    cut_request request(action, cut_world);
    Zor_group_rec created;
    cut_value_group saved;
    request.first_group = &created;
    request.second_group = &saved;
    // The journal holds the cut itself: a replay runs it again, so the
    // constructions it makes must not be journalled beside it.
    const Dbm_journal_off journal_off;

    // Null entries are left out here, so the indexes used below belong to this list and not to the
    // group passed in.
    std::vector<Zor_object*> members;
    for (int i = 0; i < objects->count(); ++i)
        if (Zor_object* o = objects->at(i))
            members.push_back(o);
    // All values are saved before any construction is replaced, so no copy can pick up the effect
    // of another member's cut.
    for (Zor_object* o : members)
        redef_cpval(o, &request);

    // The new constructions are made first and the objects redefined by
    // them afterwards, as one batch: the batch marks the families around
    // the selection once, when everything it checks exists.
    std::vector<Zor_object*> made(members.size(), nullptr);
    // First records that a member answered the redefine request, later whether the redefinition
    // itself succeeded.
    std::vector<bool> done(members.size(), false);
    for (std::size_t i = 0; i < members.size(); ++i) {
        Zor_object* o = members[i];
        Zor_value* copy = saved[i];
        // Without a saved value there is nothing to redefine the object by.
        if (copy != nullptr) {
            Zor_action* creator = o->get_is_created_by();
            // The answering object can choose its method by the action that created it; a line,
            // for example, places its points differently when it came from a duplication.
            request.set_node(creator != nullptr ? static_cast<uint32_t>(creator->get_node()->number) : cut_no_action_node);
            // The group and the result are emptied for each member, otherwise points or a result
            // of the previous member would be taken for this one's.
            created.clear();
            request.set_value(copy);
            request.set_result(nullptr);
            request.mode = cut_mode_redefine;
            if (cut_multi_purpose(o, &n_d2con_redefine_cutall, &request)) {
                // The answer to this mode is ignored, since scalars return false for it although
                // their redefinition was accepted.
                request.mode = cut_mode_attributes;
                (void)cut_multi_purpose(o, &n_d2con_redefine_cutall, &request);
                cut_attributes_to_text(o, nullptr, nullptr);
                made[i] = request.get_result();
                done[i] = true;
            }
        }
        if (redef_debug_level() != 0 && copy == nullptr)
            mes_printf(">>>  %s: multi_purpose for redefine_cutall not implemented\n",
                       o->get_main_type() != nullptr ? o->get_main_type()->name : "");
    }
    int failed = 0;
    {
        // The inner block ends the batch before the saved copies are deleted and the display is
        // brought up to date.
        const Dbm_redefine_batch batch(members);
        for (std::size_t i = 0; i < members.size(); ++i) {
            Zor_object* o = members[i];
            if (done[i]) {
                request.set_result(made[i]);
                done[i] = cut_redefine_object(o, &request);
            }
            if (!done[i]) {
                ++failed;
                // Saving the value may have left a manipulated object evaluated only up to its
                // first manipulation, so a member that keeps its construction is evaluated again
                // in full.
                o->eval();
            }
        }
    }
    // The saved copies belong to this function; the null placeholders among them are harmless to
    // delete.
    for (Zor_value* v : saved)
        delete v;
    for (Zor_object* o : members)
        if (!o->deleted_on())
            dbm_display().reeval_object(o);
    // A quiet cut leaves out only the full redraw; the members' display has already been evaluated
    // again above.
    if (!d2con_cut_is_quiet(action))
        basic_event_dialog().redraw_all();
    return failed;
}
