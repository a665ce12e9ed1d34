#pragma once

// The evaluator: runs statement lists and evaluates expressions of the
// tree over value cells. Private to the interpreter.

#include "evaluation/kex_attrib_resolve.h"
#include "evaluation/kex_run.h"
#include "parsing/kex_tree.h"

#include <span>

enum class Kex_flow { normal, returned };

// Evaluates an expression into `out` (its old value is replaced).
void kex_eval(const Kex_node* n, Kex_symbol_rec& out);

// A constant's or variable's cell, to read where it is; null for any
// other node.
inline Kex_symbol_rec* kex_plain_cell(const Kex_node* n)
{
    // Tests, not a table: locals come first, and most operands are none of these.
    if (n->op == Op::local)
        return &kex_current_run->frame->base[n->slot];
    if (n->op == Op::konst || n->op == Op::global)
        return n->u.cell;
    return nullptr;
}

// `x + y`, `x - y`, `x * y` of integers, wrapping as the general way does.
[[gnu::always_inline]] inline uint32_t kex_wrapped(Op op, uint32_t x, uint32_t y)
{
    return op == Op::add ? x + y : op == Op::sub ? x - y : x * y;
}
// A local and an integer constant (node_local_integer), the constant in the
// node: false, and nothing done, unless the local holds an integer.
[[gnu::always_inline]] inline bool kex_quick_local_integer(const Kex_node* e, Kex_symbol_rec& out)
{
    const Kex_symbol_rec& x = kex_current_run->frame->base[e->slot];
    if (x.type() != symbol_integer)
        return false;
    const uint32_t r = kex_wrapped(e->op, static_cast<uint32_t>(x.get_integer_value()),
                                   static_cast<uint32_t>(e->u.imm));
    out.set_integer(static_cast<int32_t>(r));
    return true;
}
// The quick ways of the commonest statements, for operands that are plain
// cells holding numbers: what the general evaluation gives, without its
// temporaries. `a + b`, `a - b`, `a * b` into `out` (which may be an
// operand): false, and nothing done, for anything else.
[[gnu::always_inline]] inline bool kex_quick_arithmetic(const Kex_node* e, Kex_symbol_rec& out)
{
    if ((e->flags & node_local_integer) && kex_quick_local_integer(e, out))
        return true;
    if (e->op != Op::add && e->op != Op::sub && e->op != Op::mul)
        return false;
    const Kex_symbol_rec* a = kex_plain_cell(e->a);
    const Kex_symbol_rec* b = a ? kex_plain_cell(e->b) : nullptr;
    if (!b)
        return false;
    if (a->type() == symbol_integer && b->type() == symbol_integer) {
        // Wrapping, as the general way does.
        const uint32_t x = static_cast<uint32_t>(a->get_integer_value());
        const uint32_t y = static_cast<uint32_t>(b->get_integer_value());
        out.set_integer(static_cast<int32_t>(kex_wrapped(e->op, x, y)));
        return true;
    }
    // Both numbers: an invalid operand (type 0) must take the general way,
    // which reports it.
    const bool numbers = (a->type() == symbol_real || a->type() == symbol_integer)
                         && (b->type() == symbol_real || b->type() == symbol_integer);
    if (!numbers)
        return false;
    const double x = a->get_real_value(), y = b->get_real_value();
    out.set_real(e->op == Op::add ? x + y : e->op == Op::sub ? x - y : x * y);
    return true;
}

// `a + e`, `a - e`, `a * e` (or `e` on the left) where the plain operand
// holds a number and the other one is any expression but a chain of
// operations: evaluated as the general way does, in its order (a plain left
// operand read before the right one runs), into `out`, which may be a
// variable the expression reaches: it is written last. False, and nothing
// evaluated, for anything else.
bool kex_quick_arithmetic_evaluated_body(const Kex_node* e, Kex_symbol_rec& out);
[[gnu::always_inline]] inline bool kex_quick_arithmetic_evaluated(const Kex_node* e, Kex_symbol_rec& out)
{
    // Exactly one plain operand, told by the operations alone before the call.
    const auto plain = [](const Kex_node* n) { return n->op == Op::local || n->op == Op::konst || n->op == Op::global; };
    if ((e->op != Op::add && e->op != Op::sub && e->op != Op::mul) || plain(e->a) == plain(e->b))
        return false;
    return kex_quick_arithmetic_evaluated_body(e, out);
}
// `f(..) op g(..)` for add, sub, mul of two calls of KEX functions (a node
// with node_two_calls, as a recursion returns): both called into
// temporaries, left first as the general way does, then `out` written.
void kex_arithmetic_of_calls(const Kex_node* e, Kex_symbol_rec& out);
// `a op b` for add, sub, mul of two values, as the general way gives it
// (numbers in line, anything else through kex_general_arithmetic).
void kex_general_arithmetic(Op op, const Kex_symbol_rec& a, const Kex_symbol_rec& b, Kex_symbol_rec& out);
[[gnu::always_inline]] inline void kex_arithmetic(Op op, const Kex_symbol_rec& a, const Kex_symbol_rec& b,
                                                  Kex_symbol_rec& out)
{
    if (a.type() == symbol_integer && b.type() == symbol_integer) {
        const uint32_t x = static_cast<uint32_t>(a.get_integer_value());
        const uint32_t y = static_cast<uint32_t>(b.get_integer_value());
        out.set_integer(static_cast<int32_t>(kex_wrapped(op, x, y)));
        return;
    }
    if ((a.type() == symbol_real || a.type() == symbol_integer)
        && (b.type() == symbol_real || b.type() == symbol_integer)) {
        const double x = a.get_real_value(), y = b.get_real_value();
        out.set_real(op == Op::add ? x + y : op == Op::sub ? x - y : x * y);
        return;
    }
    kex_general_arithmetic(op, a, b, out);
}

// A comparison of two integer cells: 1 or 0; -1 when it must take the
// general way.
[[gnu::always_inline]] inline int kex_quick_comparison(const Kex_node* e)
{
    int32_t x, y;
    if (e->flags & node_local_integer_test) {
        // A local and an integer constant: the constant is in the node.
        const Kex_symbol_rec& a = kex_current_run->frame->base[e->slot];
        if (a.type() != symbol_integer)
            return -1;
        x = a.get_integer_value();
        y = e->u.imm;
    } else {
        if (e->op < Op::lt || e->op > Op::ne)
            return -1;
        const Kex_symbol_rec* a = kex_plain_cell(e->a);
        const Kex_symbol_rec* b = a ? kex_plain_cell(e->b) : nullptr;
        if (!b || a->type() != symbol_integer || b->type() != symbol_integer)
            return -1;
        x = a->get_integer_value();
        y = b->get_integer_value();
    }
    switch (e->op) {
    case Op::lt: return x < y;
    case Op::gt: return x > y;
    case Op::le: return x <= y;
    case Op::ge: return x >= y;
    case Op::eq: return x == y;
    default: return x != y;
    }
}
// Evaluates an expression into `out`, taking the quick ways for a plain
// cell and for arithmetic on plain cells. `out` must be a cell the
// expression cannot reach (an argument of a frame not yet entered).
[[gnu::always_inline]] inline void kex_eval_into(const Kex_node* n, Kex_symbol_rec& out)
{
    if (const Kex_symbol_rec* cell = kex_plain_cell(n))
        out = *cell;
    else if (!kex_quick_arithmetic(n, out))
        kex_eval(n, out);
}
// The rest of a read whose site's getter left the result invalid: the
// method of the name, the base classes, the element's dynamic attributes,
// as the general lookup goes on after a getter that had nothing.
// `method` is the site's method of the name, as it was before the getter ran.
void kex_attribute_after_getter(const Kex_symbol_rec& object, Kex_attr_cache* site, const void* method,
                                Kex_symbol_rec& out);
// Reads the element's dynamic attribute of the site's name for an object
// of the type the site was filled for, whose kind is one of the dynamic
// ones; false, and nothing done, when the general lookup must answer.
bool kex_read_dynamic_at_site(const Kex_symbol_rec& object, Kex_attr_cache* site, Kex_symbol_rec& out);
// The same for assigning: the element's dynamic attribute set.
bool kex_set_dynamic_at_site(const Kex_symbol_rec& object, Kex_attr_cache* site, const Kex_symbol_rec& value);
// `object.name` for an object cell that the getter cannot change (a copy)
// whose type the read site knows: its own getter called straight into `out`
// (a cell the getter cannot reach), or the element's dynamic attribute, as
// the general lookup gives them. False, and nothing done, for anything else.
[[gnu::always_inline]] inline bool kex_read_at_known_site(const Kex_symbol_rec& object, Kex_attr_cache* site,
                                                          Kex_symbol_rec& out)
{
    const Kex_attr_site& s = site->get;
    if (object.type() != symbol_object || s.type != object.get_object_type()
        || s.generation != kex_registry_generation() || kex_current_run->restricted)
        return false;
    if (s.kind != Kex_site_kind::declared)
        return s.kind != Kex_site_kind::general && kex_read_dynamic_at_site(object, site, out);
    // (No kept name is held across the getter: the site keeps declarations,
    // and what follows an empty answer looks its name up afresh.)
    const void* method = s.other;
    out.set_invalid();
    static_cast<const Kex_attrib_decl*>(s.decl)->attribreturn(const_cast<Kex_symbol_rec*>(&object),
                                                              site->name + s.suffix, &out);
    if (out.type() == symbol_invalid) [[unlikely]] {
        Kex_attr_access access;
        kex_attribute_after_getter(object, site, method, out);
    }
    return true;
}
// `x.name` for an object in a variable or constant whose type the read
// site knows: kex_read_at_known_site on a copy of the object. False, and
// nothing done, for anything else.
[[gnu::always_inline]] inline bool kex_quick_attribute(const Kex_node* n, Kex_symbol_rec& out)
{
    if (n->op != Op::attr)
        return false;
    const Kex_symbol_rec* cell = kex_plain_cell(n->a);
    if (!cell || cell->type() != symbol_object)
        return false;
    // A copy of the object: the getter may change the variable it came from.
    const Kex_symbol_rec object(*cell);
    if (!kex_read_at_known_site(object, n->u.attr_cache, out))
        return false;
    kex_check_pending();
    return true;
}

// `x.name op c` for add, sub, mul, where the site knows the object's type
// and `c` is a constant or variable: the attribute read first, then `c`,
// as the general way does them, into `out` (a cell neither reaches). False,
// and nothing evaluated, for anything else.
[[gnu::always_inline]] inline bool kex_quick_attribute_arithmetic(const Kex_node* e, Kex_symbol_rec& out)
{
    if ((e->op != Op::add && e->op != Op::sub && e->op != Op::mul) || e->a->op != Op::attr
        || (e->b->op != Op::local && e->b->op != Op::konst && e->b->op != Op::global))
        return false;
    Kex_symbol_rec a;
    if (!kex_quick_attribute(e->a, a))
        return false;
    kex_arithmetic(e->op, a, *kex_plain_cell(e->b), out);
    return true;
}

// Calls a setter with the value offered; a setter that refuses without a
// report of its own gets one.
void kex_report_refused_value(const char* name);
[[gnu::always_inline]] inline void kex_call_setter(const Kex_attrib_decl* setter, const Kex_symbol_rec& object,
                                                   const char* name, std::size_t suffix, Kex_symbol_rec& offered)
{
    Kex_run* run = kex_current_run;
    const bool pending_before = run && run->unwind_pending;
    const int status_before = run ? run->status : 0;
    if (!setter->attribset(const_cast<Kex_symbol_rec*>(&object), name + suffix, &offered)) {
        const bool reported = run && (run->unwind_pending != pending_before || run->status != status_before);
        if (!reported)
            kex_report_refused_value(name);
    }
}
// object.name = value for an object (not a reference to one) whose type the
// assigning site knows to take through its own setter: the setter called
// as the general assignment calls it. False, and nothing done, for
// anything else.
[[gnu::always_inline]] inline bool kex_quick_set_attribute(const Kex_symbol_rec& object, Kex_attr_cache* site,
                                                           Kex_symbol_rec& value)
{
    if (object.type() != symbol_object)
        return false;
    const Kex_attr_site& s = site->set;
    if (s.type != object.get_object_type() || s.generation != kex_registry_generation()
        || kex_current_run->restricted || !object.get_object_value())
        return false;
    if (s.kind != Kex_site_kind::declared)
        return s.kind != Kex_site_kind::general && kex_set_dynamic_at_site(object, site, value);
    kex_call_setter(static_cast<const Kex_attrib_decl*>(s.decl), object, site->name, s.suffix, value);
    return true;
}

// Evaluates a call node.
void kex_eval_call(const Kex_node* n, Kex_symbol_rec& out);
// The arguments of a call: how many, their values into cells (in order,
// in the caller's frame), and the node of each, for the variables that var
// parameters write back into (a constant may answer any node that is no
// variable).
class Kex_call_arguments {
public:
    virtual int count() const = 0;
    virtual void evaluate(Kex_symbol_rec* cells) const = 0;
    virtual const Kex_node* node(int i) const = 0;

protected:
    ~Kex_call_arguments() = default;
};
// Calls the function of that name, as a call_name node does: a built-in,
// else a procedure held in a global or a name a symbol source knows.
void kex_call_name(Kex_name_ref* ref, const Kex_call_arguments& arguments, Kex_symbol_rec& out);
// Calls a built-in with its own cell and evaluated arguments.
void kex_call_builtin(const kex_func_rec* entry, Kex_symbol_rec& self, Kex_symbol_rec* args, int argc,
                      Kex_symbol_rec& out);
// A call of a KEX function bound when it was parsed (call_kex), into a
// cell no running code reaches (a temporary, or an argument of a frame not
// yet entered).
void kex_call_kex(const Kex_node* n, Kex_symbol_rec& out);
// kex_eval, with a call of a KEX function made directly. (Operations go
// through kex_eval, whose test stops deep nesting before the machine
// stack does.)
inline void kex_eval_operand(const Kex_node* n, Kex_symbol_rec& out)
{
    if (n->op == Op::call_kex)
        kex_call_kex(n, out);
    else
        kex_eval(n, out);
}
// An operation of two operands (or_, and_, add ... shr), as kex_eval gives it.
void kex_eval_binary(const Kex_node* n, Kex_symbol_rec& out);
inline bool kex_is_binary(Op op) { return op == Op::or_ || op == Op::and_ || (op >= Op::add && op <= Op::shr); }
// kex_eval for the expression of a statement, with a call or an operation
// of two operands made directly: its operands still meet kex_eval's test.
inline void kex_eval_statement_value(const Kex_node* n, Kex_symbol_rec& out)
{
    if (kex_is_binary(n->op))
        kex_eval_binary(n, out);
    else
        kex_eval_operand(n, out);
}
// Assigns to the variable a target node names (local, outer or global).
void kex_assign_target(const Kex_node* target, Kex_symbol_rec&& value);
// x = x + e1 + e2 ... for a group or string x that held `before` when the
// terms `extras` were evaluated: extends x where it is, or takes the
// general way from `before` when a term changed x or a string meets a term
// of another kind. `before` is given up.
void kex_extend_in_place(const Kex_node* target, Kex_symbol_rec& before, std::span<Kex_symbol_rec> extras);
// Counts a statement or loop turn against the run's bound.
void kex_count_step(Kex_run* run);
// An if's condition: 1 or 0; -1, reported as an invalid if condition, when
// it is no boolean.
int kex_if_condition(const Kex_node* condition);

// The program whose globals the running code reaches.
Kex_program_data* kex_program_of_frame();
// Runs a statement list in the current frame.
Kex_flow kex_exec_list(const Kex_node* statement);
// The same for a function's body (or any list): short ifs and returns
// without entering the statement loop.
Kex_flow kex_exec_body(const Kex_node* statement);

// Calls a function with argument cells (copied in; var parameters copied
// back into them) and the frame of its declaring function.
void kex_invoke_cells(Kex_function* function, Kex_frame* link, Kex_symbol_rec** args, int argc,
                      Kex_symbol_rec& result);
// Calls any callable value (procedure, method, built-in, object with an
// interpreter) with argument cells; false when the value cannot be called.
bool kex_call_value_cells(const Kex_symbol_rec& callee, Kex_symbol_rec* args, int argc, Kex_symbol_rec& result);

// A where or sort query.
void kex_eval_query(const Kex_node* n, Kex_symbol_rec& out);

// The member `name` of a value for a call: a method (with the object it
// applies to) or, failing that, the attribute's value.
void kex_find_member(const Kex_symbol_rec& object, const char* name, Kex_method_decl*& method,
                     Kex_symbol_rec& target, Kex_symbol_rec& value);

// Attributes.
void kex_get_attribute(const Kex_symbol_rec& object, const char* name, Kex_symbol_rec& out,
                       Kex_attr_cache* cache = nullptr);
// `value` is the caller's own cell: a setter may change it.
void kex_set_attribute(const Kex_symbol_rec& object, const char* name, Kex_symbol_rec& value,
                       Kex_attr_cache* cache = nullptr);

// Global names: the program's globals and defined names, the built-ins and
// the symbol sources (with the process-wide cache of "_" sources).
void kex_resolve_name(Kex_program_data* program, const char* name, Kex_symbol_rec& out);
const kex_func_rec* kex_find_builtin(const char* name);
bool kex_lookup_symbol_sources(const char* name, Kex_symbol_rec& out, bool restricted,
                               const Kex_program_data* program);

// The value stack that holds the frames of calls. Its memory is taken
// whole but untouched, and cells are constructed only as the stack first
// reaches them: a program that never calls deeply never pays for (or faults
// in) the rest. Cells below `constructed` are live objects; those at or
// above `top` are invalid. Taking and freeing a frame are inline: every
// call does both.
struct Kex_value_stack {
    static constexpr int capacity = 1 << 17;
    Kex_symbol_rec* cells = nullptr;
    int top = 0;
    int constructed = 0;

    ~Kex_value_stack();
    // The stack's first use, a frame beyond the constructed cells, or an
    // overflow (reported; the run ends).
    Kex_symbol_rec* grow(int count);
};
extern Kex_value_stack kex_value_stack;

inline Kex_symbol_rec* kex_stack_alloc(int count)
{
    Kex_value_stack& s = kex_value_stack;
    if (count < 0 || s.top + count > s.constructed) [[unlikely]]
        return s.grow(count);
    Kex_symbol_rec* base = s.cells + s.top;
    s.top += count;
    return base;
}
// Cells of a freed frame are released.
inline void kex_stack_free(Kex_symbol_rec* base, int count)
{
    for (int i = 0; i < count; ++i)
        base[i].set_invalid();
    kex_value_stack.top = static_cast<int>(base - kex_value_stack.cells);
}
// The same for a frame taken when the stack's top was `top`: the top
// comes back without working it out from the cells' address.
inline void kex_stack_free_to(Kex_symbol_rec* base, int count, int top)
{
    for (int i = 0; i < count; ++i)
        base[i].set_invalid();
    kex_value_stack.top = top;
}
int kex_stack_top();
void kex_stack_release_to(int top);

// Reports "recursion too deep" and leaves the run (or the try block) when
// the machine stack runs low. The test is inline: every call makes it.
void kex_machine_stack_exhausted();
inline void kex_check_machine_stack()
{
    if (kex_stack_position() <= kex_current_run->stack_floor) [[unlikely]]
        kex_machine_stack_exhausted();
}

// The frame `hops` static links out from the current one.
inline Kex_frame* kex_outer_frame(int hops)
{
    Kex_frame* f = kex_current_run->frame;
    for (; hops > 0 && f; --hops)
        f = f->link;
    return f;
}
extern uint64_t kex_frame_serial;
inline uint64_t kex_next_frame_serial() { return ++kex_frame_serial; }

// Makes a frame current for its lifetime.
struct Kex_frame_scope {
    explicit Kex_frame_scope(Kex_frame* frame)
        : saved(kex_current_run->frame), saved_stmt(kex_current_run->stmt), saved_pos(kex_current_run->packed_pos)
    {
        kex_current_run->frame = frame;
    }
    ~Kex_frame_scope()
    {
        kex_current_run->frame = saved;
        kex_current_run->stmt = saved_stmt;
        kex_current_run->packed_pos = saved_pos;
    }
    Kex_frame* saved;
    const Kex_node* saved_stmt;
    uint32_t saved_pos;
};

// Frees a frame's cells on every way out.
struct Kex_stack_scope {
    Kex_stack_scope(Kex_symbol_rec* b, int n) : base(b), count(n) {}
    ~Kex_stack_scope() { kex_stack_free(base, count); }
    Kex_symbol_rec* base;
    int count;
};
// The same for a frame taken when the stack's top was `top`.
struct Kex_frame_cells {
    Kex_frame_cells(Kex_symbol_rec* b, int n, int t) : base(b), count(n), top(t) {}
    ~Kex_frame_cells() { kex_stack_free_to(base, count, top); }
    Kex_symbol_rec* base;
    int count;
    int top;
};

// A call of a KEX function bound when it was parsed (call_kex), made in
// line: a frame on the value stack, the arguments evaluated into it in the
// caller's frame, the body run, the result straight into `out` (a cell no
// running code reaches), var parameters written back. kex_call_kex is this
// out of line; a function's return of calls (a recursion) makes it here.
void kex_write_back_arguments(const Kex_function* fn, const Kex_node* args, const Kex_symbol_rec* base);
[[gnu::always_inline]] inline void kex_call_kex_inline(const Kex_node* n, Kex_symbol_rec& out)
{
    Kex_function* fn = n->u.function;
    Kex_frame* link = kex_outer_frame(n->level);
    kex_check_machine_stack();
    const int frame_size = fn->frame_size;
    const int top = kex_value_stack.top;
    Kex_symbol_rec* base = kex_stack_alloc(frame_size);
    Kex_frame_cells cells(base, frame_size, top);
    int i = 1;
    // A recursion's arguments are mostly its parameters and an integer.
    for (const Kex_node* a = n->a; a && i < frame_size; a = a->next, ++i)
        if (!(a->flags & node_local_integer) || !kex_quick_local_integer(a, base[i]))
            kex_eval_into(a, base[i]);
    // A function that returns nothing leaves `out` invalid.
    out.set_invalid();
    Kex_frame frame{base, link, kex_current_run->frame, fn, 0, &out};
    {
        Kex_frame_scope scope(&frame);
        kex_exec_body(fn->body);
    }
    if (fn->has_var_params) [[unlikely]]
        kex_write_back_arguments(fn, n->a, base);
}

// Writes text to the run's output.
void kex_output(const char* text, std::size_t length);
