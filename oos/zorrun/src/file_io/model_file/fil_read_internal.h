#pragma once

// The steps of the model file reader shared by its source files.

#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"
#include "model_file/fil_buffer.h"
#include "model_file/fil_format.h"
#include "model_file/fil_state.h"

#include <cstddef>
#include <cstdint>

// fil_read_next_word for the reader's own steps: a record takes a dozen
// words, and the call around the buffer's read cost as much as the read.
inline uint32_t fil_next_word() noexcept
{
    Fil_read_state& rs = fil_rs();
    rs.word = rs.buffer != nullptr ? static_cast<uint32_t>(rs.buffer->get_int()) : 0;
    return rs.word;
}

// fil_read_version_byte, inline for the same reason.
inline uint8_t fil_version_byte() noexcept
{
    Fil_read_state& rs = fil_rs();
    rs.version_position = rs.buffer->get_position();
    return static_cast<uint8_t>(rs.buffer->get_char());
}

// dbm_node_set_attribute(node, mask, true) for the marks every record of a
// node sets: the call only while one of the bits is missing.
inline void fil_mark_node(zor_node_rec* node, uint32_t mask)
{
    if (node != nullptr && !dbm_node_has_attribute(node, mask))
        dbm_node_set_attribute(node, mask, true);
}

// Whether an action of the node read from a file has its parameters made
// as their records are read (fil_read_new_action_pars): each one is then
// made as it would be with the action, since no optional can answer for
// it and no parameter event can look at the list while it grows; `victims`
// tells whether a node of its tree is a victim's.
bool fil_pars_made_as_read(const zor_node_rec* action_node, bool& victims);
// The parameter list of an action made without one
// (Dbm_action_pars_by_reader), each parameter made just before it is read
// and those the file does not give after the read, in node order; answers
// the node of the first parameter not read, as fil_read_par_list.
zor_node_rec* fil_read_new_action_pars(Zor_action* action, zor_node_rec* node);
// Reads the queued references again; entries whose place stays empty are
// reported (and false answered), or handed on to the enclosing read's list.
zor_boolean fil_resolve_unresolved(zor_boolean embedded, Fil_unresolved_list* hand_on = nullptr);
// Frees the list the body reader reads the properties of plain objects
// into (at the end of a read: the next may meet another schema).
void fil_forget_property_scratch();
// Queues a reference read at `position` that found nothing.
void fil_queue_unresolved(Fil_unresolved entry);
// The passes after a body: property checks (objects whose properties are
// not set yet go to `deferral` when given), state changes, user-attribute
// back references.
void fil_post_read_passes(Fil_object_list* deferral);
// The basket's passes after a load: ids entered again, values made
// consistent. The walk that looks for ids also does what a load leaves to
// be done for every object, so that a large model is walked twice, not four
// times: with `resize_tables`, the user-attribute tables of included nested
// models are fitted; with `clear_just_loaded`, the objects lose their
// just-loaded mark. Without `make_consistent` the values are not asked (the
// read made none that would answer, see Fil_consistency_scope). With
// `clear_read_fresh` the objects lose the mark of the read that made them;
// answers how many had it.
std::size_t fil_post_load_passes(Zor_basket_rec* basket, bool resize_tables = false, bool clear_just_loaded = false,
                                 bool make_consistent = true, bool clear_read_fresh = false);
// Whether a read into a basket can have left a value to make consistent:
// the basket held something before, or a value whose class answers the
// event was made since the read began (by the read or by anyone else).
class Fil_consistency_scope {
public:
    explicit Fil_consistency_scope(const Zor_basket_rec* basket);
    bool needed() const;

private:
    bool held_before_ = true;
    uint64_t made_before_ = 0;
};
// Fits the user-attribute tables of the object's nested model when it is an
// included one (`user`: the basic model type).
void fil_resize_included_attribute_table(Zor_object* o, zor_node_rec* user);
// Reads a reference from the current word into a place of the given kind.
Zor_object* fil_read_reference_into(const Fil_unresolved& place, zor_boolean no_queue);
// The same in two steps, for callers that describe the place only when the
// reference has to wait for the end of the read (nearly every one is found
// at once): the read, given what the place holds now, and then, when
// `wait` is set, the place queued with the position the read answered.
struct Fil_reference_read {
    Zor_object* object = nullptr;
    int32_t position = 0;
    bool wait = false;
};
Fil_reference_read fil_read_reference_at(const Zor_object* previous, zor_boolean no_queue);
void fil_queue_reference(Fil_unresolved place, int32_t position);
// True when the buffer can be positioned there.
zor_boolean fil_position_ok(int64_t position);
// Reads the value record whose first word is the current word; the value
// (new when none was given) stays the caller's.
zor_boolean fil_read_value_record(zor_node_rec* type_node, Zor_value*& value, zor_boolean skip);
// Deletes a par the reader made and no longer needs, with its queued
// references.
void fil_delete_par(Zor_par* par);
// The basket the load command fills, and the basket of the last action
// reference read.
Zor_basket_rec*& fil_loading_basket();
Zor_basket_rec*& fil_last_action_basket();
// Reads a node reference whose first word is the current word.
zor_node_rec* fil_read_node_from_current();
// Gives an object property its content and keeps the relation the content
// holds back to the object current, so that either can go first.
void fil_set_property_object(Zor_object* owner, Zor_par* par, Zor_object* content);
// The node number a record's first word names (bit 27: a user type, its
// session translated); inline for the plain number every record has.
uint32_t fil_user_type_number(uint32_t number);
inline uint32_t fil_record_type_number(uint32_t word)
{
    const uint32_t n = word & fil_low28;
    return (n & fil_marked) != 0 ? fil_user_type_number(n) : n;
}
// The node of that number when it is of the kind asked for.
zor_node_rec* fil_node_of_kind(uint32_t number, int16_t kind);
