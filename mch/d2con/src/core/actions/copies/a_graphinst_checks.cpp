// The checks and orderings of the graphical-instance commands: turned
// instances in a selection, the members' drawing order, the further rows
// and the count parameters.

#include "actions/copies/a_graphinst.h"

#include "d2con_core/o_vector.h"

#include "d2con_core/s_application.h"
#include "d2con_core/s_globals.h"

#include "basic_core/s_event_dialog.h"
#include "basic_records/v_node_reference.h"
#include "basic_schema/basic_nodes_events.h"
#include "d23bs_core/o_number.h"
#include "dbm/dbm_journal_off.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_menus.h"

#include <cmath>
#include <limits>

Zor_star* d2con_star_par(Zor_action* action, zor_node_rec* star_node)
{
    // A null action and a parameter that is no star both come back as null, so a caller has a
    // single pointer to test. The functions here that take a star accept that null.
    return action != nullptr ? dynamic_cast<Zor_star*>(action->find_par(star_node)) : nullptr;
}

std::vector<Zor_object*> d2con_star_objects(Zor_star* star)
{
    std::vector<Zor_object*> objects;
    // A null star gives an empty list. Elements without an object are skipped, so an index in the
    // result need not match the element's place in the star. An object held by two elements is
    // listed twice.
    for (Zor_par* e = star != nullptr ? star->first() : nullptr; e != nullptr; e = e->get_next())
        if (e->get_object() != nullptr)
            objects.push_back(e->get_object());
    return objects;
}

// The action may be null only while nothing turns, because it is read as soon as one element has
// to be removed.
void d2con_remove_turned_graphinsts(Zor_star* star, Zor_action* action)
{
    if (star == nullptr)
        return;
    // Removal waits until the walk is over, because deleting an element inside the loop would
    // destroy the link that get_next() still has to read.
    std::vector<Zor_par*> turned;
    for (Zor_par* e = star->first(); e != nullptr; e = e->get_next()) {
        const D2con_graphinst* instance = dynamic_cast<D2con_graphinst*>(e->get_object());
        // Objects that are not graphical instances fail the cast and stay in the star.
        if (instance != nullptr && d2con_graphinst_turns(*instance->record())) {
            mes_report_error(d2con_application(), 96, 2,
                             "A graphical instance will be removed from the selection set.\nIt's transformation "
                             "vector consists at least partly of mirroring or rotation");
            turned.push_back(e);
        }
    }
    if (turned.empty())
        return;
    const Dbm_journal_off journal_off;
    for (Zor_par* e : turned) {
        Zor_object* instance = e->get_object();
        star->remove_par(e);
        // A move took its members out of the model: the instance comes
        // back. The removed parameter goes, and with it the instance's
        // registration with the action.
        if (!action->first_exec_on() && instance != nullptr)
            instance->set_undeleted();
        delete e;
    }
}

// ---- drawing order ------------------------------------------------------------------------------

namespace {
// The key of one member, read once before sorting so that the comparisons send no further node
// events.
struct Keyed {
    Zor_object* object;
    double depth;
    bool plane;
};

// Leaves the depth untouched and returns false when the object does not answer the event or
// answers it without an object.
bool depth_of(Zor_object* object, double* depth)
{
    Zor_object* z = nullptr;
    if (!object->handle_node_event(&n_d2con_d2, &z) || z == nullptr)
        return false;
    *depth = d2con_length_value(z);
    return true;
}
}  // namespace

void d2con_graphinst_sort_members(D2con_graphinst_rec& r)
{
    std::vector<Keyed> keyed;
    std::vector<Zor_object*> unkeyed;
    for (Zor_object* o : r.member_list()) {
        double depth = 0.0;
        if (depth_of(o, &depth))
            keyed.push_back({o, depth, o->handle_node_event(&n_d2con_plane, nullptr) != 0});
        else
            unkeyed.push_back(o);
    }
    // A bubble sort: equal depths keep their order except that planes move
    // before the others.
    for (std::size_t pass = 1; pass < keyed.size(); ++pass)
        for (std::size_t j = 0; j + 1 < keyed.size(); ++j) {
            // Members line(2), plane(2), line(1) become plane(2), line(1), line(2) after the first
            // pass and line(1), plane(2), line(2) after the second. The number of passes is fixed
            // by the size, so the loop ends whatever the depths are.
            const Keyed& a = keyed[j];
            const Keyed& b = keyed[j + 1];
            const bool equal = !(a.depth < b.depth) && !(b.depth < a.depth);
            if (a.depth > b.depth || (equal && !a.plane && b.plane))
                std::swap(keyed[j], keyed[j + 1]);
        }
    // Each member is already held in one of the two vectors, so the list can be emptied and
    // refilled without losing any.
    r.members.clear();
    for (const Keyed& k : keyed)
        r.members.store_object(k.object, false);
    for (Zor_object* o : unkeyed)
        r.members.store_object(o, false);
}

// ---- further rows and counts ---------------------------------------------------------------------

int16_t d2con_graphinst_count(Zor_object* number)
{
    const Basic_dreal* v = number != nullptr ? zor_record_of<D23bs_number>(number) : nullptr;
    // NaN has to be caught here: it would pass both range tests below and reach a cast that is
    // undefined for it.
    if (v == nullptr || std::isnan(v->data))
        return 0;
    // 2.9 gives 2 and -2.9 gives -2. The limits are tested on the double, before the cast, because
    // casting a value outside the 16-bit range is undefined; 40000 therefore gives 32767.
    const double t = std::trunc(v->data);
    if (t > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    if (t < std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(t);
}

void d2con_graphinst_add_row(Zor_object* number, Zor_object* vector, int16_t& count, D2con_graphinst_rec* record,
                             zor_boolean& ok)
{
    // The count is also the index of the next free entry, so it must not be negative on entry.
    if (count >= D2con_graphinst_rec::extra_capacity) {
        ok = false;
        return;
    }
    if (ok)
        ok = number != nullptr && number->eval();
    if (ok)
        ok = vector != nullptr && vector->eval();
    // The vector's record is read only after its evaluation has succeeded. An object that is not a
    // D2con_vector gives null and fails the row like a failed evaluation.
    const D2con_copy_rec* v = ok ? zor_record_of<D2con_vector>(vector) : nullptr;
    if (v == nullptr) {
        ok = false;
        return;
    }
    // Step and count of a row share one index, and the counter moves last. With a count of 2,
    // entry 2 is filled and the count becomes 3; a call that fails earlier leaves record and count
    // as they were.
    record->extra_steps[static_cast<std::size_t>(count)] = v->matrix;
    record->extra_counts[static_cast<std::size_t>(count)] = d2con_graphinst_count(number);
    ++count;
}

void d2con_graphinst_check_count(Zor_par* par, const Dbm_reason* reason)
{
    if (par == nullptr || reason != &dbm_pre_or_post_for_dialog || !par->is_set())
        return;
    Zor_object* number = par->get_object();
    const Basic_dreal* v = number != nullptr ? zor_record_of<D23bs_number>(number) : nullptr;
    // The untruncated value is tested, so -0.5 is reported although it would count as 0. The
    // negated comparison lets NaN pass without a message.
    if (v == nullptr || !(v->data < 0.0))
        return;
    mes_report_error(d2con_application(), 39, 2, "Number is negative");
    // The event carries the parameter's own node, which is how the dialog learns which parameter
    // is meant. The value itself is not unset here.
    Zor_event* event = dbm_new_event(&n_basic_prop_or_par_event);
    if (auto* reference = dynamic_cast<Basic_node_reference*>(event != nullptr ? event->get_value() : nullptr))
        reference->node = par->get_node();
    basic_event_dialog().post_event(event);
}
