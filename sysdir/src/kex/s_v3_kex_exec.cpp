// The V3 executor: statement lists, loops, switches, output and returns.

#include "s_v3_kex_evaluator.h"

#include <algorithm>
#include <cstring>

using namespace v3_kex_evaluation;

namespace {

// Walks a linked list of parsed statements and carries each one out against the shared interpreter
// state. v3_kex_execute calls itself for the bodies of ifs, loops and switches: true means a
// return statement ran and the enclosing lists must stop too, false means the list ended or the
// run was interrupted. An interruption travels in s.interrupt, which is tested before each
// statement and again inside the loops. v3_kex_run_function lays out the bottom frame first and
// then executes the root body in it.
enum class Flow { normal, returned };

// The caller has already found both kinds equal, so only a.kind is looked at. Reals must match
// exactly (0.1 + 0.2 does not match 0.3), any two nonzero booleans match, and objects match by
// data pointer. Kinds without a case here, such as groups, never match.
bool same_case(const Cell& a, const Cell& b)
{
    switch (a.kind) {
    case v3_kex_real:
        return a.real == b.real;
    case v3_kex_integer:
        return a.integer == b.integer;
    case v3_kex_boolean:
        return (a.boolean != 0) == (b.boolean != 0);
    case v3_kex_string:
        return std::strcmp(a.text, b.text) == 0;
    case v3_kex_object:
        return a.object.data == b.object.data;
    case v3_kex_date:
        for (int i = 0; i < 6; ++i)
            if (a.date[i] != b.date[i])
                return false;
        return true;
    default:
        return false;
    }
}

// Null when the static chain ends before st->level links are followed, so callers must test the
// answer.
Cell* target_of(V3_kex_state& s, const v3_kex_stmt* st)
{
    if (st->level == v3_kex_level_global)
        return &st->global->value;
    return frame_cell(s, st->level, st->offset);
}

void write_blanks(int n)
{
    static const char blanks[] = "                                ";
    // 70 goes out as 32, 32 and 6; zero or less writes nothing.
    while (n > 0) {
        const int k = std::min(n, 32);
        v3_kex_write_output(blanks, static_cast<std::size_t>(k));
        n -= k;
    }
}

} // namespace

void v3_kex_file_statement(const v3_kex_stmt* st);
void v3_kex_take_signal();
void v3_kex_debug_prompt();

bool v3_kex_execute(v3_kex_stmt* list)
{
    V3_kex_state& s = v3_kex_state();
    for (v3_kex_stmt* st = list; st; st = st->next) {
        if (stopped(s)) {
            v3_kex_take_signal();
            return false;
        }
        s.position = st->position;
        // A limit of zero means no limit, and then nothing is counted. With a limit of 100 the
        // 101st statement ends the run; loop bodies count again on every turn. The value 255 makes
        // stopped() true for the enclosing lists as well.
        if (v3_kex_statement_limit && ++s.statements > v3_kex_statement_limit) {
            v3_kex_runtime_error("statement limit of the run reached");
            s.interrupt = 255;
            return false;
        }
        if (s.debug_break)
            v3_kex_debug_prompt();
        switch (st->kind) {
        case sk_assign: {
            // The parser's flag says only that the chain has the right shape; whether the target
            // holds a string is known here. A false answer from append_assign has evaluated
            // nothing, so falling through evaluates the operands once, not twice.
            if (st->flags & v3_kex_append_chain) {
                Cell* t = target_of(s, st);
                if (t && t->kind == v3_kex_string && append_assign(st, t))
                    break;
            }
            // The value is built in a local cell, so the right side still reads the old value of
            // the target, as "i = i + 1" needs.
            Cell v;
            v3_kex_evaluate(st->e1, &v);
            Cell* t = target_of(s, st);
            if (!t)
                break;
            // A group on either side takes the long way. The last argument there is false when the
            // parser marked the expression in_place, as it does for "g = g".
            if (v.kind != v3_kex_group && t->kind != v3_kex_group)
                copy_cell(t, v); // scalars: nothing to copy or free
            else
                v3_kex_assign(t, &v, st->e1->in_place == 0);
            break;
        }
        case sk_if: {
            Cell c;
            v3_kex_evaluate(st->e1, &c);
            // After the type error neither branch runs.
            if (c.kind != v3_kex_boolean) {
                v3_kex_type_error("invalid if condition", &c);
                break;
            }
            if (v3_kex_execute(c.boolean ? st->list : st->other))
                return true;
            break;
        }
        case sk_while:
            for (;;) {
                Cell c;
                v3_kex_evaluate(st->e1, &c);
                if (c.kind != v3_kex_boolean) {
                    v3_kex_type_error("not a boolean expression", &c);
                    break;
                }
                // An empty body has no statement that would look at the interrupt, so this test is
                // what lets "while true do end" be stopped.
                if (!c.boolean || stopped(s))
                    break;
                if (v3_kex_execute(st->list))
                    return true;
                // The body moved the position; the condition evaluated next belongs to the while
                // statement again.
                s.position = st->position;
            }
            break;
        case sk_for: {
            Cell g;
            v3_kex_evaluate(st->e1, &g);
            if (g.kind != v3_kex_group) {
                v3_kex_type_error("not a group", &g);
                break;
            }
            // The loop variable is a cell of the current frame: the parser looks it up, or
            // declares it, in the innermost scope only.
            Cell* var = frame_cell(s, 0, st->loop_offset);
            for (v3_kex_group_link* l = g.group.first; l && var; l = l->next) {
                if (l->element->kind != v3_kex_group && var->kind != v3_kex_group)
                    copy_cell(var, *l->element);
                else
                    v3_kex_assign(var, l->element, true);
                if (v3_kex_execute(st->list)) {
                    v3_kex_release_temporary(&g);
                    return true;
                }
                // Tested before the separator, so an interrupted body is not followed by separator
                // output.
                if (stopped(s))
                    break;
                // Runs between elements only: three elements give body, separator, body,
                // separator, body.
                if (l->next && st->other && v3_kex_execute(st->other)) {
                    v3_kex_release_temporary(&g);
                    return true;
                }
            }
            // Once g is known to be a group, each way out of the loop releases it, the two early
            // returns included. A normal end also leaves the loop variable invalid, even for an
            // empty group.
            v3_kex_release_temporary(&g);
            if (var)
                v3_kex_set_invalid(var);
            break;
        }
        case sk_switch: {
            Cell sel;
            v3_kex_evaluate(st->e1, &sel);
            bool ran = false;
            bool stop_search = false;
            for (const v3_kex_case* c = st->cases; c && !ran && !stop_search; c = c->next) {
                Cell v;
                v3_kex_evaluate(c->value, &v);
                // Kinds are not converted: integer 1 does not match a case of real 1.0. An invalid
                // case value matches nothing, not even an invalid selector.
                if (v.kind != sel.kind || v.kind == v3_kex_invalid)
                    continue;
                // Groups are not compared. A group case met by a group selector ends the search,
                // and the otherwise list is skipped too.
                if (v.kind == v3_kex_group) {
                    stop_search = true;
                    break;
                }
                if (same_case(sel, v)) {
                    ran = true;
                    if (v3_kex_execute(c->list))
                        return true;
                }
            }
            if (!ran && !stop_search && v3_kex_execute(st->other))
                return true;
            break;
        }
        case sk_text:
            v3_kex_write_output(st->text_begin, static_cast<std::size_t>(st->text_end - st->text_begin));
            break;
        case sk_nl:
            v3_kex_write_output("\n", 1);
            break;
        case sk_sp: {
            Cell n;
            v3_kex_evaluate(st->e1, &n);
            // A negative count writes as many blanks as its positive: -5 gives 5. The clamp to a
            // million comes before the sign change, since negating the smallest int would
            // overflow.
            if (n.kind == v3_kex_integer)
                write_blanks(n.integer < 0 ? -static_cast<int>(std::max(n.integer, -1000000)) : std::min(n.integer, 1000000));
            break;
        }
        case sk_print: {
            Cell v, w, p;
            v3_kex_evaluate(st->e1, &v);
            v3_kex_evaluate(st->e2, &w);
            v3_kex_evaluate(st->e3, &p);
            v3_kex_print_value(&v, &w, &p, st->format);
            break;
        }
        case sk_file:
            v3_kex_file_statement(st);
            break;
        case sk_call:
            call_kex(st->call, &s.scratch);
            break;
        case sk_external:
            call_external(st->call, &s.scratch);
            break;
        case sk_return: {
            Cell v;
            v3_kex_evaluate(st->e1, &v);
            // Cell 0 of a frame is kept for the result; parameters start at cell 1.
            if (s.frame)
                copy_cell(s.frame->base, v);
            return true;
        }
        default:
            break;
        }
        if (s.interrupt == 2)
            v3_kex_runtime_error("floating point or integer v3_overflow");
    }
    return false;
}

// Starts at the bottom of the frame stack, so calling it during another run would overwrite that
// run's cells. The root's cells are made invalid before the body can read them, and s.scope is set
// because texts evaluated during the run are parsed in it.
void v3_kex_run_function(v3_kex_func* root)
{
    V3_kex_state& s = v3_kex_state();
    s.top_frame = V3_kex_frame{};
    s.top_frame.base = s.frame_stack.get();
    for (int i = 0; i < root->frame_size; ++i)
        v3_kex_set_invalid(s.top_frame.base + i);
    s.frame_top = s.top_frame.base + root->frame_size;
    s.frame = &s.top_frame;
    s.scope = root;
    v3_kex_execute(root->body);
}

