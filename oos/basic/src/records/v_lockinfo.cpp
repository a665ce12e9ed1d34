/*
 * Manages write reservations, so that users sharing files do not overwrite one another's work. A
 * reservation is kept twice: in the lock file beside the reserved file, which decides who holds
 * it, and in the shared list "lockinfo.lta". open_for_write checks the present holder and passes
 * through reserve to write_reservation, which changes both records; release and release_session
 * undo a hold. list_session names the files this session has open for writing, and held_elsewhere
 * those that another session of the same user holds as well. Changes run under Change_lock and
 * reload the list before altering it.
 */
#include "basic_records/v_lockinfo.h"

#include "basic_records/s_lock_session.h"
#include "basic_records/s_login.h"
#include "basic_records/s_value_display.h"
#include "basic_records/v_lockfile.h"
#include "basic_records/v_sys_globals.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/dbm_modes.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_type_locator.h"
#include "kex/kex_symbol.h"
#include "runtime/fut.h"
#include "runtime/mes.h"
#include "runtime/mif_buffer.h"
#include "runtime/zor_version.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr const char* reserved_comment = "reserved for write access\n";
// Stored in the comment of a reservation and searched for there later. With another text here,
// lock files already written would read as held by a session.
constexpr const char* no_session = "no session\n";

zor_node_rec* tmp_kind()
{
    return &n_basic_zor_blob_type_enum_tmp;
}

// Empty until make_lockinfo_path fills it; after that the path stays the same for the rest of the
// run.
Zor_dynstring& lockinfo_path()
{
    static auto* path = new Zor_dynstring;
    return *path;
}

std::unique_ptr<Zor_value> handle_of(const char* path)
{
    Zor_value* name = nullptr;
    loc_string_to_symb_name(&name, path, tmp_kind());
    return std::unique_ptr<Zor_value>(name);
}

Zor_dynstring login()
{
    return basic_login_name();
}

Zor_dynstring user_or_login(const char* user)
{
    return user != nullptr && user[0] != 0 ? Zor_dynstring(user) : login();
}

bool lockable_path(const char* path, const zor_node_rec* kind)
{
    // A null kind means that the caller does not know it or has already tested it, and then the
    // path alone decides.
    return path != nullptr && path[0] != 0 && (kind == nullptr || Basic_lockinfo::is_lockable_kind(kind));
}

void report(int number, const char* text, const char* argument)
{
    loc_report_long_message(basic_application(), number, MES_ERROR, text, argument);
}

void report_list_not_written(const char* path)
{
    report(0,
           "\nSorry, the list of reservations\n%s\ncannot be changed - missing access rights?\nNo file can be "
           "reserved for writing without it.\n\nWay out:\n- Give the folder of the list a group of all its users "
           "(set-group-id)\n  and them a umask that leaves it writable for the group, or\n- Open the model "
           "read_only.\n",
           path);
}

// The file lock around every change of the reservations. Held by the
// process once: the operations it brackets call one another. A guard that
// another user made may be read-only for us: flock locks it all the same.
// Without a guard nothing may change the list (held() is false).
class Change_lock {
public:
    Change_lock()
    {
        // Only the outermost guard opens and locks the file; inner ones just count. reserve,
        // write_reservation, load and save each make one, so opening a file nests several deep.
        if (depth()++ > 0)
            return;
        Zor_dynstring path;
        if (!Basic_lockinfo::get_lockinfo_path(&path))
            return;
        Zor_dynstring directory, base;
        fut_get_dirname_basename(path, &directory, &base);
        // For "/cfg/lockinfo.lta" the guard is "/cfg/.lockinfo.lta.lck". It is a file of its own,
        // because the list itself is written anew while the lock is held.
        const Zor_dynstring guard = directory + "/." + base + ".lck";
        fd() = ::open(guard, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0664);
        if (fd() < 0 && errno == EACCES)
            fd() = ::open(guard, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        // flock waits until the other process is done. A signal can break off the wait with EINTR,
        // and then it is simply started again.
        if (fd() >= 0)
            while (::flock(fd(), LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    static bool held() { return fd() >= 0; }
    ~Change_lock()
    {
        // The count is lowered even if no guard could be opened, so that the next outermost one
        // tries afresh.
        if (--depth() > 0 || fd() < 0)
            return;
        ::flock(fd(), LOCK_UN);
        ::close(fd());
        // The guard file stays on disk. If it were deleted, a waiting process could lock the old
        // file while a newcomer locks a new one, and both would go on.
        fd() = -1;
    }
    Change_lock(const Change_lock&) = delete;
    Change_lock& operator=(const Change_lock&) = delete;

private:
    static int& depth()
    {
        static int d = 0;
        return d;
    }
    static int& fd()
    {
        static int f = -1;
        return f;
    }
};

// The reservation text of a file now: version 1, this session's user or
// the given one, this computer and program unless the file's current
// reservation is the same user's; held by the session that `mark` names.
Zor_history_entry new_reservation(const char* path, const Zor_dynstring& user, zor_boolean without_session,
                                  const Zor_dynstring& mark)
{
    Zor_history_entry current;
    Basic_lockinfo::read_reservation(path, &current);
    Zor_history_entry r;
    r.update_user_data();
    // Reserving again keeps the date too: a file its user reserved on Monday and opens again on
    // Tuesday still shows Monday.
    if (!current.user.is_empty() && current.user == user) {
        r.date = current.date;
        r.machine = current.machine;
        r.product_name = current.product_name;
    }
    r.user = user;
    r.version = 1;
    r.filename = path;
    r.comment = reserved_comment;
    // Exactly one of the two follows the fixed text, which is how held_by_a_session can tell the
    // cases apart.
    r.comment += without_session ? Zor_dynstring(no_session) : mark;
    r.data_to_string(true);
    return r;
}

// Whether this session may change the reservation that the file has now.
bool may_change(const Zor_history_entry& current, const Zor_history_entry& wanted)
{
    // For a release the wanted user is empty and the last test cannot succeed, so another user's
    // reservation then yields only to fut_admin.
    return current.user.is_empty() || current.user == login() || fut_admin || current.user == wanted.user;
}

bool held_by_a_session(const Zor_history_entry& r)
{
    // A reservation can outlive its session: it then names the user still, but carries the "no
    // session" text.
    return !r.user.is_empty() && std::strstr(r.comment, no_session) == nullptr;
}

using Held_elsewhere = std::vector<std::pair<Zor_dynstring, Zor_dynstring>>;

Held_elsewhere::iterator find_held(Held_elsewhere& held, const Zor_dynstring& file)
{
    return std::find_if(held.begin(), held.end(), [&](const auto& e) { return e.first == file; });
}
}  // namespace

Zor_dynstring basic_normalised_file(const char* path)
{
    // The lists compare file names as plain text, so a path must pass through here before it is
    // stored or looked up. Null and empty both give an empty name.
    Zor_dynstring n = path != nullptr ? path : "";
    if (!n.is_empty())
        fut_normalize_dirname(n, false);
    return n;
}

Basic_lockinfo& basic_lockinfo()
{
    static auto* info = new Basic_lockinfo;
    return *info;
}

// ---- the value --------------------------------------------------------------------------------

BASIC_DEFINE_POOL(Basic_lockinfo, "lockinfo")

Basic_lockinfo::Basic_lockinfo() = default;
Basic_lockinfo::~Basic_lockinfo() = default;

Basic_lockinfo& Basic_lockinfo::operator=(const Basic_lockinfo&) = default;

// The reservations and areas of another value; this session's files and
// the tables stay.
void Basic_lockinfo::COPY(const Zor_value* source, int)
{
    const auto* other = dynamic_cast<const Basic_lockinfo*>(source);
    if (other == nullptr || other == this)
        return;
    // load() brings the list from disk in through here. It can therefore run at any time without
    // forgetting which files this session has open.
    list_internal = other->list_internal;
    list_areas = other->list_areas;
    user_or_system = other->user_or_system;
}

zor_boolean Basic_lockinfo::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    const Kex_symbol_rec* list = cell->deref();
    if (!kex_init_group_read(list))
        return false;
    // The old list is dropped before the new one is checked, so an element that is not a string
    // leaves the part read so far.
    list_internal.clear();
    element_pointer at = nullptr;
    for (kex_group_get_first(list, &at); at != nullptr; kex_group_next(&at)) {
        const char* text = kex_get_string_readonly(at);
        if (text == nullptr)
            return false;
        basic_list_add(list_internal, text);
    }
    return true;
}

void Basic_lockinfo::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    for (const Zor_dynstring& e : list_internal)
        basic_store_string(cell, e);
}

zor_boolean Basic_lockinfo::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = basic_in_version(input, 0);
    // Both texts are read before a member changes; a failed read keeps the old lists.
    Zor_dynstring reservations, areas;
    if (in == nullptr || !in->get_string(reservations) || !in->get_string(areas))
        return false;
    list_internal = basic_list_split(reservations);
    list_areas = basic_list_split(areas);
    return true;
}

zor_boolean Basic_lockinfo::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = basic_out(output);
    return out != nullptr && out->put_string(basic_list_join(list_internal)) && out->put_string(basic_list_join(list_areas));
}

BASIC_NODE_OF(Basic_lockinfo, n_basic_lockinfo)

bool Basic_lockinfo::operator==(const Zor_value& other) const
{
    bool equal = false;
    if (basic_compare_decided(*this, other, "Basic_lockinfo", &equal))
        return equal;
    const auto& o = static_cast<const Basic_lockinfo&>(other);
    // Entries are looked up one by one, so their order does not matter: "a, b" equals "b, a".
    // Areas and session files take no part.
    if (o.list_internal.size() != list_internal.size() ||
        basic_list_join(o.list_internal).strlen() != basic_list_join(list_internal).strlen())
        return false;
    for (const Zor_dynstring& e : o.list_internal)
        if (!basic_list_contains(list_internal, e))
            return false;
    return true;
}

// ---- reservations -------------------------------------------------------------------------------

zor_boolean Basic_lockinfo::is_lockable_kind(const zor_node_rec* kind)
{
    return kind == &n_basic_zor_blob_type_enum_model || kind == &n_basic_zor_blob_type_enum_udot ||
           kind == &n_basic_zor_blob_type_enum_uda || kind == &n_basic_zor_blob_type_enum_udv ||
           kind == &n_basic_zor_blob_type_enum_external_layer;
}

zor_boolean Basic_lockinfo::read_reservation(const char* path, Zor_history_entry* reservation)
{
    // Emptied first, so a caller never sees what the object held before. The result is false only
    // for an empty path; a file nobody reserved gives true with an empty user.
    reservation->reset();
    if (path == nullptr || path[0] == 0)
        return false;
    Basic_lockfile lock(path);
    lock.read();
    *reservation = lock.reservation;
    return true;
}

void Basic_lockinfo::describe_reservation(const char* path, const Zor_history_entry& r, Zor_dynstring* text)
{
    const struct {
        int number;
        const char* text;
        const char* argument;
    } lines[] = {
        {258, "file                : '%s'\n", path},      {260, "is reserved by user : '%s'\n", r.user},
        {259, "since               : '%s'\n", r.date},    {261, "on computer         : '%s'\n", r.machine},
        {262, "with Tarsel version : '%s'\n", r.product_name},
    };
    // Lines are added to the text and do not replace it. One without a translation is left out.
    for (const auto& l : lines)
        if (const char* line = mes_translate_message(basic_application(), l.number, MES_ERROR, l.text, l.argument))
            *text += line;
}

int Basic_lockinfo::find_reservation_entry(const char* file) const
{
    if (file == nullptr || file[0] == 0)
        return -1;
    // The list holds reservations as text, so each one is parsed to get at its file name. The
    // index starts at 0, and -1 means not found.
    for (std::size_t i = 0; i < list_internal.size(); ++i)
        if (Zor_history_entry(list_internal[i]).filename == file)
            return static_cast<int>(i);
    return -1;
}

// True means that opening must not go on. The answer is false for a free file, true for another
// user's, and for the same user it depends on whether a session still holds the file.
zor_boolean Basic_lockinfo::check_reservation(const char* path, const char* user, zor_boolean* same_user)
{
    if (path == nullptr || path[0] == 0)
        return false;
    *same_user = false;
    Zor_history_entry r;
    read_reservation(path, &r);
    if (r.user.is_empty())
        return false;
    Zor_dynstring description;
    describe_reservation(path, r, &description);
    if (r.user != user_or_login(user)) {
        report(257, "No open for write access of this file possible - already reserved by other user:\n\n%s\n",
               description);
        return true;
    }
    *same_user = true;
    // The user's own reservation left by a finished session: nobody is working on the file, so no
    // question is needed.
    if (std::strstr(r.comment, no_session) != nullptr)
        return false;
    if (const char* danger = mes_translate_message(basic_application(), 256, MES_ERROR,
                                                   "\nDanger of unintended overwriting.\n"))
        description += danger;
    Basic_value_display_interface& display = basic_value_display();
    // The first button, Continue, is choice 0 and the second one stops. In batch, or where nobody
    // can be asked, the message below is shown and the opening goes on.
    if (!fut_batch && display.can_ask())
        return display.choice(basic_application(), 26, MES_QUESTION,
                              "File maybe already opened for write access by yourself? :\n\n%s\n[Continue] [   Stop   ]",
                              description) != 0;
    report(263, "File maybe already opened for write access by yourself? Going on anyway.\n\n%s\n", description);
    return false;
}

zor_boolean Basic_lockinfo::is_open_for_write_refused(const char* path, const char* user, zor_boolean* same_user)
{
    *same_user = false;
    if (path == nullptr || path[0] == 0)
        return false;
    const Zor_dynstring normalised = basic_normalised_file(path);
    // A file that does not exist yet, or whose kind takes no reservation, cannot be refused.
    if (!fut_test_access_rights(normalised, 'e') ||
        !is_lockable_kind(glob_type_locator().get_file_type(normalised)))
        return false;
    // Has to be tested before the reservation, which would show this session's own hold and lead
    // to the question about a second session.
    if (basic_list_contains(list_session, normalised)) {
        report(268, "\nFile %s\nalready opened for write access in this session.\n", normalised);
        return true;
    }
    return check_reservation(normalised, user, same_user);
}

// For a path that takes no reservation the result is true, so callers can go on without a special
// case.
zor_boolean Basic_lockinfo::reserve(const char* path, zor_boolean without_session, zor_node_rec* kind, const char* user)
{
    if (!lockable_path(path, kind))
        return true;
    Change_lock lock;
    const Zor_dynstring normalised = basic_normalised_file(path);
    if (without_session)
        basic_list_remove(list_session, normalised);
    // If another running session of the user has the file too, its mark is written again instead
    // of ours, and its hold survives this change.
    const auto held = find_held(held_elsewhere, normalised);
    const Zor_dynstring mark = held != held_elsewhere.end() ? held->second : basic_session_mark();
    return write_reservation(normalised, new_reservation(normalised, user_or_login(user), without_session, mark));
}

zor_boolean Basic_lockinfo::write_reservation(const char* path, Zor_history_entry reservation)
{
    if (path == nullptr || path[0] == 0)
        return false;
    Change_lock lock;
    // Fetches what other processes have stored since the last read. As the lock is already held,
    // the save below cannot drop their entries.
    load();
    const Zor_dynstring normalised = basic_normalised_file(path);
    Zor_history_entry current;
    read_reservation(normalised, &current);
    // Looks at the lock file just read, not at the list, so a reservation missing from the list is
    // respected as well.
    if (!may_change(current, reservation)) {
        Zor_dynstring description;
        describe_reservation(normalised, current, &description);
        report(257, "No open for write access of this file possible - already reserved by other user:\n\n%s\n",
               description);
        return false;
    }
    // The entry of the former holder goes first, since a file has one entry at most.
    const int stale = find_reservation_entry(current.user.is_empty() ? normalised : current.filename);
    if (stale >= 0)
        list_internal.erase(list_internal.begin() + stale);
    // Needed for a release too: the empty reservation carries no name, and Basic_lockfile derives
    // the path of the lock file from this field.
    reservation.filename = normalised;
    if (!reservation.user.is_empty())
        reservation.data_to_string(true);
    Basic_lockfile lockfile(reservation);
    // With an empty user this deletes the lock file, and no new entry is added to the list below.
    zor_boolean written = lockfile.write();
    if (!reservation.user.is_empty() && written) {
        const int old = find_reservation_entry(normalised);
        if (old >= 0)
            list_internal.erase(list_internal.begin() + old);
        list_internal.push_back(reservation.entry);
    }
    if (!save() && !reservation.user.is_empty() && written) {
        // A reservation the shared list does not know is none: the lock
        // file goes back to what it was.
        Basic_lockfile previous(normalised);
        // If the file was free before, current is empty and write() removes the new lock file;
        // otherwise the earlier reservation is put back.
        previous.reservation = current;
        previous.write();
        written = false;
    }
    // What was written is what every session reads from now on.
    load();
    return written;
}

zor_boolean Basic_lockinfo::open_for_write(const char* path, zor_node_rec* kind, const char* user)
{
    if (!lockable_path(path, kind))
        return true;
    // Taken before the check, so that no other process can reserve the file between the look at
    // its holder and our own entry.
    Change_lock lock;
    const Zor_dynstring normalised = basic_normalised_file(path);
    Zor_history_entry before;
    // Read before reserve() overwrites the lock file, because the mark of the other session is
    // needed further down.
    read_reservation(normalised, &before);
    zor_boolean same_user = false;
    if (is_open_for_write_refused(normalised, user, &same_user))
        return false;
    // Going on beside another running session of the same user (asked, or
    // told in batch): that session keeps its hold. One that ended or was
    // killed holds nothing any more.
    auto held = find_held(held_elsewhere, normalised);
    if (held != held_elsewhere.end() && !basic_session_may_run(held->second)) {
        held_elsewhere.erase(held);
        held = held_elsewhere.end();
    }
    const Zor_dynstring other = basic_session_mark_in(before.comment);
    // Suppose session A of a user holds the file and the same user continues in session B. B notes
    // A's mark here, reserve() writes that mark back, and release_session() in B later leaves the
    // file to A.
    if (same_user && held_by_a_session(before) && !basic_session_is_own(other) && basic_session_may_run(other)) {
        if (held == held_elsewhere.end())
            held_elsewhere.emplace_back(normalised, other);
        else
            held->second = other;
    }
    if (!reserve(normalised, false, nullptr, user) || !save())
        return false;
    // A reservation made for somebody else does not count as a file this session has open.
    if (user == nullptr || user[0] == 0 || login() == user)
        basic_list_add(list_session, normalised);
    return true;
}

// Ends the reservation altogether, whereas release_session keeps it for the user and gives up only
// the session's hold.
zor_boolean Basic_lockinfo::release(const char* path, zor_node_rec* kind)
{
    if (!lockable_path(path, kind))
        return true;
    const Zor_dynstring normalised = basic_normalised_file(path);
    Zor_history_entry r;
    read_reservation(normalised, &r);
    basic_list_remove(list_session, normalised);
    basic_list_remove(list_session, r.filename);
    // A file nobody holds (a new file just written) changes no lock list.
    if (r.user.is_empty()) {
        // The list may still name a file whose lock file is gone. Only if it does not is there
        // nothing to do; otherwise the entry is cleared below.
        load();
        if (find_reservation_entry(normalised) < 0)
            return true;
    }
    Change_lock lock;
    // An empty reservation stands for removal in both places. For another user's file it is
    // refused, unless fut_admin is set.
    if (!write_reservation(normalised, Zor_history_entry()))
        return false;
    return save();
}

// The files stay reserved for the user, but marked "no session". The same user can thus open them
// next time without being asked, while others are still kept out.
zor_boolean Basic_lockinfo::release_session(const char* path)
{
    Change_lock lock;
    if (!load())
        return false;
    // An empty name stands for all files of the session.
    const Zor_dynstring only = path != nullptr && path[0] != 0 ? basic_normalised_file(path) : Zor_dynstring();
    // A copy is walked, because reserve() and the removal below both shorten list_session.
    const std::vector<Zor_dynstring> files = list_session;
    for (const Zor_dynstring& file : files) {
        if (!only.is_empty() && file != only)
            continue;
        // A file another running session of the user holds stays its own.
        const auto held = find_held(held_elsewhere, file);
        if (held != held_elsewhere.end()) {
            held_elsewhere.erase(held);
            Zor_history_entry r;
            read_reservation(file, &r);
            const Zor_dynstring mark = basic_session_mark_in(r.comment);
            // Checked against the lock file as it is now: the other session may have ended or
            // given up the file since its mark was noted. In that case the file is handled like
            // any other below.
            if (r.user == login() && held_by_a_session(r) && !basic_session_is_own(mark) &&
                basic_session_may_run(mark)) {
                basic_list_remove(list_session, file);
                continue;
            }
        }
        if (!reserve(file, true, nullptr, login()))
            return false;
    }
    return save();
}

zor_boolean Basic_lockinfo::check_before_save(const char* path)
{
    // A file that does not exist yet has nothing in it to overwrite.
    if (path == nullptr || path[0] == 0 || !fut_test_access_rights(path, 'e'))
        return true;
    if (!loc_check_file_access(path, 'w', true) || !loc_check_file_access(path, 'r', true))
        return false;
    Zor_history_entry r;
    read_reservation(path, &r);
    // A file without a reservation may be saved as well; only another user's reservation stops it.
    if (r.user.is_empty() || r.user == login())
        return true;
    Zor_dynstring description;
    describe_reservation(path, r, &description);
    report(264,
           "Loaded file no longer opened for write access - in the meantime reserved for other user \nby "
           "administrator or yourself:\n\n%s\n",
           description);
    // The session has lost the file, so a later opening is judged by the reservation and not
    // refused as already open here.
    basic_list_remove(list_session, basic_normalised_file(path));
    return false;
}

zor_boolean Basic_lockinfo::warn_if_reserved(const char* path, zor_boolean warn)
{
    if (path == nullptr || path[0] == 0)
        return false;
    const zor_boolean to_kex = mes_get_report_to_kex();
    // Messages are kept away from the script side while the lock file is read and reported. The
    // caller's setting is put back at the end.
    mes_set_report_to_kex(false);
    Zor_history_entry r;
    read_reservation(path, &r);
    // With warn off the result is false even for a reserved file.
    const bool reserved = !r.user.is_empty() && warn;
    if (reserved) {
        Zor_dynstring description;
        describe_reservation(path, r, &description);
        report(277, "File is reserved for write access\n\n%s\n", description);
    }
    mes_set_report_to_kex(to_kex);
    return reserved;
}

void Basic_lockinfo::check_loaded_files()
{
    Basic_value_display_interface& display = basic_value_display();
    Zor_basket_rec* root = dbm_global_basket();
    for (Zor_object* model = root != nullptr ? root->first_object() : nullptr; model != nullptr;
         model = Zor_basket_rec::next_object(model)) {
        Zor_basket_rec* basket = model->get_user_rec();
        // Models without a file, or already read-only, have no hold that could be lost.
        if (basket == nullptr || basket->file_name.is_empty() || basket->read_only)
            continue;
        const Zor_dynstring file = basic_normalised_file(basket->file_name);
        if (!basic_list_contains(list_session, file))
            continue;
        Zor_history_entry r;
        read_reservation(file, &r);
        if (r.user.is_empty()) {
            // Must happen before the question: open_for_write refuses a file that is still in
            // list_session, so answering Yes could not succeed.
            basic_list_remove(list_session, file);
            const char* cancelled = "Loaded file %s\nno longer opened for write access - \nreservation cancelled by "
                                    "administrator or yourself.\n";
            if (fut_batch) {
                report(265, cancelled, file);
                basket->read_only = true;
                continue;
            }
            display.bell();
            const int answer = display.choice(basic_application(), 27, MES_QUESTION,
                                              "Loaded file %s\nno longer opened for write access - \nreservation "
                                              "cancelled by administrator or yourself.\nOpen again?\n[     Yes     ] "
                                              "[      No      ]",
                                              file);
            // The first button, Yes, is answer 0. The model becomes read-only on No and also when
            // the new reservation fails.
            if (answer != 0 || !open_for_write(file, nullptr, login()))
                basket->read_only = true;
        } else if (r.user != login()) {
            if (!fut_batch)
                display.bell();
            Zor_dynstring description;
            describe_reservation(file, r, &description);
            report(264,
                   "Loaded file no longer opened for write access - in the meantime reserved for other user \nby "
                   "administrator or yourself:\n\n%s\n",
                   description);
            basic_list_remove(list_session, file);
            // No offer to reopen here, as the other user's reservation would refuse it.
            basket->read_only = true;
        }
    }
}

void Basic_lockinfo::check_loaded_files_timed()
{
    static std::time_t noted = 0;
    const std::time_t now = std::time(nullptr);
    // The first call only starts the clock. If it notes 1000, a call at 1060 does nothing and one
    // at 1061 checks.
    if (noted == 0) {
        noted = now;
        return;
    }
    if (fut_batch || dbm_loading_model || now - noted <= 60)
        return;
    check_loaded_files();
    // Taken again after the check, so that time spent on its questions does not count towards the
    // next interval.
    noted = std::time(nullptr);
}

// ---- "lockinfo.lta" ---------------------------------------------------------------------------

zor_boolean Basic_lockinfo::make_lockinfo_path(const char* directory, Zor_dynstring* path)
{
    Zor_dynstring& known = lockinfo_path();
    // The first directory given wins; later calls get the remembered path whatever they pass.
    // "/site/cfg" and "/site/cfg/" both lead to "/site/cfg/lockinfo.lta".
    if (known.is_empty()) {
        Zor_dynstring p = directory != nullptr ? directory : "";
        fut_extend_filename(p);
        const int n = p.strlen();
        if (n == 0 || (p[n - 1] != '/' && p[n - 1] != '\\'))
            p += "/";
        p += "lockinfo.lta";
        known = p;
    }
    if (path != nullptr)
        *path = known;
    return true;
}

zor_boolean Basic_lockinfo::get_lockinfo_path(Zor_dynstring* path)
{
    if (!lockinfo_path().is_empty()) {
        *path = lockinfo_path();
        return true;
    }
    // The shared list lives in the system configuration directory that the
    // site names ("-config_dir"). Without one that directory is the
    // installation's, which a run never writes: the list then lives in the
    // user's configuration directory (the lock files beside the reserved
    // files still hold every reservation for all users).
    Zor_dynstring directory;
    if (!glob_system_globals().get_config_dir(directory, fut_config_dir.is_empty())) {
        report(272,
               "The configuration directory / system does not exist and cannot be created.\nTherefore files cannot "
               "be locked.\n",
               nullptr);
        return false;
    }
    return make_lockinfo_path(directory, path);
}

// The result tells whether the path of the list is known, not whether anything was read from it.
// The area tables are rebuilt in either case.
zor_boolean Basic_lockinfo::load()
{
    Zor_dynstring path;
    const zor_boolean known = get_lockinfo_path(&path);
    // No lock information yet: nothing to read, and no guard file is made
    // for it (the start-up reads it in every run, a read-only one too).
    if (known && !fut_test_access_rights(path, 'e')) {
        build_area_tables();
        return known;
    }
    Change_lock lock;
    if (known) {
        std::unique_ptr<Zor_value> handle = handle_of(path);
        Zor_dynstring local;
        if (handle && loc_preread_zor_blob(true, handle.get(), 0, &local, tmp_kind(), 1)) {
            loc_set_access(handle.get(), tmp_kind(), nullptr, 0);
            // Something else under this name is not parsed, and the lists in memory then stay as
            // they are.
            if (glob_type_locator().get_file_kind(path) == tmp_kind()) {
                Zor_fil_model_input_class reader(tmp_kind(), nullptr, path, false,
                                                 Zor_fil_model_input_class::source_file, nullptr, true);
                // With a null pointer handed in, the reader makes a new object. COPY takes over
                // its lists, and it is deleted here.
                Zor_value* read = nullptr;
                if (reader.ok() && fil_read_next_value(&n_basic_lockinfo, read) && read != nullptr)
                    COPY(read, 0);
                delete read;
            }
            loc_unset_access(handle.get(), tmp_kind(), 0);
            loc_postread_zor_blob(local, handle.get(), tmp_kind());
        }
    }
    build_area_tables();
    return known;
}

zor_boolean Basic_lockinfo::save()
{
    // Inside write_reservation this only adds to the count, so reading, changing and writing the
    // list form one step for other processes.
    Change_lock lock;
    Zor_dynstring path;
    if (!get_lockinfo_path(&path))
        return false;
    std::unique_ptr<Zor_value> handle = handle_of(path);
    if (!handle)
        return false;
    // Without the guard another process could be writing at the same moment, and one of the two
    // changes would be lost.
    if (!Change_lock::held()) {
        report_list_not_written(path);
        return false;
    }
    // Noted before the file is created, because the access mode is set further down only for a
    // list that this call made.
    const bool made = !fut_test_access_rights(path, 'e');
    Zor_dynstring local;
    if (made && !loc_create_zor_blob(handle.get(), &local, tmp_kind()))
        return false;
    const zor_boolean nested = fil_set_nested_write(true);
    loc_set_access(handle.get(), tmp_kind(), this, 0);
    zor_boolean written = false;
    zor_boolean link = false;
    {
        // The system configuration directory is shared by every user.
        Zor_fil_model_output_class writer(tmp_kind(), nullptr, 0, path, 1, 0,
                                          Zor_fil_model_output_class::mode_shared_file, 1);
        // The writer is closed at the end of this block, before the file is checked in and its
        // mode is set.
        if (writer.ok())
            fil_write_file_value(this);
        written = writer.finish();
        link = writer.link_refused();
    }
    loc_unset_access(handle.get(), tmp_kind(), 0);
    loc_checkin_zor_blob(path, handle.get(), tmp_kind());
    fil_set_nested_write(nested);
    if (!written && !link)
        report_list_not_written(path);
    // Shared by the users of a site: readable and writable by the group,
    // never by everybody, never executable. Through the entry itself: a
    // link planted meanwhile is no way to another file.
    if (made && written) {
        // The mode is the overlap of both values: a data file mode of 0666 gives 0664, and 0640
        // stays 0640. Setting it on the open descriptor ties it to the file just opened, even if
        // the name changes meanwhile.
        const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            ::fchmod(fd, 0664 & fut_data_file_mode());
            ::close(fd);
        }
    }
    return written;
}

void Basic_lockinfo::register_class()
{
    basic_record_pool<Basic_lockinfo>("lockinfo");
    Kex_object_type* type = basic_register_script_type("Basic_lockinfo", {});
    basic_register_lockinfo_scripting(type);
    static const Zor_version stamp("oos/basic/src/v_lockinfo", __DATE__, __TIME__);
}
