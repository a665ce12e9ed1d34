/*
 * Keeps an ordered list of selected objects and their actions, each entry with room for the
 * duplicates, and answers whether an object or action is in it. The list owns the elements; the
 * hash tables only chain the same elements through separate link fields. An element's object and
 * action are filled in before it enters their tables, and the tables are sized while still empty,
 * because resizing does not rehash. Without hashing, lookups walk the list from its start. A debug
 * level read from the environment controls the traces, and a global counter gathers accesses until
 * a report resets it.
 */
#include "d2con_core/s_dupl_list.h"

#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <unordered_set>

int dupl_access_count = 0;

// Accepts a whole decimal number and nothing behind it: "5" gives 5 and "-3" gives -3, while "5x",
// "x" and an empty text give 0.
int dupl_parse_debug_level(const char* text)
{
    if (text == nullptr || *text == '\0')
        return 0;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise make a
    // good number look bad.
    errno = 0;
    const long level = std::strtol(text, &end, 10);
    // A switch that is not a plain number is ignored, as an unset one is.
    if (errno != 0 || end == text || *end != '\0' || level < -2147483647L || level > 2147483647L)
        return 0;
    return static_cast<int>(level);
}

// The announcement is used as a printf format and must take the name as a string and the level as
// an int, in that order. Level 0 prints nothing.
int dupl_read_debug_switch(const char* name, const char* announcement)
{
    const int level = dupl_parse_debug_level(std::getenv(name));
    if (level != 0)
        mes_printf(announcement, name, level);
    return level;
}

int dupl_debug_level()
{
    // Read once, at the first call; changing the environment later has no effect in the running
    // process.
    static const int level = dupl_read_debug_switch("d2con_scaffold", "dupl_scaffold(%s) = %d\n");
    return level;
}

namespace {

// The detailed traces start at level 5. Other messages here test for a level other than 0, so they
// appear from 1 on and for negative levels too.
bool debug_above_4() { return dupl_debug_level() > 4; }

void debug_line(const char* text)
{
    if (debug_above_4())
        mes_printf("%s\n", text);
}

uint32_t number_of(const Zor_object* o) { return o->get_unique_nr(); }
uint32_t number_of(const Zor_action* a) { return a->get_unique_nr(); }

}  // namespace

// The counter is reset even when nothing is printed, so the next report starts from zero at every
// debug level. The count is printed right behind the text.
void dupl_report_accesses(const char* name, const char* text)
{
    if (debug_above_4())
        mes_printf(" <%s> %s%d\n", name, text, dupl_access_count);
    dupl_access_count = 0;
}

// ---- hash tables -------------------------------------------------------

dupl_list_hashtab::dupl_list_hashtab()
{
    debug_line("<dupl_list_hashtab::dupl_list_hashtab> Trying to allocate memory for hashtable !");
    // The trailing parentheses set every bucket to null, which the chain walks rely on. With
    // nothrow a failure gives null instead of an exception, and the list can then fall back to
    // walking.
    dupl_hash_table.reset(new (std::nothrow) dupl_list_elt*[initial_size]());
    if (dupl_hash_table == nullptr) {
        mes_printf("<dupl_list_hashtab::dupl_list_hashtab> Not enough memory for hashtable !\n");
        return;
    }
    allocated_ = initial_size;
    hash_size = initial_size;
}

// Only the array of buckets is released with the table; the elements in the chains belong to the
// list.
dupl_list_hashtab::~dupl_list_hashtab()
{
    if (dupl_debug_level() != 0)
        mes_printf(" ===> in <dupl_list_hashtab::~dupl_list_hashtab> : dupl_hash_table = %ld \n",
                   static_cast<long>(reinterpret_cast<intptr_t>(dupl_hash_table.get())));
}

// Sets the modulus to n and allocates only if the array is too small, so hash_size does not exceed
// what is allocated. A smaller n just uses fewer buckets of the same array. Must run before the
// first insertion, since another modulus would send a key to another bucket.
void dupl_list_hashtab::resize_hash_table(int n)
{
    if (n < 0)
        n = 0;
    if (hash_size < n && allocated_ < n) {
        if (debug_above_4()) {
            mes_printf("<dupl_list_hashtab::resize_hash_table> Resizing hashtable !\n");
            mes_printf("<dupl_list_hashtab::resize_hash_table> New hashtable size is: %d\n", n);
        }
        std::unique_ptr<dupl_list_elt*[]> grown(new (std::nothrow) dupl_list_elt*[n]());
        if (grown == nullptr) {
            // The old array and its modulus stay in force.
            mes_printf("<dupl_list_hashtab::resize_hash_table> Not enough memory for resizing !\n");
            return;
        }
        // Only an empty table is resized, so nothing is rehashed.
        dupl_hash_table = std::move(grown);
        allocated_ = n;
    }
    if (dupl_hash_table != nullptr)
        hash_size = n;
}

int dupl_list_hashtab::bucket_of(uint32_t key) const
{
    // A size of 0, which a negative or zero request leads to, would divide by zero; with modulus 1
    // everything goes into bucket 0.
    const uint32_t modulus = hash_size > 0 ? static_cast<uint32_t>(hash_size) : 1U;
    return static_cast<int>(key % modulus);
}

// The link names the field that chains this table, so one element can be in several tables at
// once. Appending at the end keeps the order of insertion, and a search finds the oldest entry
// first. An element may enter a table only once: appended again while last, it would point to
// itself and the walks would not end.
void dupl_list_hashtab::append_to_bucket(dupl_list_elt* elt, uint32_t key, dupl_list_elt* dupl_list_elt::*link)
{
    if (dupl_hash_table == nullptr)
        return;
    dupl_list_elt** slot = &dupl_hash_table[bucket_of(key)];
    while (*slot != nullptr)
        slot = &((*slot)->*link);
    *slot = elt;
}

void dupl_list_obj_sel_hashtab::insert_in_hash_table(dupl_list_elt* elt)
{
    // An element without this key stays out of the table, so a search can take the number of each
    // chained entry without a null test. It is still in the list.
    if (elt->obj_sel == nullptr) {
        debug_line("<dupl_list_obj_sel_hashtab::insert_in_hash_table> obj_sel not entered in listelement yet !");
        return;
    }
    append_to_bucket(elt, number_of(elt->obj_sel), &dupl_list_elt::next_obj_sel);
}

void dupl_list_creact_hashtab::insert_in_hash_table(dupl_list_elt* elt)
{
    if (elt->action == nullptr) {
        debug_line("<dupl_list_creact_hashtab::insert_in_hash_table> creact not entered in listenelement yet !");
        return;
    }
    append_to_bucket(elt, number_of(elt->action), &dupl_list_elt::next_creact);
}

void dupl_list_obj_dupl_hashtab::insert_in_hash_table(dupl_list_elt* elt)
{
    if (elt->obj_dupl == nullptr) {
        debug_line("<dupl_list_obj_dupl_hashtab::insert_in_hash_table> obj_dupl not entered in listelement yet !");
        return;
    }
    append_to_bucket(elt, number_of(elt->obj_dupl), &dupl_list_elt::next_obj_dupl);
}

void dupl_list_act_dupl_hashtab::insert_in_hash_table(dupl_list_elt* elt)
{
    if (elt->act_dupl == nullptr)
        return;
    append_to_bucket(elt, number_of(elt->act_dupl), &dupl_list_elt::next_act_dupl);
}

// Compares unique numbers, not pointers, and returns the first match; further entries of the same
// object follow along the link. Entries with other numbers share the chain: with modulus 7,
// numbers 3 and 10 are both in bucket 3.
template <class Key>
dupl_list_elt* dupl_list_hashtab::search_chain(const Key* key, Key* dupl_list_elt::*field,
                                               dupl_list_elt* dupl_list_elt::*link, const char* position_format) const
{
    if (dupl_hash_table == nullptr || key == nullptr)
        return nullptr;
    const uint32_t number = number_of(key);
    const int bucket = bucket_of(number);
    if (debug_above_4())
        mes_printf(position_format, bucket + 1);
    // Counts the look at the bucket and then each entry passed over, so a match at the third entry
    // gives 3.
    ++dupl_access_count;
    for (dupl_list_elt* e = dupl_hash_table[bucket]; e != nullptr; e = e->*link) {
        if (number_of(e->*field) == number)
            return e;
        ++dupl_access_count;
    }
    return nullptr;
}

dupl_list_elt* dupl_list_obj_sel_hashtab::search_list_elt(Zor_object* object) const
{
    return search_chain<Zor_object>(object, &dupl_list_elt::obj_sel, &dupl_list_elt::next_obj_sel,
                                    "<dupl_list_obj_sel_hashtab::search_list_elt> Search list at position %d in hashtable !\n");
}

dupl_list_elt* dupl_list_creact_hashtab::search_list_elt(Zor_action* action) const
{
    return search_chain<Zor_action>(action, &dupl_list_elt::action, &dupl_list_elt::next_creact,
                                    "<dupl_list_creact_hashtab::search_list_elt> Searching liste at hashtable position %d !\n");
}

// ---- the list ------------------------------------------------------------

dupl_list_old_new::dupl_list_old_new(int size)
{
    // Hashing is the default, and only the value "list" switches it off. If enlarging a table
    // fails, it keeps its smaller array and hashing goes on with longer chains.
    debug_line("<dupl_list_old_new::dupl_list_old_new> c'tor - start");
    search_mode_ = 1;
    if (const char* mode = std::getenv("d2con_search_mode")) {
        if (std::strcmp(mode, "list") == 0)
            search_mode_ = 0;
    }
    // A table without buckets cannot be searched: the list walks instead.
    if (!obj_sel_tab_.usable() || !creact_tab_.usable() || !obj_dupl_tab_.usable() || !act_dupl_tab_.usable())
        search_mode_ = 0;
    if (dupl_debug_level() != 0)
        mes_printf(search_mode_ == 1 ? "<dupl_list_old_new::dupl_list_old_new> Searchmode is hashing !\n"
                                     : "<dupl_list_old_new::dupl_list_old_new> Searchmode is sequential search in list !\n");
    if (search_mode_ == 1) {
        obj_sel_tab_.resize_hash_table(size);
        creact_tab_.resize_hash_table(size);
        obj_dupl_tab_.resize_hash_table(size);
        act_dupl_tab_.resize_hash_table(size);
    }
    debug_line("<dupl_list_old_new::dupl_list_old_new> c'tor - end");
}

dupl_list_old_new::~dupl_list_old_new()
{
    const bool debug = dupl_debug_level() != 0;
    if (debug)
        mes_printf(" destructor dupl_list_old_new - start\n");
    for (dupl_list_elt* e = first_; e != nullptr;) {
        // The successor is read before the element is deleted. The tables are destroyed after this
        // body and still hold pointers to the elements, but their destructor does not follow them.
        dupl_list_elt* next = e->next;
        delete e;
        e = next;
    }
    first_ = last_ = nullptr;
    if (debug)
        mes_printf(" destructor dupl_list_old_new - end\n");
}

// Appends at the end and does not look for duplicates; an object may have several entries, told
// apart by index or action. The returned element stays the list's property.
dupl_list_elt* dupl_list_old_new::cre_elt(Zor_object* object, int16_t role, int16_t index_action, Zor_action* action)
{
    auto* e = new dupl_list_elt;
    e->obj_sel = object;
    e->role = role;
    e->index_action = index_action;
    e->action = action;
    if (last_ == nullptr)
        first_ = e;
    else
        last_->next = e;
    last_ = e;
    ++count_;
    if (search_mode_ == 1) {
        debug_line("<dupl_list_old_new::cre_elt> Entering new element into obj_dupl_hash_table !!");
        // Object and action must be set by now, since the buckets are computed from them; changing
        // either later would leave the element in the wrong chain.
        obj_sel_tab_.insert_in_hash_table(e);
        creact_tab_.insert_in_hash_table(e);
    }
    return e;
}

// The entry gets role 0 and no action, so it is found by its object but not by an action.
dupl_list_elt& dupl_list_old_new::append(const dupl_list_element& element)
{
    dupl_list_elt* e = cre_elt(element.obj_sel, 0, element.index, nullptr);
    e->obj_dupl = element.obj_dupl;
    e->deleted = element.deleted;
    return *e;
}

bool dupl_list_old_new::is_obj_sel_in_list(Zor_object* object)
{
    if (first_ == nullptr || object == nullptr)
        return false;
    if (search_mode_ == 1) {
        if (obj_sel_tab_.search_list_elt(object) == nullptr)
            return false;
    } else {
        // The walk compares pointers, where the hash search compares unique numbers.
        const dupl_list_elt* e = first_;
        for (; e != nullptr; e = e->next) {
            ++dupl_access_count;
            if (e->obj_sel == object)
                break;
        }
        if (e == nullptr)
            return false;
    }
    dupl_report_accesses("is_obj_sel_in_list", "number of required accesses: ");
    return true;
}

// The action may be null and then matches an entry that has none.
bool dupl_list_old_new::is_obj_and_act_in_list(Zor_object* object, Zor_action* action)
{
    if (first_ == nullptr || object == nullptr)
        return false;
    if (search_mode_ == 0) {
        for (const dupl_list_elt* e = first_; e != nullptr; e = e->next) {
            if (e->obj_sel == object && e->action == action)
                return true;
        }
        return false;
    }
    // Searches that ended without a report have left their accesses in the counter.
    dupl_access_count = 0;
    // The first hit is only the start: the chain behind it holds the object's other entries mixed
    // with foreign ones from the same bucket, so the object is compared again at each step.
    for (dupl_list_elt* e = obj_sel_tab_.search_list_elt(object); e != nullptr; e = e->next_obj_sel) {
        if (e->obj_sel == object && e->action == action) {
            dupl_report_accesses("is_obj_and_act_in_list", "number of required accesses: ");
            return true;
        }
        ++dupl_access_count;
    }
    return false;
}

bool dupl_list_old_new::is_act_in_list(Zor_action* action)
{
    if (first_ == nullptr || action == nullptr)
        return false;
    if (search_mode_ == 0) {
        for (const dupl_list_elt* e = first_; e != nullptr; e = e->next) {
            if (e->action == action)
                return true;
        }
        return false;
    }
    const bool found = creact_tab_.search_list_elt(action) != nullptr;
    dupl_report_accesses("is_act_in_list", found ? "number of required accesses: " : "element not found !");
    return found;
}

// The hash search yields the object's oldest entry. If that has another index, the walk goes on
// from there: with entries of index 0 and 2, a request for 2 passes the first, and a request for 1
// runs to the end and gives null.
dupl_list_elt* dupl_list_old_new::find_index_entry(Zor_object* object, int16_t index_action, const char* name)
{
    if (first_ == nullptr || object == nullptr)
        return nullptr;
    if (search_mode_ == 0) {
        for (dupl_list_elt* e = first_; e != nullptr; e = e->next) {
            if (e->obj_sel == object && e->index_action == index_action)
                return e;
        }
        return nullptr;
    }
    dupl_list_elt* e = obj_sel_tab_.search_list_elt(object);
    if (e != nullptr && e->index_action != index_action) {
        for (e = e->next_obj_sel; e != nullptr; e = e->next_obj_sel) {
            ++dupl_access_count;
            if (e->index_action == index_action && e->obj_sel == object)
                break;
        }
    }
    if (e != nullptr)
        dupl_report_accesses(name, "number of required accesses: ");
    return e;
}

// Writes to the first entry with this object and index only; false means there is none and nothing
// was stored.
bool dupl_list_old_new::store_simple_act_exists(Zor_object* object, int16_t index_action, uint8_t flag)
{
    dupl_list_elt* e = find_index_entry(object, index_action, "store_simple_act_exists");
    if (e == nullptr)
        return false;
    e->simple_act_exists = flag;
    return true;
}

bool dupl_list_old_new::store_ref_simple_action(Zor_object* object, int16_t index_action, dupl_simple_action fn)
{
    dupl_list_elt* e = find_index_entry(object, index_action, "store_ref_simple_action");
    if (e == nullptr)
        return false;
    e->ref_simple_action = fn;
    return true;
}

// Walks the whole list in either search mode, as one action can stand in several entries and each
// has to carry the flag.
void dupl_list_old_new::set_disturbed(Zor_action* action, uint8_t flag)
{
    for (dupl_list_elt* e = first_; e != nullptr; e = e->next) {
        if (e->action == action)
            e->disturbed = flag;
    }
}

// Marks each entry of the object, whatever its index.
void dupl_list_old_new::set_deleted(Zor_object* object, uint8_t flag)
{
    for (dupl_list_elt* e = first_; e != nullptr; e = e->next) {
        if (e->obj_sel == object)
            e->deleted = flag;
    }
}

void dupl_list_old_new::set_current(Zor_object* object, uint8_t flag)
{
    for (dupl_list_elt* e = first_; e != nullptr; e = e->next) {
        if (e->obj_sel == object)
            e->current = flag;
    }
}

Zor_object* dupl_list_old_new::first_obj_sel() const
{
    return first_ != nullptr ? first_->obj_sel : nullptr;
}

// Lets a caller step through the distinct objects without keeping state. For the entries A, B, A,
// C, asking with A gives B, with B gives C because the second A was seen, and with C gives null.
// An object not in the list also gives null. Each call builds its set anew, so a full pass costs
// quadratic time.
Zor_object* dupl_list_old_new::next_other_obj_sel(Zor_object* object) const
{
    // The objects already handed out are those that occur up to and
    // including the first entry of `object`; the answer is the first object
    // behind that entry that is not among them.
    const dupl_list_elt* e = first_;
    std::unordered_set<const Zor_object*> seen;
    for (; e != nullptr; e = e->next) {
        seen.insert(e->obj_sel);
        if (e->obj_sel == object)
            break;
    }
    if (e == nullptr)
        return nullptr;
    for (e = e->next; e != nullptr; e = e->next) {
        if (e->obj_sel != nullptr && seen.count(e->obj_sel) == 0)
            return e->obj_sel;
    }
    return nullptr;
}

// Only entries with index 0 are visited, so an object's entries with other indices do not repeat
// the call. False means an empty list; true does not promise that the routine ran.
bool dupl_list_old_new::for_each_obj_sel(void (*routine)(Zor_object*)) const
{
    if (first_ == nullptr)
        return false;
    // The next entry is taken after the routine ran: it may append.
    for (const dupl_list_elt* e = first_; e != nullptr; e = e->next) {
        if (e->obj_sel != nullptr && e->index_action == 0)
            routine(e->obj_sel);
    }
    return true;
}

bool dupl_list_old_new::for_each_deleted_obj_dupl(void (*routine)(Zor_object*)) const
{
    if (first_ == nullptr)
        return false;
    for (const dupl_list_elt* e = first_; e != nullptr; e = e->next) {
        // Only the value 1 selects an entry here, and one without a duplicate is passed over.
        if (e->deleted == 1 && e->obj_dupl != nullptr)
            routine(e->obj_dupl);
    }
    return true;
}

void dupl_list_old_new::print_statistics() const
{
    int deleted = 0;
    for (const dupl_list_elt* e = first_; e != nullptr; e = e->next) {
        if (e->deleted != 0)
            ++deleted;
    }
    if (dupl_debug_level() == 0)
        return;
    mes_printf("\n statistics of duplication list: \n");
    mes_printf(" number of elements        : %d\n", count_);
    mes_printf(" number of deleted elements: %d\n\n", deleted);
}

namespace {

// Keeps the low 32 bits to fit the eight-digit columns: 0x7f0012345678 prints as 12345678. On a
// 64-bit platform the result serves to compare rows, not as a usable address.
unsigned address_of(const void* p)
{
    return static_cast<unsigned>(reinterpret_cast<uintptr_t>(p));
}

}  // namespace

void dupl_list_old_new::print_elt(const dupl_list_elt& e)
{
    // The type name appears only on the entry with index 0; an object's other rows show a dash.
    const char* objtype = " -";
    if (e.index_action == 0 && e.obj_sel != nullptr && e.obj_sel->get_main_type() != nullptr)
        objtype = e.obj_sel->get_main_type()->name;
    // An entry without an action is printed as absolute, and an action without a node gets an
    // empty text, so that no null reaches the %s.
    const char* acttype = e.action == nullptr ? "obj is absolute"
                          : e.action->get_node() != nullptr ? e.action->get_node()->name
                                                            : "";
    mes_printf(" %8x | %1d | %2d | %8x | %1d | %8d | %8x | %8x | %1d | %2d | %1d | %2d | %3d | %9s | %s \n",
               address_of(e.obj_sel), e.role, e.index_action, address_of(e.action), e.disturbed,
               e.simple_act_exists, address_of(e.obj_dupl), address_of(e.act_dupl), e.current, e.deleted,
               e.transform, e.recursive, e.cns, objtype != nullptr ? objtype : "", acttype != nullptr ? acttype : "");
}

void dupl_list_old_new::print_list() const
{
    if (dupl_debug_level() == 0)
        return;
    mes_printf(" number of elements: %d\n", count_);
    mes_printf(" r=role, ia=index_action, d=disturbed, c=current, de=deleted, t=transform, re=recursive \n");
    // The widths here repeat those of the row format in print_elt; the two must be changed
    // together to keep the columns aligned.
    mes_printf(" %8s | %1s | %2s | %8s | %1s | %8s | %8s | %8s | %1s | %2s | %1s | %2s | %3s | %9s | %s \n", "obj-sel",
               "r", "ia", "action", "d", "simple", "obj_dupl", "act_dupl", "c", "de", "t", "re", "cns", "objtype",
               "acttype");
    mes_printf(" %s \n", std::string(105, '-').c_str());
    for (const dupl_list_elt* e = first_; e != nullptr; e = e->next)
        print_elt(*e);
}
