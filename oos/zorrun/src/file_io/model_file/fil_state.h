#pragma once

// The process-wide state of the model file writer and reader.
//
// One writer works at a time: its context (output buffer, basket, kind,
// switches, marker, counts) is global because value records reach it
// without a handle. A writer made inside another (an external layer, a lock
// file, an in-memory copy) saves the context when it starts and gives it
// back when it ends.
//
// The reading state is global for the same reason. Reads nest (a model
// refers to a user definition, a value holds a basket): every reader saves
// the state it replaces and restores it when it is destroyed.

#include "dbm/dbm_defs.h"
#include "model_file/fil_object_list.h"
#include "runtime/zor_dynstring.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include <unordered_set>

class fil_buffer_class;
class session_translator;
class number_translator;
class Zor_fil_model_input_class;
class Zor_fil_model_output_class;
class Fil_ud_file_table;
class Fil_type_table;
class Zor_stop_interface;
class Zor_fut_mapped_file;
class mem_map_ahead;

// A session whose record the writer has announced, and the file number of
// its first number.
struct Fil_asked_session {
    int64_t session = -1;
    uint32_t file_base = 0;
};

struct Fil_write_context {
    fil_buffer_class* buffer = nullptr;
    int fd = -1;
    Zor_basket_rec* basket = nullptr;
    zor_node_rec* kind = nullptr;
    zor_boolean save_evaluated = true;
    zor_boolean inherited_only = false;
    uint8_t application_byte = 1;
    int32_t object_count = 0;
    int32_t action_count = 0;
    int marker = dbm_invalid_marker;
    Fil_ud_file_table* ud_table = nullptr;
    // Set from a writer's construction to its destruction.
    zor_boolean active = false;
    // Set by callers that write beside an active writer (lock files, copies).
    zor_boolean auxiliary = false;
    // Set while a configuration is written (views lose their layer display).
    zor_boolean view_switch = false;
    Zor_object* external_layer = nullptr;
    Zor_object* dissolved = nullptr;
    int uda_marker = dbm_invalid_marker;
    // The reason given to the WRITE_TO_FILE running now.
    const Dbm_reason* reason = nullptr;
    // A save that cannot be represented (too many sessions) or whose
    // writing failed otherwise.
    zor_boolean broken = false;
    // The writer whose context this is (handed to WRITE_TO_FILE).
    Zor_fil_model_output_class* writer = nullptr;
    // While a save that the user may stop writes its body: the reason it
    // names to the STOP answer (null otherwise), and whether it was stopped.
    const char* stop_reason = nullptr;
    // The STOP answer installed when that save began, asked for every
    // object the save writes.
    Zor_stop_interface* stop = nullptr;
    zor_boolean stopped = false;
    // The upper half of the last number whose session record was asked for:
    // the numbers that follow mostly share it, and then there is nothing to
    // announce. Reset with the file session numbers.
    int64_t asked_session = -1;
    // The file number of that session's first number (its counter bits
    // clear): numbers of the asked session need no look-up in the table.
    uint32_t asked_file_base = 0;
    // The sessions asked for before it, the latest first (-1 unused): a
    // dimension's numbers and those of the text properties and texts it
    // names, made in other sessions, come in turn. All are announced
    // already; forgotten when the asked session is reset.
    std::array<Fil_asked_session, 3> earlier_sessions{};
    // The writer's answers by object type (fil_write_types.h); null outside
    // a writer.
    Fil_type_table* types = nullptr;
    // Objects the caller wants written though the root filter leaves them
    // out (the views a save finds on screen); null for none.
    const std::vector<Zor_object*>* kept = nullptr;
    // Set from the actions pass of a writer on: the pass clears the marks of
    // what it met last (the release then walks nothing); anything that reads
    // marks after that sets them again first (fil_keep_marks).
    zor_boolean clearing_marks = false;
};

// Constant-initialised and reached inline, like the reading state below:
// the writer asks for it for every word it stores.
extern constinit Fil_write_context fil_write_context;
inline Fil_write_context& fil_wc() noexcept { return fil_write_context; }

// An unresolved reference: read again at the end of the read. The place to
// store the object is a parameter, an entry of an id record, a user
// attribute, or a caller's slot inside a value being read.
struct Fil_unresolved {
    enum Kind : uint8_t { slot, parameter, id_entry, attribute };
    Kind kind = slot;
    Zor_object** place = nullptr;
    Zor_par* par = nullptr;
    Zor_object* object = nullptr;
    int index = 0;
    std::string name;
    std::string text;
    // What the place held before the reference was read.
    Zor_object* previous = nullptr;
    int32_t position = 0;
    Zor_basket_rec* basket = nullptr;
    // The value whose reading queued the entry (entries go when it does).
    const Zor_value* value = nullptr;
};
using Fil_unresolved_list = std::vector<Fil_unresolved>;

struct Fil_read_state {
    fil_buffer_class* buffer = nullptr;
    uint32_t word = 0;
    Zor_basket_rec* basket = nullptr;
    zor_node_rec* kind = nullptr;
    uint32_t file_number = 0;
    int32_t file_version = -1;
    zor_boolean save_evaluated = true;
    zor_boolean overwrite = false;
    zor_boolean keep_numbers = true;
    session_translator* sessions = nullptr;
    number_translator* numbers = nullptr;
    Fil_unresolved_list* unresolved = nullptr;
    Fil_object_list* check_list = nullptr;
    Zor_group_rec* user_attrib_group = nullptr;
    Zor_group_rec* redisplay_group = nullptr;
    zor_boolean collect = false;
    Zor_object* nested_root = nullptr;
    // An external layer's load met the layer's own record (the object
    // numbered as the file's header is).
    zor_boolean root_record_read = false;
    zor_boolean reading = false;
    int32_t record_version_position = 0;
    int32_t version_position = 0;
    int32_t value_position = 0;
    uint8_t value_version = 0;
    Zor_fil_model_input_class* reader = nullptr;
    Zor_dynstring file_name;
    // The value being read (whose queued slots live inside it).
    const Zor_value* value = nullptr;
    int depth = 0;
    // The list of the objects this read created (as opposed to found in
    // memory), its own list for the passes too; each carries
    // flag_read_fresh until the read ends.
    Fil_object_list* fresh = nullptr;
    // Tells the read owning `fresh` from a later one at the same address.
    uint64_t read_serial = 0;
    // The objects found in memory that a record of this read took: a
    // second record of one of them is a damaged file's.
    std::unordered_set<const Zor_object*>* read_over = nullptr;
    // The mapped file under `buffer`, whose passed pages the body's loop
    // hands back; none for bytes in memory.
    Zor_fut_mapped_file* mapped = nullptr;
    // The blocks mapped ahead for this read's records, told its place in
    // `mapped` (a read nested in it has its own, which does nothing).
    mem_map_ahead* ahead = nullptr;
    // A copy into an instance of a user-defined action: a reference out of
    // this basket that finds nothing stays empty, for the instance's own
    // parameter object that the definition links in afterwards (a repair
    // object there would hide it for good).
    Zor_basket_rec* unresolved_outside_empty = nullptr;
    // The last reference read was left empty so.
    zor_boolean reference_left_empty = false;
    // Objects that plain references of this read found in the basket read
    // into, by their stored number: a drawing's annotations name the same
    // few property objects again and again. Valid while no session record
    // was read since (it would change the numbers) and no object table
    // changed an answer (Dbm_object_table::answer_changes).
    struct Found_reference {
        Zor_basket_rec* basket = nullptr;
        uint32_t stored = 0;
        uint32_t number = 0;
        Zor_object* object = nullptr;
        uint64_t changes = 0;
    };
    static constexpr std::size_t found_references = 8;
    std::array<Found_reference, found_references> found{};
    // Where in the order of the basket read into (`basket`) the next
    // object a reference into it names is looked for first: one past the
    // last one found there (each nested basket read has its own). The writer puts the
    // actions in the order of their results, so an action's result mostly
    // stands there; any other place costs the look-up it would have.
    uint32_t next_order_place = 0;
};

// Constant-initialised, so that it is usable before any dynamic
// initialisation; the accessor is inline because the reader asks for it at
// every step of every record.
extern constinit Fil_read_state fil_read_state;
inline Fil_read_state& fil_rs() noexcept { return fil_read_state; }

// Drops every queued reference whose place lies inside the parameter (and
// its members), or that was queued while the value was read; called before
// the reader deletes either.
void fil_forget_unresolved(const Zor_par* par);
void fil_forget_unresolved(const Zor_value* value);
