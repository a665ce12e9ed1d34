#include "evaluation/kex_eval.h"
#include "evaluation/kex_ops.h"
#include "evaluation/kex_packed.h"
#include "evaluation/kex_value_internal.h"

#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/zor_stop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int max_blanks = 1 << 20;

Kex_symbol_rec* target_cell(const Kex_node* target)
{
    switch (target->op) {
    case Op::local: return &kex_current_run->frame->base[target->slot];
    case Op::outer: return &kex_outer_frame(target->level)->base[target->slot];
    case Op::global: return target->u.cell;
    default: return nullptr;
    }
}

bool extendable(const Kex_node* target)
{
    const Kex_symbol_rec* cell = target->op == Op::local  ? &kex_current_run->frame->base[target->slot]
                                 : target->op == Op::global ? target->u.cell
                                                            : target_cell(target);
    return cell && (cell->type() == symbol_group || cell->type() == symbol_string);
}

// x = x + a + b ... for a group or string x: extends x itself instead of
// building a new value each time. The operands are evaluated first, from
// the left as usual; the value of x they are added to is the one x had
// before, so an operand that changes x sends the statement the usual way.
// Kept out of the statement loop: its cells would enlarge every frame of a
// deep recursion.
[[gnu::noinline]] bool assign_in_place(const Kex_node* s)
{
    Kex_symbol_rec* cell = target_cell(s->b);
    if (!cell || (cell->type() != symbol_group && cell->type() != symbol_string))
        return false;
    // The commonest case, s = s + t for a string t read from a constant or a
    // variable: reading it runs nothing, so s cannot change meanwhile.
    if (cell->type() == symbol_string && s->a->op == Op::add && s->a->a && s->a->a->op != Op::add)
        if (const Kex_symbol_rec* piece = kex_plain_cell(s->a->b); piece && piece->type() == symbol_string) {
            const std::size_t length = static_cast<std::size_t>(cell->get_string_length())
                                       + static_cast<std::size_t>(piece->get_string_length());
            if (length > kex_max_string_length) {
                kex_report_runtime_error("string too long", nullptr);
                kex_check_pending();
                cell->set_invalid();
                return true;
            }
            Zor_dynstring* text = cell->writable_text();
            if (const Zor_dynstring* counted = piece->dynstring())
                *text += *counted;
            else
                *text += piece->get_string_value();
            return true;
        }
    // The operands, first to last; most statements add one or two, which
    // need no allocation.
    std::size_t count = 0;
    for (const Kex_node* n = s->a; n->op == Op::add && n->a; n = n->a)
        ++count;
    const Kex_node* few_nodes[4];
    Kex_symbol_rec few[4];
    std::vector<const Kex_node*> many_nodes(count > 4 ? count : 0);
    std::vector<Kex_symbol_rec> many(count > 4 ? count : 0);
    const std::span<const Kex_node*> chain(count > 4 ? many_nodes.data() : few_nodes, count);
    const std::span<Kex_symbol_rec> extras(count > 4 ? many.data() : few, count);
    {
        std::size_t i = count;
        for (const Kex_node* n = s->a; n->op == Op::add && n->a; n = n->a)
            chain[--i] = n->b;
    }
    Kex_symbol_rec before(*cell);
    for (std::size_t i = 0; i < count; ++i)
        kex_eval(chain[i], extras[i]);
    kex_extend_in_place(s->b, before, extras);
    return true;
}

} // namespace

void kex_extend_in_place(const Kex_node* target, Kex_symbol_rec& before, std::span<Kex_symbol_rec> extras)
{
    Kex_symbol_rec* cell = target_cell(target);
    bool unchanged = cell->type() == before.type()
                     && (cell->type() == symbol_group ? cell->group_rep() == before.group_rep()
                                                      : cell->dynstring() && before.dynstring()
                                                            && cell->dynstring()->shares_with(*before.dynstring()));
    bool strings_only = true;
    for (const Kex_symbol_rec& e : extras)
        strings_only = strings_only && e.type() == symbol_string;
    if (!unchanged || (cell->type() == symbol_string && !strings_only)) {
        // The general way, from the value x had.
        Kex_symbol_rec value(before);
        for (const Kex_symbol_rec& e : extras) {
            Kex_symbol_rec sum;
            kex_binary(Op::add, value, e, sum);
            value = std::move(sum);
        }
        *target_cell(target) = std::move(value);
        kex_check_pending();
        return;
    }
    before.set_invalid(); // give up the extra share
    if (cell->type() == symbol_group) {
        auto* rep = cell->writable_group();
        bool ok = true;
        for (Kex_symbol_rec& extra : extras) {
            if (extra.type() == symbol_group) {
                Kex_symbol_rec right(extra);
                auto* r = right.group_rep();
                rep->reserve(rep->size() + r->size());
                for (std::size_t i = 0; i < r->size() && ok; ++i)
                    ok = rep->push(r->at(i));
            } else if (ok) {
                ok = rep->push(std::move(extra));
            }
        }
        if (!ok) {
            kex_report_runtime_error("group too large or nested too deep", nullptr);
            kex_check_pending();
        }
        return;
    }
    std::size_t length = static_cast<std::size_t>(cell->get_string_length());
    for (const Kex_symbol_rec& e : extras)
        length += static_cast<std::size_t>(e.get_string_length());
    if (length > kex_max_string_length) {
        kex_report_runtime_error("string too long", nullptr);
        kex_check_pending();
        cell->set_invalid();
        return;
    }
    // The cell's text grows where it is when no other cell shares it (copy
    // on write gives a shared one a private copy first).
    Zor_dynstring* text = cell->writable_text();
    for (const Kex_symbol_rec& e : extras) {
        if (const Zor_dynstring* counted = e.dynstring())
            *text += *counted;
        else
            *text += e.get_string_value();
    }
}

namespace {

// x = a + x for a group x: puts a (or a group a's elements) in front of x
// where it is. x is read after a is evaluated, as in the usual way.
[[gnu::noinline]] bool prepend_in_place(const Kex_node* s)
{
    Kex_symbol_rec extra;
    kex_eval(s->a->a, extra);
    Kex_symbol_rec* cell = target_cell(s->b);
    if (!cell || cell->type() != symbol_group) {
        Kex_symbol_rec value;
        kex_binary(Op::add, extra, cell ? *cell : Kex_symbol_rec(), value);
        kex_assign_target(s->b, std::move(value));
        kex_check_pending();
        return true;
    }
    auto* rep = cell->writable_group();
    bool ok = true;
    if (extra.type() == symbol_group) {
        auto* r = extra.group_rep();
        for (std::size_t i = r->size(); i-- > 0 && ok;)
            ok = rep->push_front(Kex_symbol_rec(r->at(i)));
    } else {
        ok = rep->push_front(std::move(extra));
    }
    if (!ok) {
        kex_report_runtime_error("group too large or nested too deep", nullptr);
        kex_check_pending();
    }
    return true;
}

// The object of an assignment to its attribute: a copy of the variable's
// or constant's cell, made in place (the commonest case), else evaluated.
Kex_symbol_rec assigned_object(const Kex_node* b)
{
    if (const Kex_symbol_rec* cell = kex_plain_cell(b))
        return *cell;
    Kex_symbol_rec object;
    kex_eval(b, object);
    return object;
}

// object.name = value. The object is taken before the value is evaluated
// (a copy: the value may change the variable; copying an object that owns
// nothing costs no count).
void assign_attribute(const Kex_node* s)
{
    const Kex_symbol_rec object = assigned_object(s->b);
    Kex_symbol_rec value;
    if (s->flags & node_dynamic_name) {
        Kex_symbol_rec name;
        kex_eval(s->u.c, name);
        if (name.type() != symbol_string) {
            kex_report_runtime_error("cannot take variable attribute - not a string : ", "");
            return;
        }
        kex_eval(s->a, value);
        kex_set_attribute(object, name.get_string_value(), value);
        return;
    }
    Kex_attr_cache* site = s->u.attr_cache;
    if (s->flags & node_attribute_update) {
        // object.name = object.name op b: the value read from the object
        // just taken, which is the one the operand's variable holds (nothing
        // runs between), then b evaluated, as the general way does them.
        Kex_symbol_rec current;
        if (!kex_read_at_known_site(object, site, current))
            kex_get_attribute(object, site->name, current, site);
        kex_check_pending();
        const Kex_node* b = s->a->b;
        if (const Kex_symbol_rec* cell = kex_plain_cell(b)) {
            kex_arithmetic(s->a->op, current, *cell, value);
        } else {
            Kex_symbol_rec operand;
            if (!kex_quick_arithmetic(b, operand) && !kex_quick_attribute_arithmetic(b, operand))
                kex_eval_statement_value(b, operand);
            kex_arithmetic(s->a->op, current, operand, value);
        }
    } else if (!kex_quick_arithmetic(s->a, value) && !kex_quick_arithmetic_evaluated(s->a, value)) {
        kex_eval_statement_value(s->a, value);
    }
    if (!kex_quick_set_attribute(object, site, value))
        kex_set_attribute(object, site->name, value, site);
}

int integer_or(const Kex_symbol_rec& cell, int fallback)
{
    return cell.type() == symbol_integer ? cell.get_integer_value() : fallback;
}

void print_value(const Kex_node* s)
{
    Kex_symbol_rec value, width, precision;
    kex_eval(s->a, value);
    if (s->b)
        kex_eval(s->b, width);
    if (s->u.c)
        kex_eval(s->u.c, precision);
    Kex_format f;
    f.print = true;
    f.string_limit = kex_print_string_limit;
    f.width = integer_or(width, 0);
    f.precision = integer_or(precision, 0);
    f.letter = s->format == 'g' ? 0 : static_cast<char>(s->format);
    std::string text;
    // The value's text (asterisks for an invalid one) comes before the report.
    if (kex_format_value(value, f, text))
        kex_output(text.data(), text.size());
    if (value.type() == symbol_invalid)
        kex_report_runtime_error("uninitialised symbol used", nullptr);
    kex_check_pending();
}

// ---- Output and data files ----------------------------------------------------------------

std::string expanded(const char* path)
{
    Zor_dynstring name(path);
    fut_extend_filename(name);
    return name.content();
}

void redirect(const Kex_node* s, const char* path)
{
    Kex_run* run = kex_current_run;
    const bool error_stream = (s->flags & node_file_error) != 0;
    Kex_text_output& output = error_stream ? run->err_file : run->out_file;
    if (output.redirected()) {
        const std::string previous = output.path();
        const bool ok = output.close(true);
        if (!ok)
            kex_report_runtime_error("cannot write on specified file ", previous.c_str());
    }
    if (!path)
        return;
    std::string name = expanded(path);
    bool seen = std::find(run->redirected.begin(), run->redirected.end(), name) != run->redirected.end();
    bool append;
    if (!seen) {
        run->redirected.push_back(name);
        if (kex_verbose_bool)
            mes_printf(error_stream ? "---- writing error messages on file : %s\n" : "---- writing output on file : %s\n",
                        name.c_str());
        append = (s->flags & node_file_append) != 0;
    } else {
        append = (s->flags & node_file_overwrite) == 0;
    }
    // A replacing file reaches its target when it is closed (atomically).
    if (!output.open(name, append)) {
        kex_report_runtime_error("cannot write on specified file ", path);
        return;
    }
}

void load_data_file(const char* path)
{
    Kex_run* run = kex_current_run;
    run->data = nullptr;
    if (!path)
        return;
    for (auto& d : run->data_files)
        if (d->path == path) {
            run->data = d.get();
            return;
        }
    auto record = std::make_unique<Kex_data_file>();
    record->path = path;
    Zor_dynstring name(path);
    fut_extend_filename(name);
    char* text = nullptr;
    int32_t length = 0;
    if (!fut_read_file(name.content(), &text, &length) || !text) {
        delete[] text;
        kex_report_runtime_error("cannot open specified data file ", path);
        return;
    }
    record->text.assign(text, static_cast<std::size_t>(length));
    delete[] text;
    // A zero byte would end the readers early; the text ends there.
    record->text.resize(std::strlen(record->text.c_str()));
    record->lines.push_back(0);
    if (kex_verbose_bool)
        mes_printf("---- loading data file %s in memory\n", path);
    run->data_files.push_back(std::move(record));
    run->data = run->data_files.back().get();
}

void file_statement(const Kex_node* s)
{
    Kex_symbol_rec name;
    const char* path = nullptr;
    if (s->a) {
        kex_eval(s->a, name);
        if (name.type() != symbol_string)
            kex_report_runtime_error("name is not a string", nullptr);
        else
            path = name.get_string_value();
    }
    if (s->flags & node_file_input)
        load_data_file(path);
    else
        redirect(s, path);
    kex_check_pending();
}

bool same_case(const Kex_symbol_rec& selector, const Kex_symbol_rec& value)
{
    if (selector.type() != value.type() || value.type() == symbol_invalid)
        return false;
    return kex_equal(selector, value);
}

struct Try_depth {
    explicit Try_depth(Kex_run* r) : run(r) { ++run->try_depth; }
    ~Try_depth() { --run->try_depth; }
    Kex_run* run;
};

// A loop turn: a program still looping after a thousand turns becomes an
// interruptible operation (unless a run it is nested in is one already), and
// a stop of the user ends it as an error does. The answer looks at the
// user's input only now and then.
void poll_stop(Kex_run* run)
{
    // A request to end the program ends it at a loop's turn as well.
    if (fau_requested_signal() != 0) [[unlikely]]
        fau_end_on_request();
    if ((++run->loop_turns & 1023u) != 0) [[likely]]
        return;
    bool begun = false;
    for (const Kex_run* r = run; r != nullptr && !begun; r = r->outer)
        begun = r->stop_begun;
    if (!begun) {
        run->stop_begun = true;
        zor_stop().begin(kex_stop_reason);
    }
    if (!zor_stop().requested(kex_stop_reason))
        return;
    kex_report_runtime_error("stopped by the user", nullptr);
    if (run->unwind_pending)
        kex_take_pending();
    throw Kex_abort();
}

// The value of a condition: 1 or 0; -1, reported with the message, when it
// is no boolean.
[[gnu::always_inline]] inline int condition_value(const Kex_node* e, const char* message)
{
    if (const int quick = kex_quick_comparison(e); quick >= 0)
        return quick;
    Kex_symbol_rec condition;
    kex_eval(e, condition);
    if (condition.type() != symbol_boolean) {
        kex_report_type_error(message, &condition, nullptr);
        return -1;
    }
    return condition.get_boolean_value() ? 1 : 0;
}

// A return statement: its value into the frame's result.
[[gnu::always_inline]] inline void exec_return(Kex_run* run, const Kex_node* s)
{
    // The result's cell (the caller's, or slot 0 of the frame) is no
    // variable of the function: a plain cell or quick arithmetic goes
    // straight in; anything else is evaluated first, so that a
    // failure leaves the cell as it was.
    Kex_symbol_rec* caller = run->frame->result;
    Kex_symbol_rec& result = caller ? *caller : run->frame->base[0];
    if (!s->a) {
        result.set_invalid();
    } else if (caller && (s->a->flags & node_two_calls)) {
        // Written last, after both calls succeeded.
        kex_arithmetic_of_calls(s->a, result);
    } else if (const Kex_symbol_rec* cell = kex_plain_cell(s->a)) {
        result = *cell;
    } else if (kex_quick_arithmetic(s->a, result)) {
    } else if (caller) {
        // The caller's cell is invalid until a return succeeds; a
        // failure leaves it so.
        try {
            kex_eval_statement_value(s->a, result);
        } catch (...) {
            result.set_invalid();
            throw;
        }
    } else {
        Kex_symbol_rec value;
        kex_eval_statement_value(s->a, value);
        result = std::move(value);
    }
}

} // namespace

void kex_assign_target(const Kex_node* target, Kex_symbol_rec&& value)
{
    switch (target->op) {
    case Op::local: kex_current_run->frame->base[target->slot] = std::move(value); break;
    case Op::outer: kex_outer_frame(target->level)->base[target->slot] = std::move(value); break;
    case Op::global: *target->u.cell = std::move(value); break;
    default: break;
    }
}

int kex_if_condition(const Kex_node* condition) { return condition_value(condition, "invalid if condition"); }

void kex_count_step(Kex_run* run)
{
    if (run->step_limit == 0 || ++run->steps <= run->step_limit)
        return;
    kex_report_runtime_error("too many steps", nullptr);
    if (run->unwind_pending)
        kex_take_pending();
    throw Kex_abort();
}

namespace {

// A for statement: its body once for each member of the group.
Kex_flow exec_for(Kex_run* run, const Kex_node* s)
{
    Kex_symbol_rec group;
    kex_eval(s->a, group);
    if (group.type() != symbol_group) {
        kex_report_type_error("not a group", &group, nullptr);
        return Kex_flow::normal;
    }
    // The loop walks this value; changes to the variable do not reach it.
    auto* rep = group.group_rep();
    for (std::size_t i = 0; i < rep->size(); ++i) {
        poll_stop(run);
        if (i > 0 && s->b->b && kex_exec_list(s->b->b) == Kex_flow::returned)
            return Kex_flow::returned;
        if (Kex_symbol_rec* target = target_cell(s->b->a))
            *target = rep->at(i);
        if (kex_exec_list(s->u.c) == Kex_flow::returned)
            return Kex_flow::returned;
        if (run->stop_pending)
            kex_abort_run();
    }
    kex_assign_target(s->b->a, Kex_symbol_rec());
    return Kex_flow::normal;
}

// A switch statement: the body of the first case equal to the selector,
// else the default's.
Kex_flow exec_switch(Kex_run* run, const Kex_node* s)
{
    Kex_symbol_rec selector;
    kex_eval(s->a, selector);
    const Kex_node* chosen = nullptr;
    bool matched = false;
    for (const Kex_node* c = s->b; c; c = c->next) {
        Kex_symbol_rec value;
        run->stmt = s;
        kex_eval(c->a, value);
        if (same_case(selector, value)) {
            chosen = c->b;
            matched = true;
            break;
        }
    }
    if (kex_exec_list(matched ? chosen : s->u.c) == Kex_flow::returned)
        return Kex_flow::returned;
    return Kex_flow::normal;
}

// A try statement: the catch part runs where the try part unwound, with
// the frame, element and stack the try began with.
Kex_flow exec_try(Kex_run* run, const Kex_node* s)
{
    const Kex_symbol_rec* element = run->current_element;
    Kex_frame* frame = run->frame;
    const int top = kex_stack_top();
    Kex_flow flow = Kex_flow::normal;
    bool caught = false;
    try {
        Try_depth depth(run);
        flow = kex_exec_list(s->b);
    } catch (Kex_unwind&) {
        caught = true;
    }
    if (caught) {
        run->unwind_pending = false;
        run->frame = frame;
        run->current_element = element;
        kex_stack_release_to(top);
        run->stmt = s;
        flow = kex_exec_list(s->u.c);
    }
    return flow == Kex_flow::returned ? flow : Kex_flow::normal;
}

} // namespace

Kex_flow kex_exec_list(const Kex_node* s)
{
    Kex_run* run = kex_current_run;
    // The taken branch of an if and the body of a while run in this loop,
    // not in a call of their own: what follows waits here, innermost last.
    // For an if that is the statement after it; for a while the while
    // itself, marked in its lowest bit, which comes back to its condition
    // (its next turn) without the statement's debug prompt. Deeper nests
    // take calls.
    constexpr int max_waiting = 4;
    constexpr std::uintptr_t next_turn = 1;
    std::uintptr_t waiting[max_waiting];
    int waits = 0;
    for (;;) {
        while (!s) {
            if (waits == 0)
                return Kex_flow::normal;
            const std::uintptr_t w = waiting[--waits];
            s = reinterpret_cast<const Kex_node*>(w & ~next_turn);
            if (w & next_turn)
                goto while_turn;
        }
        run->stmt = s;
        // A request to end the program (an interrupt, a termination) ends
        // it here, between two statements.
        if (fau_requested_signal() != 0) [[unlikely]]
            fau_end_on_request();
        // A block makes the checks before each of its statements.
        if (run->statement_hooks && s->op != Op::block) [[unlikely]] {
            if (run->step_limit)
                kex_count_step(run);
            if (run->debug_break)
                kex_debug_prompt();
        }
        switch (s->op) {
        case Op::assign:
            if (s->b->op == Op::local || s->b->op == Op::global) {
                Kex_symbol_rec& target = *kex_plain_cell(s->b);
                if (kex_quick_arithmetic(s->a, target) || kex_quick_arithmetic_evaluated(s->a, target))
                    break;
            }
            // Only a string or group target is extended where it is: the
            // test comes first, so that numbers skip the long way's setup.
            if ((s->flags & node_inplace) && extendable(s->b) && assign_in_place(s))
                break;
            if ((s->flags & node_prepend) && prepend_in_place(s))
                break;
            {
                Kex_symbol_rec value;
                kex_eval(s->a, value);
                kex_assign_target(s->b, std::move(value));
            }
            break;
        case Op::assign_attr:
            assign_attribute(s);
            break;
        case Op::if_: {
            const int taken = condition_value(s->a, "invalid if condition");
            const Kex_node* branch = taken > 0 ? s->b : taken == 0 ? s->u.c : nullptr;
            if (!branch)
                break;
            if (waits < max_waiting) {
                // The branch's own statements make the checks that follow a statement.
                waiting[waits++] = reinterpret_cast<std::uintptr_t>(s->next);
                s = branch;
                continue;
            }
            if (kex_exec_list(branch) == Kex_flow::returned)
                return Kex_flow::returned;
            break;
        }
        case Op::while_:
        while_turn:
            for (;;) {
                run->stmt = s;
                if (run->step_limit)
                    kex_count_step(run);
                poll_stop(run);
                if (condition_value(s->a, "not a boolean expression") <= 0)
                    break;
                if (s->b && waits < max_waiting) {
                    // Each statement of the body makes the checks that
                    // follow a statement.
                    waiting[waits++] = reinterpret_cast<std::uintptr_t>(s) | next_turn;
                    s = s->b;
                    goto next_statement;
                }
                if (kex_exec_list(s->b) == Kex_flow::returned)
                    return Kex_flow::returned;
                if (run->stop_pending)
                    kex_abort_run();
            }
            break;
        case Op::for_:
            if (exec_for(run, s) == Kex_flow::returned)
                return Kex_flow::returned;
            break;
        case Op::switch_:
            if (exec_switch(run, s) == Kex_flow::returned)
                return Kex_flow::returned;
            break;
        case Op::output: {
            const Kex_symbol_rec* text = s->u.cell;
            kex_output(text->get_string_value(), static_cast<std::size_t>(text->get_string_length()));
            break;
        }
        case Op::nl:
            kex_output("\n", 1);
            break;
        case Op::sp: {
            Kex_symbol_rec count;
            kex_eval(s->a, count);
            if (count.type() == symbol_integer) {
                long n = std::labs(static_cast<long>(count.get_integer_value()));
                if (n > max_blanks) {
                    kex_report_runtime_error("too many blanks for sp", nullptr);
                    break;
                }
                std::string blanks(static_cast<std::size_t>(n), ' ');
                kex_output(blanks.data(), blanks.size());
            }
            break;
        }
        case Op::subst:
            print_value(s);
            break;
        case Op::file:
            file_statement(s);
            break;
        case Op::return_:
            exec_return(run, s);
            return Kex_flow::returned;
        case Op::expr_stmt: {
            Kex_symbol_rec discarded;
            kex_eval(s->a, discarded);
            break;
        }
        case Op::block:
            kex_run_block(s);
            break;
        case Op::try_:
            if (exec_try(run, s) == Kex_flow::returned)
                return Kex_flow::returned;
            break;
        default:
            break;
        }
        if (run->unwind_pending | run->stop_pending) [[unlikely]] {
            kex_check_pending();
            kex_abort_run();
        }
        s = s->next;
    next_statement:;
    }
}

// A function's body. Its ifs and returns take this light loop; any other
// statement, with the rest of its list, the statement loop (as does
// everything while the statement hooks are on): a call of a short function
// does not enter the statement loop at all. A taken branch runs in this
// loop as in the statement loop, what follows it waiting here.
Kex_flow kex_exec_body(const Kex_node* s)
{
    Kex_run* run = kex_current_run;
    constexpr int max_waiting = 4;
    const Kex_node* waiting[max_waiting];
    int waits = 0;
    for (;;) {
        if (!s) {
            if (waits == 0)
                return Kex_flow::normal;
            s = waiting[--waits];
            continue;
        }
        if (run->statement_hooks || (s->op != Op::if_ && s->op != Op::return_)) {
            if (kex_exec_list(s) == Kex_flow::returned)
                return Kex_flow::returned;
            s = nullptr;
            continue;
        }
        run->stmt = s;
        if (s->op == Op::return_) {
            exec_return(run, s);
            return Kex_flow::returned;
        }
        const int taken = condition_value(s->a, "invalid if condition");
        const Kex_node* branch = taken > 0 ? s->b : taken == 0 ? s->u.c : nullptr;
        if (branch) {
            // The branch's own statements make the checks that follow a statement.
            if (waits < max_waiting) {
                waiting[waits++] = s->next;
                s = branch;
                continue;
            }
            if (kex_exec_body(branch) == Kex_flow::returned)
                return Kex_flow::returned;
        }
        if (run->unwind_pending | run->stop_pending) [[unlikely]] {
            kex_check_pending();
            kex_abort_run();
        }
        s = s->next;
    }
}

// ---- Queries ------------------------------------------------------------------------------------

namespace {

// The order of one key of an arriving record against a key already in the
// sort tree: numbers and strings by value; booleans and objects have no
// order, an unequal one counts as greater; keys of different kinds report
// and count as greater; the kinds without an order report and count as equal.
int sort_order(const Kex_symbol_rec& a, const Kex_symbol_rec& b, bool& reported)
{
    const bool na = a.type() == symbol_integer || a.type() == symbol_real;
    const bool nb = b.type() == symbol_integer || b.type() == symbol_real;
    if (!(na && nb) && a.type() != b.type()) {
        if (!reported)
            kex_report_type_error("sorting on different types of attributes", &a, &b);
        reported = true;
        return 1;
    }
    switch (a.type()) {
    case symbol_integer:
    case symbol_real:
    case symbol_string: {
        bool valid = false;
        return kex_compare(a, b, Op::lt, valid);
    }
    case symbol_boolean:
        return a.get_boolean_value() == b.get_boolean_value() ? 0 : 1;
    case symbol_object:
        return a.get_object_value() == b.get_object_value() ? 0 : 1;
    default:
        if (!reported)
            kex_report_runtime_error("invalid sort clause", nullptr);
        reported = true;
        return 0;
    }
}

struct Sort_record {
    std::size_t index;
    std::vector<Kex_symbol_rec> keys;
};

// True when the keys of one level are all numbers (none NaN) or all
// strings: their order is then total, and a stable sort gives what the
// insertion tree gives, without the tree's cost on presorted groups.
bool totally_ordered(const std::vector<Sort_record>& records, std::size_t level)
{
    bool numbers = false, strings = false;
    for (const Sort_record& record : records) {
        const Kex_symbol_rec& k = record.keys[level];
        if (k.type() == symbol_integer || (k.type() == symbol_real && !std::isnan(k.get_real_value())))
            numbers = true;
        else if (k.type() == symbol_string)
            strings = true;
        else
            return false;
    }
    return !(numbers && strings);
}

void build_sorted(const std::vector<Sort_record>& records, std::size_t from, std::size_t to, std::size_t level,
                  const std::vector<const Kex_node*>& keys, const Kex_symbol_rec::Group_rep& source,
                  Kex_symbol_rec::Group_rep& result, bool& reported)
{
    std::size_t grouped = level;
    while (grouped < keys.size() && !(keys[grouped]->flags & node_sort_group))
        ++grouped;
    if (grouped >= keys.size()) {
        for (std::size_t i = from; i < to; ++i)
            result.push(source.at(records[i].index));
        return;
    }
    // Runs equal in every key up to the grouped one become groups of their own.
    std::size_t start = from;
    while (start < to) {
        std::size_t end = start + 1;
        while (end < to) {
            bool equal = true;
            for (std::size_t k = 0; k <= grouped && equal; ++k)
                equal = sort_order(records[start].keys[k], records[end].keys[k], reported) == 0;
            if (!equal)
                break;
            ++end;
        }
        auto* sub = new Kex_symbol_rec::Group_rep;
        Kex_symbol_rec cell = make_group_cell(sub);
        build_sorted(records, start, end, grouped + 1, keys, source, *sub, reported);
        result.push(std::move(cell));
        start = end;
    }
}

// The sort tree: a binary tree per key level, the first key written at the
// top. A node's `next` is the tree of the next level, holding the records
// equal to the node in this key; at the last level `equal` lists the
// records equal in every key in arrival order, so the sort is stable.
// Nodes refer to each other by index; -1 is no node.
class Sort_tree {
public:
    Sort_tree(const std::vector<Sort_record>& records, const std::vector<const Kex_node*>& clauses, bool& reported)
        : records_(records), clauses_(clauses), reported_(reported)
    {
    }

    void insert(std::size_t record)
    {
        const std::size_t last = clauses_.size() - 1;
        std::size_t level = 0;
        int32_t parent = -1;
        Side side = Side::lower;
        for (int32_t at = root_; at >= 0; at = slot(parent, side)) {
            const Sort_node& n = nodes_[static_cast<std::size_t>(at)];
            int r = sort_order(records_[record].keys[level], records_[n.record].keys[level], reported_);
            if (!(clauses_[level]->flags & node_sort_ascending))
                r = -r;
            parent = at;
            if (r < 0) {
                side = Side::lower;
            } else if (r > 0) {
                side = Side::higher;
            } else if (level == last) {
                nodes_[static_cast<std::size_t>(at)].equal.push_back(record);
                return;
            } else {
                side = Side::next;
                ++level;
            }
        }
        // An empty slot: a chain of new nodes, one per remaining level.
        for (;; ++level) {
            const auto index = static_cast<int32_t>(nodes_.size());
            nodes_.emplace_back();
            nodes_.back().record = record;
            slot(parent, side) = index;
            if (level == last) {
                nodes_.back().equal.push_back(record);
                return;
            }
            parent = index;
            side = Side::next;
        }
    }

    // In order: lower side, the node, higher side; at a level whose clause
    // says "and group" each node's records form a group of their own.
    void walk(const Kex_symbol_rec::Group_rep& source, Kex_symbol_rec::Group_rep& result) const
    {
        walk_level(root_, 0, source, result);
    }

private:
    struct Sort_node {
        std::size_t record = 0;
        int32_t lower = -1;
        int32_t higher = -1;
        int32_t next = -1;
        std::vector<std::size_t> equal;
    };
    enum class Side { lower, higher, next };

    int32_t& slot(int32_t parent, Side side)
    {
        if (parent < 0)
            return root_;
        Sort_node& n = nodes_[static_cast<std::size_t>(parent)];
        return side == Side::lower ? n.lower : side == Side::higher ? n.higher : n.next;
    }

    void walk_level(int32_t top, std::size_t level, const Kex_symbol_rec::Group_rep& source,
                    Kex_symbol_rec::Group_rep& result) const
    {
        // An explicit stack: one level's tree may be as deep as the group is long.
        std::vector<int32_t> pending;
        int32_t at = top;
        while (at >= 0 || !pending.empty()) {
            for (; at >= 0; at = nodes_[static_cast<std::size_t>(at)].lower)
                pending.push_back(at);
            const Sort_node& n = nodes_[static_cast<std::size_t>(pending.back())];
            pending.pop_back();
            Kex_symbol_rec::Group_rep* into = &result;
            Kex_symbol_rec gathered;
            if (clauses_[level]->flags & node_sort_group) {
                auto* sub = new Kex_symbol_rec::Group_rep;
                gathered = make_group_cell(sub);
                into = sub;
            }
            if (level + 1 == clauses_.size()) {
                for (std::size_t record : n.equal)
                    into->push(source.at(records_[record].index));
            } else {
                walk_level(n.next, level + 1, source, *into);
            }
            if (gathered.type() == symbol_group)
                result.push(std::move(gathered));
            at = n.higher;
        }
    }

    const std::vector<Sort_record>& records_;
    const std::vector<const Kex_node*>& clauses_;
    bool& reported_;
    std::vector<Sort_node> nodes_;
    int32_t root_ = -1;
};

struct Element_scope {
    explicit Element_scope(Kex_run* r) : run(r), saved(r->current_element) {}
    ~Element_scope() { run->current_element = saved; }
    Kex_run* run;
    const Kex_symbol_rec* saved;
};

} // namespace

void kex_eval_query(const Kex_node* n, Kex_symbol_rec& out)
{
    Kex_run* run = kex_current_run;
    Kex_symbol_rec source;
    kex_eval(n->a, source);
    if (source.type() != symbol_group) {
        kex_report_type_error("operand of where or sort clause is not a group", &source, nullptr);
        kex_check_pending();
        out.set_invalid();
        return;
    }
    Element_scope scope(run);
    if (n->b) {
        auto* rep = source.group_rep();
        auto* kept = new Kex_symbol_rec::Group_rep;
        Kex_symbol_rec filtered = make_group_cell(kept);
        for (std::size_t i = 0; i < rep->size(); ++i) {
            run->current_element = &rep->at(i);
            Kex_symbol_rec condition;
            kex_eval(n->b, condition);
            if (condition.type() == symbol_boolean && condition.get_boolean_value())
                kept->push(rep->at(i));
        }
        source = std::move(filtered);
    }
    if (n->u.c) {
        std::vector<const Kex_node*> keys;
        for (const Kex_node* k = n->u.c; k; k = k->next)
            keys.push_back(k);
        auto* rep = source.group_rep();
        std::vector<Sort_record> records(rep->size());
        for (std::size_t i = 0; i < rep->size(); ++i) {
            records[i].index = i;
            run->current_element = &rep->at(i);
            records[i].keys.resize(keys.size());
            for (std::size_t k = 0; k < keys.size(); ++k)
                kex_eval(keys[k]->a, records[i].keys[k]);
        }
        bool reported = false;
        bool ordered = true;
        for (std::size_t k = 0; k < keys.size() && ordered; ++k)
            ordered = totally_ordered(records, k);
        auto* sorted = new Kex_symbol_rec::Group_rep;
        Kex_symbol_rec result = make_group_cell(sorted);
        if (ordered) {
            std::stable_sort(records.begin(), records.end(), [&](const Sort_record& x, const Sort_record& y) {
                for (std::size_t k = 0; k < keys.size(); ++k) {
                    int order = sort_order(x.keys[k], y.keys[k], reported);
                    if (order != 0)
                        return (keys[k]->flags & node_sort_ascending) ? order < 0 : order > 0;
                }
                return false;
            });
            build_sorted(records, 0, records.size(), 0, keys, *rep, *sorted, reported);
        } else {
            Sort_tree tree(records, keys, reported);
            for (std::size_t i = 0; i < records.size(); ++i)
                tree.insert(i);
            tree.walk(*rep, *sorted);
        }
        source = std::move(result);
    }
    out = std::move(source);
    kex_check_pending();
}
