#pragma once

// The reservations of files for writing, shared by every session on every
// computer through the lock files beside the reserved files and the lock
// information file "lockinfo.lta" in the system configuration directory.
//
// The lock information lists every reservation known to the system (the
// text form of each, list_internal), the work areas (the directories under
// which computers reach the same files, list_areas: one entry per area and
// machine), and, for this session, the files it holds open for writing
// (list_session). Entries are matched by the file name they decode to,
// never by a part of their text.
//
// Every change of a reservation takes the file lock of the lock
// information (a lock file of its own beside "lockinfo.lta", so that the
// replacement of "lockinfo.lta" never loses it), reads the list again,
// changes it and the lock files, writes it and reads it back, so that two
// sessions can neither both reserve a file nor lose each other's change.
// Only the holder of a reservation or an administrator ("-admin") may
// cancel it or give it to another user. "lockinfo.lta" is made readable
// and writable by its group, never executable.

#include "basic_values/v_basic_value.h"
#include "basic_records/v_pattern.h"
#include "file_io/his_entry.h"
#include "runtime/zor_dynstring.h"

#include <utility>
#include <vector>

class Basic_lockinfo : public Basic_value {
public:
    BASIC_VALUE_CLASS(Basic_lockinfo);

    // "model", "udot", "uda", "udv" and "external_layer".
    static zor_boolean is_lockable_kind(const zor_node_rec* kind);
    // The file's reservation from its lock file; false for an empty path.
    static zor_boolean read_reservation(const char* path, Zor_history_entry* reservation);
    static void describe_reservation(const char* path, const Zor_history_entry& reservation, Zor_dynstring* text);

    zor_boolean check_reservation(const char* path, const char* user, zor_boolean* same_user);
    zor_boolean is_open_for_write_refused(const char* path, const char* user, zor_boolean* same_user);
    zor_boolean reserve(const char* path, zor_boolean no_session, zor_node_rec* kind, const char* user);
    zor_boolean write_reservation(const char* path, Zor_history_entry reservation);
    zor_boolean open_for_write(const char* path, zor_node_rec* kind, const char* user);
    zor_boolean release(const char* path, zor_node_rec* kind);
    zor_boolean release_session(const char* path);
    zor_boolean check_before_save(const char* path);
    zor_boolean warn_if_reserved(const char* path, zor_boolean warn);
    void check_loaded_files();
    void check_loaded_files_timed();
    zor_boolean load();
    zor_boolean save();
    // The path of "lockinfo.lta", fixed the first time it is known.
    static zor_boolean get_lockinfo_path(Zor_dynstring* path);
    static zor_boolean make_lockinfo_path(const char* directory, Zor_dynstring* path = nullptr);

    void build_area_tables();
    int find_machine(const char* name) const;
    int find_area(const char* path, const char* machine) const;
    int translate_filename(const char* path, Zor_dynstring* result, const char* source, const char* target) const;
    void print(const char* title) const;

    // The entry of list_internal whose reservation is for that file; -1.
    int find_reservation_entry(const char* file) const;

    bool user_or_system = false;
    std::vector<Zor_dynstring> list_session;
    std::vector<Zor_dynstring> list_internal;
    std::vector<Zor_dynstring> list_new;
    std::vector<Zor_dynstring> list_tmp;
    std::vector<Zor_dynstring> list_areas;
    std::vector<Zor_dynstring> machines;
    std::vector<std::vector<Zor_dynstring>> translation;
    int nr_areas = 0;
    int nr_machines = 0;
    // Files this session went on with while another running session of the
    // same user held them, and that session's mark: rewriting such a
    // reservation keeps the other's mark, and the end of this session
    // leaves it held while the other still runs.
    std::vector<std::pair<Zor_dynstring, Zor_dynstring>> held_elsewhere;
};

// The process's lock information.
Basic_lockinfo& basic_lockinfo();

// The path as a normalised file path.
Zor_dynstring basic_normalised_file(const char* path);

// The script properties of the lock information and the table
// "lockinfo_standard_functions".
void basic_register_lockinfo_scripting(Kex_object_type* type);
