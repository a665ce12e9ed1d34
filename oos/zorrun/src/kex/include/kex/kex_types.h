#pragma once

// The tables of builtin functions and object types of the script language.

#include "kex/kex_symbol.h"
#include "runtime/zor_interfaces.h"

#include <cstdint>

// Registration records of the interpreter: object types with their
// attributes, methods, base classes and shortcuts, the tables of built-in
// functions, the symbol sources and the command interpreters.
//
// They are static objects of the declaring units, constructed during static
// initialisation in any order: every constructor only links its record into
// a process-wide list of plain pointers (zero before any constructor runs).
// Attribute, method, base-class and shortcut declarations wait in pending
// lists until `link_all` attaches them to their types, which every program
// run does first; so a declaration may be made before its type is constructed.

class Kex_object_type;
class Kex_program_area;

// A built-in function: (the called function's own cell, whose element is
// the table entry; the argument cells; their count; the result cell). It
// reads the arguments and writes only the result cell.
using Kex_builtin_function = void (*)(Kex_symbol_rec* self, Kex_symbol_rec* args, int arg_count,
                                      Kex_symbol_rec* result);

// One entry of a function table; a table ends with an entry of two nulls.
struct kex_func_rec {
    const char* name;
    Kex_builtin_function interpr;
};
using function_pair = kex_func_rec;

// Attribute callbacks: (object cell, the part of the asked name that the
// declared "*" matched or "", result or offered value cell). A setter
// answers whether it accepted the value.
using Kex_attrib_getter = void (*)(Kex_symbol_rec* object, const char* suffix, Kex_symbol_rec* result);
using Kex_attrib_setter = zor_boolean (*)(Kex_symbol_rec* object, const char* suffix, Kex_symbol_rec* value);
// A method: (the receiving object, argument cells in declaration order,
// result cell). Arguments of kind 2 are written in place and go back to the
// caller's variables.
using Kex_method_function = void (*)(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result);
// A shortcut finder writes an object of another type into `out`, or leaves it invalid.
using Kex_shortcut_finder = void (*)(Kex_symbol_rec* object, Kex_symbol_rec* out);
// The type of the object a shortcut's finder would yield for an object, told
// without making it (none: the finder yields nothing).
using Kex_shortcut_type_of = Kex_object_type* (*)(Kex_symbol_rec* object);
// The cast from an element of a derived type to the base type's element.
using Kex_cast_function = void* (*)(void* element);
// A symbol source fills the cell for a name it knows, and leaves it alone otherwise.
using Kex_symbol_lookup = void (*)(const char* name, Kex_symbol_rec* result);
// Frees an owned element of a type; prints an object's text form into a line.
using Kex_destruct_function = void (*)(void* element);
using Kex_printer_function = void (*)(const Kex_symbol_rec* object, Kex_textline* line);

struct Kex_attrib_decl;
struct Kex_method_decl;
struct Kex_shortcut;
struct Kex_base_class;
struct Kex_interpreter;

// A script object type. Fields in this order; `name` is the caller's text.
class Kex_object_type {
public:
    Kex_object_type(const char* name, Kex_destruct_function destruct = nullptr,
                    Kex_printer_function printer = nullptr);
    Kex_object_type(const Kex_object_type&) = delete;
    Kex_object_type& operator=(const Kex_object_type&) = delete;

    Kex_object_type* nxt;
    Kex_attrib_decl* attribs;
    Kex_method_decl* methods;
    Kex_interpreter* interpret;
    Kex_shortcut* shortcut;
    Kex_base_class* base_class;
    Kex_destruct_function destruct;
    const char* name;
    Kex_printer_function printer;

    // The type of that name, null when none is registered.
    static Kex_object_type* find(const char* name);
};

// The process-wide list of object types, newest first.
extern Kex_object_type* object_type_list;

// An attribute of a type; a name ending in "*" matches every asked name
// with that beginning. Without a getter the attribute reads as nothing;
// without a setter it is read-only.
struct Kex_attrib_decl {
    Kex_attrib_decl(const char* name, Kex_object_type* type, Kex_attrib_getter getter,
                    Kex_attrib_setter setter = nullptr);
    Kex_attrib_decl(const Kex_attrib_decl&) = delete;
    Kex_attrib_decl& operator=(const Kex_attrib_decl&) = delete;

    Kex_attrib_decl* nxt;
    const char* name;
    Kex_attrib_getter attribreturn;
    Kex_attrib_setter attribset;
    Kex_object_type* type;
};

// One parameter of a method: kind 1 input, 2 assigned by the method; the
// value type as a symbol_enum code; the object type for object parameters.
// A list ends with an entry of all zeros.
struct method_par_info {
    uint16_t arg_spec;
    uint16_t type;
    Kex_object_type* object_type;
};

// A method of a type. Declarations of one name on one type are overloads;
// a call takes the first whose parameters match the arguments in number
// and type code (and object type).
struct Kex_method_decl {
    Kex_method_decl(const char* name, Kex_object_type* type, int result_type,
                    Kex_object_type* result_object_type, const method_par_info* partypes,
                    Kex_method_function method);
    Kex_method_decl(const Kex_method_decl&) = delete;
    Kex_method_decl& operator=(const Kex_method_decl&) = delete;

    Kex_method_decl* nxt;
    Kex_method_decl* nxtnam; // the next overload of the same name
    const char* name;
    Kex_method_function method;
    Kex_object_type* type;
    int result_type;
    Kex_object_type* result_object_type;
    const method_par_info* partypes;
};

// Attributes that a type lacks are looked up on the object the finder
// yields; `shortcut_type` (or none: any) is the type of that object. A
// shortcut of any type may tell the type for each object (`type_of`), so
// that a name that type does not declare does not make the finder run.
// `told_serial`, with `type_of`: a counter its owner raises whenever the
// type told for any object may change; the told type of one element is then
// kept by the access sites while it stays the same.
struct Kex_shortcut {
    Kex_shortcut(Kex_object_type* type, Kex_shortcut_finder finder,
                 Kex_object_type* shortcut_type = nullptr, Kex_shortcut_type_of type_of = nullptr,
                 const uint64_t* told_serial = nullptr);
    Kex_shortcut(const Kex_shortcut&) = delete;
    Kex_shortcut& operator=(const Kex_shortcut&) = delete;

    Kex_object_type* type;
    Kex_object_type* shortcut_type;
    Kex_shortcut* nxt;
    Kex_shortcut_finder shortcut_finder;
    Kex_shortcut_type_of shortcut_type_of;
    const uint64_t* told_serial;
};

// Declares that objects of `derived` are also objects of `base`; the cast
// turns a derived element into the base's. The name form names the derived
// type, which is looked up when the declarations are linked.
struct Kex_base_class {
    Kex_base_class(Kex_object_type* base, Kex_object_type* derived, Kex_cast_function cast);
    Kex_base_class(Kex_object_type* base, const char* derived_name, Kex_cast_function cast);
    Kex_base_class(const Kex_base_class&) = delete;
    Kex_base_class& operator=(const Kex_base_class&) = delete;

    Kex_base_class* nxt;
    Kex_object_type* base;
    Kex_object_type* derived;
    const char* derived_name;
    Kex_cast_function cast;
};

// A named provider of global names, asked for identifiers that are neither
// variables nor functions. Answers of a source whose name begins with "_"
// are cached for the whole process. Constructing links it at the head of
// the list of sources; destroying unlinks it.
struct Kex_symbol_source {
    Kex_symbol_source(const char* name, Kex_symbol_lookup lookup);
    ~Kex_symbol_source();
    Kex_symbol_source(const Kex_symbol_source&) = delete;
    Kex_symbol_source& operator=(const Kex_symbol_source&) = delete;

    Kex_symbol_source* nxt;
    zor_boolean cache;
    const char* name;
    Kex_symbol_lookup globreturn;
};

// The list of symbol sources, newest first.
extern Kex_symbol_source* kex_symbol_source_list;

// A command interpreter: calling an object of `type` (as a program calls a
// name that `source` produced) calls `function` with (the object's cell,
// argument cells, count, result cell).
struct Kex_interpreter {
    Kex_interpreter(const char* name, Kex_builtin_function function, Kex_symbol_source* source,
                    Kex_object_type* type);
    Kex_interpreter(const Kex_interpreter&) = delete;
    Kex_interpreter& operator=(const Kex_interpreter&) = delete;

    Kex_interpreter* nxt;      // pending list, then the type's list
    const char* name;
    Kex_builtin_function function;
    Kex_symbol_source* source;
    Kex_object_type* type;
};

// A named table of built-in functions; linked into the list of tables while
// it lives (it is a static object: until the process ends).
class Kex_function_table {
public:
    Kex_function_table(const char* name, const kex_func_rec* table);
    ~Kex_function_table();
    Kex_function_table(const Kex_function_table&) = delete;
    Kex_function_table& operator=(const Kex_function_table&) = delete;

    Kex_function_table* nxt;
    const char* name;
    const kex_func_rec* table;
};

// The list of function tables, newest first.
extern Kex_function_table* kex_function_table_list;

// A program may hold some of its tables, types and symbol sources back
// until a script needs them (a batch run on a display registers the
// display's only once it opens it). The installed provider runs once: at
// the first name that nothing registered knows, or at the first listing of
// every function, type or symbol source; it may register more. The base
// holds nothing back.
class Kex_table_provider_interface {
public:
    static constexpr const char* interface_name = "kex table provider";
    // Only a program that holds tables back has one.
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~Kex_table_provider_interface() = default;
    virtual void provide() {}
};
// Null takes the installed one away; answers the one installed before.
Kex_table_provider_interface* kex_install_table_provider(Kex_table_provider_interface* provider, const char* owner);
// Runs the installed provider and takes it away (it is installed no more);
// true when one ran.
bool kex_provide_tables();

// Around the evaluation of the arguments of a call of a built-in: `enter`
// before them, `leave` with what it returned after them (before the call
// itself). The built-in's module chooses so where what the arguments make
// is kept. Set for the built-in of that name before a program first calls
// it; a call resolved before keeps what it found.
struct Kex_arguments_scope {
    int (*enter)();
    void (*leave)(int state);
};
void kex_set_arguments_scope(const char* builtin_name, const Kex_arguments_scope* scope);
const Kex_arguments_scope* kex_arguments_scope_of(const char* builtin_name);

// Changes whenever a type, symbol source or function table comes or goes,
// or declarations are linked: what a caller keeps of Kex_object_type::find
// holds while it stays the same.
extern unsigned kex_registry_generation_value;
inline unsigned kex_registry_serial() { return kex_registry_generation_value; }

// Attaches every pending declaration to its type. Runs at the start of every
// program run; a no-op when nothing is pending.
void link_all();

// The dynamic attributes that scripts gave an element are dropped when the
// element goes away; owners of elements that scripts may hold call this.
void kex_remove_dynamic_attributes(void* element);
