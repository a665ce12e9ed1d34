#include "evaluation/kex_eval.h"
#include "evaluation/kex_ops.h"
#include "evaluation/kex_registry.h"
#include "kex/kex_system_types.h"
#include "evaluation/kex_value_internal.h"
#include "runtime/mes_print.h"

#include <pthread.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// ---- The value stack ----------------------------------------------------------

Kex_value_stack kex_value_stack;
uint64_t kex_frame_serial = 0;

Kex_value_stack::~Kex_value_stack()
{
    for (int i = 0; i < constructed; ++i)
        cells[i].~Kex_symbol_rec();
    ::operator delete(cells);
    cells = nullptr;
    top = constructed = 0;
}

Kex_symbol_rec* Kex_value_stack::grow(int count)
{
    if (count < 0 || top + count > capacity) {
        kex_report_runtime_error("kex stack overflow", nullptr);
        if (kex_current_run && kex_current_run->unwind_pending)
            kex_take_pending();
        throw Kex_abort();
    }
    if (!cells)
        cells = static_cast<Kex_symbol_rec*>(::operator new(sizeof(Kex_symbol_rec) * capacity));
    for (; constructed < top + count; ++constructed)
        ::new (cells + constructed) Kex_symbol_rec;
    Kex_symbol_rec* base = cells + top;
    top += count;
    return base;
}

int kex_stack_top() { return kex_value_stack.top; }

void kex_stack_release_to(int top)
{
    Kex_value_stack& s = kex_value_stack;
    for (int i = top; i < s.top; ++i)
        s.cells[i].set_invalid();
    if (top < s.top)
        s.top = top;
}

// ---- The machine stack ---------------------------------------------------------

// The lowest address the interpreter's recursion may reach: the thread's
// real stack less a margin for the work between two checks and for a
// report. Taken from the thread's attributes (for the main thread these
// follow the stack limit); failing those, from the stack limit below the
// current frame.
const char* kex_machine_stack_floor()
{
    static thread_local const char* floor = nullptr;
    if (floor)
        return floor;
    const char* low = nullptr;
    std::size_t size = 0;
    pthread_attr_t attr;
    if (!kex_main_thread_stack(&low, &size) && pthread_getattr_np(pthread_self(), &attr) == 0) {
        void* base = nullptr;
        if (pthread_attr_getstack(&attr, &base, &size) == 0 && base)
            low = static_cast<const char*>(base);
        pthread_attr_destroy(&attr);
    }
    const char* here = static_cast<const char*>(__builtin_frame_address(0));
    if (!low || size == 0 || here <= low || here > low + size) {
        rlimit limit{};
        size = std::size_t(8) << 20;
        if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            size = static_cast<std::size_t>(limit.rlim_cur);
        const std::uintptr_t top = reinterpret_cast<std::uintptr_t>(here);
        low = reinterpret_cast<const char*>(top > size ? top - size : 0);
    }
    std::size_t margin = size / 4;
    if (margin < (std::size_t(64) << 10))
        margin = std::size_t(64) << 10;
    if (margin > (std::size_t(1) << 20))
        margin = std::size_t(1) << 20;
    floor = low + margin;
    return floor;
}

bool kex_machine_stack_low()
{
    // The frame address, not a local's: with fake stacks (sanitizers) locals
    // may live on the heap.
    return static_cast<const char*>(__builtin_frame_address(0)) <= kex_machine_stack_floor();
}

void kex_machine_stack_exhausted()
{
    if (!kex_machine_stack_low())
        return;
    kex_report_runtime_error("recursion too deep", nullptr);
    if (kex_current_run->unwind_pending)
        kex_take_pending();
    throw Kex_abort();
}

// ---- Output ----------------------------------------------------------------------

void kex_output(const char* text, std::size_t length)
{
    if (kex_current_run)
        kex_current_run->out_file.write(text, length);
    else
        mes_write(text, length);
}

// ---- Names ------------------------------------------------------------------------

const kex_func_rec* kex_find_builtin(const char* name)
{
    // By name: what a walk through the tables finds first, the newest
    // table's entry that has the name and a function. A call of a name no
    // table has (a symbol source's function) asks at every call: the walk
    // compared it with every built-in each time.
    struct Index {
        unsigned serial = 0;
        bool made = false;
        std::unordered_map<std::string_view, const kex_func_rec*> entries;
    };
    static Index* const index = new Index; // static tables leave at exit, after every lookup
    if (!index->made || index->serial != kex_function_table_serial) {
        index->entries.clear();
        for (Kex_function_table* t = kex_function_table_list; t; t = t->nxt)
            for (const kex_func_rec* e = t->table; e && e->name; ++e)
                if (e->interpr)
                    index->entries.try_emplace(e->name, e);
        index->serial = kex_function_table_serial;
        index->made = true;
    }
    const auto it = index->entries.find(name);
    return it == index->entries.end() ? nullptr : it->second;
}

namespace {

// One cache for the answers of every "_" source, for the whole process.
std::unordered_map<std::string, Kex_symbol_rec>& source_cache()
{
    static auto* cache = new std::unordered_map<std::string, Kex_symbol_rec>;
    return *cache;
}

bool source_allowed(const Kex_symbol_source* s, const Kex_program_data* program)
{
    if (!program)
        return false;
    for (const Kex_symbol_source* a : program->allowed_sources)
        if (a == s)
            return true;
    return false;
}

} // namespace

bool kex_lookup_symbol_sources(const char* name, Kex_symbol_rec& out, bool restricted,
                               const Kex_program_data* program)
{
    for (Kex_symbol_source* s = kex_symbol_source_list; s; s = s->nxt) {
        if (!s->globreturn || (restricted && !source_allowed(s, program)))
            continue;
        if (s->cache) {
            auto& cache = source_cache();
            auto hit = cache.find(name);
            if (hit != cache.end()) {
                out = hit->second;
                return true;
            }
        }
        Kex_symbol_rec answer;
        s->globreturn(name, &answer);
        if (answer.type() != symbol_invalid) {
            if (s->cache)
                source_cache()[name] = answer;
            out = std::move(answer);
            return true;
        }
    }
    return false;
}

void kex_resolve_name(Kex_program_data* program, const char* name, Kex_symbol_rec& out)
{
    out.set_invalid();
    const bool restricted = kex_current_run && kex_current_run->restricted;
    if (program) {
        auto defined = program->defined_names.find(name);
        if (defined != program->defined_names.end()) {
            out = defined->second;
            return;
        }
        if (!restricted) {
            if (Kex_symbol_rec* g = program->find_global(name)) {
                out = *g;
                return;
            }
        }
    }
    if (!restricted) {
        if (const kex_func_rec* entry = kex_find_builtin(name)) {
            out.set_object(&kex_standard_function_type, const_cast<kex_func_rec*>(entry));
            return;
        }
    }
    if (kex_lookup_symbol_sources(name, out, restricted, program)) {
        kex_check_pending();
        return;
    }
    kex_check_pending();
    if (!restricted && program && program->unit && program->unit->root) {
        auto it = program->unit->root->decls.find(name);
        if (it != program->unit->root->decls.end() && it->second.kind == Decl_kind::function) {
            auto* proc = new Kex_symbol_rec::Proc_rep;
            proc->program = program->weak_from_this();
            proc->unit = program->unit;
            proc->function = it->second.function;
            proc->link = &program->root_frame;
            proc->link_serial = program->root_frame.serial;
            proc->root_link = true;
            out.set_proc_rep(proc);
            return;
        }
    }
    // A name nothing knows may be one of the tables the program holds back.
    if (!restricted && out.type() == symbol_invalid && kex_provide_tables())
        kex_resolve_name(program, name, out);
}

// ---- Expressions --------------------------------------------------------------------

Kex_program_data* kex_program_of_frame()
{
    Kex_frame* f = kex_current_run->frame;
    if (f && f->function && f->function->unit && f->function->unit->program)
        return f->function->unit->program;
    return kex_current_run->program.get();
}

namespace {

void binary_step(const Kex_node* n, const Kex_symbol_rec* left, Kex_symbol_rec& out);
bool chain_op(Op op);

// An operand that is no plain cell, into `tmp`: an attribute its site
// knows and an operation of two operands take their quick ways here rather
// than through kex_eval (a nested operation still meets its stack test).
[[gnu::always_inline]] inline void evaluated_operand(const Kex_node* n, Kex_symbol_rec& tmp)
{
    if (kex_quick_attribute(n, tmp))
        return;
    if (kex_is_binary(n->op) && !chain_op(n->a->op)) {
        kex_check_machine_stack();
        binary_step(n, nullptr, tmp);
        return;
    }
    kex_eval_operand(n, tmp);
}

// A cell to read without copying when it is a constant or a variable.
// Inline: nearly every operator reads its operands through it.
[[gnu::always_inline]] inline const Kex_symbol_rec* operand(const Kex_node* n, Kex_symbol_rec& tmp)
{
    switch (n->op) {
    case Op::konst:
    case Op::global:
        return n->u.cell;
    case Op::local:
        return &kex_current_run->frame->base[n->slot];
    case Op::outer:
        return &kex_outer_frame(n->level)->base[n->slot];
    default:
        evaluated_operand(n, tmp);
        return &tmp;
    }
}

void make_procedure(const Kex_node* n, Kex_symbol_rec& out)
{
    Kex_function* fn = n->u.function;
    auto* proc = new Kex_symbol_rec::Proc_rep;
    proc->unit = fn->unit->shared_from_this();
    if (fn->unit->program)
        proc->program = fn->unit->program->weak_from_this();
    proc->function = fn;
    proc->link = kex_outer_frame(n->level);
    if (proc->link && !proc->link->serial)
        proc->link->serial = kex_next_frame_serial();
    proc->link_serial = proc->link ? proc->link->serial : 0;
    proc->root_link = fn->unit->program && proc->link == &fn->unit->program->root_frame;
    out.set_proc_rep(proc);
}

bool chain_op(Op op)
{
    switch (op) {
    case Op::or_:
    case Op::and_:
    case Op::add:
    case Op::sub:
    case Op::mul:
    case Op::div:
    case Op::pow:
    case Op::shl:
    case Op::shr: return true;
    default: return false;
    }
}

// One binary operation of `n`. `left` is its left operand when already
// evaluated (in a chain); otherwise n->a is evaluated here.
void binary_step(const Kex_node* n, const Kex_symbol_rec* left, Kex_symbol_rec& out)
{
    Kex_symbol_rec ta, tb;
    if (n->op == Op::or_ || n->op == Op::and_) {
        if (!left) {
            kex_eval(n->a, ta);
            left = &ta;
        }
        const bool is_or = n->op == Op::or_;
        if (left->type() == symbol_boolean) {
            if (left->get_boolean_value() == is_or) {
                out.set_boolean(is_or);
                return;
            }
            kex_eval(n->b, tb);
            if (tb.type() == symbol_boolean) {
                out.set_boolean(tb.get_boolean_value());
                return;
            }
            kex_report_type_error(is_or ? "invalid right operand to 'or'" : "invalid right operand to 'and'", left,
                                  &tb);
            kex_check_pending();
            out.set_invalid();
            return;
        }
        kex_eval(n->b, tb);
        kex_binary(n->op, *left, tb, out);
        kex_check_pending();
        return;
    }
    const Kex_symbol_rec* a = left;
    if (!a)
        a = (n->b->flags & node_has_call) ? (evaluated_operand(n->a, ta), &ta) : operand(n->a, ta);
    const Kex_symbol_rec* b = operand(n->b, tb);
    if (a->type() == symbol_integer && b->type() == symbol_integer) {
        int64_t x = a->get_integer_value(), y = b->get_integer_value();
        switch (n->op) {
        case Op::add: out.set_integer(static_cast<int32_t>(static_cast<uint32_t>(x + y))); return;
        case Op::sub: out.set_integer(static_cast<int32_t>(static_cast<uint32_t>(x - y))); return;
        case Op::mul:
            out.set_integer(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(x * y))));
            return;
        default: break;
        }
    } else if ((a->type() | b->type()) == (symbol_real | symbol_integer)
               || (a->type() == symbol_real && b->type() == symbol_real)) {
        double x = a->get_real_value(), y = b->get_real_value();
        switch (n->op) {
        case Op::add: out.set_real(x + y); return;
        case Op::sub: out.set_real(x - y); return;
        case Op::mul: out.set_real(x * y); return;
        default: break;
        }
    }
    if (&out == a || &out == b) {
        Kex_symbol_rec result;
        kex_binary(n->op, *a, *b, result);
        out = std::move(result);
    } else {
        kex_binary(n->op, *a, *b, out);
    }
    kex_check_pending();
}

// A left-associative chain (a + b - c ... or a or b or ...) is a left spine
// of binary nodes as long as the source line; it is walked with a loop, so
// that its length never reaches the machine stack.
void eval_chain(const Kex_node* n, Kex_symbol_rec& out)
{
    std::vector<const Kex_node*> spine;
    for (const Kex_node* m = n; chain_op(m->op); m = m->a)
        spine.push_back(m);
    Kex_symbol_rec value;
    binary_step(spine.back(), nullptr, value);
    for (std::size_t i = spine.size() - 1; i-- > 0;) {
        Kex_symbol_rec next;
        binary_step(spine[i], &value, next);
        value = std::move(next);
    }
    out = std::move(value);
}

} // namespace

bool kex_quick_arithmetic_evaluated_body(const Kex_node* e, Kex_symbol_rec& out)
{
    if (e->op != Op::add && e->op != Op::sub && e->op != Op::mul)
        return false;
    const Kex_symbol_rec* pa = kex_plain_cell(e->a);
    const Kex_symbol_rec* pb = kex_plain_cell(e->b);
    // Exactly one plain operand, and that a number: a string or group is
    // left to the ways that extend it where it is.
    const Kex_symbol_rec* plain = pa ? pa : pb;
    if (!plain || (pa && pb) || chain_op(e->a->op)
        || (plain->type() != symbol_real && plain->type() != symbol_integer))
        return false;
    // One cell for the evaluated operand; a plain left one is a number,
    // read before the right one runs.
    Kex_symbol_rec evaluated;
    Kex_symbol_rec left_value;
    const Kex_symbol_rec* a;
    const Kex_symbol_rec* b;
    if (pa) {
        left_value = *pa;
        a = &left_value;
        kex_eval_operand(e->b, evaluated);
        b = &evaluated;
    } else {
        kex_eval_operand(e->a, evaluated);
        a = &evaluated;
        b = pb;
    }
    kex_arithmetic(e->op, *a, *b, out);
    return true;
}

void kex_general_arithmetic(Op op, const Kex_symbol_rec& a, const Kex_symbol_rec& b, Kex_symbol_rec& out)
{
    Kex_symbol_rec result;
    kex_binary(op, a, b, result);
    kex_check_pending();
    out = std::move(result);
}

void kex_eval_binary(const Kex_node* n, Kex_symbol_rec& out)
{
    if (chain_op(n->a->op))
        eval_chain(n, out);
    else
        binary_step(n, nullptr, out);
}

namespace {

// A name not resolved at parse time: the cached global first, then the
// program's globals, then the general lookup.
void eval_unresolved(const Kex_node* n, Kex_run* run, Kex_symbol_rec& out)
{
    Kex_program_data* program = kex_program_of_frame();
    if (n->u.ref->cache) {
        out = *n->u.ref->cache;
        return;
    }
    if (program && !run->restricted && !program->defined_names.count(n->u.ref->name)) {
        if (Kex_symbol_rec* g = program->find_global(n->u.ref->name)) {
            // Globals never go away while their program lives.
            n->u.ref->cache = g;
            out = *g;
            return;
        }
    }
    kex_resolve_name(program, n->u.ref->name, out);
}

void eval_attribute(const Kex_node* n, Kex_symbol_rec& out)
{
    if (kex_quick_attribute(n, out))
        return;
    // A copy of the object: the getter may change the variable it came
    // from (copying an object that owns nothing costs no count).
    Kex_symbol_rec object;
    if (const Kex_symbol_rec* cell = kex_plain_cell(n->a))
        object = *cell;
    else
        kex_eval(n->a, object);
    kex_get_attribute(object, n->u.attr_cache->name, out, n->u.attr_cache);
    kex_check_pending();
}

void eval_dynamic_attribute(const Kex_node* n, Kex_symbol_rec& out)
{
    Kex_symbol_rec object, name;
    kex_eval(n->a, object);
    kex_eval(n->b, name);
    if (name.type() != symbol_string) {
        kex_report_runtime_error("cannot take variable attribute - not a string : ", "");
        kex_check_pending();
        out.set_invalid();
        return;
    }
    kex_get_attribute(object, name.get_string_value(), out);
    kex_check_pending();
}

// Integers and, at full precision, plain reals compare here; everything
// else (NaN included) through the general comparison.
void eval_comparison(const Kex_node* n, Kex_run* run, Kex_symbol_rec& out)
{
    Kex_symbol_rec ta, tb;
    const Kex_symbol_rec* a = (n->b->flags & node_has_call) ? (kex_eval(n->a, ta), &ta) : operand(n->a, ta);
    const Kex_symbol_rec* b = operand(n->b, tb);
    if (a->type() == symbol_integer && b->type() == symbol_integer) {
        int32_t x = a->get_integer_value(), y = b->get_integer_value();
        out.set_boolean(kex_comparison_result(n->op, x < y ? -1 : x > y ? 1 : 0));
        return;
    }
    if ((a->type() == symbol_real || a->type() == symbol_integer)
        && (b->type() == symbol_real || b->type() == symbol_integer) && run->program
        && run->program->precision == 0) {
        double x = a->get_real_value(), y = b->get_real_value();
        if (x == x && y == y) { // NaN takes the general way
            out.set_boolean(kex_comparison_result(n->op, x < y ? -1 : x > y ? 1 : 0));
            return;
        }
    }
    bool valid = false;
    int order = kex_compare(*a, *b, n->op, valid);
    if (valid)
        out.set_boolean(kex_comparison_result(n->op, order));
    else
        out.set_invalid();
    kex_check_pending();
}

void eval_membership(const Kex_node* n, Kex_symbol_rec& out)
{
    Kex_symbol_rec value, group;
    kex_eval(n->a, value);
    kex_eval(n->b, group);
    if (group.type() != symbol_group) {
        kex_report_type_error("right operand to in is not a group", &value, &group);
        kex_check_pending();
        out.set_invalid();
        return;
    }
    out.set_boolean(kex_member(value, group));
    kex_check_pending();
}

void eval_group_constructor(const Kex_node* n, Kex_symbol_rec& out)
{
    // Room for every element at once: a short group is built with one
    // allocation instead of one per doubling.
    std::size_t count = 0;
    for (const Kex_node* item = n->a; item && count < kex_max_group_length; item = item->next)
        ++count;
    auto* rep = new Kex_symbol_rec::Group_rep(count);
    Kex_symbol_rec result = make_group_cell(rep);
    for (const Kex_node* item = n->a; item; item = item->next) {
        Kex_symbol_rec value;
        kex_eval(item, value);
        if (!rep->push(std::move(value))) {
            // No shortened group: the constructor has no value.
            kex_report_runtime_error("group too large or nested too deep", nullptr);
            kex_check_pending();
            out.set_invalid();
            return;
        }
    }
    out = std::move(result);
}

} // namespace

void kex_eval(const Kex_node* n, Kex_symbol_rec& out)
{
    Kex_run* run = kex_current_run;
    // Nodes from attr on evaluate other nodes: deep nesting must stop before
    // the machine stack does.
    if (n->op >= Op::attr && kex_stack_position() <= run->stack_floor)
        kex_check_machine_stack();
    switch (n->op) {
    case Op::konst:
    case Op::global:
        out = *n->u.cell;
        return;
    case Op::local:
        out = run->frame->base[n->slot];
        return;
    case Op::outer:
        out = kex_outer_frame(n->level)->base[n->slot];
        return;
    case Op::unresolved:
        eval_unresolved(n, run, out);
        return;
    case Op::current:
        if (run->current_element)
            out = *run->current_element;
        else
            out.set_invalid();
        return;
    case Op::proc_value:
        make_procedure(n, out);
        return;
    case Op::attr:
        eval_attribute(n, out);
        return;
    case Op::attr_dyn:
        eval_dynamic_attribute(n, out);
        return;
    case Op::not_: {
        Kex_symbol_rec tmp;
        const Kex_symbol_rec* a = operand(n->a, tmp);
        kex_not(*a, out);
        kex_check_pending();
        return;
    }
    case Op::neg: {
        Kex_symbol_rec tmp;
        const Kex_symbol_rec* a = operand(n->a, tmp);
        kex_negate(*a, out);
        kex_check_pending();
        return;
    }
    case Op::valid: {
        Kex_symbol_rec tmp;
        kex_eval(n->a, tmp);
        out.set_boolean(tmp.type() != symbol_invalid);
        return;
    }
    case Op::or_:
    case Op::and_:
    case Op::add:
    case Op::sub:
    case Op::mul:
    case Op::div:
    case Op::pow:
    case Op::shl:
    case Op::shr:
        kex_eval_binary(n, out);
        return;
    case Op::lt:
    case Op::gt:
    case Op::le:
    case Op::ge:
    case Op::eq:
    case Op::ne:
        eval_comparison(n, run, out);
        return;
    case Op::in:
        eval_membership(n, out);
        return;
    case Op::group:
        eval_group_constructor(n, out);
        return;
    case Op::query:
        kex_eval_query(n, out);
        return;
    case Op::call_kex:
        kex_call_kex(n, out);
        return;
    case Op::call_name:
    case Op::call_value:
    case Op::call_method:
        kex_eval_call(n, out);
        return;
    default:
        out.set_invalid();
        return;
    }
}
