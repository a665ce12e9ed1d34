/*
 * Implements the interpreter's value cell: a tagged union whose payload is a plain value, a text
 * built inside the cell, or a pointer to a counted record shared with other cells. Setters release
 * the old payload before storing the new one, copies raise a count, and moves hand the payload on
 * and leave its source invalid. Groups are copied on write: writable_group() detaches a shared one
 * before a change. A flagged end cell closes a group's vector, and that flag belongs to the slot,
 * not the value, so assignments preserve it. The free functions at the end are the null-tolerant
 * interface that built-ins use to read arguments, set results and walk groups.
 */
#include "kex/kex_symbol.h"
#include "evaluation/kex_value_internal.h"

#include <cmath>
#include <cstring>
#include <new>
#include <utility>

// ---- Group payload ---------------------------------------------------------

Kex_symbol_rec::Group_rep::Group_rep()
{
    // Even an empty group holds one cell, the end mark. Readers step from cell to cell until they
    // meet it, so whatever changes the vector must leave it last.
    items.emplace_back();
    items.back().flags_ = kex_flag_group_end;
}

// Makes an empty group with room for n elements; the extra one is the end cell.
Kex_symbol_rec::Group_rep::Group_rep(std::size_t n)
{
    items.reserve(n + 1);
    items.emplace_back();
    items.back().flags_ = kex_flag_group_end;
}

// Tests the limits before an insertion and raises the group's depth to cover the value: storing a
// value of depth 2 makes the group at least 3 deep. Nothing has changed when it refuses. Erasing
// elements does not lower the depth, so it is an upper bound rather than an exact figure.
bool Kex_symbol_rec::Group_rep::admit(const Kex_symbol_rec& value)
{
    const int d = kex_value_depth(value);
    if (d + 1 > kex_max_group_depth || size() >= kex_max_group_length)
        return false;
    if (d + 1 > depth)
        depth = d + 1;
    return true;
}

bool Kex_symbol_rec::Group_rep::push(const Kex_symbol_rec& value)
{
    // The copy is made before the vector can move its cells, so the value may be an element of
    // this very group.
    return push(Kex_symbol_rec(value));
}

bool Kex_symbol_rec::Group_rep::push(Kex_symbol_rec&& value)
{
    if (!admit(value))
        return false;
    // The end cell moves one place on; the value takes its slot.
    items.back().flags_ = 0;
    // Assignment keeps the target slot's own end flag; had it not been cleared first, the value
    // would read as the end of the group.
    items.back() = std::move(value);
    if (items.size() == items.capacity()) {
        // A large group grows four-fold: the room not yet used is never
        // touched, so it costs address space only, while every growth step
        // saved is a move of all cells into freshly faulted pages.
        const std::size_t cap = items.capacity();
        // The largest vector a full group needs: the unused slots in front, the elements and the
        // end cell.
        const std::size_t most = first + kex_max_group_length + 1;
        // A capacity of 1024 grows to 2048, one of 32768 to 131072. The result is cut to the
        // largest useful size, or is one more than the present capacity if that size is already
        // reached, so the end cell below finds room.
        std::size_t grown = cap < (std::size_t(1) << 15) ? 2 * cap : 4 * cap;
        if (grown > most)
            grown = most > cap ? most : cap + 1;
        items.reserve(grown);
    }
    items.emplace_back();
    items.back().flags_ = kex_flag_group_end;
    return true;
}

// Uses a free slot in front when there is one, including those left by erase_front; otherwise the
// cells move to a larger vector with new room before them.
bool Kex_symbol_rec::Group_rep::push_front(Kex_symbol_rec&& value)
{
    if (!admit(value))
        return false;
    if (first == 0) {
        // New room in front as large as the group, so that n prepends move
        // each element O(1) times on average.
        const std::size_t room = items.size() < 4 ? 4 : items.size();
        // With three elements and the end cell, room is 4 and the new vector has 8 cells: the old
        // ones land at 4 to 7, first becomes 4 and the value goes to slot 3. Assigning the cells
        // does not carry the end flag over, so it is set again afterwards.
        Cells grown(room + items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            grown[room + i] = std::move(items[i]);
        grown.back().flags_ = kex_flag_group_end;
        items.swap(grown);
        first = room;
    }
    items[--first] = std::move(value);
    return true;
}

void Kex_symbol_rec::Group_rep::reserve(std::size_t n)
{
    // n is the total number of elements wanted, not an addition. Growing at least two-fold keeps a
    // series of slightly larger requests from moving the cells each time: with capacity 10, a need
    // for 11 reserves 20.
    const std::size_t wanted = first + n + 1;
    if (wanted > items.capacity())
        items.reserve(wanted > 2 * items.capacity() ? wanted : 2 * items.capacity());
}

void Kex_symbol_rec::Group_rep::clear()
{
    items.clear();
    items.emplace_back();
    items.back().flags_ = kex_flag_group_end;
    first = 0;
    depth = 1;
}

// Empties the slots and moves the start past them, so the remaining elements stay where they are.
// The limit on n keeps the end cell out of reach.
void Kex_symbol_rec::Group_rep::erase_front(std::size_t n)
{
    if (n > size())
        n = size();
    for (std::size_t i = 0; i < n; ++i)
        items[first + i].set_invalid();
    first += n;
}

Kex_symbol_rec::Group_rep* Kex_symbol_rec::Group_rep::copy() const
{
    auto* fresh = new Group_rep;
    // Slots before first are left behind, so the copy starts at 0 again. The copy is one level
    // deep: nested groups are shared by count until one of them is written.
    fresh->items.assign(items.begin() + static_cast<std::ptrdiff_t>(first), items.end()); // the end cell comes along
    fresh->depth = depth;
    return fresh;
}

// ---- Cells -------------------------------------------------------------------

void* kex_virtual_symbol_rec::operator new(std::size_t size) { return ::operator new(size); }
void kex_virtual_symbol_rec::operator delete(void* cell) noexcept { ::operator delete(cell); }

namespace {

// A text object lives in the raw bytes of the cell, put there by placement new. Those bytes serve
// other payloads in turn, hence launder to reach the object that lives there now.
Zor_dynstring* str_of(void* storage) { return std::launder(reinterpret_cast<Zor_dynstring*>(storage)); }

} // namespace

// Runs when the last cell sharing the holder lets go. The attributes are removed while the element
// still exists, since destruct may free it. A type without destruct leaves the element alone; the
// holder goes in either case.
void Kex_symbol_rec::destroy_owned(Owned_rep* rep) noexcept
{
    if (rep->type && rep->type->destruct && rep->element) {
        kex_remove_dynamic_attributes(rep->element);
        rep->type->destruct(rep->element);
    }
    delete rep;
}

// Gives up this cell's share of its payload and leaves the cell invalid. The end flag survives,
// because the cell may be the closing one of a group.
void Kex_symbol_rec::release() noexcept
{
    switch (type_) {
    case symbol_string:
        if (!(flags_ & flag_static_text))
            str_of(v_.str)->~Zor_dynstring();
        break;
    case symbol_group:
        if (--v_.group->refs == 0)
            delete v_.group;
        break;
    case symbol_object:
        // w_ is a counted holder just when the owned flag is set; without it there is no count to
        // lower.
        if ((flags_ & flag_owned) && w_ && --static_cast<Owned_rep*>(w_)->refs == 0)
            destroy_owned(static_cast<Owned_rep*>(w_));
        break;
    case symbol_procvar:
        if (--v_.proc->refs == 0)
            delete v_.proc;
        break;
    case symbol_method:
        if (--v_.method->refs == 0)
            delete v_.method;
        break;
    default:
        break;
    }
    type_ = symbol_invalid;
    flags_ &= kex_flag_group_end;
    w_ = nullptr;
    v_.i = 0;
}

// Overwrites the fields without releasing anything, so a payload still held here would leak.
void Kex_symbol_rec::copy_from(const Kex_symbol_rec& other)
{
    // `this` holds nothing when this runs.
    type_ = other.type_;
    // The end flag stays as this slot has it; the other flags come from the source, limited to
    // those that may travel.
    flags_ = static_cast<uint16_t>((flags_ & kex_flag_group_end) | (other.flags_ & kex_copied_flags));
    w_ = other.w_;
    switch (other.type_) {
    case symbol_string:
        // A static text is shared by pointer, so it must outlive all the copies too.
        if (other.flags_ & flag_static_text)
            v_.text = other.v_.text;
        else
            new (v_.str) Zor_dynstring(*str_of(const_cast<char*>(other.v_.str)));
        break;
    case symbol_group:
        v_.group = other.v_.group;
        ++v_.group->refs;
        break;
    case symbol_object:
        v_.object_type = other.v_.object_type;
        if ((flags_ & flag_owned) && w_)
            ++static_cast<Owned_rep*>(w_)->refs;
        break;
    case symbol_procvar:
        v_.proc = other.v_.proc;
        ++v_.proc->refs;
        break;
    case symbol_method:
        v_.method = other.v_.method;
        ++v_.method->refs;
        break;
    default:
        v_ = other.v_;
        break;
    }
}

void Kex_symbol_rec::copy_construct(const Kex_symbol_rec& other)
{
    copy_from(other);
    flags_ |= other.flags_ & kex_flag_group_end; // a group's end cell copied with its vector
}

// For texts stored inside the cell, not static ones: the string object has to be moved by its own
// constructor, as its bytes cannot simply be copied.
void Kex_symbol_rec::move_construct_text(Kex_symbol_rec& other) noexcept
{
    type_ = other.type_;
    flags_ = other.flags_ & (kex_copied_flags | kex_flag_group_end);
    w_ = other.w_;
    new (v_.str) Zor_dynstring(std::move(*str_of(other.v_.str)));
    other.release_moved();
}

Kex_symbol_rec& Kex_symbol_rec::assign_from(const Kex_symbol_rec& other)
{
    if (this == &other)
        return *this;
    // The other cell may live inside what this one holds (an element of a
    // group held only here): keep it alive until the copy is made.
    Kex_symbol_rec keep(std::move(*this));
    // Moving the old payload into keep has also left this cell empty, as copy_from requires; keep
    // releases it on return.
    copy_from(other);
    return *this;
}

Kex_symbol_rec& Kex_symbol_rec::move_from(Kex_symbol_rec& other) noexcept
{
    if (this == &other)
        return *this;
    Kex_symbol_rec keep(std::move(*this));
    type_ = other.type_;
    flags_ = static_cast<uint16_t>((flags_ & kex_flag_group_end) | (other.flags_ & kex_copied_flags));
    w_ = other.w_;
    if (type_ == symbol_string && !(flags_ & flag_static_text))
        new (v_.str) Zor_dynstring(std::move(*str_of(other.v_.str)));
    else
        v_ = other.v_;
    // The counted pointer has changed hands without touching its count, so the source must forget
    // it, or one share would be released twice. A source of a non-owning type keeps its value.
    if (other.type_ & owning_types)
        other.release_moved();
    return *this;
}

// The payload went to another cell: forget it without releasing.
void Kex_symbol_rec::release_moved() noexcept
{
    if (type_ == symbol_string && !(flags_ & flag_static_text))
        str_of(v_.str)->~Zor_dynstring(); // moved-from: holds nothing
    type_ = symbol_invalid;
    flags_ &= kex_flag_group_end;
    w_ = nullptr;
    v_.i = 0;
}

void Kex_symbol_rec::set_date(int64_t seconds) noexcept
{
    // Types are single bits, so one mask tells whether there is anything to release; plain values
    // are just overwritten.
    if (type_ & owning_types)
        release();
    type_ = symbol_date;
    v_.date = seconds;
}

// A null target makes the cell invalid, not a reference to nothing. The target is not counted, so
// it must outlive the reference.
void Kex_symbol_rec::set_ref(Kex_symbol_rec* target) noexcept
{
    if (type_ & owning_types)
        release();
    type_ = target ? symbol_ref : symbol_invalid;
    v_.ref = target;
}

void Kex_symbol_rec::set_string(const char* text)
{
    // The temporary is complete before the old payload goes, so the characters may come from this
    // cell's own text.
    set_string(Zor_dynstring(text));
}

void Kex_symbol_rec::set_string(const char* text, std::size_t length)
{
    set_string(Zor_dynstring(text, length));
}

void Kex_symbol_rec::set_string(const Zor_dynstring& text)
{
    Zor_dynstring copy(text); // the text may be this cell's own
    if (type_ & owning_types)
        release();
    new (v_.str) Zor_dynstring(std::move(copy));
    type_ = symbol_string;
    flags_ &= kex_flag_group_end;
}

// Stores the pointer without copying: the text must outlive this cell and its copies, and must not
// be the cell's own, which is released first. Null is stored as an empty text.
void Kex_symbol_rec::set_static_string(const char* text)
{
    if (type_ & owning_types)
        release();
    v_.text = text ? text : "";
    type_ = symbol_string;
    flags_ = static_cast<uint16_t>((flags_ & kex_flag_group_end) | flag_static_text);
}

void Kex_symbol_rec::set_owned_object(Kex_object_type* object_type, void* element)
{
    // Allocated before the old value is released, so a failing allocation leaves the cell as it
    // was.
    auto* holder = new Owned_rep;
    holder->element = element;
    holder->type = object_type;
    if (type_ & owning_types)
        release();
    type_ = symbol_object;
    v_.object_type = object_type;
    flags_ |= flag_owned;
    w_ = holder;
}

void Kex_symbol_rec::set_group()
{
    set_group_rep(new Group_rep);
}

// Takes over the caller's reference without raising the count; to share a rep that another cell
// holds, count it first. The procedure and method setters below follow the same rule.
void Kex_symbol_rec::set_group_rep(Group_rep* rep) noexcept
{
    if (type_ & owning_types)
        release();
    type_ = symbol_group;
    v_.group = rep;
}

void Kex_symbol_rec::set_proc_rep(Proc_rep* rep) noexcept
{
    if (type_ & owning_types)
        release();
    type_ = symbol_procvar;
    v_.proc = rep;
}

void Kex_symbol_rec::set_method_rep(Method_rep* rep) noexcept
{
    if (type_ & owning_types)
        release();
    type_ = symbol_method;
    v_.method = rep;
}

// The gate for changes to a group; null for other types. If two cells share a group, the caller's
// cell gets a copy and the other keeps the original with its count down to 1. A later copy of the
// cell shares the rep again, so ask anew before writing rather than keep the pointer.
Kex_symbol_rec::Group_rep* Kex_symbol_rec::writable_group()
{
    if (type_ != symbol_group)
        return nullptr;
    if (v_.group->refs > 1) {
        // The copy comes before the count is lowered, so if it throws the cell still holds its
        // share.
        Group_rep* fresh = v_.group->copy();
        --v_.group->refs;
        v_.group = fresh;
    }
    return v_.group;
}

const char* Kex_symbol_rec::get_string_value() const noexcept
{
    // A cell that is no string reads like an empty one here; kex_get_string_readonly tells them
    // apart by returning null.
    if (type_ != symbol_string)
        return "";
    if (flags_ & flag_static_text)
        return v_.text;
    return str_of(const_cast<char*>(v_.str))->content();
}

int Kex_symbol_rec::get_string_length() const noexcept
{
    if (type_ != symbol_string)
        return 0;
    if (flags_ & flag_static_text)
        return static_cast<int>(std::strlen(v_.text));
    return str_of(const_cast<char*>(v_.str))->strlen();
}

// Null for static texts as well as for other types, since there is no string object then; callers
// fall back to get_string_value.
const Zor_dynstring* Kex_symbol_rec::dynstring() const noexcept
{
    if (type_ != symbol_string || (flags_ & flag_static_text))
        return nullptr;
    return str_of(const_cast<char*>(v_.str));
}

Zor_dynstring* Kex_symbol_rec::writable_text()
{
    if (type_ != symbol_string)
        return nullptr;
    // A static text may not be changed in place, so the cell first takes its own copy, which also
    // clears the static flag.
    if (flags_ & flag_static_text)
        set_string(v_.text);
    return str_of(v_.str);
}

// ---- Readers -------------------------------------------------------------------

zor_boolean kex_read_boolean(const Kex_symbol_rec* cell, unsigned char* value)
{
    // No conversion is made: another type fails and leaves *value untouched. The other readers
    // below follow this rule.
    if (!cell || cell->type() != symbol_boolean || !value)
        return false;
    *value = cell->get_boolean_value() ? 1 : 0;
    return true;
}

zor_boolean kex_read_boolean(const Kex_symbol_rec* cell, bool* value)
{
    if (!cell || cell->type() != symbol_boolean || !value)
        return false;
    *value = cell->get_boolean_value();
    return true;
}

zor_boolean kex_read_boolean(const Kex_symbol_rec* cell, bool& value) { return kex_read_boolean(cell, &value); }

namespace {
// Looks through references and into nested groups for a real that is infinite or not a number;
// other types pass, and so does an empty group.
bool finite_within(const Kex_symbol_rec* cell, int depth)
{
    cell = cell->deref();
    if (cell->type() == symbol_real)
        return std::isfinite(cell->get_real_value());
    if (cell->type() != symbol_group)
        return true;
    // References among the elements may lead back to an enclosing group, so the descent is
    // bounded; going beyond the bound counts as not finite.
    if (depth > kex_max_group_depth)
        return false;
    element_pointer at = nullptr;
    for (bool more = kex_group_get_first(cell, &at); more; more = kex_group_next(&at))
        if (!finite_within(at, depth + 1))
            return false;
    return true;
}
}  // namespace

zor_boolean kex_symbol_is_finite(const Kex_symbol_rec* cell) { return cell == nullptr || finite_within(cell, 0); }

// Lends the cell's own characters: the pointer is good until the cell changes or goes away.
zor_boolean kex_read_string(const Kex_symbol_rec* cell, const char** text)
{
    if (!cell || cell->type() != symbol_string || !text)
        return false;
    *text = cell->get_string_value();
    return true;
}

zor_boolean kex_read_string(const Kex_symbol_rec* cell, char** text)
{
    const char* found = nullptr;
    if (!text || !kex_read_string(cell, &found))
        return false;
    *text = const_cast<char*>(found);
    return true;
}

// Copies the text, so the result does not depend on the cell afterwards.
zor_boolean kex_read_string(const Kex_symbol_rec* cell, Zor_dynstring* text)
{
    if (!cell || cell->type() != symbol_string || !text)
        return false;
    if (const Zor_dynstring* own = cell->dynstring())
        *text = *own;
    else
        *text = cell->get_string_value();
    return true;
}

zor_boolean kex_read_string(const Kex_symbol_rec* cell, Zor_dynstring& text) { return kex_read_string(cell, &text); }

const char* kex_get_string_readonly(const Kex_symbol_rec* cell)
{
    return cell && cell->type() == symbol_string ? cell->get_string_value() : nullptr;
}

// Both outputs are optional: a null one is skipped, so a call with neither just tests the type.
zor_boolean kex_read_object_and_type(const Kex_symbol_rec* cell, void** object, Kex_object_type** type)
{
    if (!cell || cell->type() != symbol_object)
        return false;
    if (object)
        *object = cell->get_object_value();
    if (type)
        *type = cell->get_object_type();
    return true;
}

zor_boolean kex_is_procedure(const Kex_symbol_rec* cell) { return cell && cell->type() == symbol_procvar; }

zor_boolean kex_procedure_program_alive(const Kex_symbol_rec* cell)
{
    // Unlike kex_is_procedure, this follows a reference first. A procedure value does not keep its
    // program alive, so it can outlast it, and this test should come before a call.
    if (!cell)
        return false;
    cell = cell->deref();
    const Kex_symbol_rec::Proc_rep* proc = cell->proc_rep();
    return proc && !proc->program.expired();
}

// ---- Result setters ------------------------------------------------------------

void kex_return_boolean(Kex_symbol_rec* cell, int value)
{
    if (cell)
        cell->set_boolean(value != 0);
}

void kex_return_string(Kex_symbol_rec* cell, const char* text)
{
    if (cell)
        cell->set_string(text);
}

void kex_return_string(Kex_symbol_rec* cell, const Zor_dynstring& text)
{
    if (cell)
        cell->set_string(text);
}

// A null text leaves the cell as it was, whereas kex_return_string passes it on.
void kex_return_local_string(Kex_symbol_rec* cell, const char* text)
{
    if (cell && text)
        cell->set_string(text);
}

void kex_return_static_string(Kex_symbol_rec* cell, const char* text)
{
    if (cell)
        cell->set_static_string(text);
}

void kex_return_object(Kex_symbol_rec* cell, int owned, Kex_object_type* type, void* element)
{
    if (cell)
        cell->set_object(type, element, owned != 0);
}

void kex_return_object(Kex_symbol_rec* cell, Kex_object_type* type, void* element)
{
    kex_return_object(cell, 0, type, element);
}

// ---- Groups ----------------------------------------------------------------------

void kex_init_group_return(Kex_symbol_rec* cell)
{
    if (cell)
        cell->set_group();
}

void kex_store_group_symbol(Kex_symbol_rec* group, const Kex_symbol_rec* element)
{
    if (!group || !element)
        return;
    // The copy raises the shared count to 2, so writable_group detaches: storing (1,2) into itself
    // gives (1,2,(1,2)) instead of a group that contains itself. If push refuses the element, the
    // group keeps its old contents.
    Kex_symbol_rec copy(*element); // the element may be the group itself
    if (auto* rep = group->writable_group())
        rep->push(std::move(copy));
}

void kex_store_group_object(Kex_symbol_rec* group, int owned, Kex_object_type* type, void* element)
{
    if (!group)
        return;
    if (auto* rep = group->writable_group()) {
        Kex_symbol_rec cell;
        cell.set_object(type, element, owned != 0);
        rep->push(std::move(cell));
    }
}

void kex_store_group_object(Kex_symbol_rec* group, Kex_object_type* type, void* element)
{
    kex_store_group_object(group, 0, type, element);
}

// The same as above with type and element in the other order.
void kex_store_group_object(Kex_symbol_rec* group, void* element, Kex_object_type* type)
{
    kex_store_group_object(group, 0, type, element);
}

zor_boolean kex_init_group_read(const Kex_symbol_rec* cell) { return cell && cell->type() == symbol_group; }

// Starts a walk over the elements; false with *at null for an empty group or another type. The
// pointer goes straight into the group's vector, so adding elements during a walk can invalidate
// it.
zor_boolean kex_group_get_first(const Kex_symbol_rec* group, element_pointer* at)
{
    if (!at)
        return false;
    *at = nullptr;
    auto* rep = group ? group->group_rep() : nullptr;
    if (!rep || rep->size() == 0)
        return false;
    *at = rep->begin();
    return true;
}

// For (7,9) the walk goes from 7 to 9, then meets the end cell, sets *at to null and returns
// false; further calls stay false.
zor_boolean kex_group_next(element_pointer* at)
{
    if (!at || !*at)
        return false;
    // Already on the end cell: one more step would leave the vector.
    if ((*at)->flags() & kex_flag_group_end) {
        *at = nullptr;
        return false;
    }
    ++*at;
    if ((*at)->flags() & kex_flag_group_end) {
        *at = nullptr;
        return false;
    }
    return true;
}

zor_boolean kex_last_element(element_pointer at)
{
    if (!at || (at->flags() & kex_flag_group_end))
        return true;
    // Reading one cell further is valid because an element is followed by another or by the end
    // cell.
    return ((at + 1)->flags() & kex_flag_group_end) != 0;
}

// Gives -1 for null or a cell that is not a group, which sets it apart from the 0 of an empty
// group.
int kex_group_length(const Kex_symbol_rec* cell)
{
    auto* rep = cell ? cell->group_rep() : nullptr;
    return rep ? static_cast<int>(rep->size()) : -1;
}
