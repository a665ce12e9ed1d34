#pragma once

// The script language's value: a symbol of one of its types.

#include "runtime/zor_dynstring.h"
#include "runtime/zor_types.h"

#include <cstddef>
#include <cstdint>

class Kex_object_type;
class Kex_textline;
class Kex_symbol_rec;
struct kex_func_rec;

// The type code of a value cell. The codes are single bits so that argument
// checks can test a set of kinds with one mask.
enum symbol_enum : uint16_t {
    symbol_invalid = 0,
    symbol_real = 1,
    symbol_integer = 2,
    symbol_string = 4,
    symbol_object = 8,
    symbol_group = 0x10,
    symbol_date = 0x20,
    symbol_boolean = 0x40,
    symbol_procvar = 0x80,
    symbol_ref = 0x100,
    symbol_method = 0x200,
};

// The base of the value cell: its type code. `type()` reads it from a cell,
// `kex_virtual_symbol_rec::type(cell)` from a cell pointer (0 for none).
// Free-standing cells made with new come from the interpreter's cell pool.
class kex_virtual_symbol_rec {
public:
    int type() const noexcept { return type_; }
    static int type(const kex_virtual_symbol_rec* cell) noexcept { return cell ? cell->type_ : 0; }

    static void* operator new(std::size_t size);
    static void operator delete(void* cell) noexcept;

protected:
    kex_virtual_symbol_rec() noexcept = default;
    uint16_t type_ = symbol_invalid;
    uint16_t flags_ = 0;
};

// The object handle that methods receive: the object's type and element.
// An owned element is destroyed through its type's `destruct` routine when
// the last cell holding it dies.
class Kex_object {
public:
    Kex_object_type* type = nullptr;
    void* elem = nullptr;

    void* element() const noexcept { return elem; }
    static void* element(const Kex_object* object) noexcept { return object ? object->elem : nullptr; }
};

// The value cell of the script language: a type code and the value.
//
// Invariants: a string cell holds a counted text (copies share it) or, with
// the static flag, a caller's text that is not owned; a group cell holds a
// counted list that is copied before it is changed while shared, so a copy
// of a group cell is a value of its own; an object cell holds its object
// type and element, and for an owned element a counted holder. A cell owns
// what it holds and releases it when it changes or dies.
class Kex_symbol_rec : public kex_virtual_symbol_rec {
public:
    Kex_symbol_rec() noexcept { v_.i = 0; }
    [[gnu::always_inline]] Kex_symbol_rec(const Kex_symbol_rec& other)
    {
        // Plain values and objects copy their bits (an owned element's
        // holder counts one more); counted payloads take the long way.
        if ((other.type_ & owning_types) && other.type_ != symbol_object) {
            v_.i = 0;
            copy_construct(other);
            return;
        }
        type_ = other.type_;
        flags_ = other.flags_ & (copied_flags | end_flag);
        v_ = other.v_;
        w_ = other.w_;
        if (type_ & owning_types)
            hold_owned();
    }
    Kex_symbol_rec(Kex_symbol_rec&& other) noexcept
    {
        // Groups grow by moving their cells: only a counted text takes the
        // long way; other payloads are pointers whose ownership moves.
        if (other.type_ == symbol_string && !(other.flags_ & flag_static_text)) {
            move_construct_text(other);
            return;
        }
        type_ = other.type_;
        flags_ = other.flags_ & (copied_flags | end_flag);
        v_ = other.v_;
        w_ = other.w_;
        if (other.type_ & owning_types) {
            other.type_ = symbol_invalid;
            other.flags_ &= end_flag;
            other.w_ = nullptr;
            other.v_.i = 0;
        }
    }
    [[gnu::always_inline]] ~Kex_symbol_rec()
    {
        // Numbers take one test.
        if (!(type_ & owning_types))
            return;
        if (type_ != symbol_object)
            release();
        else if ((flags_ & flag_owned) && w_ && --static_cast<Owned_rep*>(w_)->refs == 0)
            destroy_owned(static_cast<Owned_rep*>(w_));
    }
    Kex_symbol_rec& operator=(const Kex_symbol_rec& other)
    {
        // Into a cell that holds nothing counted, plain values and objects
        // copy their bits; counted payloads take the long way.
        const bool plain = !((type_ | other.type_) & owning_types);
        if (plain || (!counted() && (!other.counted() || other.type_ == symbol_object))) {
            type_ = other.type_;
            flags_ = static_cast<uint16_t>((flags_ & end_flag) | (other.flags_ & copied_flags));
            v_ = other.v_;
            w_ = other.w_;
            if (!plain)
                hold_owned();
            return *this;
        }
        if (type_ == symbol_object && other.type_ == symbol_object) {
            // One object for another (a loop's variable walking a group of
            // owned objects): the new one is held before the old one goes,
            // which may be the same holder or own the other cell.
            void* const old = (flags_ & flag_owned) ? w_ : nullptr;
            flags_ = static_cast<uint16_t>((flags_ & end_flag) | (other.flags_ & copied_flags));
            v_ = other.v_;
            w_ = other.w_;
            hold_owned();
            if (old && --static_cast<Owned_rep*>(old)->refs == 0)
                destroy_owned(static_cast<Owned_rep*>(old));
            return *this;
        }
        return assign_from(other);
    }
    Kex_symbol_rec& operator=(Kex_symbol_rec&& other) noexcept
    {
        if (!((type_ | other.type_) & owning_types) || (!counted() && !other.counted())) {
            type_ = other.type_;
            flags_ = static_cast<uint16_t>((flags_ & end_flag) | (other.flags_ & copied_flags));
            v_ = other.v_;
            w_ = other.w_;
            return *this;
        }
        return move_from(other);
    }

    // ---- Setting -------------------------------------------------------
    // The plain setters are inline: the evaluator calls them at every node.
    void set_invalid() noexcept
    {
        if (type_ & owning_types)
            release();
        type_ = symbol_invalid;
    }
    void set_integer(int32_t value) noexcept
    {
        if (type_ & owning_types)
            release();
        type_ = symbol_integer;
        v_.i = value;
    }
    void set_real(double value) noexcept
    {
        if (type_ & owning_types)
            release();
        type_ = symbol_real;
        v_.r = value;
    }
    void set_boolean(zor_boolean value) noexcept
    {
        if (type_ & owning_types)
            release();
        type_ = symbol_boolean;
        v_.i = 0;
        v_.b = value;
    }
    void set_string(const char* text);              // copies; null gives ""
    void set_string(const char* text, std::size_t length);
    void set_string(const Zor_dynstring& text);     // shares the text
    void set_static_string(const char* text);       // keeps the pointer, not owned
    void set_object(Kex_object_type* object_type, void* element, zor_boolean owned = false)
    {
        if (owned && element) {
            set_owned_object(object_type, element);
            return;
        }
        if (type_ & owning_types)
            release();
        type_ = symbol_object;
        flags_ &= end_flag;
        v_.object_type = object_type;
        w_ = element;
    }
    void set_object(void* element, Kex_object_type* object_type) { set_object(object_type, element); }
    void set_group();                               // an empty group
    void set_date(int64_t seconds) noexcept;        // seconds since the epoch, local calendar
    // A cell that refers to another cell (output arguments); the target
    // must outlive this cell.
    void set_ref(Kex_symbol_rec* target) noexcept;

    // ---- Reading without a type test -----------------------------------
    int32_t get_integer_value() const noexcept { return type_ == symbol_integer ? v_.i : 0; }
    // Reals, and integers converted.
    double get_real_value() const noexcept
    {
        return type_ == symbol_real ? v_.r : type_ == symbol_integer ? static_cast<double>(v_.i) : 0.0;
    }
    zor_boolean get_boolean_value() const noexcept { return type_ == symbol_boolean && v_.b; }
    // The text of a string cell; "" for any other cell.
    const char* get_string_value() const noexcept;
    int get_string_length() const noexcept;
    // The element of an object cell (for a built-in's own cell: its table
    // entry); null for any other cell.
    void* get_object_value() const noexcept
    {
        if (type_ != symbol_object)
            return nullptr;
        if ((flags_ & flag_owned) && w_)
            return static_cast<const Owned_rep*>(w_)->element;
        return w_;
    }
    Kex_object_type* get_object_type() const noexcept { return type_ == symbol_object ? v_.object_type : nullptr; }
    int64_t get_date_value() const noexcept { return type_ == symbol_date ? v_.date : 0; }
    Kex_symbol_rec* get_ref_target() const noexcept { return type_ == symbol_ref ? v_.ref : nullptr; }
    // A reference cell reads as its target; any other cell as itself.
    const Kex_symbol_rec* deref() const noexcept { return type_ == symbol_ref ? v_.ref : this; }
    Kex_symbol_rec* deref() noexcept { return type_ == symbol_ref ? v_.ref : this; }

    // ---- Text form -----------------------------------------------------
    // The value as the print statement writes it; false for an invalid cell.
    zor_boolean convert_to_string(Zor_dynstring& text) const;
    // Prints "label: value".
    void print_for_debug(const char* label) const;
    // Writes the header and the value in literal notation into the file
    // (expanded name), replacing it; false when the name is empty, the value
    // has no literal or the file cannot be written.
    zor_boolean write_to_file(const char* path, const char* header) const;

    // ---- Internal access for the interpreter ---------------------------
    struct Group_rep;
    struct Proc_rep;
    struct Method_rep;
    // The holder of an owned element: its type's destruct routine frees it
    // when the last cell lets go.
    struct Owned_rep {
        int refs = 1;
        void* element = nullptr;
        Kex_object_type* type = nullptr;
    };
    Group_rep* group_rep() const noexcept { return type_ == symbol_group ? v_.group : nullptr; }
    Proc_rep* proc_rep() const noexcept { return type_ == symbol_procvar ? v_.proc : nullptr; }
    Method_rep* method_rep() const noexcept { return type_ == symbol_method ? v_.method : nullptr; }
    const Zor_dynstring* dynstring() const noexcept;
    // A string cell's counted text, for changing it where it is (a static
    // text becomes counted first); null for any other cell. Copies of the
    // cell still share it, so a change goes through copy on write.
    Zor_dynstring* writable_text();
    void set_group_rep(Group_rep* rep) noexcept;    // takes over one reference
    void set_proc_rep(Proc_rep* rep) noexcept;      // takes over one reference
    void set_method_rep(Method_rep* rep) noexcept;  // takes over one reference
    // The group list, made private to this cell first (copy on write).
    Group_rep* writable_group();
    uint16_t flags() const noexcept { return flags_; }
    // Whether the cell holds something that its copies share and its end
    // releases. An object cell that does not own its element holds two
    // plain pointers and is copied and dropped as a number is.
    bool counted() const noexcept
    {
        // Numbers take one test.
        return (type_ & owning_types) && (type_ != symbol_object || (flags_ & flag_owned));
    }

    enum : uint16_t {
        flag_static_text = 1, // string: `text` is a caller's text
        flag_owned = 2,       // object: `owner` holds the element
    };

private:
    static constexpr uint16_t owning_types =
        symbol_string | symbol_group | symbol_object | symbol_procvar | symbol_method;

    static constexpr uint16_t end_flag = 4;     // a group's end cell
    static constexpr uint16_t copied_flags = 3; // flag_static_text | flag_owned
    void release() noexcept;
    // A copied object cell: an owned element's holder counts one more.
    [[gnu::always_inline]] void hold_owned() noexcept
    {
        if (type_ == symbol_object && (flags_ & flag_owned) && w_)
            ++static_cast<Owned_rep*>(w_)->refs;
    }
    // The last cell of an owned element let go: the element is destroyed.
    static void destroy_owned(Owned_rep* rep) noexcept;
    void release_moved() noexcept;
    void set_owned_object(Kex_object_type* object_type, void* element);
    void move_construct_text(Kex_symbol_rec& other) noexcept;
    void copy_from(const Kex_symbol_rec& other);
    void copy_construct(const Kex_symbol_rec& other);
    Kex_symbol_rec& assign_from(const Kex_symbol_rec& other);
    Kex_symbol_rec& move_from(Kex_symbol_rec& other) noexcept;

    union Value {
        int32_t i;
        double r;
        bool b;
        int64_t date;
        alignas(Zor_dynstring) char str[sizeof(Zor_dynstring)]; // a Zor_dynstring lives here
        const char* text;
        Group_rep* group;
        Proc_rep* proc;
        Method_rep* method;
        Kex_object_type* object_type;
        Kex_symbol_rec* ref;
    } v_;
    // Object cells: the element, or the counted holder of an owned element.
    void* w_ = nullptr;
};

// The interpreter copies, pools and walks cells in bulk; their size decides
// its speed and the memory of every group, so a change of layout that grows
// them must be a deliberate one.
static_assert(sizeof(Kex_symbol_rec) == 24, "a value cell is 24 bytes");

// An element of a group, as the reading functions hand it out: the cursor
// stands on the element's cell.
using element_pointer = Kex_symbol_rec*;

// ---- Readers: true and the value when the cell holds exactly that kind ----
// (The commonest readers and setters are inline: every built-in and every
// getter calls them.)
inline zor_boolean kex_read_integer(const Kex_symbol_rec* cell, int* value)
{
    if (!cell || cell->type() != symbol_integer || !value)
        return false;
    *value = cell->get_integer_value();
    return true;
}
inline zor_boolean kex_read_integer(const Kex_symbol_rec* cell, int32_t& value) { return kex_read_integer(cell, &value); }
zor_boolean kex_read_boolean(const Kex_symbol_rec* cell, unsigned char* value);
zor_boolean kex_read_boolean(const Kex_symbol_rec* cell, bool* value);
zor_boolean kex_read_boolean(const Kex_symbol_rec* cell, bool& value);
// A real is also read from an integer cell.
inline zor_boolean kex_read_real(const Kex_symbol_rec* cell, double* value)
{
    if (!cell || !value || (cell->type() != symbol_real && cell->type() != symbol_integer))
        return false;
    *value = cell->get_real_value();
    return true;
}
inline zor_boolean kex_read_real(const Kex_symbol_rec* cell, double& value) { return kex_read_real(cell, &value); }
// False when the cell holds a real that is infinite or not a number, also
// inside its groups (and for groups nested too deep to look through).
zor_boolean kex_symbol_is_finite(const Kex_symbol_rec* cell);
// The plain forms leave the text owned by the cell.
zor_boolean kex_read_string(const Kex_symbol_rec* cell, const char** text);
zor_boolean kex_read_string(const Kex_symbol_rec* cell, char** text);
zor_boolean kex_read_string(const Kex_symbol_rec* cell, Zor_dynstring* text);
zor_boolean kex_read_string(const Kex_symbol_rec* cell, Zor_dynstring& text);
// The text of a string cell, null for any other cell.
const char* kex_get_string_readonly(const Kex_symbol_rec* cell);

// True and the element when the cell holds a non-null object of that type,
// of a type derived from it (the element cast by the declared cast), or of
// a type with a shortcut that yields one.
zor_boolean kex_read_object(const Kex_symbol_rec* cell, void** object, const Kex_object_type* type);
template <class T>
zor_boolean kex_read_object(const Kex_symbol_rec* cell, T** object, const Kex_object_type* type)
{
    void* found = nullptr;
    if (!kex_read_object(cell, &found, type))
        return false;
    *object = static_cast<T*>(found);
    return true;
}
// True with element and type for any object cell.
zor_boolean kex_read_object_and_type(const Kex_symbol_rec* cell, void** object, Kex_object_type** type);
// The element of an object cell, null for any other cell.
inline void* kex_get_object(const Kex_symbol_rec* cell) { return cell ? cell->get_object_value() : nullptr; }
// True when the cell holds a procedure value.
zor_boolean kex_is_procedure(const Kex_symbol_rec* cell);
// True while the program of a procedure value still exists: a callback
// that outlived its program must not be called (its area is gone).
zor_boolean kex_procedure_program_alive(const Kex_symbol_rec* cell);

// ---- Result setters: the cell's old value is released ---------------------
inline void kex_return_integer(Kex_symbol_rec* cell, int32_t value)
{
    if (cell)
        cell->set_integer(value);
}
inline void kex_return_real(Kex_symbol_rec* cell, double value)
{
    if (cell)
        cell->set_real(value);
}
void kex_return_boolean(Kex_symbol_rec* cell, int value);      // nonzero is true
void kex_return_string(Kex_symbol_rec* cell, const char* text); // copies
void kex_return_string(Kex_symbol_rec* cell, const Zor_dynstring& text);
void kex_return_local_string(Kex_symbol_rec* cell, const char* text); // copies; null leaves the cell
// Keeps the pointer: the text must outlive every copy of the cell (static
// text, or memory from kex_mynew). No text gives the empty string.
void kex_return_static_string(Kex_symbol_rec* cell, const char* text);
// The cell holds the element as a value of that type; `owned` nonzero hands
// the element to the cell (the type's destruct routine frees it with the
// last copy). A null element gives the null object of the type.
void kex_return_object(Kex_symbol_rec* cell, int owned, Kex_object_type* type, void* element);
void kex_return_object(Kex_symbol_rec* cell, Kex_object_type* type, void* element);

// ---- Groups -----------------------------------------------------------
// Makes the cell an empty group.
void kex_init_group_return(Kex_symbol_rec* cell);
// Appends a copy of the element (groups nest).
void kex_store_group_symbol(Kex_symbol_rec* group, const Kex_symbol_rec* element);
// Appends an object of a script type (not owned).
void kex_store_group_object(Kex_symbol_rec* group, int owned, Kex_object_type* type, void* element);
void kex_store_group_object(Kex_symbol_rec* group, Kex_object_type* type, void* element);
void kex_store_group_object(Kex_symbol_rec* group, void* element, Kex_object_type* type);
// True when the cell holds a group.
zor_boolean kex_init_group_read(const Kex_symbol_rec* cell);
// The first element; false (and a null cursor) for an empty group or a cell
// that is no group.
zor_boolean kex_group_get_first(const Kex_symbol_rec* group, element_pointer* at);
// Steps on; false (the cursor becoming null) after the last element and for
// a null cursor.
zor_boolean kex_group_next(element_pointer* at);
// True at the last element, and for a null cursor.
zor_boolean kex_last_element(element_pointer at);
// The number of elements, -1 when the cell is no group.
int kex_group_length(const Kex_symbol_rec* cell);

// Memory that lives as long as the running program (process-wide when no
// program runs); for texts handed to kex_return_static_string and records
// that script values point at.
void* kex_mynew(std::size_t size);
