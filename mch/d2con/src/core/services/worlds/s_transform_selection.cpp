/*
 * Takes objects out of a selection that a transformation must not receive, with a warning for each
 * refusal. Coordinate systems, and groups or graphical instances holding them, are refused when
 * the transformation mirrors; absolute graphical instances and their containers are refused in any
 * case. Both checks walk the selection's entries and only note the refused ones, and the removal
 * follows once both walks are over. The same nested search answers the public queries about groups
 * and instances, and a separate function copies a selection into a group.
 */
#include "d2con_core/s_transform_selection.h"

#include "d2con_core/o_graphinst.h"
#include "d2con_core/o_vector.h"
#include "d2con_core/s_application.h"
#include "d2con_core/s_core_interfaces.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "basic_core/o_group.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

bool is_world(const Zor_object* o) { return o->is_of_type(&n_d2con_world); }
bool is_group(const Zor_object* o) { return o->is_of_type(&n_basic_group); }
bool is_graphinst(const Zor_object* o) { return o->is_of_type(&n_d2con_graphinst); }
// Absolute here means that no action created the instance.
bool is_absolute_graphinst(const Zor_object* o) { return is_graphinst(o) && o->get_is_created_by() == nullptr; }

// Groups and graphical instances keep their members in different records; this gives both as one
// list type. Null means that there is no list to walk, which holds() takes as no hit.
const Zor_group_rec* members_of(Zor_object* container)
{
    if (is_group(container)) {
        auto* group = dynamic_cast<Basic_group*>(container);
        return group != nullptr ? group->list() : nullptr;
    }
    auto* instance = dynamic_cast<D2con_graphinst*>(container);
    return instance != nullptr && instance->record() != nullptr ? &instance->record()->members : nullptr;
}

// Walks the container's members and stops at the first hit. A container met
// again on the way (a group that holds itself) is not entered twice.
bool holds(Zor_object* container, bool (*hit)(const Zor_object*), std::set<const Zor_object*>& entered)
{
    // The insert both marks the container and tells whether it was there before. For a group G
    // holding H, which holds G again, the second visit to G returns false and the walk goes on
    // with H's next member.
    if (container == nullptr || !entered.insert(container).second)
        return false;
    const Zor_group_rec* members = members_of(container);
    if (members == nullptr)
        return false;
    for (int i = 0; i < members->count(); ++i) {
        Zor_object* member = members->at(i);
        if (member == nullptr)
            continue;
        // The member is tested before it is entered, so an absolute instance is a hit whatever it
        // contains. The outermost container is never tested itself; callers that care about it
        // have to check it separately.
        if (hit(member))
            return true;
        if ((is_group(member) || is_graphinst(member)) && holds(member, hit, entered))
            return true;
    }
    return false;
}

bool holds_world(Zor_object* container)
{
    // Each search starts with an empty set, because containers entered in an earlier search would
    // be skipped and their contents missed.
    std::set<const Zor_object*> entered;
    return holds(container, is_world, entered);
}

bool holds_absolute(Zor_object* container)
{
    std::set<const Zor_object*> entered;
    return holds(container, is_absolute_graphinst, entered);
}

// Gathers the refused entries during the walks and removes them afterwards. The entry pointers are
// not owned and have to stay valid until take_out_of has run.
class Refusals {
public:
    // The highlight comes before the message and flash_draw after it, so the object is marked when
    // its warning is reported. The argument fills the %s of a text and stays null for texts
    // without one.
    void refuse(Zor_par* entry, Zor_object* object, int number, const char* text, const char* argument = nullptr)
    {
        d2con_core_display().flash_highlight(object);
        mes_report_error(d2con_application(), number, MES_WARNING, text, argument);
        d2con_core_display().flash_draw(object);
        // An entry can be refused by both checks: a group holding a coordinate system and an
        // absolute instance, under mirroring, gets two warnings but must be removed only once.
        if (std::find(entries_.begin(), entries_.end(), entry) == entries_.end())
            entries_.push_back(entry);
    }
    void take_out_of(Zor_star* star)
    {
        for (Zor_par* entry : entries_)
            star->remove_par(entry);
    }

private:
    std::vector<Zor_par*> entries_;
};

// No vector stands for the mirror action itself and counts as mirroring. With a vector, one of the
// two mirror kinds in its record is enough, and a vector without a record does not mirror.
bool mirrors(D2con_vector* vector)
{
    if (vector == nullptr)
        return true;
    const D2con_copy_rec* record = vector->record();
    return record != nullptr && (record->has(copy_rec::mirror_l) || record->has(copy_rec::mirror_p));
}

// An entry gets at most one warning here, by the first branch that fits. The vector decides only
// the wording: 92 or 93 with one, 94 or 95 for the mirror action.
void check_mirroring(D2con_vector* vector, Zor_star* star, Refusals& refusals)
{
    for (Zor_par* entry = star->first(); entry != nullptr; entry = entry->get_next()) {
        Zor_object* o = entry->get_object();
        if (o == nullptr)
            continue;
        if (is_world(o)) {
            refusals.refuse(entry, o, 91,
                            "The selected coordinate system(s) was(were) taken out of the selection set \n because "
                            "the transformation vector consists at least partly of mirroring");
        } else if (is_group(o) && holds_world(o)) {
            // An unnamed group gives an empty string, since the text formats the name with %s.
            const char* name = o->get_name() != nullptr ? o->get_name() : "";
            if (vector != nullptr)
                refusals.refuse(entry, o, 92,
                                "Group '%s' (containing coordinate systems) will be removed from the selection set "
                                "\n because the transformation vector consists at least partly of mirroring",
                                name);
            else
                refusals.refuse(entry, o, 94,
                                "Mirror: group '%s' (containing coordinate systems) will be removed from the "
                                "selection set",
                                name);
        } else if (is_graphinst(o) && holds_world(o)) {
            if (vector != nullptr)
                refusals.refuse(entry, o, 93,
                                "A graphical instance containing coordinate systems will be removed from the "
                                "selection set\nbecause the transformation vector consists at least partly of "
                                "mirroring");
            else
                refusals.refuse(entry, o, 95,
                                "Mirror: a graphical instance containing coordinate systems will be removed from "
                                "the selection set");
        }
    }
}

// Number 99 is for a selected instance that is itself absolute, 100 for a container with one
// somewhere inside. An instance made by an action that holds one without a creating action
// therefore gets 100.
void check_absolute(Zor_star* star, Refusals& refusals)
{
    const char* holding = "An object containing absolute graphical instances is not allowed\nfor this action and "
                          "will be removed from the selection set";
    for (Zor_par* entry = star->first(); entry != nullptr; entry = entry->get_next()) {
        Zor_object* o = entry->get_object();
        if (o == nullptr)
            continue;
        if (is_group(o)) {
            if (holds_absolute(o))
                refusals.refuse(entry, o, 100, holding);
        } else if (is_graphinst(o)) {
            // An absolute instance is refused without a look at its members, so it never gets both
            // 99 and 100.
            if (o->get_is_created_by() == nullptr)
                refusals.refuse(entry, o, 99,
                                "Absolute graphical instances are not allowed for this action\nand will be removed "
                                "from the selection set");
            else if (holds_absolute(o))
                refusals.refuse(entry, o, 100, holding);
        }
    }
}

}  // namespace

// A parameter that is not a star is left alone without a message.
void d2con_check_transform_selection(D2con_vector* vector, Zor_par* star)
{
    auto* stars = dynamic_cast<Zor_star*>(star);
    if (stars == nullptr)
        return;
    Refusals refusals;
    if (mirrors(vector))
        check_mirroring(vector, stars, refusals);
    check_absolute(stars, refusals);
    // Removal waits until here because both walks step on with get_next() from the current entry,
    // and the second check must still see entries the first refused.
    refusals.take_out_of(stars);
}

bool d2con_group_holds_world(Zor_object* group) { return group != nullptr && holds_world(group); }
bool d2con_graphinst_holds_world(Zor_object* instance) { return instance != nullptr && holds_world(instance); }
bool d2con_group_holds_absolute(Zor_object* group) { return group != nullptr && holds_absolute(group); }
bool d2con_graphinst_holds_absolute(Zor_object* instance) { return instance != nullptr && holds_absolute(instance); }

void d2con_star_collect_objects(Zor_par* star, Zor_group_rec* group)
{
    if (group == nullptr)
        return;
    // Cleared before the star is checked, so a parameter that is not a star leaves an empty group
    // and not the old contents.
    group->clear();
    auto* stars = dynamic_cast<Zor_star*>(star);
    if (stars == nullptr)
        return;
    for (Zor_par* entry = stars->first(); entry != nullptr; entry = entry->get_next()) {
        Zor_object* o = entry->get_object();
        // Objects whose eval() fails are left out, and one selected twice is stored once, at its
        // first place in the selection's order.
        if (o != nullptr && o->eval() && !group->is_object_present(o))
            group->store_object(o, false);
    }
}
