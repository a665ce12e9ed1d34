/*
 * Carries out the call nodes of a KEX expression. kex_eval_call picks the path by the node's op;
 * apart from calls of KEX functions, arguments are first evaluated into a block of value stack
 * cells, and the callee then works on those cells. kex_call_name settles what a bare name means
 * and remembers a built-in in the name's Kex_name_ref, so that later calls can go straight to it.
 * Var arguments travel back in a separate step after the call, from the cells to the variables
 * that the argument nodes name.
 */
#include "evaluation/kex_eval.h"
#include "evaluation/kex_ops.h"
#include "evaluation/kex_registry.h"
#include "kex/kex_system_types.h"
#include "evaluation/kex_value_internal.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Calls: KEX functions with frames on the value stack, built-ins through
// their tables, methods with their overloads, procedure values and the
// command interpreters of object types.

// ---- Calls ------------------------------------------------------------------------------

namespace {

// Writes a value back into the variable an argument node names.
void assign_back(const Kex_node* arg, const Kex_symbol_rec& value)
{
    // Stores a copy of the value. Other ops are ignored without a report, so callers ask
    // is_variable first.
    switch (arg->op) {
    case Op::local: kex_current_run->frame->base[arg->slot] = value; break;
    case Op::outer: kex_outer_frame(arg->level)->base[arg->slot] = value; break;
    case Op::global: *arg->u.cell = value; break;
    default: break;
    }
}

// These are exactly the ops assign_back can store to; a new kind of variable has to be added in
// both places.
bool is_variable(const Kex_node* arg)
{
    return arg->op == Op::local || arg->op == Op::outer || arg->op == Op::global;
}

// The arguments of a call written as a chain of nodes.
class Chain_arguments final : public Kex_call_arguments {
public:
    explicit Chain_arguments(const Kex_node* call) : call_(call) {}
    // The count comes from the call node, while evaluate() walks the chain to its end. The cells
    // are allocated from this count, so the two must agree.
    int count() const override { return call_->slot; }
    void evaluate(Kex_symbol_rec* cells) const override
    {
        int i = 0;
        for (const Kex_node* a = call_->a; a; a = a->next, ++i)
            kex_eval_into(a, cells[i]);
    }
    const Kex_node* node(int i) const override
    {
        // Follows i links from the first argument; the result is null when the chain is shorter,
        // which callers test for.
        const Kex_node* a = call_->a;
        for (; a && i > 0; --i)
            a = a->next;
        return a;
    }

private:
    const Kex_node* call_;
};

// The scope a built-in keeps around its call's arguments, if it has one.
class Argument_scope {
public:
    // What enter() returns has to be handed back to leave(), so it is kept for as long as the
    // scope is open.
    explicit Argument_scope(const Kex_arguments_scope* scope) : scope_(scope)
    {
        if (scope_ != nullptr)
            state_ = scope_->enter();
    }
    ~Argument_scope() { end(); }
    // A copy would call leave() a second time for one enter().
    Argument_scope(const Argument_scope&) = delete;
    Argument_scope& operator=(const Argument_scope&) = delete;

    // Closes the scope early, before the built-in itself runs. Clearing scope_ makes a second call
    // do nothing, so the destructor closes it only when evaluating the arguments was cut short.
    void end()
    {
        if (scope_ != nullptr)
            scope_->leave(state_);
        scope_ = nullptr;
    }

private:
    const Kex_arguments_scope* scope_;
    int state_ = 0;
};

// Evaluates the arguments of a call into a block of stack cells.
struct Arguments {
    // A count of -1 tells the caller that the call was refused; cells then stays null and the
    // destructor frees nothing. Callers must test the count before they use the cells.
    explicit Arguments(const Kex_call_arguments& source) : count(source.count())
    {
        // The limit itself is already too many: the largest count accepted is
        // kex_max_argument_nodes - 1.
        if (count >= kex_max_argument_nodes) {
            kex_report_script_error("too many arguments to external function");
            kex_check_pending();
            count = -1;
            return;
        }
        cells = kex_stack_alloc(count + 1);
        source.evaluate(cells);
    }
    ~Arguments()
    {
        // The size must be the one allocated, count + 1, so count may not be changed once the
        // cells exist.
        if (cells)
            kex_stack_free(cells, count + 1);
    }
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;
    int count;
    Kex_symbol_rec* cells = nullptr;
};

// Makes a self value for this one call, for callers that have none stored in a Kex_name_ref. The
// const is cast away only because an object value holds a plain pointer; call_callable reads it
// back as const.
void call_builtin(const kex_func_rec* entry, Kex_symbol_rec* args, int argc, Kex_symbol_rec& out)
{
    Kex_symbol_rec self;
    self.set_object(&kex_standard_function_type, const_cast<kex_func_rec*>(entry));
    kex_call_builtin(entry, self, args, argc, out);
}

// Methods: the first overload whose parameters match the arguments.
bool parameters_match(const method_par_info* pars, const Kex_symbol_rec* args, int argc)
{
    // The list ends at an entry whose three fields are all zero, and a null list fits only a call
    // without arguments. A var parameter (arg_spec 2) takes a value of any type, and an object
    // parameter without an object_type takes any object. For (integer, var real), the arguments
    // integer and string match, while a lone integer fails at i = 1 and three arguments fail at
    // the final comparison.
    int i = 0;
    for (; pars && (pars[i].arg_spec || pars[i].type || pars[i].object_type); ++i) {
        if (i >= argc)
            return false;
        if (pars[i].arg_spec == 2)
            continue;
        if (args[i].type() != pars[i].type)
            return false;
        if (pars[i].type == symbol_object && pars[i].object_type
            && args[i].get_object_type() != pars[i].object_type)
            return false;
    }
    return i == argc;
}

// Lists each overload for the error message, for example "(integer) (var real, string)"; an
// overload without a parameter list shows as "()".
std::string parameter_lists(const Kex_method_decl* m)
{
    std::string text;
    for (; m; m = m->nxtnam) {
        if (!text.empty())
            text += ' ';
        text += '(';
        for (int i = 0; m->partypes && (m->partypes[i].arg_spec || m->partypes[i].type || m->partypes[i].object_type);
             ++i) {
            if (i > 0)
                text += ", ";
            if (m->partypes[i].arg_spec == 2)
                text += "var ";
            const method_par_info& p = m->partypes[i];
            if (p.type == symbol_object && p.object_type)
                text += p.object_type->name;
            else {
                switch (p.type) {
                case symbol_real: text += "real"; break;
                case symbol_integer: text += "integer"; break;
                case symbol_string: text += "string"; break;
                case symbol_object: text += "object"; break;
                case symbol_group: text += "group"; break;
                case symbol_date: text += "date"; break;
                case symbol_boolean: text += "boolean"; break;
                case symbol_procvar: text += "procedure"; break;
                case symbol_method: text += "method"; break;
                default: text += "any"; break;
                }
            }
        }
        text += ')';
    }
    return text;
}

void call_method_cells(const Kex_symbol_rec& object, Kex_method_decl* head, Kex_symbol_rec* args, int argc,
                       Kex_symbol_rec& out, const Kex_call_arguments* arg_nodes)
{
    // The search stops at the first match, so the order of the overloads counts: an earlier one
    // with looser parameters hides a later, stricter one.
    Kex_method_decl* chosen = nullptr;
    for (Kex_method_decl* m = head; m; m = m->nxtnam)
        if (parameters_match(m->partypes, args, argc)) {
            chosen = m;
            break;
        }
    // An overload that matches but has no function behind it is refused with the same message as
    // no match at all.
    if (!chosen || !chosen->method) {
        std::string text = "method argument error : valid arguments are : " + parameter_lists(head);
        kex_report_script_error(text.c_str());
        kex_check_pending();
        out.set_invalid();
        return;
    }
    void* element = nullptr;
    // The method expects an element of the type its overload belongs to. When the object cannot be
    // read that way, its own value pointer is passed instead.
    if (!kex_read_object(&object, &element, chosen->type))
        element = object.get_object_value();
    Kex_object handle;
    handle.type = chosen->type;
    handle.elem = element;
    // The method writes into a local cell, so `out` changes only after it has returned.
    Kex_symbol_rec result;
    chosen->method(&handle, args, &result);
    out = std::move(result);
    // Output arguments go back to the caller's variables.
    for (int i = 0; i < argc && chosen->partypes && arg_nodes; ++i) {
        // The method has changed only the cells in args; without this step the caller's variables
        // would keep their old values. With no argument nodes there is no variable to write to,
        // and the loop is skipped. An argument that is no variable is reported here, after the
        // method has run, and the loop goes on with the others.
        if (chosen->partypes[i].arg_spec != 2)
            continue;
        const Kex_node* a = arg_nodes->node(i);
        if (a && is_variable(a))
            assign_back(a, args[i]);
        else if (a)
            kex_report_script_error("cannot pass expression or constant as var argument");
    }
    kex_check_pending();
}

// A frame that is no program's main frame lives only while it is on the
// chain of calls; it is never read unless it is found there.
bool frame_is_live(const Kex_symbol_rec::Proc_rep& proc)
{
    // Without a link the procedure needs no outer frame, and a root_link is not looked up in the
    // chain.
    if (!proc.link || proc.root_link)
        return true;
    // Frames are locals of the C++ functions that run them, so a new frame can stand at the
    // address of one that is gone. The serial number tells the two apart.
    for (const Kex_frame* f = kex_current_run->frame; f; f = f->caller)
        if (f == proc.link)
            return f->serial == proc.link_serial;
    return false;
}

// Calls a callable value with evaluated arguments; false when it is not one.
bool call_callable(const Kex_symbol_rec& callee, Kex_symbol_rec* args, int argc, Kex_symbol_rec& out,
                   const Kex_call_arguments* arg_nodes)
{
    // In a restricted run only built-ins get through here. Procedure values, methods and the
    // interpreters of object types give false, as if the value could not be called.
    const bool restricted = kex_current_run->restricted;
    switch (callee.type()) {
    case symbol_procvar: {
        if (restricted)
            return false;
        auto* proc = callee.proc_rep();
        // The lock is held until this case returns, so the program stays in memory even if the
        // called procedure drops the last other reference to it.
        std::shared_ptr<Kex_program_data> alive = proc->program.lock();
        if (!alive || !frame_is_live(*proc)) {
            kex_report_runtime_error("procedure value called outside its scope : ", proc->function->name);
            kex_check_pending();
            out.set_invalid();
            // True although the call failed: the error is reported already, and false would make
            // the caller add a second one.
            return true;
        }
        // kex_invoke_cells takes pointers so that it can put var parameters back into args. The
        // loop after the call then carries them from args to the caller's variables.
        std::vector<Kex_symbol_rec*> pointers(static_cast<std::size_t>(argc));
        for (int i = 0; i < argc; ++i)
            pointers[static_cast<std::size_t>(i)] = &args[i];
        kex_invoke_cells(proc->function, proc->link, pointers.data(), argc, out);
        for (int i = 0; i < argc && arg_nodes; ++i) {
            const Kex_node* a = arg_nodes->node(i);
            if (!a)
                break;
            // The test against param_count is needed because kex_invoke_cells may have turned down
            // a call with too many arguments: with three arguments for two parameters, var_params
            // has no entry for i = 2.
            if (i < proc->function->param_count && proc->function->var_params[static_cast<std::size_t>(i)]
                && is_variable(a))
                assign_back(a, args[i]);
        }
        return true;
    }
    case symbol_method: {
        if (restricted)
            return false;
        auto* m = callee.method_rep();
        Kex_symbol_rec object(m->object);
        call_method_cells(object, m->method, args, argc, out, arg_nodes);
        return true;
    }
    case symbol_object: {
        Kex_object_type* type = callee.get_object_type();
        // A built-in used as a value is an object of this type whose pointer is its table entry.
        if (type == &kex_standard_function_type) {
            auto* entry = static_cast<const kex_func_rec*>(callee.get_object_value());
            if (!entry || !entry->interpr)
                return false;
            call_builtin(entry, args, argc, out);
            return true;
        }
        if (type && type->interpret && type->interpret->function && !restricted) {
            // The interpreter wants a self it may change, and the callee is const, so it gets a
            // copy.
            Kex_symbol_rec self(callee);
            Kex_symbol_rec result;
            type->interpret->function(&self, args, argc, &result);
            out = std::move(result);
            kex_check_pending();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// The report names the function when the call named one.
void unrecognised(Kex_symbol_rec& out, const char* name = nullptr)
{
    kex_report(Kex_error_kind::script, "unrecognised function called", name != nullptr ? name : "");
    kex_check_pending();
    out.set_invalid();
}

// Evaluates the arguments and calls the callee with them, or reports it.
void call_with(const Kex_symbol_rec& callee, const Kex_call_arguments& nodes, Kex_symbol_rec& out,
               const char* name = nullptr)
{
    // The cells live until this function returns, which covers both the call and the write-back of
    // var arguments.
    Arguments args(nodes);
    if (args.count < 0) {
        out.set_invalid();
        return;
    }
    if (!call_callable(callee, args.cells, args.count, out, &nodes))
        unrecognised(out, name);
}

} // namespace

void kex_eval_call(const Kex_node* n, Kex_symbol_rec& out)
{
    switch (n->op) {
    case Op::call_kex:
        kex_call_kex(n, out);
        return;
    case Op::call_name: {
        Kex_name_ref* ref = n->u.ref;
        // The short path needs a built-in already found and an argument count within the limit.
        // Otherwise kex_call_name does the search, or reports the excess through Arguments.
        if (!ref->entry || n->slot >= kex_max_argument_nodes) {
            kex_call_name(ref, Chain_arguments(n), out);
            return;
        }
        // A built-in found before: the arguments go straight into stack cells.
        const int count = n->slot;
        Kex_symbol_rec* cells = kex_stack_alloc(count + 1);
        Kex_stack_scope scope(cells, count + 1);
        Argument_scope arguments(ref->arguments);
        int i = 0;
        for (const Kex_node* a = n->a; a; a = a->next, ++i)
            kex_eval_into(a, cells[i]);
        // Ends before the call, so the scope covers the evaluation of the arguments but not the
        // built-in's own work.
        arguments.end();
        kex_call_builtin(ref->entry, ref->self, cells, count, out);
        return;
    }
    case Op::call_value: {
        Kex_symbol_rec callee;
        // The callee is evaluated before its arguments. It has no name to pass on, so a failed
        // call is reported without one.
        kex_eval(n->b, callee);
        call_with(callee, Chain_arguments(n), out);
        return;
    }
    case Op::call_method: {
        Kex_symbol_rec object;
        kex_eval(n->b, object);
        Kex_method_decl* method = nullptr;
        Kex_symbol_rec target;
        Kex_symbol_rec callee;
        // Gives either a list of overloads with the object to call them on, or a plain value in
        // callee that may itself be callable.
        kex_find_member(object, n->u.name, method, target, callee);
        // Checked before the arguments are evaluated, so that a failed lookup is dealt with before
        // their side effects take place.
        kex_check_pending();
        const Chain_arguments nodes(n);
        Arguments args(nodes);
        if (args.count < 0) {
            out.set_invalid();
            return;
        }
        if (method) {
            call_method_cells(target, method, args.cells, args.count, out, &nodes);
            return;
        }
        if (!call_callable(callee, args.cells, args.count, out, &nodes))
            unrecognised(out, n->u.name);
        return;
    }
    default:
        out.set_invalid();
        return;
    }
}

void kex_call_builtin(const kex_func_rec* entry, Kex_symbol_rec& self, Kex_symbol_rec* args, int argc,
                      Kex_symbol_rec& out)
{
    // `out` is a temporary of the caller, never one of the arguments: the
    // built-in writes its result there, from an invalid cell as it expects.
    out.set_invalid();
    // An error reported inside a try block is only marked as pending by kex_report, so the check
    // has to follow as soon as the built-in returns.
    entry->interpr(&self, args, argc, &out);
    kex_check_pending();
}

void kex_call_name(Kex_name_ref* ref, const Kex_call_arguments& arguments, Kex_symbol_rec& out)
{
    Kex_run* run = kex_current_run;
    // Also reached from kex_eval_call when a known built-in is given too many arguments; Arguments
    // then reports it.
    if (ref->entry) {
        Argument_scope scope(ref->arguments);
        Arguments args(arguments);
        scope.end();
        if (args.count < 0) {
            out.set_invalid();
            return;
        }
        kex_call_builtin(ref->entry, ref->self, args.cells, args.count, out);
        return;
    }
    // A restricted run finds its built-in each time: the name's meaning
    // is kept only for the other runs.
    const kex_func_rec* entry = kex_find_builtin(ref->name);
    const Kex_arguments_scope* arguments_scope = entry ? kex_arguments_scope_of(entry->name) : nullptr;
    // Entry, self and scope are stored together, since the short path in kex_eval_call uses all
    // three without looking anything up.
    if (entry && !run->restricted) {
        ref->entry = entry;
        ref->self.set_object(&kex_standard_function_type, const_cast<kex_func_rec*>(entry));
        ref->arguments = arguments_scope;
    }
    if (entry) {
        Argument_scope scope(arguments_scope);
        Arguments args(arguments);
        scope.end();
        if (args.count < 0) {
            out.set_invalid();
            return;
        }
        call_builtin(entry, args.cells, args.count, out);
        return;
    }
    // A global holding a procedure or a name a symbol source knows. A
    // function of the program was bound when the call was parsed; one
    // declared further down is not reached from here.
    Kex_program_data* program = kex_program_of_frame();
    Kex_symbol_rec callee;
    if (program && !run->restricted) {
        if (Kex_symbol_rec* g = program->find_global(ref->name))
            callee = *g;
    }
    // A global that exists but holds an invalid value counts as not found, so the symbol sources
    // are asked for it too.
    if (callee.type() == symbol_invalid)
        kex_lookup_symbol_sources(ref->name, callee, run->restricted, program);
    kex_check_pending();
    // A name nothing knows may be one of the tables the program holds back.
    if (callee.type() == symbol_invalid && !run->restricted && kex_provide_tables()) {
        // Starts the whole search again with the new tables in place. No argument has been
        // evaluated up to this point, so their side effects do not happen twice.
        kex_call_name(ref, arguments, out);
        return;
    }
    call_with(callee, arguments, out, ref->name);
}

void kex_call_kex(const Kex_node* n, Kex_symbol_rec& out)
{
    kex_call_kex_inline(n, out);
}

// For an operator whose two operands are both KEX calls, as in f(1) + g(2): it skips the dispatch
// on their ops, so e->a and e->b must be call_kex nodes. The left call runs first.
void kex_arithmetic_of_calls(const Kex_node* e, Kex_symbol_rec& out)
{
    Kex_symbol_rec left, right;
    kex_call_kex_inline(e->a, left);
    kex_call_kex_inline(e->b, right);
    kex_arithmetic(e->op, left, right, out);
}

// base is the frame of the function called. Cell 0 holds its result, so argument i is found in
// base[i + 1]. An expression given for a var parameter is passed over without a report.
void kex_write_back_arguments(const Kex_function* fn, const Kex_node* args, const Kex_symbol_rec* base)
{
    int i = 0;
    for (const Kex_node* a = args; a; a = a->next, ++i)
        if (i < fn->param_count && fn->var_params[static_cast<std::size_t>(i)] && is_variable(a))
            assign_back(a, base[i + 1]);
}

void kex_invoke_cells(Kex_function* fn, Kex_frame* link, Kex_symbol_rec** args, int argc, Kex_symbol_rec& result)
{
    // Each KEX call nests further C++ calls, so deep recursion has to be caught before this one
    // takes more of the machine stack.
    kex_check_machine_stack();
    if (argc != fn->param_count) {
        kex_report_runtime_error("wrong number of arguments", fn->name);
        kex_check_pending();
        result.set_invalid();
        return;
    }
    // Cell 0 is for the result and the parameters follow: two arguments go to base[1] and base[2].
    // frame_size therefore has to cover at least param_count + 1 cells.
    Kex_symbol_rec* base = kex_stack_alloc(fn->frame_size);
    Kex_stack_scope cells(base, fn->frame_size);
    for (int i = 0; i < argc; ++i)
        base[i + 1] = *args[i]->deref();
    // link is the frame in which outer variables are looked up, while the current frame becomes
    // the caller; for a procedure value the two can differ.
    Kex_frame frame{base, link, kex_current_run->frame, fn, 0};
    {
        // The inner block takes the frame off the chain once the body ends. The cells outlive it,
        // so the result and the var parameters can still be read below.
        Kex_frame_scope scope(&frame);
        kex_exec_body(fn->body);
    }
    result = std::move(base[0]);
    // Indexing var_params by i is within bounds because argc was found equal to param_count above.
    for (int i = 0; i < argc; ++i)
        if (fn->var_params[static_cast<std::size_t>(i)])
            *args[i]->deref() = base[i + 1];
}

// Without argument nodes nothing is written back to variables; values for var parameters are left
// in args for the caller to pick up. False means that the value cannot be called and that nothing
// has been reported.
bool kex_call_value_cells(const Kex_symbol_rec& callee, Kex_symbol_rec* args, int argc, Kex_symbol_rec& result)
{
    return call_callable(callee, args, argc, result, nullptr);
}
