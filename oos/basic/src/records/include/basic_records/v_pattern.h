#pragma once

// What every value class of the module shares: its record pool, the
// messages of the operations a class leaves to the pattern, the frame of its
// own comparison, its script properties and its registration.
//
// Invariants of a value class:
// - Records come from one pool named after the value node, 100 records a
//   chunk. A larger record (a subclass that adds members) comes from the
//   object system's sized pools instead; delete always finds the pool that
//   gave the record, because the size it is handed is that of the record.
// - Pools are made on first use and never destroyed: process-wide values
//   (the settings, the location tables, the lock information) give their
//   members back after every other static has gone.
// - A script property never stores a cell of the wrong kind: a setter reads
//   the cell into a temporary and stores it only when the reader accepts it;
//   a read-only property's setter only checks the cell. Setters answer
//   "accepted" either way, so that a refused cell gives no message.
// - Model-file words and singles follow the byte order of the buffer they
//   are written to or read from; texts are written with their NUL.

#include "dbm/zor_value.h"
#include "kex/kex_types.h"
#include "runtime/mem.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_types.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

class Zor_fil_model_input_class;
class Zor_fil_model_output_class;
class Zor_mif_buffer_class;
class Kex_symbol_rec;

// ---- record pools -------------------------------------------------------------------------------

template <class T>
mem_fixed_rec_pool& basic_record_pool(const char* name, int records_per_chunk = 100)
{
    static mem_fixed_rec_pool* pool = new mem_fixed_rec_pool(name, sizeof(T), records_per_chunk, alignof(T));
    return *pool;
}

// Declares the class's own operator new and delete (in the class body).
#define BASIC_POOLED_RECORDS                                              \
    static void* operator new(std::size_t size);                          \
    static void operator delete(void* record, std::size_t size) noexcept

// Defines them on the pool of that name (in the class's source file).
#define BASIC_DEFINE_POOL(Class, pool_name)                                                \
    void* Class::operator new(std::size_t size)                                            \
    {                                                                                      \
        return size == sizeof(Class) ? basic_record_pool<Class>(pool_name).mem_new()       \
                                     : Zor_value::operator new(size);                      \
    }                                                                                      \
    void Class::operator delete(void* record, std::size_t size) noexcept                   \
    {                                                                                      \
        if (size == sizeof(Class))                                                         \
            basic_record_pool<Class>(pool_name).mem_free(record);                          \
        else                                                                               \
            Zor_value::operator delete(record, size);                                      \
    }

// ---- what a class leaves to the pattern -----------------------------------------------------------

// The read stubs print "<class> read_from_symbol method not yet implemented"
// (or read_from_file) and answer false; the write stubs print theirs and
// write nothing.
zor_boolean basic_stub_read_from_symbol(const char* class_name);
void basic_stub_write_to_symbol(const char* class_name);
zor_boolean basic_stub_read_from_file(const char* class_name);
zor_boolean basic_stub_write_to_file(const char* class_name);
// "The copy method for <class> has not been written ! ( default assignment
// used )" as a severe error; the caller assigns afterwards.
void basic_copy_stub(const char* class_name);
// The comparison of a class without its own: the value itself is equal
// without a message; a value of the same node "The == operator for <class>
// was not properly overloaded!", of another node "illegal argument for
// operator == of value <class>", both severe errors, false.
bool basic_compare_stub(const Zor_value& self, const Zor_value& other, const char* class_name);
// The frame of a class's own comparison: true when it is decided (the
// value itself: equal; a value of another node: the second message, not
// equal) with the answer in `equal`; false when the members decide.
bool basic_compare_decided(const Zor_value& self, const Zor_value& other, const char* class_name, bool* equal);

// ---- model-file buffers --------------------------------------------------------------------------

// The stream of the writer a WRITE_TO_FILE is handed, the stream of the
// reader a READ_FROM_FILE is handed (none for none), and the record version
// that reader tells.
Zor_mif_buffer_class* basic_out(Zor_fil_model_output_class* output);
Zor_mif_buffer_class* basic_in(Zor_fil_model_input_class* input);
int basic_record_version(Zor_fil_model_input_class* input);
// Reads a text from the stream into a character array of `size` bytes;
// false when it does not fit (the array then holds what fitted).
zor_boolean basic_get_text(Zor_mif_buffer_class* in, char* text, int size);

// ---- script cells -----------------------------------------------------------------------------------

// The value of the class in an object cell; none for another value or cell.
template <class T>
T* basic_value_of(const Kex_symbol_rec* cell)
{
    void* element = cell != nullptr ? kex_get_object(cell->deref()) : nullptr;
    return element != nullptr ? dynamic_cast<T*>(static_cast<Zor_value*>(element)) : nullptr;
}
// The value cell of a value that a script or a caller keeps owning.
void basic_return_value(Kex_symbol_rec* cell, Zor_value* value);

// Helpers for properties and group walks.
zor_boolean basic_read_node(const Kex_symbol_rec* cell, zor_node_rec** node);
zor_boolean basic_read_object(const Kex_symbol_rec* cell, Zor_object** object);
void basic_return_node(Kex_symbol_rec* cell, zor_node_rec* node);
void basic_return_object(Kex_symbol_rec* cell, Zor_object* object);
void basic_store_node(Kex_symbol_rec* group, zor_node_rec* node);
void basic_store_object(Kex_symbol_rec* group, Zor_object* object);
void basic_store_string(Kex_symbol_rec* group, const char* text);
void basic_store_integer(Kex_symbol_rec* group, int32_t value);
void basic_store_real(Kex_symbol_rec* group, double value);
void basic_store_boolean(Kex_symbol_rec* group, zor_boolean value);

// ---- registration ----------------------------------------------------------------------------------

struct Basic_property {
    const char* name;
    Kex_attrib_getter get;
    Kex_attrib_setter set;
};

// The script side of a class: the property declarations on the class's
// script type (made by the module's registration, or here when missing),
// in table order, and the type as a sub-type of "Zor_value". Answers the
// type.
Kex_object_type* basic_register_script_type(const char* type_name, std::initializer_list<Basic_property> properties);
// A further base type of a class's script type (the group value's).
void basic_add_script_base(Kex_object_type* type, Kex_object_type* base);

// A setter for read-only properties: stores nothing, gives no message.
zor_boolean basic_read_only(Kex_symbol_rec* object, const char* suffix, Kex_symbol_rec* value);

// ---- properties of one member --------------------------------------------------------------------

template <class T, bool T::*member>
void basic_get_flag(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (T* v = basic_value_of<T>(object))
        kex_return_boolean(result, v->*member);
}
template <class T, bool T::*member>
zor_boolean basic_set_flag(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    bool flag = false;
    if (T* v = basic_value_of<T>(object); v != nullptr && kex_read_boolean(value, &flag))
        v->*member = flag;
    return true;
}
template <class T, Zor_dynstring T::*member>
void basic_get_text(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (T* v = basic_value_of<T>(object))
        kex_return_string(result, v->*member);
}
template <class T, Zor_dynstring T::*member>
zor_boolean basic_set_text(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Zor_dynstring text;
    if (T* v = basic_value_of<T>(object); v != nullptr && kex_read_string(value, &text))
        v->*member = text;
    return true;
}
template <class T, double T::*member>
void basic_get_real(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (T* v = basic_value_of<T>(object))
        kex_return_real(result, v->*member);
}
template <class T, double T::*member>
zor_boolean basic_set_real(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    double number = 0.0;
    if (T* v = basic_value_of<T>(object); v != nullptr && kex_read_real(value, &number))
        v->*member = number;
    return true;
}
template <class T, int32_t T::*member>
void basic_get_integer(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (T* v = basic_value_of<T>(object))
        kex_return_integer(result, v->*member);
}
template <class T, int32_t T::*member>
zor_boolean basic_set_integer(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    int32_t number = 0;
    if (T* v = basic_value_of<T>(object); v != nullptr && kex_read_integer(value, number))
        v->*member = number;
    return true;
}
// A node member read as "node_type" (nothing when none).
template <class T, zor_node_rec* T::*member>
void basic_get_node(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (T* v = basic_value_of<T>(object); v != nullptr && v->*member != nullptr)
        basic_return_node(result, v->*member);
}

// COPY of a class with a member-wise assignment: nothing from itself or
// from a value of another class.
template <class T>
void basic_copy(T* self, const Zor_value* source)
{
    if (source != self)
        if (const T* other = dynamic_cast<const T*>(source))
            *self = *other;
}
// The reader's stream when the stored record version is `version`; none
// otherwise (the record is then refused without reading).
Zor_mif_buffer_class* basic_in_version(Zor_fil_model_input_class* input, int version);

// ---- the slots, declared and defined ------------------------------------------------------------

// The seven slots that every class declares (in its class body).
#define BASIC_VALUE_SLOTS                                                                \
    void COPY(const Zor_value* source, int flag) override;                               \
    zor_boolean READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason) override; \
    void WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason) override;       \
    zor_boolean READ_FROM_FILE(Zor_fil_model_input_class* input) override;               \
    zor_boolean WRITE_TO_FILE(Zor_fil_model_output_class* output) override;              \
    zor_node_rec* get_node() const override;                                             \
    bool operator==(const Zor_value& other) const override

// Definitions of the slots that a class leaves to the pattern, with the
// messages formed with the class's name (in its source file).
#define BASIC_NODE_OF(Class, node) \
    zor_node_rec* Class::get_node() const { return &node; }
#define BASIC_MEMBER_COPY(Class) \
    void Class::COPY(const Zor_value* source, int) { basic_copy(this, source); }
#define BASIC_STUB_COPY(Class)                        \
    void Class::COPY(const Zor_value* source, int)    \
    {                                                 \
        basic_copy_stub(#Class);                      \
        basic_copy(this, source);                     \
    }
#define BASIC_STUB_READ_FROM_SYMBOL(Class) \
    zor_boolean Class::READ_FROM_SYMBOL(Kex_symbol_rec*, const Dbm_reason*) { return basic_stub_read_from_symbol(#Class); }
#define BASIC_STUB_WRITE_TO_SYMBOL(Class) \
    void Class::WRITE_TO_SYMBOL(Kex_symbol_rec*, const Dbm_reason*) { basic_stub_write_to_symbol(#Class); }
#define BASIC_STUB_READ_FROM_FILE(Class) \
    zor_boolean Class::READ_FROM_FILE(Zor_fil_model_input_class*) { return basic_stub_read_from_file(#Class); }
#define BASIC_STUB_WRITE_TO_FILE(Class) \
    zor_boolean Class::WRITE_TO_FILE(Zor_fil_model_output_class*) { return basic_stub_write_to_file(#Class); }
#define BASIC_STUB_FILE_SLOTS(Class) \
    BASIC_STUB_READ_FROM_FILE(Class) \
    BASIC_STUB_WRITE_TO_FILE(Class)
#define BASIC_STUB_COMPARISON(Class) \
    bool Class::operator==(const Zor_value& other) const { return basic_compare_stub(*this, other, #Class); }
// The script forms of a class that has none: the read answers false, the
// write leaves the cell alone; no message.
#define BASIC_NO_SYMBOL_FORM(Class)                                                       \
    zor_boolean Class::READ_FROM_SYMBOL(Kex_symbol_rec*, const Dbm_reason*) { return false; } \
    void Class::WRITE_TO_SYMBOL(Kex_symbol_rec*, const Dbm_reason*) {}
// A comparison by one expression over `o`, the other value of the class.
#define BASIC_COMPARISON(Class, expression)                                   \
    bool Class::operator==(const Zor_value& other) const                      \
    {                                                                         \
        bool equal = false;                                                   \
        if (basic_compare_decided(*this, other, #Class, &equal))              \
            return equal;                                                     \
        const Class& o = static_cast<const Class&>(other);                    \
        return expression;                                                    \
    }

// The members every class declares: its pool, constructor, destructor,
// member-wise assignment, the seven slots and its registration.
#define BASIC_VALUE_CLASS(Class)              \
    BASIC_POOLED_RECORDS;                     \
    Class();                                  \
    ~Class() override;                        \
    Class& operator=(const Class& other);     \
    BASIC_VALUE_SLOTS;                        \
    static void register_class()

// A node reference of the model file: the node, and its number also when
// no node has it (a definition that is not loaded).
zor_node_rec* basic_read_node_reference(int32_t* number = nullptr);
void basic_write_node_reference(const zor_node_rec* node);

// The module's application, through which its messages are reported.
Zor_application* basic_application();
// A catalogue text of the module (class 5, the texts of labels), or the
// default text.
const char* basic_label_text(int number, const char* text);

// ---- lists of texts --------------------------------------------------------------------------

zor_boolean basic_list_contains(const std::vector<Zor_dynstring>& list, const char* text);
// Appends a non-empty text that is not there yet.
void basic_list_add(std::vector<Zor_dynstring>& list, const char* text);
void basic_list_remove(std::vector<Zor_dynstring>& list, const char* text);
// Joined by '|', and split at '|' (empty parts dropped).
Zor_dynstring basic_list_join(const std::vector<Zor_dynstring>& list);
std::vector<Zor_dynstring> basic_list_split(const char* text);
