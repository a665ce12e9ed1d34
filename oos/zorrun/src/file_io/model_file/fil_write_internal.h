#pragma once

// The steps of the model file writer shared by its source files.

#include "dbm/dbm_defs.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_basket.h"
#include "model_file/fil_state.h"
#include "runtime/fau.h"
#include "runtime/zor_stop.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Zor_object;

// Asks for the memory of the object the walk takes next while this one is
// written: a pass over a large model otherwise waits for every object.
inline void fil_prefetch_object(const Zor_object* next)
{
    if (next != nullptr) {
        __builtin_prefetch(next);
        __builtin_prefetch(reinterpret_cast<const char*>(next) + 64);
    }
}

// Whether the user stopped the save being written; polls the STOP answer
// while a save that may be stopped runs, false otherwise. A request to end
// the program stops it too: its file would not be put in place anyway, and
// the program ends once the save is over. The loops over objects and
// actions end once it is true.
inline zor_boolean fil_write_stopped()
{
    Fil_write_context& wc = fil_wc();
    if (wc.stop_reason != nullptr && !wc.stopped &&
        (fau_replacements_held() || wc.stop->requested(wc.stop_reason)))
        wc.stopped = true;
    return wc.stopped;
}

// The head of an object or action record: the node's number with the tag,
// the node's version and the record's flag byte.
void fil_write_record_head(const zor_node_rec* node, uint32_t tag, uint8_t flags);

void fil_write_identification(zor_node_rec* kind, uint32_t identification);
void fil_write_preview_image();
// The collection pass: decides which objects and actions of the basket go
// into the file (only objects of `only_type` pass the root filter when one
// is given), marks and counts them.
// With `order` the basket's objects are also answered there, in the order
// the pass met them; with `numbers` the numbers whose sessions they
// announce (fil_note_session_numbers), as they stood when the pass met them.
void fil_collect_basket(Zor_basket_rec* basket, zor_node_rec* only_type,
                        std::vector<Zor_object*>* order = nullptr, std::vector<int32_t>* numbers = nullptr);
// Before a step that reads the writer's marks once its actions pass began
// (a nested basket's collection or write, an object's write): the marks the
// pass cleared are set again, and the pass clears no more.
inline void fil_keep_marks()
{
    Fil_write_context& wc = fil_wc();
    if (!wc.clearing_marks)
        return;
    wc.clearing_marks = false;
    dbm_marker_restore(wc.marker);
}
// Whether `objects` are the basket's objects in its order still (the
// collection pass may change the basket). Only objects found on the list
// are looked at.
zor_boolean fil_objects_are_basket(Zor_basket_rec* basket, const std::vector<Zor_object*>& objects);
// Asks for the memory of the object some places ahead of `at` in such a
// list, for passes whose work on an object is too short to hide the wait.
inline void fil_prefetch_ahead(const std::vector<Zor_object*>& objects, std::size_t at)
{
    constexpr std::size_t distance = 16;
    if (at + distance < objects.size())
        fil_prefetch_object(objects[at + distance]);
}
void fil_collect_object(Zor_object* object);
// Forgets the property lists the writer keeps for types whose properties
// need a list (those not in use by a write now): at a writer's start and end.
void fil_drop_property_lists();
// Adds the numbers fil_write_session_numbers announces for the object to
// the list, leaving out a number of the same session as the one before
// it: announcing that session again writes nothing. Announcing the list's
// numbers in turn writes what announcing each object's numbers would.
void fil_note_session_numbers(const Zor_object* object, std::vector<int32_t>& numbers);
// The session record of the session with that index, when it is new.
void fil_write_session_of_index(int index);
// The objects a collection pass met, in its order, and the count of
// changes of the basket's model before the pass (fil_collect_basket's
// `order`); none for a walk without such a list.
struct Fil_listed_objects {
    const std::vector<Zor_object*>* objects = nullptr;
    const Zor_basket_rec* basket = nullptr;
    uint64_t changes = 0;
    // Whether the list is the basket's order still: nothing was made,
    // removed or evaluated in the basket's model since the pass began.
    bool stand(Zor_basket_rec* b) const
    {
        return b != nullptr && b == basket && b->display_changes() == changes;
    }
};
// The basket's objects in its order, as `next_object` walks them, while
// the save is not stopped: from the list while it stands (the next object
// is then known without reading the one before, and asked for some places
// ahead), from the basket itself from the first change on.
template <class Step>
void fil_walk_basket_objects(Zor_basket_rec* basket, const Fil_listed_objects& listed, Step&& step)
{
    if (basket == nullptr)
        return;
    Zor_object* o = basket->first_object();
    if (listed.stand(basket)) {
        const std::vector<Zor_object*>& objects = *listed.objects;
        for (std::size_t i = 0; o != nullptr && !fil_write_stopped();) {
            fil_prefetch_ahead(objects, i);
            step(o);
            if (!listed.stand(basket)) {
                o = Zor_basket_rec::next_object(o);
                break;
            }
            o = ++i < objects.size() ? objects[i] : nullptr;
        }
    }
    for (; o != nullptr && !fil_write_stopped(); o = Zor_basket_rec::next_object(o)) {
        fil_prefetch_object(Zor_basket_rec::next_object(o));
        step(o);
    }
}
// The actions of the basket's objects (and of the baskets nested in them)
// in dependency order.
void fil_write_actions_of_basket(Zor_basket_rec* basket, const Fil_listed_objects& listed = {});
void fil_write_action(Zor_action* action);
void fil_collect_optionals();
void fil_write_optionals();
void fil_write_ud_table();
// Whether an object's own basket is written into this file.
zor_boolean fil_nested_content_belongs(Zor_object* object);
// Stores the definition file of a user-defined node in the table in force.
void fil_store_definition(zor_node_rec* node);
// Stores the file of an external layer in the table in force: its own file
// name, else the entry the process-wide table has for it.
void fil_store_external_layer(Zor_object* layer);
void fil_write_object_par(Zor_par* par, zor_node_rec* node);
