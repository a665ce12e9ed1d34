// The location table: directory entries, the filename memory and its file,
// the system file table.

#include "file_io/loc_type_locator.h"

#include "file_io/fil_hooks.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_recent.h"

#include "dbm/dbm_models.h"
#include "dbm/dbm_basic_nodes.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "runtime/fut.h"
#include "runtime/mif_buffer.h"
#include "runtime/id_manager.h"
#include "runtime/mem.h"
#include "runtime/mes_print.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Exclusive upper limit for a path text in both the current and the older file format; a length of
// 100000 is already refused. It is also the size the write buffer is created with.
constexpr int32_t max_path_text = 100000;

// Only s1 serves as the number of a key, so keys that differ in s2 to s4 share it. key_compare
// must therefore look at all four parts.
long key_number(void* key) { return static_cast<Zor_ht_key*>(key)->s1; }
void* key_of(void* datum) { return &static_cast<Zor_ht_entry*>(datum)->key; }
// Follows the strcmp convention: 0 means equal and 1 means different. There is no ordering between
// unequal keys.
int key_compare(void* a, void* b)
{
    const auto* x = static_cast<Zor_ht_key*>(a);
    const auto* y = static_cast<Zor_ht_key*>(b);
    return !(x->s1 == y->s1 && x->s2 == y->s2 && x->s3 == y->s3 && x->s4 == y->s4);
}
void entry_print(void* datum)
{
    if (datum == nullptr) {
        mes_printf(" EMPTY ");
        return;
    }
    const auto* e = static_cast<Zor_ht_entry*>(datum);
    mes_printf(" node_number:%8d %8d %8d %4d %s", e->key.s1, e->key.s2, e->key.s3, e->key.s4, e->path.content());
}
void entry_delete(void* datum) { delete static_cast<Zor_ht_entry*>(datum); }

// Both the filename memory and the system file table are made here, so they share key handling and
// ownership. With entry_delete handed over, a stored entry belongs to the table; an entry that
// store refuses stays with the caller, which has to delete it.
std::unique_ptr<hashtable_rec> new_table()
{
    return std::make_unique<hashtable_rec>(500, key_number, key_compare, key_of, entry_print, true, true, 0,
                                           nullptr, true, entry_delete);
}

std::unique_ptr<hashtable_rec>& system_files()
{
    // Never destroyed: the locator, a static itself, clears it when the
    // program ends, whichever of the two was made first.
    static auto* table = new std::unique_ptr<hashtable_rec>;
    return *table;
}

Zor_dynstring normalized_directory(const char* path)
{
    // An empty result means that there was no path or that it could not be normalised; callers
    // test for it. The leading "/tmp_mnt" has 8 characters and is cut off, so "/tmp_mnt/home/x"
    // and "/home/x" lead to the same directory entry.
    Zor_dynstring result;
    if (path == nullptr || *path == 0 || !fut_normalize_dirname(Zor_dynstring(path), &result, true))
        return Zor_dynstring();
    std::string s = result.content();
    if (s.rfind("/tmp_mnt", 0) == 0)
        s.erase(0, 8);
    return s.c_str();
}

bool ends_with_separator(const Zor_dynstring& path)
{
    // Used before a name is appended, so that "/" plus "a" becomes "/a" and not "//a". An empty
    // path has no separator at its end.
    const int n = path.strlen();
    return n > 0 && (path[n - 1] == '/' || path[n - 1] == '\\');
}

// An entry of "file_memory.lta" at the buffer's position; false when it is
// not valid (the caller then steps one byte on).
bool read_entry(Zor_mif_buffer_class& buffer, Zor_ht_entry& entry, int32_t version, bool debug)
{
    if (version != 1) {
        mes_printf("ERROR: Zor_ht_key_read_from_file - wrong version %d\n", version);
        return false;
    }
    // Layout of an entry: four key numbers, the text length, then the text without a closing zero.
    // With four bytes to a number, a path of 12 characters takes 5 * 4 + 12 = 32 bytes.
    entry.key.s1 = buffer.get_int();
    entry.key.s2 = buffer.get_int();
    entry.key.s3 = buffer.get_int();
    entry.key.s4 = buffer.get_int();
    const int32_t length = buffer.get_int();
    // The length may be nonsense, because the caller also tries positions in the middle of an
    // entry. It has to pass these tests before it is used for the search and the string below. A
    // length of 0 is accepted here.
    if (buffer.read_error() || length < 0 || length >= max_path_text || buffer.would_pass_end(length)) {
        if (debug)
            mes_printf("ERROR: Zor_ht_entry_read_from_file - nonsense value of str_len: %d\n", length);
        return false;
    }
    // A zero byte inside the text shows that these bytes are no path, even though the length
    // looked plausible.
    const char* text = buffer.get_free_area();
    if (length > 0 && std::memchr(text, 0, static_cast<std::size_t>(length)) != nullptr) {
        if (debug)
            mes_printf("ERROR: Zor_ht_entry_read_from_file - invalid string read");
        return false;
    }
    entry.path = Zor_dynstring(text, static_cast<std::size_t>(length));
    // The text was taken through a pointer, which does not move the buffer, so the position is
    // advanced by hand. The caller continues reading from there.
    buffer.set_position(buffer.get_position() + length);
    return true;
}
}  // namespace

Zor_type_locator& glob_type_locator()
{
    // Built on the first call and shared by all callers. The directory entries also reach the
    // table through this function when they create or remove other entries.
    static Zor_type_locator locator;
    return locator;
}

Zor_ht_key loc_key_of_number(int32_t number, zor_boolean as_object)
{
    // The same number can be expanded as an object or as a node, and the two keys may differ. A
    // look-up has to use the same reading as the key that was stored.
    Zor_ht_key key;
    if (as_object)
        glob_id_manager.expand_object_number(number, &key.s1, &key.s2, &key.s3, &key.s4);
    else
        glob_id_manager.expand_node_number(number, &key.s1, &key.s2, &key.s3, &key.s4);
    return key;
}

zor_boolean loc_is_memorised_type(const zor_node_rec* type)
{
    if (type == nullptr || type->name == nullptr)
        return false;
    // The list names what is not remembered; every other named type is accepted. A type without a
    // name is refused first, since strcmp needs a string.
    for (const char* name : {"actgrp", "model", "objgrp", "menu", "user_config", "system_config", "tmp", "loc_table"})
        if (std::strcmp(type->name, name) == 0)
            return false;
    return true;
}

Zor_dynstring loc_config_dir(zor_boolean user)
{
    // The directory comes from the module if it answers, else from the fut setting if that is
    // filled, else from the fixed default. An empty result means failure, which includes a user
    // directory that could not be made. EEXIST is accepted because another process may create the
    // directory between the test and mkdir.
    Zor_dynstring dir;
    // The module's settings name the directories; without a module the
    // file layer keeps its own.
    if (!fil_basic().config_dir(user, dir)) {
        if (user)
            dir = !fut_config_dir_user.is_empty() ? fut_config_dir_user : Zor_dynstring("~/user_data");
        else
            dir = !fut_config_dir.is_empty() ? fut_config_dir : Zor_dynstring("#/config");
    }
    fut_extend_filename(dir);
    if (dir.is_empty())
        return dir;
    // The system's directory lies in the installation, which the program
    // only reads: it is never made here.
    if (user && !fut_is_directory(dir) && ::mkdir(dir, 0777) != 0 && errno != EEXIST)
        return Zor_dynstring();
    return dir;
}

// ---- the table ------------------------------------------------------------------------------------

Zor_type_locator::Zor_type_locator()
{
    if (std::getenv("DEBUG_LOCATOR") != nullptr) {
        debug_ = true;
        mes_printf("Zor_type_locator::Zor_type_locator() - DEBUG_LOCATOR is on.\n");
        mes_flush();
    }
}

Zor_type_locator::~Zor_type_locator()
{
    clear();
}

void Zor_type_locator::clear()
{
    // Entries are deleted directly and not through remove_entry: the whole list goes, so keeping
    // links and child counts correct would be wasted work. The successor is fetched before the
    // delete.
    while (first_entry_ != nullptr) {
        Zor_type_locator_entry* next = first_entry_->next;
        delete first_entry_;
        first_entry_ = next;
    }
    last_entry_ = nullptr;
    recursive_directories_.make_empty();
    // With the table gone, register_path, forget_path and search_entry_in_ht simply report no
    // result until load creates a new one.
    filename_memory_.reset();
    filename_memory_ok_ = false;
    filename_memory_path_ = "";
    // The next use of the system file table builds it anew and tells the modules again to register
    // their files.
    system_files().reset();
}

void Zor_type_locator::init()
{
    loc_register_functions();
}

zor_boolean Zor_type_locator::load()
{
    // The table is created before the file is tested. Paths can thus be registered and found
    // during the session even if the file cannot be used.
    if (!filename_memory_)
        filename_memory_ = new_table();
    if (open_filename_memory()) {
        if (debug_)
            fut_print_with_time("   >> vor read_filename_memory");
        read_filename_memory();
        if (debug_)
            fut_print_with_time("   >> nach read_filename_memory");
    }
    // The recent files are read whether or not the filename memory could be opened. The result
    // speaks only of the memory file: true means that it may be read and written, not that it held
    // entries.
    ZorRecentFileList::read_from_file();
    return filename_memory_ok_;
}

zor_boolean Zor_type_locator::open_filename_memory()
{
    // Reset first, so that each early return below leaves the memory marked as unusable.
    // write_filename_memory then does not touch the file.
    filename_memory_ok_ = false;
    const Zor_dynstring dir = loc_config_dir(true);
    if (dir.is_empty()) {
        mes_printf("Error: cannot get or create user config dir (e.g. ~/tarsel_config)\n");
        mes_flush();
        return false;
    }
    filename_memory_path_ = dir + "/file_memory.lta";
    // Three cases: a readable file must also be writable, one that exists but cannot be read is an
    // error, and one that does not exist must be possible to create. An absent file is therefore
    // no failure, and reading simply finds nothing.
    if (fut_test_access_rights(filename_memory_path_, 'r')) {
        if (!fut_test_access_rights(filename_memory_path_, 'w')) {
            mes_printf("Error: %s has no write access\n", filename_memory_path_.content());
            mes_flush();
            return false;
        }
    } else if (fut_test_access_rights(filename_memory_path_, 'e')) {
        mes_printf("Error: %s exists, but cannot read\n", filename_memory_path_.content());
        mes_flush();
        return false;
    } else if (!fut_test_access_rights(filename_memory_path_, 'c')) {
        mes_printf("Error: Cannot create %s\n", filename_memory_path_.content());
        mes_flush();
        return false;
    }
    filename_memory_ok_ = true;
    return true;
}

zor_boolean Zor_type_locator::read_filename_memory()
{
    if (!filename_memory_ok_)
        return false;
    if (!filename_memory_)
        filename_memory_ = new_table();
    const int64_t size = fut_get_file_size(filename_memory_path_);
    // Taken when the current file is absent or empty. Once it has content, the older pair is not
    // looked at again.
    if (size <= 0) {
        // The older pair of files is converted once.
        const Zor_dynstring dir = loc_config_dir(true);
        const Zor_dynstring index_path = dir + "/filename_index.lta";
        const Zor_dynstring memory_path = dir + "/filename_memory.lta";
        char* index = nullptr;
        char* memory = nullptr;
        int32_t index_size = 0, memory_size = 0;
        const bool have_index = fut_read_file(index_path, &index, &index_size);
        const bool have_memory = fut_read_file(memory_path, &memory, &memory_size);
        if (have_index && have_memory && index_size > 0 && memory_size > 0) {
            // The index is a plain row of four-byte offsets into the memory file: an index of 40
            // bytes gives 10 offsets. Each offset gets its own buffer that starts at the entry, so
            // a damaged entry cannot shift the reading of the next.
            Zor_mif_buffer_class offsets(index, index_size);
            for (int32_t i = 0; i < index_size / 4; ++i) {
                const int32_t offset = offsets.get_int();
                // A key, a length word and at least one byte of text.
                if (offset <= 0 || static_cast<int64_t>(offset) + 21 > memory_size)
                    continue;
                Zor_mif_buffer_class old(memory + offset, memory_size - offset);
                auto* entry = new Zor_ht_entry;
                entry->key.s1 = old.get_int();
                entry->key.s2 = old.get_int();
                entry->key.s3 = old.get_int();
                entry->key.s4 = old.get_int();
                const int32_t length = old.get_int();
                // The order of the tests matters: the text is searched for a zero byte only after
                // its length is known to lie inside the buffer. Unlike read_entry, an empty text
                // is refused here.
                const bool valid = !old.read_error() && length > 0 && length < max_path_text &&
                                   !old.would_pass_end(length) &&
                                   std::memchr(old.get_free_area(), 0, static_cast<std::size_t>(length)) == nullptr;
                // The continue is the one way out of this block in which the table has taken the
                // entry. Invalid and refused entries both fall through to the delete.
                if (valid) {
                    entry->path = Zor_dynstring(old.get_free_area(), static_cast<std::size_t>(length));
                    if (filename_memory_->store(entry))
                        continue;
                }
                delete entry;
            }
            // The old files go only once the new one is written.
            if (write_filename_memory()) {
                ::unlink(index_path);
                ::unlink(memory_path);
            }
        } else if (have_index || have_memory) {
            if (write_filename_memory()) {
                ::unlink(index_path);
                ::unlink(memory_path);
            }
        }
        delete[] index;
        delete[] memory;
    }
    // The current file is read even directly after a conversion, when its entries are already in
    // the table. Entries that store refuses are deleted in the loop.
    char* bytes = nullptr;
    int32_t length = 0;
    if (!fut_read_file(filename_memory_path_, &bytes, &length) || length <= 0) {
        delete[] bytes;
        return filename_memory_ok_;
    }
    Zor_mif_buffer_class buffer(bytes, length);
    int32_t at = 0;
    // After a bad entry the reading goes on one byte later, until an entry fits again. If an entry
    // at 100 is damaged, 101, 102 and so on are tried, so the entries behind the damage can still
    // be found.
    while (at < length) {
        // The error flag has to be cleared for each attempt. Otherwise one failed read would make
        // read_entry refuse every later position as well.
        buffer.clear_read_error();
        buffer.set_position(at);
        auto* entry = new Zor_ht_entry;
        if (read_entry(buffer, *entry, 1, debug_)) {
            if (!filename_memory_->store(entry))
                delete entry;
            at = buffer.get_position();
        } else {
            delete entry;
            ++at;
        }
    }
    delete[] bytes;
    return filename_memory_ok_;
}

zor_boolean Zor_type_locator::write_filename_memory()
{
    if (debug_)
        fut_print_with_time(">> Zor_type_locator::write_filename_memory - Start");
    // Without a usable file nothing is written and false is returned. The recent files further
    // down are written in any case, and their outcome does not enter the result.
    zor_boolean ok = filename_memory_ok_;
    if (filename_memory_ok_ && filename_memory_) {
        Zor_mif_buffer_class buffer(max_path_text);
        // Numbers and text must go out in exactly the order in which read_entry takes them. No
        // entry count is stored; the reader runs to the end of the file.
        filename_memory_->traverse([](void* datum, void* data) {
            auto* b = static_cast<Zor_mif_buffer_class*>(data);
            const auto* e = static_cast<Zor_ht_entry*>(datum);
            b->put_int(e->key.s1);
            b->put_int(e->key.s2);
            b->put_int(e->key.s3);
            b->put_int(e->key.s4);
            b->put_int(e->path.strlen());
            b->put_bytes(e->path.content(), e->path.strlen());
        }, &buffer);
        // The block may be null, for which an empty string stands in.
        const char* block = buffer.get_block();
        // Written beside the old file and renamed over it when complete;
        // written at every end, so an unchanged memory is left alone.
        ok = fut_write_file_if_changed(filename_memory_path_, block != nullptr ? block : "", buffer.get_used_size());
        if (!ok) {
            mes_printf("Error: %s cannot be opened for write access\n", filename_memory_path_.content());
            mes_flush();
        }
    }
    if (debug_)
        fut_print_with_time("<< Zor_type_locator::write_filename_memory - End");
    ZorRecentFileList::write_to_file();
    return ok;
}

// ---- directory entries -------------------------------------------------------------------------------

Zor_type_locator_entry* Zor_type_locator::find_or_create_entry(const char* path, zor_boolean find_only,
                                                               zor_boolean normalized)
{
    // The result is null only for an empty path, or when find_only is set and there is no such
    // entry. Callers that pass normalized as true must already hold the normalised form, because
    // entries are compared by their text alone.
    if (path == nullptr || *path == 0)
        return nullptr;
    Zor_dynstring full = normalized ? Zor_dynstring(path) : normalized_directory(path);
    // Every named directory has its entry, also one whose name stands for
    // nothing yet ("+" before a standard library directory is set).
    if (full.is_empty())
        full = path;
    for (Zor_type_locator_entry* e = first_entry_; e != nullptr; e = e->next)
        if (e->full_path == full) {
            if (mes_verbose)
                mes_printf("Entry %s found in location table !\n", full.content());
            return e;
        }
    if (find_only)
        return nullptr;
    // New entries go to the end of the list. rehash relies on this: subdirectories added while it
    // walks the list are reached in the same walk.
    auto* entry = new Zor_type_locator_entry;
    entry->full_path = full;
    entry->prev = last_entry_;
    if (last_entry_ != nullptr)
        last_entry_->next = entry;
    else
        first_entry_ = entry;
    last_entry_ = entry;
    if (mes_verbose)
        mes_printf("Entry %s created in location table !\n", full.content());
    return entry;
}

void Zor_type_locator::remove_entry(Zor_type_locator_entry* entry)
{
    if (entry == nullptr)
        return;
    // The children only lose the count that this entry gave them and stay in the table. No other
    // entry's recursive_list is searched here, so the entry must no longer stand in one when it is
    // removed.
    recursive_directories_.remove(entry->full_path);
    (entry->prev != nullptr ? entry->prev->next : first_entry_) = entry->next;
    (entry->next != nullptr ? entry->next->prev : last_entry_) = entry->prev;
    if (mes_verbose)
        mes_printf("Entry %s removed from location table !\n", entry->full_path.content());
    for (Zor_type_locator_entry* child : entry->recursive_list)
        if (child->nr_rec > 0)
            --child->nr_rec;
    delete entry;
}

zor_boolean Zor_type_locator_entry::init_recursive_list()
{
    // Only a directory counted as recursive is expanded, and only until init is set. One call
    // handles one level: each subdirectory gets a positive nr_rec, so that a later call on it
    // expands the next level.
    if (nr_rec <= 0 || init)
        return init;
    Zor_type_locator& table = glob_type_locator();
    Fil_display_interface& display = fil_display();
    char** names = nullptr;
    int count = 0;
    fut_list_directory(full_path, nullptr, false, true, &names, &count);
    bool complete = true;
    for (int i = 0; i < count; ++i) {
        if (display.stop_pressed(nullptr)) {
            complete = false;
            break;
        }
        if (std::strcmp(names[i], ".") == 0 || std::strcmp(names[i], "..") == 0)
            continue;
        Zor_dynstring child = full_path;
        if (!ends_with_separator(child))
            child += "/";
        child += names[i];
        if (!fut_test_access_rights(child, 'r'))
            continue;
        // The child's path is stored in normalised form, so a directory reached by two ways shares
        // one entry. This is also why the look-up below is told not to normalise again.
        const Zor_dynstring normal = normalized_directory(child);
        if (normal.is_empty())
            continue;
        // A link back into this directory's own tree would never end.
        if (fut_is_symbolic_link(child) && std::strncmp(normal, full_path, static_cast<std::size_t>(full_path.strlen())) == 0)
            continue;
        Zor_type_locator_entry* entry = table.find_or_create_entry(normal, false, true);
        if (entry == nullptr || entry == this)
            continue;
        // This count is the parent's hold on the child; release_recursive_list and remove_entry
        // take it back. The user and system flags are inherited from the parent and added to those
        // the child already has.
        ++entry->nr_rec;
        entry->in_user_table = entry->in_user_table || in_user_table;
        entry->in_system_table = entry->in_system_table || in_system_table;
        recursive_list.insert(recursive_list.begin(), entry);
    }
    for (int i = 0; i < count; ++i)
        delete[] names[i];
    delete[] names;
    if (mes_verbose)
        mes_printf("Recursive directory list initialised for entry %s !\n", full_path.content());
    init = complete;
    return init;
}

void Zor_type_locator_entry::release_recursive_list()
{
    std::vector<Zor_type_locator_entry*> children;
    // The list is emptied before any child is removed, so this entry keeps no pointer to a deleted
    // one.
    children.swap(recursive_list);
    for (Zor_type_locator_entry* child : children) {
        if (child->nr_rec > 0)
            --child->nr_rec;
        // The same test as nr_refs + nr_rec being 0: no table row and no parent counts on the
        // child any more. A child with nr_refs 1 and nr_rec 0 has a row of its own and stays.
        if (child->nr_refs == -child->nr_rec && child != this)
            glob_type_locator().remove_entry(child);
    }
    // Lets init_recursive_list read the directory again.
    init = false;
}

void Zor_type_locator::clean_up()
{
    for (Zor_type_locator_entry* e = first_entry_; e != nullptr;) {
        Zor_type_locator_entry* next = e->next;
        // Both counts together decide whether an entry is still wanted: table rows and parent
        // directories each add to them.
        if (e->nr_refs + e->nr_rec == 0)
            remove_entry(e);
        else if (e->nr_rec == 0 && !e->recursive_list.empty() && recursive_directories_.exists(e->full_path))
            e->release_recursive_list();
        e = next;
    }
}

void Zor_type_locator::mark_table_entries()
{
    // The flags come from the rows the tables hold; rows are recorded by
    // add_table_row, so the flags already say where an entry belongs.
}

void Zor_type_locator::init_directory_list()
{
    // Rebuilt from recursive_row, which only add_table_row sets. Subdirectories that have nr_rec
    // merely through a parent are therefore left out.
    recursive_directories_.make_empty();
    for (Zor_type_locator_entry* e = first_entry_; e != nullptr; e = e->next)
        if (e->recursive_row)
            recursive_directories_.store(e->full_path, true);
}

Zor_type_locator_entry* Zor_type_locator::add_table_row(const char* directory, zor_boolean recursive, zor_boolean user)
{
    Zor_type_locator_entry* entry = find_or_create_entry(directory, false, false);
    if (entry == nullptr)
        return nullptr;
    // A recursive row counts in nr_rec and a plain one in nr_refs. Repeated rows add up on the
    // same entry: two plain rows and a recursive one for a new directory raise nr_refs by 2 and
    // nr_rec by 1.
    if (recursive) {
        ++entry->nr_rec;
        entry->recursive_row = true;
        recursive_directories_.store(entry->full_path, true);
    } else {
        ++entry->nr_refs;
    }
    if (user)
        entry->in_user_table = true;
    else
        entry->in_system_table = true;
    return entry;
}

void Zor_type_locator::scan_directory(Zor_type_locator_entry* entry, void* box)
{
    Fil_display_interface& display = fil_display();
    char** names = nullptr;
    int count = 0;
    if (!fut_list_directory(entry->full_path, nullptr, true, false, &names, &count)) {
        if (mes_verbose)
            mes_printf("Unable to open directory %s\n", entry->full_path.content());
        return;
    }
    for (int i = 0; i < count; ++i) {
        Zor_dynstring path = entry->full_path;
        if (!ends_with_separator(path))
            path += "/";
        path += names[i];
        int32_t words[4];
        int32_t identification = 0;
        zor_node_rec* type = nullptr;
        // The words, the number and the type that come back are not used here. The stop key is
        // asked only after the call, so at least one name is handled, and a stop still passes
        // through the release of the names below.
        is_zor_model(path, words, &identification, &type, true);
        if (display.stop_pressed(box))
            break;
    }
    for (int i = 0; i < count; ++i)
        delete[] names[i];
    delete[] names;
    if (mes_verbose)
        mes_printf("Hash table updated for entry %s !\n", entry->full_path.content());
}

zor_boolean Zor_type_locator::rehash(zor_boolean user)
{
    Fil_display_interface& display = fil_display();
    char text[1024];
    std::snprintf(text, sizeof text,
                  "\nStoring all model file names found in the locator directories / '%s'\nin file %s.\n\nYou may stop it "
                  "and do the rest next time.\n\n",
                  user ? "user" : "system", filename_memory_path_.content());
    void* box = display.open_box(text);
    // The list may grow during this walk. init_recursive_list appends new subdirectories with the
    // user and system flags of their parent, so they pass the table test when the loop gets to
    // them, and whole trees are covered without recursion.
    for (Zor_type_locator_entry* e = first_entry_; e != nullptr; e = e->next) {
        if (display.stop_pressed(box))
            break;
        if (!(user ? e->in_user_table : e->in_system_table))
            continue;
        scan_directory(e, box);
        if (e->nr_rec > 0 && !e->init)
            e->init_recursive_list();
    }
    // Written after a stop too, so what was found so far is kept, as the text in the box promises.
    const zor_boolean ok = write_filename_memory();
    if (ok)
        mes_printf("Updating %s: now %d filenames stored.\n", filename_memory_path_.content(),
                    zor_list_count(filename_memory_.get()));
    else
        mes_printf("Error: %d filenames found, but cannot be stored in \n       file %s, cf. previous messages.\n",
                    zor_list_count(filename_memory_.get()), filename_memory_path_.content());
    mes_flush();
    display.close_box(box);
    return ok;
}

zor_boolean Zor_type_locator::register_path(const char* path, const Zor_ht_key& key, zor_node_rec* type)
{
    if (!filename_memory_ || path == nullptr || *path == 0)
        return false;
    // A path whose type is not to be remembered changes nothing and gives false.
    if (!loc_is_memorised_type(type) && !(type != nullptr && type->name != nullptr && std::strcmp(type->name, "udv") == 0))
        return false;
    // If the path cannot be normalised, it is remembered as given.
    Zor_dynstring normal;
    if (!fut_normalize_dirname(Zor_dynstring(path), &normal, false))
        normal = path;
    // '|' separates the paths of one entry: such a path is not remembered.
    if (std::strchr(path, '|') != nullptr || std::strchr(normal, '|') != nullptr)
        return false;
    // The key is copied because find takes a pointer that is not const.
    Zor_ht_key k = key;
    auto* found = static_cast<Zor_ht_entry*>(filename_memory_->find(&k));
    if (found == nullptr) {
        auto* entry = new Zor_ht_entry{key, normal};
        if (!filename_memory_->store(entry))
            delete entry;
        return true;
    }
    // Quick answer for the common single path. Below, the text is split, and both the given and
    // the normalised form are looked for, so neither spelling adds a path twice.
    if (found->path == path)
        return false;
    Zor_string_list parts(found->path, '|');
    if (parts.exists(path) || parts.exists(normal))
        return false;
    // The text of an entry is not changed in place; a new entry replaces it. "/a/x" with "/b/x"
    // added becomes "/a/x|/b/x". The remove deletes found, so the new entry is built from key and
    // parts, and found must not be touched afterwards.
    parts.store(normal);
    filename_memory_->remove(found);
    auto* entry = new Zor_ht_entry{key, parts.buffer()};
    if (!filename_memory_->store(entry))
        delete entry;
    return true;
}

zor_boolean Zor_type_locator::forget_path(const char* path, const Zor_ht_key& key)
{
    if (!filename_memory_ || path == nullptr || *path == 0)
        return false;
    Zor_dynstring normal;
    if (!fut_normalize_dirname(Zor_dynstring(path), &normal, false))
        normal = path;
    Zor_ht_key k = key;
    auto* found = static_cast<Zor_ht_entry*>(filename_memory_->find(&k));
    if (found == nullptr)
        return false;
    // The counterpart of register_path: one path is taken out of the joined text and the others
    // keep their order. Forgetting "/a/x" in "/a/x|/b/x" leaves "/b/x".
    const Zor_string_list parts(found->path, '|');
    Zor_string_list kept;
    bool removed = false;
    for (int i = 0; i < parts.number(); ++i) {
        const char* one = parts.string(i);
        if (std::strcmp(one, path) == 0 || std::strcmp(one, normal) == 0)
            removed = true;
        else
            kept.store(one);
    }
    // An unknown path leaves the table as it was, and the existing entry is not replaced.
    if (!removed)
        return false;
    // The table deletes the entry it removes.
    filename_memory_->remove(found);
    // When the last path is gone, no entry is stored again, so the key is no longer found at all.
    if (kept.number() > 0) {
        auto* entry = new Zor_ht_entry{key, kept.buffer()};
        if (!filename_memory_->store(entry))
            delete entry;
    }
    return true;
}

Zor_ht_entry* Zor_type_locator::search_entry_in_ht(int32_t number, Zor_dynstring* path)
{
    if (!filename_memory_)
        return nullptr;
    // The number is tried as a node first, and as an object only if it matches the session. The
    // entry returned still belongs to the table: register_path or forget_path may delete it, so it
    // should not be kept.
    Zor_ht_key key = loc_key_of_number(number, false);
    auto* found = static_cast<Zor_ht_entry*>(filename_memory_->find(&key));
    if (found == nullptr && glob_id_manager.id_matches_session(number)) {
        key = loc_key_of_number(number, true);
        found = static_cast<Zor_ht_entry*>(filename_memory_->find(&key));
    }
    // The text is handed over as stored and may hold several paths separated by '|'. When nothing
    // is found, the caller's string stays unchanged.
    if (found != nullptr && path != nullptr)
        *path = found->path;
    if (found == nullptr && debug_)
        mes_printf("Zor_type_locator::search_entry_in_ht not found: number=%8d   s1-4=(%8d %8d %8d %4d)\n", number,
                    key.s1, key.s2, key.s3, key.s4);
    return found;
}

void Zor_type_locator::add_directory_of_new_file(const char* path)
{
    Zor_dynstring directory, base;
    if (!fut_get_dirname_basename(Zor_dynstring(path), &directory, &base))
        return;
    // The directory gets a user row only if nothing counts on it yet. With nr_refs 0 and nr_rec 0
    // it is added and nr_refs becomes 1, so a second file in the same directory adds no further
    // row.
    Zor_type_locator_entry* entry = find_or_create_entry(directory, false, false);
    if (entry == nullptr || entry->nr_refs != -entry->nr_rec)
        return;
    ++entry->nr_refs;
    entry->in_user_table = true;
    fil_basic().add_user_row(entry->full_path);
}

void Zor_type_locator::add_blob_type(zor_node_rec* node)
{
    // Null is ignored; a node given twice is stored twice.
    if (node != nullptr)
        extra_blob_types_.push_back(node);
}

void Zor_type_locator::print(const char* title) const
{
    mes_printf("%s", title != nullptr ? title : "Contents Zor_type_locator:");
    mes_printf("\n| %-8s | %-8s | %-10s | %-10s | %-8s | full_path \n", "nr_rec", "init", "nr_refs", "flag_rec",
                "flag_old");
    const std::string rule(103, '-');
    mes_printf("%s\n", rule.c_str());
    for (Zor_type_locator_entry* e = first_entry_; e != nullptr; e = e->next)
        mes_printf("| %-8d | %-8d | %-10d | %-10d | %-8d | %s \n", e->nr_rec, e->init ? 1 : 0, e->nr_refs,
                    e->flag_rec ? 1 : 0, e->flag_old ? 1 : 0, e->full_path.content());
    mes_printf("%s\n\n", rule.c_str());
    mes_flush();
}

// ---- reservations ---------------------------------------------------------------------------------

zor_boolean Zor_type_locator::is_lockable_type(const zor_node_rec* type) const
{
    // A separate list from the one in loc_is_memorised_type: "model" can be locked although its
    // paths are not remembered.
    if (type == nullptr || type->name == nullptr)
        return false;
    for (const char* name : {"model", "udot", "uda", "external_layer", "udv"})
        if (std::strcmp(type->name, name) == 0)
            return true;
    return false;
}

zor_boolean Zor_type_locator::reserve_for_write(const char* path, zor_node_rec* type, int flag, const char* user)
{
    // Reservations are kept by the file layer and not in this table. These four methods pass their
    // arguments and the result through unchanged.
    return fil_basic().reserve(path, type, flag, user);
}

zor_boolean Zor_type_locator::release_reservation(const char* path, zor_node_rec* type)
{
    return fil_basic().release(path, type);
}

zor_boolean Zor_type_locator::is_reserved(const char* path, const char* user, int* state)
{
    return fil_basic().is_reserved(path, user, state);
}

zor_boolean Zor_type_locator::release_all_reservations(const char* user)
{
    return fil_basic().release_all(user);
}

// ---- the system file table -----------------------------------------------------------------------

namespace {
// The table of the shipped files; the modules register theirs when it
// appears (the first registration or the first look-up).
std::unique_ptr<hashtable_rec>& shipped_files_table()
{
    std::unique_ptr<hashtable_rec>& table = system_files();
    if (!table) {
        // The table must be in place before the modules are told. Their handlers may call
        // loc_register_system_file, which comes back into this function and would otherwise start
        // the round again.
        table = new_table();
        // Every module is told, not only the first that answers.
        if (zor_node_rec* node = dbm_basic_enum_field("table")) {
            // Empty slots are skipped and the handlers' answers are ignored, so one module cannot
            // keep the others from registering.
            const Zor_applic_array& applications = glob_applic_array();
            for (int16_t i = 0; i < applications.count(); ++i)
                if (Zor_application* application = applications[i])
                    application->handle_node_event(node, nullptr);
        }
    }
    return table;
}
}  // namespace

void loc_register_system_file(const char* path, int32_t s1, int32_t s2, int32_t s3, int32_t s4)
{
    if (path == nullptr || *path == 0)
        return;
    // The very first registration also sets off the round through the modules, before its own
    // entry is stored.
    std::unique_ptr<hashtable_rec>& table = shipped_files_table();
    auto* entry = new Zor_ht_entry{{s1, s2, s3, s4}, path};
    if (!table->store(entry))
        delete entry;
}

zor_boolean loc_get_system_filename(int32_t number, Zor_dynstring* path)
{
    if (number == 0 || path == nullptr) {
        mes_printf("ERROR: wrong call of function loc_get_system_filename\n");
        mes_flush();
        return false;
    }
    *path = "";
    // Only the node reading of the number is tried, without the object reading that
    // search_entry_in_ht falls back on. The path was emptied before, so an unknown number leaves
    // it empty and gives false.
    Zor_ht_key key = loc_key_of_number(number, false);
    auto* found = static_cast<Zor_ht_entry*>(shipped_files_table()->find(&key));
    if (found == nullptr)
        return false;
    *path = found->path;
    return true;
}
