// The V3 evaluator: the value of an expression node, variable references,
// symbol sources and calls of KEX and external functions (one unit: they
// call one another at every operand).

#include "s_v3_kex_evaluator.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace v3_kex_evaluation {

namespace {

// ---- Variable references ------------------------------------------------------

const Cell* lookup_source(v3_kex_symbol_source* source, const char* name, Cell* r);

// A cached source answers what its cache holds for the name, so a
// reference that found it there once takes the value without the lookup.
bool lookup(const v3_kex_varref* ref, v3_kex_symbol_source* source, Cell* r)
{
    // Both tests are needed: an uncached source must be asked at every read, even when the
    // reference already holds a cached value.
    if (source->cached && ref->cached) {
        *r = *ref->cached;
        return true;
    }
    const Cell* kept = lookup_source(source, ref->name, r);
    if (kept)
        ref->cached = kept;
    return r->kind != v3_kex_invalid;
}

// Names in call position ask only the interpreters' sources, other names the general list. Both go
// in list order and stop at the first valid answer; when none knows the name, the result stays
// invalid.
void unresolved(const v3_kex_varref* ref, Cell* r)
{
    V3_kex_lists& l = v3_kex_lists();
    if (ref->call_name) {
        for (v3_kex_interpreter* i = l.interpreters; i; i = i->next)
            if (i->source && lookup(ref, i->source, r))
                return;
        return;
    }
    for (v3_kex_symbol_source* s = l.sources; s; s = s->next)
        if (lookup(ref, s, r))
            return;
}

// Answers the cache's value when the source is cached and knows the name.
const Cell* lookup_source(v3_kex_symbol_source* source, const char* name, Cell* r)
{
    // Set first, so that a lookup that leaves the cell alone reads as "name not known".
    v3_kex_set_invalid(r);
    if (!source->cached) {
        source->lookup(name, r);
        return nullptr;
    }
    static std::unordered_map<std::string, Cell> cache;
    auto hit = cache.find(name);
    if (hit != cache.end()) {
        *r = hit->second;
        return &hit->second;
    }
    source->lookup(name, r);
    // Unknown names are not remembered, so the source is asked again next time.
    if (r->kind == v3_kex_invalid)
        return nullptr;
    // The cache outlives every run: what it keeps lives in its own pool.
    static v3_chunk_pool* kept = [] {
        static v3_chunk_pool pool;
        v3_chunk_pool_init(&pool, 5000, "kex attribute cache");
        return &pool;
    }();
    Cell copy;
    v3_kex_copy_value_out(r, &copy, kept);
    // The address may be kept in references: growth of an unordered_map does not move its
    // elements, and nothing here erases one.
    return &cache.emplace(name, copy).first->second;
}

} // namespace

// Finds the base value first, then applies the qualifiers from left to right, each to the value
// the one before gave.
void reference(const v3_kex_varref* ref, Cell* r)
{
    V3_kex_state& s = v3_kex_state();
    v3_kex_set_invalid(r);
    if (ref->no_name) {
        if (s.element)
            *r = *s.element;
    } else if (ref->level == v3_kex_level_unresolved) {
        unresolved(ref, r);
    } else if (ref->level == v3_kex_level_global) {
        *r = ref->global->value;
    } else if (Cell* c = frame_cell(s, ref->level, ref->offset)) {
        *r = *c;
    }
    // append_assign extends a string in place only while its target alone holds the text, so a
    // value handed out here is reported.
    note_read(s, *r);
    for (int i = 0; i < ref->count; ++i) {
        const v3_kex_qualifier& q = ref->qualifiers[i];
        const char* name = q.name;
        if (q.computed) {
            Cell n;
            v3_kex_evaluate(q.computed, &n);
            if (n.kind == v3_kex_string) {
                name = n.text;
            } else {
                // After this error the loop still goes on, with an empty attribute name.
                v3_kex_runtime_error("cannot take variable attribute - not a string : ");
                name = "";
            }
        }
        // The copy keeps the source apart from the result cell, which the attribute lookup writes.
        Cell value = *r;
        v3_kex_get_attribute(&value, name, r);
    }
}

// ---- Calls --------------------------------------------------------------------

void call_kex(const v3_kex_call* call, Cell* result)
{
    V3_kex_state& s = v3_kex_state();
    v3_kex_set_invalid(result);
    const v3_kex_func* f = call->function;
    if (!f)
        return;
    // Bounds the nesting of calls; when the limit is hit the result is already invalid.
    Depth depth(s);
    if (!depth.ok)
        return;
    Cell* base = s.frame_top;
    // Frames lie one after another in a single block of cells. Slot 0 of a frame takes the result
    // and slots 1 to count the arguments, so frame_size must cover them. The check comes before
    // any cell is written.
    if (base + f->frame_size > s.frame_stack.get() + s.frame_cells) {
        v3_kex_runtime_error("kex stack overflow");
        s.interrupt = 255;
        return;
    }
    V3_kex_frame frame;
    // The static link leads to the enclosing scope, not to the caller: distance 0 keeps the
    // caller's own frame, distance 1 takes the frame that encloses it.
    frame.static_link = s.frame;
    for (int i = 0; i < call->distance && frame.static_link; ++i)
        frame.static_link = frame.static_link->static_link;
    frame.dynamic_link = s.frame;
    frame.base = base;
    // The cells may still hold values of an earlier call that used this part of the stack.
    for (int i = 0; i < f->frame_size; ++i)
        v3_kex_set_invalid(base + i);
    // Raised before the arguments are evaluated, so a call inside an argument gets its frame above
    // this one: with base at cell 100 and a frame size of 5 it starts at 105. s.frame still names
    // the caller, so the arguments' variables are found there.
    s.frame_top = base + f->frame_size;
    for (int slot = 1; slot <= call->count; ++slot) {
        const v3_kex_arg* a = &call->args[slot - 1];
        Cell* target = base + slot;
        v3_kex_evaluate(a->value, target);
        if (target->kind != v3_kex_group)
            continue;
        const bool var = a->parameter && a->parameter->var;
        // A group owned elsewhere is copied, so that the function's changes do not reach the
        // caller's group. A temporary group has no other owner and is taken over; a var parameter
        // is meant to share.
        if (target->group.mark != v3_kex_temporary && !var) {
            const Cell held = *target;
            v3_kex_group_copy(&held, target);
        }
        // Without this mark a release of temporaries could free the group while the function still
        // uses it.
        target->group.mark = v3_kex_held;
    }
    v3_kex_func* saved_scope = s.scope;
    s.scope = const_cast<v3_kex_func*>(f);
    // Switched only now that every argument has been evaluated in the caller's frame.
    s.frame = &frame;
    v3_kex_execute(f->body);
    // The caller's frame must be current again before the write-back below looks up its variables.
    s.frame = frame.dynamic_link;
    s.scope = saved_scope;
    copy_cell(result, base[0]);
    // Var parameters work by copy in and copy out: the final slot value goes back only to a plain
    // variable without qualifiers. If one variable is passed to two var parameters, the later slot
    // wins.
    for (int slot = 1; slot <= call->count; ++slot)
        if (const v3_kex_arg* a = &call->args[slot - 1]; a->parameter && a->parameter->var && a->value->kind == ek_var && a->value->ref->count == 0) {
            const v3_kex_varref* ref = a->value->ref;
            Cell* target = ref->level == v3_kex_level_global ? &ref->global->value
                           : ref->level >= 0                 ? frame_cell(s, ref->level, ref->offset)
                                                             : nullptr;
            if (target)
                *target = base[slot];
        }
    // Gives up the frame's cells; the result and the var parameters have been copied out by now.
    s.frame_top = base;
}

// The arguments are evaluated before the callee is checked, so their side effects happen even when
// the call is then refused. The result was set invalid by evaluate_node and stays so on every
// early return.
void call_external(const v3_kex_call* call, Cell* result)
{
    V3_kex_state& s = v3_kex_state();
    Depth depth(s);
    if (!depth.ok)
        return;
    Cell callee;
    reference(call->callee, &callee);
    // At most 998 arguments are accepted.
    if (call->count >= 999) {
        v3_kex_script_error("too many arguments to external function");
        return;
    }
    // Most calls take a few arguments: those stay on the stack.
    constexpr int few = 8;
    Cell near[few];
    // Eight arguments still fit the array; with a ninth all of them move to the vector, since
    // dispatch takes one contiguous block.
    std::vector<Cell> far(call->count > few ? static_cast<std::size_t>(call->count) : 0);
    Cell* args = call->count > few ? far.data() : near;
    for (int i = 0; i < call->count; ++i)
        v3_kex_evaluate(call->args[i].value, &args[i]);
    if (callee.kind != v3_kex_object || !callee.object.type || !callee.object.type->interpreters) {
        v3_kex_script_error("unrecognised function called");
        return;
    }
    if (s.restricted) {
        const bool standard = callee.object.type == v3_kex_standard_function_type();
        const auto* entry = static_cast<const v3_kex_func_rec*>(callee.object.data);
        // The order counts: the data is a table entry only for a standard function, so the type is
        // tested before the flags are read.
        if (!standard || !entry || !(entry->flags & v3_kex_pure)) {
            v3_kex_script_error("function not allowed in a restricted evaluation");
            return;
        }
    }
    callee.object.type->interpreters->dispatch(&callee, args, call->count, result);
}


} // namespace v3_kex_evaluation

using namespace v3_kex_evaluation;

namespace {

void evaluate_node(v3_kex_expr* e, Cell* r);

} // namespace

// Leaves first, without the depth guard: they do not recurse.
void v3_kex_evaluate(v3_kex_expr* e, Cell* r)
{
    // An absent expression is not an error here; it gives an invalid value.
    if (!e) {
        v3_kex_set_invalid(r);
        return;
    }
    switch (e->kind) {
    case ek_integer:
        v3_kex_set_integer(r, e->integer);
        return;
    case ek_real:
        v3_kex_set_real(r, e->real);
        return;
    case ek_string:
        v3_kex_set_string(r, e->text);
        return;
    case ek_var: {
        const v3_kex_varref* ref = e->ref;
        // Plain named variables are read directly; qualifiers and the nameless element need the
        // full path through reference.
        if (ref->count == 0 && !ref->no_name) {
            V3_kex_state& s = v3_kex_state();
            if (ref->level == v3_kex_level_global) {
                copy_cell(r, ref->global->value);
                note_read(s, *r);
                return;
            }
            // A negative level or a missing frame cell falls through to evaluate_node, where
            // reference resolves the name.
            if (ref->level >= 0)
                if (const Cell* c = frame_cell(s, ref->level, ref->offset)) {
                    copy_cell(r, *c);
                    note_read(s, *r);
                    return;
                }
        }
        break;
    }
    default:
        break;
    }
    evaluate_node(e, r);
}

namespace {

void evaluate_node(v3_kex_expr* e, Cell* r)
{
    // Every early return and type error below relies on this for its invalid result. The cell is
    // overwritten before the operands are read, so it must not be one the expression itself uses.
    v3_kex_set_invalid(r);
    V3_kex_state& s = v3_kex_state();
    Depth depth(s);
    if (!depth.ok)
        return;
    switch (e->kind) {
    case ek_or:
    case ek_and:
        logical(e, r);
        return;
    case ek_true:
        v3_kex_set_boolean(r, v3_kex_true);
        return;
    case ek_false:
        v3_kex_set_boolean(r, 0);
        return;
    case ek_lt:
    case ek_gt:
    case ek_le:
    case ek_ge:
    case ek_eq:
    case ek_ne: {
        Cell a, b, valid;
        v3_kex_evaluate(e->left, &a);
        v3_kex_evaluate(e->right, &b);
        int o = 0;
        if (a.kind == v3_kex_integer && b.kind == v3_kex_integer) {
            // The common case without the general comparison's dispatch.
            o = a.integer < b.integer ? -1 : a.integer > b.integer ? 1 : 0;
        } else {
            o = v3_kex_compare(&a, &b, &valid, e->kind);
            // An invalid comparison leaves the result invalid instead of false.
            if (valid.kind != v3_kex_boolean)
                return;
        }
        bool t = false;
        switch (e->kind) {
        case ek_lt:
            t = o < 0;
            break;
        case ek_gt:
            t = o > 0;
            break;
        case ek_le:
            t = o < 1;
            break;
        case ek_ge:
            t = o >= 0;
            break;
        case ek_eq:
            t = o == 0;
            break;
        default:
            t = o != 0;
        }
        v3_kex_set_boolean(r, t ? v3_kex_true : 0);
        return;
    }
    case ek_in: {
        Cell a, g;
        v3_kex_evaluate(e->left, &a);
        v3_kex_evaluate(e->right, &g);
        if (g.kind != v3_kex_group) {
            v3_kex_type_error("right operand to in is not a group", &a, &g);
            return;
        }
        v3_kex_set_boolean(r, v3_kex_is_member(&a, &g) ? v3_kex_true : 0);
        // Frees a group built just for this test; one held by a variable carries another mark and
        // stays.
        v3_kex_release_temporary(&g);
        return;
    }
    case ek_var:
        reference(e->ref, r);
        return;
    case ek_integer:
        v3_kex_set_integer(r, e->integer);
        return;
    case ek_real:
        v3_kex_set_real(r, e->real);
        return;
    case ek_string:
        v3_kex_set_string(r, e->text);
        return;
    case ek_nl:
        v3_kex_set_string(r, "\n");
        return;
    case ek_not: {
        Cell a;
        v3_kex_evaluate(e->left, &a);
        // Booleans are inverted logically, integers bit by bit: not 5 gives -6.
        if (a.kind == v3_kex_boolean)
            v3_kex_set_boolean(r, a.boolean ? 0 : v3_kex_true);
        else if (a.kind == v3_kex_integer)
            v3_kex_set_integer(r, ~a.integer);
        else
            v3_kex_type_error("invalid right operand to 'not'", &a);
        return;
    }
    case ek_negate: {
        Cell a;
        v3_kex_evaluate(e->right, &a);
        // The unsigned subtraction avoids signed overflow: the smallest integer, -2147483648,
        // negates to itself.
        if (a.kind == v3_kex_integer)
            v3_kex_set_integer(r, static_cast<int32_t>(0u - static_cast<uint32_t>(a.integer)));
        else if (a.kind == v3_kex_real)
            v3_kex_set_real(r, -a.real);
        else
            v3_kex_type_error("operand to '-' has wrong type", &a);
        return;
    }
    case ek_plus:
    case ek_minus:
    case ek_times:
    case ek_divide:
    case ek_power: {
        Cell a, b;
        v3_kex_evaluate(e->left, &a);
        v3_kex_evaluate(e->right, &b);
        // Sums and differences of integers wrap around without an error: 2147483647 + 1 gives
        // -2147483648.
        if (a.kind == v3_kex_integer && b.kind == v3_kex_integer && (e->kind == ek_plus || e->kind == ek_minus)) {
            // The common case here; the rest with its rules in binary.
            const uint32_t x = static_cast<uint32_t>(a.integer), y = static_cast<uint32_t>(b.integer);
            v3_kex_set_integer(r, static_cast<int32_t>(e->kind == ek_plus ? x + y : x - y));
            return;
        }
        binary(e, a, b, r);
        return;
    }
    case ek_shl:
    case ek_shr: {
        Cell a, b;
        v3_kex_evaluate(e->left, &a);
        v3_kex_evaluate(e->right, &b);
        if (a.kind == v3_kex_integer && b.kind == v3_kex_integer) {
            // Only the low five bits of the count are used, which keeps the shift within 0 to 31:
            // a count of 33 shifts by 1, a count of -1 by 31.
            const int n = b.integer & 31;
            if (e->kind == ek_shl)
                v3_kex_set_integer(r, static_cast<int32_t>(static_cast<uint32_t>(a.integer) << n));
            else
                v3_kex_set_integer(r, a.integer >> n);
        } else {
            v3_kex_type_error(e->kind == ek_shl ? "invalid operands to <<" : "invalid operands to >>", &a, &b);
        }
        return;
    }
    case ek_valid: {
        Cell a;
        v3_kex_evaluate(e->left, &a);
        // Tests for the presence of a value, not its truth: false, 0 and an empty group are all
        // valid.
        v3_kex_set_boolean(r, a.kind != v3_kex_invalid ? v3_kex_true : 0);
        return;
    }
    case ek_group: {
        v3_kex_set_empty_group(r);
        // The elements form a chain: left holds an element's expression, right the next link. An
        // empty chain leaves the empty group.
        for (v3_kex_expr* item = e->right; item; item = item->right) {
            Cell v;
            v3_kex_evaluate(item->left, &v);
            v3_kex_group_append_copy(r, &v);
        }
        return;
    }
    case ek_where:
        where_sort(e, r);
        return;
    case ek_call:
        if (e->call->external)
            call_external(e->call, r);
        else
            call_kex(e->call, r);
        return;
    default:
        return;
    }
}

} // namespace
