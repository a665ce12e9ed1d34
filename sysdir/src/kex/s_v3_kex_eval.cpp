// The V3 executor: statements, operators, variable references and calls.

#include "s_v3_kex_internal.h"
#include "s_v3_kex_tree.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Cell = v3_kex_symbol;

// KEX calls and nested operands followed on the machine stack.
constexpr int max_depth = 2000;

struct Depth {
    V3_kex_state& s;
    bool ok;
    explicit Depth(V3_kex_state& state) : s(state)
    {
        ok = ++s.depth <= max_depth;
        if (!ok) {
            // The run ends: what called this deep would go on calling.
            v3_kex_runtime_error("recursion too deep");
            s.interrupt = 255;
        }
    }
    ~Depth() { --s.depth; }
};

bool stopped(const V3_kex_state& s) { return s.interrupt != 0; }

Cell* frame_cell(V3_kex_state& s, int level, int offset)
{
    V3_kex_frame* f = s.frame;
    for (int i = 0; i < level && f; ++i)
        f = f->static_link;
    return f ? f->base + offset : nullptr;
}

bool numeric(const Cell& c) { return c.kind == v3_kex_integer || c.kind == v3_kex_real; }
double real_of(const Cell& c) { return c.kind == v3_kex_real ? c.real : c.integer; }
bool is_temporary(const Cell& c) { return c.kind == v3_kex_group && c.group.mark == v3_kex_temporary; }

void type_error_pair(const char* op, const Cell& a, const Cell& b)
{
    std::string text = a.kind == b.kind ? std::string("operands to '") + op + "' have wrong type"
                                         : std::string("operands to '") + op + "' are not compatible";
    v3_kex_type_error(text.c_str(), &a, &b);
}

// ---- Group algebra -----------------------------------------------------------

void group_union(Cell& g, Cell& h, Cell* r)
{
    v3_kex_set_empty_group(r);
    for (v3_kex_group_link* l = g.group.first; l; l = l->next)
        v3_kex_group_append(r, l->element);
    for (v3_kex_group_link* l = h.group.first; l; l = l->next)
        if (!v3_kex_is_member(l->element, &g))
            v3_kex_group_append(r, l->element);
    v3_kex_release_temporary(&g);
    v3_kex_release_temporary(&h);
}

void group_filter(Cell& g, Cell& h, bool keep_members, Cell* r)
{
    v3_kex_set_empty_group(r);
    for (v3_kex_group_link* l = g.group.first; l; l = l->next)
        if (v3_kex_is_member(l->element, &h) == keep_members)
            v3_kex_group_append(r, l->element);
    v3_kex_release_temporary(&g);
    v3_kex_release_temporary(&h);
}

void group_remove(Cell& g, const Cell& e, Cell* r)
{
    v3_kex_set_empty_group(r);
    for (v3_kex_group_link* l = g.group.first; l; l = l->next)
        if (!v3_kex_equal(l->element, &e))
            v3_kex_group_append(r, l->element);
    v3_kex_release_temporary(&g);
}

// The list of g for a result: taken over or copied.
void own_list(Cell& g, bool reuse, Cell* r)
{
    if (reuse || is_temporary(g)) {
        *r = g;
        r->group.mark = v3_kex_temporary;
    } else {
        v3_kex_group_copy(&g, r);
    }
}

void splice(Cell* r, Cell& h, bool reuse)
{
    if ((reuse || is_temporary(h)) && h.group.first) {
        r->group.depth = std::max(r->group.depth, h.group.depth);
        if (r->group.last)
            r->group.last->next = h.group.first;
        else
            r->group.first = h.group.first;
        r->group.last = h.group.last;
        return;
    }
    for (v3_kex_group_link* l = h.group.first; l; l = l->next)
        v3_kex_group_append(r, l->element);
}

void group_plus(Cell& a, Cell& b, bool reuse_a, bool reuse_b, Cell* r)
{
    if (a.kind == v3_kex_group && b.kind == v3_kex_group) {
        own_list(a, reuse_a, r);
        splice(r, b, false);
    } else if (a.kind == v3_kex_group) {
        own_list(a, reuse_a, r);
        v3_kex_group_append_copy(r, &b);
    } else {
        v3_kex_set_empty_group(r);
        v3_kex_group_append_copy(r, &a);
        splice(r, b, reuse_b);
    }
}

// '*' in the pattern stands for one or more characters (none only at the
// end); the result joins what the stars stood for.
bool wildcard(const char* text, const char* pattern, std::string& out)
{
    if (!*pattern)
        return !*text;
    if (*pattern != '*')
        return *text == *pattern && wildcard(text + 1, pattern + 1, out);
    const std::size_t n = std::strlen(text);
    if (!pattern[1]) {
        out.append(text, n);
        return true;
    }
    for (std::size_t k = 1; k <= n; ++k) {
        const std::size_t keep = out.size();
        out.append(text, k);
        if (wildcard(text + k, pattern + 1, out))
            return true;
        out.resize(keep);
    }
    return false;
}

// ---- Operators ----------------------------------------------------------------

bool arithmetic(uint16_t kind, const Cell& a, const Cell& b, Cell* r)
{
    if (a.kind == v3_kex_integer && b.kind == v3_kex_integer) {
        const uint32_t x = static_cast<uint32_t>(a.integer), y = static_cast<uint32_t>(b.integer);
        switch (kind) {
        case ek_plus:
            v3_kex_set_integer(r, static_cast<int32_t>(x + y));
            return true;
        case ek_minus:
            v3_kex_set_integer(r, static_cast<int32_t>(x - y));
            return true;
        case ek_times:
            v3_kex_set_integer(r, static_cast<int32_t>(x * y));
            return true;
        case ek_divide:
            if (b.integer != 0 && !(a.integer == INT32_MIN && b.integer == -1))
                v3_kex_set_integer(r, a.integer / b.integer);
            return true;
        case ek_power: {
            errno = 0;
            const double v = std::pow(static_cast<double>(a.integer), static_cast<double>(b.integer));
            if (errno || !std::isfinite(v))
                return true;
            const int32_t i = v3_kex_round_to_integer(v);
            if (errno == 0)
                v3_kex_set_integer(r, i);
            return true;
        }
        default:
            return false;
        }
    }
    if (!numeric(a) || !numeric(b))
        return false;
    const double x = real_of(a), y = real_of(b);
    errno = 0;
    double v = 0;
    switch (kind) {
    case ek_plus:
        v = x + y;
        break;
    case ek_minus:
        v = x - y;
        break;
    case ek_times:
        v = x * y;
        break;
    case ek_divide:
        if (y == 0)
            return true;
        v = x / y;
        break;
    case ek_power:
        v = std::pow(x, y);
        if (errno || std::isnan(v) || std::isinf(v))
            return true;
        break;
    default:
        return false;
    }
    v3_kex_set_real(r, v);
    return true;
}

const char* operator_text(uint16_t kind)
{
    switch (kind) {
    case ek_plus:
        return "+";
    case ek_minus:
        return "-";
    case ek_times:
        return "*";
    case ek_divide:
        return "/";
    default:
        return "**";
    }
}

void binary(const v3_kex_expr* e, Cell& a, Cell& b, Cell* r)
{
    const uint16_t kind = e->kind;
    if (arithmetic(kind, a, b, r))
        return;
    if (a.kind != v3_kex_invalid && b.kind != v3_kex_invalid) {
        if (kind == ek_plus) {
            if (a.kind == v3_kex_string && b.kind == v3_kex_string) {
                const std::size_t n = std::strlen(a.text), m = std::strlen(b.text);
                if (n + m > v3_kex_max_text) {
                    v3_kex_runtime_error("string too long");
                    return;
                }
                char* text = v3_kex_symbol_memory(n + m + 1);
                std::memcpy(text, a.text, n);
                std::memcpy(text + n, b.text, m + 1);
                v3_kex_set_string(r, text);
                return;
            }
            if (a.kind == v3_kex_group || b.kind == v3_kex_group) {
                const bool left = e->in_place == v3_kex_in_place_left && a.kind == v3_kex_group;
                const bool right = e->in_place == v3_kex_in_place_right && a.kind != v3_kex_group;
                group_plus(a, b, left, right, r);
                return;
            }
        }
        if (kind == ek_minus) {
            if (a.kind == v3_kex_string && b.kind == v3_kex_string) {
                std::string out;
                if (wildcard(a.text, b.text, out))
                    v3_kex_set_string_copy(r, out.data(), out.size());
                return;
            }
            if (a.kind == v3_kex_group && b.kind == v3_kex_group) {
                group_filter(a, b, false, r);
                return;
            }
            if (a.kind == v3_kex_group) {
                group_remove(a, b, r);
                return;
            }
        }
        if (kind == ek_times && a.kind == v3_kex_group && b.kind == v3_kex_group) {
            group_filter(a, b, true, r);
            return;
        }
    }
    type_error_pair(operator_text(kind), a, b);
}

void logical(const v3_kex_expr* e, Cell* r)
{
    const bool is_or = e->kind == ek_or;
    Cell a, b;
    v3_kex_evaluate(e->left, &a);
    if (a.kind == v3_kex_boolean && (a.boolean != 0) == is_or) {
        v3_kex_set_boolean(r, is_or ? v3_kex_true : 0);
        return;
    }
    v3_kex_evaluate(e->right, &b);
    if (a.kind == v3_kex_boolean && b.kind == v3_kex_boolean) {
        v3_kex_set_boolean(r, b.boolean ? v3_kex_true : 0);
        return;
    }
    if (a.kind == v3_kex_integer && b.kind == v3_kex_integer) {
        v3_kex_set_integer(r, is_or ? (a.integer | b.integer) : (a.integer & b.integer));
        return;
    }
    if (a.kind == v3_kex_group && b.kind == v3_kex_group) {
        if (is_or)
            group_union(a, b, r);
        else
            group_filter(a, b, true, r);
        return;
    }
    const bool left_ok = a.kind == v3_kex_boolean || a.kind == v3_kex_integer || a.kind == v3_kex_group;
    if (is_or)
        v3_kex_type_error(left_ok ? "invalid right operand to 'or'" : "invalid operands to 'or'", &a, &b);
    else
        v3_kex_type_error(left_ok ? "invalid right operand to 'and'" : "invalid left operand to 'and'", &a, &b);
}

// ---- Variable references ------------------------------------------------------

void lookup_source(v3_kex_symbol_source* source, const char* name, Cell* r);

void unresolved(const v3_kex_varref* ref, Cell* r)
{
    V3_kex_lists& l = v3_kex_lists();
    if (ref->call_name) {
        for (v3_kex_interpreter* i = l.interpreters; i; i = i->next)
            if (i->source) {
                lookup_source(i->source, ref->name, r);
                if (r->kind != v3_kex_invalid)
                    return;
            }
        return;
    }
    for (v3_kex_symbol_source* s = l.sources; s; s = s->next) {
        lookup_source(s, ref->name, r);
        if (r->kind != v3_kex_invalid)
            return;
    }
}

struct Cached {
    Cell value;
};

void lookup_source(v3_kex_symbol_source* source, const char* name, Cell* r)
{
    v3_kex_set_invalid(r);
    if (!source->cached) {
        source->lookup(name, r);
        return;
    }
    static std::unordered_map<std::string, Cell> cache;
    auto hit = cache.find(name);
    if (hit != cache.end()) {
        *r = hit->second;
        return;
    }
    source->lookup(name, r);
    if (r->kind == v3_kex_invalid)
        return;
    // The cache outlives every run: what it keeps lives in its own pool.
    static v3_chunk_pool* kept = [] {
        static v3_chunk_pool pool;
        v3_chunk_pool_init(&pool, 5000, "kex attribute cache");
        return &pool;
    }();
    Cell copy;
    v3_kex_copy_value_out(r, &copy, kept);
    cache.emplace(name, copy);
}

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
    for (int i = 0; i < ref->count; ++i) {
        const v3_kex_qualifier& q = ref->qualifiers[i];
        const char* name = q.name;
        if (q.computed) {
            Cell n;
            v3_kex_evaluate(q.computed, &n);
            if (n.kind == v3_kex_string) {
                name = n.text;
            } else {
                v3_kex_runtime_error("cannot take variable attribute - not a string : ");
                name = "";
            }
        }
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
    Depth depth(s);
    if (!depth.ok)
        return;
    Cell* base = s.frame_top;
    if (base + f->frame_size > s.frame_stack.get() + s.frame_cells) {
        v3_kex_runtime_error("kex stack overflow");
        s.interrupt = 255;
        return;
    }
    V3_kex_frame frame;
    frame.static_link = s.frame;
    for (int i = 0; i < call->distance && frame.static_link; ++i)
        frame.static_link = frame.static_link->static_link;
    frame.dynamic_link = s.frame;
    frame.base = base;
    for (int i = 0; i < f->frame_size; ++i)
        v3_kex_set_invalid(base + i);
    s.frame_top = base + f->frame_size;
    int slot = 1;
    for (const v3_kex_arg* a = call->args; a; a = a->next, ++slot) {
        Cell* target = base + slot;
        v3_kex_evaluate(a->value, target);
        if (target->kind != v3_kex_group)
            continue;
        const bool var = a->parameter && a->parameter->var;
        if (target->group.mark != v3_kex_temporary && !var) {
            const Cell held = *target;
            v3_kex_group_copy(&held, target);
        }
        target->group.mark = v3_kex_held;
    }
    v3_kex_func* saved_scope = s.scope;
    s.scope = const_cast<v3_kex_func*>(f);
    s.frame = &frame;
    v3_kex_execute(f->body);
    s.frame = frame.dynamic_link;
    s.scope = saved_scope;
    *result = base[0];
    slot = 1;
    for (const v3_kex_arg* a = call->args; a; a = a->next, ++slot)
        if (a->parameter && a->parameter->var && a->value->kind == ek_var && a->value->ref->count == 0) {
            const v3_kex_varref* ref = a->value->ref;
            Cell* target = ref->level == v3_kex_level_global ? &ref->global->value
                           : ref->level >= 0                 ? frame_cell(s, ref->level, ref->offset)
                                                             : nullptr;
            if (target)
                *target = base[slot];
        }
    s.frame_top = base;
}

void call_external(const v3_kex_call* call, Cell* result)
{
    V3_kex_state& s = v3_kex_state();
    Depth depth(s);
    if (!depth.ok)
        return;
    Cell callee;
    reference(call->callee, &callee);
    if (call->count >= 999) {
        v3_kex_script_error("too many arguments to external function");
        return;
    }
    std::vector<Cell> args(static_cast<std::size_t>(call->count));
    int i = 0;
    for (const v3_kex_arg* a = call->args; a; a = a->next)
        v3_kex_evaluate(a->value, &args[static_cast<std::size_t>(i++)]);
    if (callee.kind != v3_kex_object || !callee.object.type || !callee.object.type->interpreters) {
        v3_kex_script_error("unrecognised function called");
        return;
    }
    if (s.restricted) {
        const bool standard = callee.object.type == v3_kex_standard_function_type();
        const auto* entry = static_cast<const v3_kex_func_rec*>(callee.object.data);
        if (!standard || !entry || !(entry->flags & v3_kex_pure)) {
            v3_kex_script_error("function not allowed in a restricted evaluation");
            return;
        }
    }
    callee.object.type->interpreters->dispatch(&callee, args.data(), call->count, result);
}

// ---- Where and sort -------------------------------------------------------------

struct Sort_record {
    Cell* element;
    std::vector<Cell> keys;
};

int key_order(const Cell& a, const Cell& b)
{
    if (a.kind != b.kind && !(numeric(a) && numeric(b))) {
        v3_kex_type_error("sorting on different types of attributes", &a, &b);
        return 1;
    }
    if (a.kind == v3_kex_invalid || a.kind == v3_kex_date || a.kind == v3_kex_group) {
        v3_kex_runtime_error("invalid sort clause");
        return 0;
    }
    if (a.kind == v3_kex_object || a.kind == v3_kex_boolean) {
        Cell valid;
        return v3_kex_compare(&a, &b, &valid, 8);
    }
    Cell valid;
    return v3_kex_compare(&a, &b, &valid, 4);
}

// Records ordered by the keys, the first key written most significant;
// records equal in every key keep their arrival order.
void sort_into(std::vector<Sort_record*>& records, const v3_kex_clause* c, Cell* r)
{
    std::vector<const v3_kex_sort_key*> keys;
    for (const v3_kex_sort_key* k = c->keys; k; k = k->next)
        keys.push_back(k);
    std::stable_sort(records.begin(), records.end(), [&](const Sort_record* x, const Sort_record* y) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            int o = key_order(x->keys[i], y->keys[i]);
            if (!keys[i]->ascending)
                o = -o;
            if (o)
                return o < 0;
        }
        return false;
    });
    // "and group" collects the runs equal in that key and all keys before it.
    std::size_t level = keys.size();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i]->and_group) {
            level = i;
            break;
        }
    v3_kex_set_empty_group(r);
    if (level == keys.size()) {
        for (Sort_record* rec : records)
            v3_kex_group_append(r, rec->element);
        return;
    }
    std::size_t i = 0;
    while (i < records.size()) {
        std::size_t j = i + 1;
        auto same = [&](std::size_t a, std::size_t b) {
            for (std::size_t k = 0; k <= level; ++k) {
                Cell valid;
                if (v3_kex_compare(&records[a]->keys[k], &records[b]->keys[k], &valid, 8) != 0)
                    return false;
            }
            return true;
        };
        while (j < records.size() && same(i, j))
            ++j;
        Cell sub;
        v3_kex_set_empty_group(&sub);
        for (std::size_t k = i; k < j; ++k)
            v3_kex_group_append(&sub, records[k]->element);
        v3_kex_group_append_copy(r, &sub);
        i = j;
    }
}

void where_sort(const v3_kex_expr* e, Cell* r)
{
    V3_kex_state& s = v3_kex_state();
    Cell g;
    v3_kex_evaluate(e->left, &g);
    if (g.kind != v3_kex_group) {
        v3_kex_type_error("operand of where or sort clause is not a group", &g);
        return;
    }
    const v3_kex_clause* c = e->clause;
    Cell* saved = s.element;
    Cell source = g;
    if (c->where) {
        v3_kex_set_empty_group(&source);
        for (v3_kex_group_link* l = g.group.first; l; l = l->next) {
            s.element = l->element;
            Cell test;
            v3_kex_evaluate(c->where, &test);
            if (test.kind == v3_kex_boolean && test.boolean)
                v3_kex_group_append(&source, l->element);
        }
        v3_kex_release_temporary(&g);
    }
    if (!c->keys) {
        s.element = saved;
        *r = source;
        if (!c->where && r->kind == v3_kex_group && r->group.mark != v3_kex_temporary) {
            Cell copy;
            v3_kex_group_copy(r, &copy);
            *r = copy;
        }
        return;
    }
    std::vector<std::unique_ptr<Sort_record>> owned;
    std::vector<Sort_record*> records;
    for (v3_kex_group_link* l = source.group.first; l; l = l->next) {
        auto rec = std::make_unique<Sort_record>();
        rec->element = l->element;
        s.element = l->element;
        for (const v3_kex_sort_key* k = c->keys; k; k = k->next) {
            Cell key;
            reference(k->ref, &key);
            rec->keys.push_back(key);
        }
        records.push_back(rec.get());
        owned.push_back(std::move(rec));
    }
    sort_into(records, c, r);
    s.element = saved;
}

} // namespace

v3_kex_object_type* v3_kex_standard_function_type();

namespace {

void evaluate_node(v3_kex_expr* e, Cell* r);

} // namespace

// Leaves first, without the depth guard: they do not recurse.
void v3_kex_evaluate(v3_kex_expr* e, Cell* r)
{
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
        if (ref->count == 0 && !ref->no_name) {
            if (ref->level == v3_kex_level_global) {
                *r = ref->global->value;
                return;
            }
            V3_kex_state& s = v3_kex_state();
            if (ref->level >= 0)
                if (const Cell* c = frame_cell(s, ref->level, ref->offset)) {
                    *r = *c;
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
        binary(e, a, b, r);
        return;
    }
    case ek_shl:
    case ek_shr: {
        Cell a, b;
        v3_kex_evaluate(e->left, &a);
        v3_kex_evaluate(e->right, &b);
        if (a.kind == v3_kex_integer && b.kind == v3_kex_integer) {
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
        v3_kex_set_boolean(r, a.kind != v3_kex_invalid ? v3_kex_true : 0);
        return;
    }
    case ek_group: {
        v3_kex_set_empty_group(r);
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

namespace {

enum class Flow { normal, returned };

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

Cell* target_of(V3_kex_state& s, const v3_kex_stmt* st)
{
    if (st->level == v3_kex_level_global)
        return &st->global->value;
    return frame_cell(s, st->level, st->offset);
}

void write_blanks(int n)
{
    static const char blanks[] = "                                ";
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
        if (v3_kex_statement_limit && ++s.statements > v3_kex_statement_limit) {
            v3_kex_runtime_error("statement limit of the run reached");
            s.interrupt = 255;
            return false;
        }
        if (s.debug_break)
            v3_kex_debug_prompt();
        switch (st->kind) {
        case sk_assign: {
            Cell v;
            v3_kex_evaluate(st->e1, &v);
            Cell* t = target_of(s, st);
            if (!t)
                break;
            if (v.kind != v3_kex_group && t->kind != v3_kex_group)
                *t = v; // scalars: nothing to copy or free
            else
                v3_kex_assign(t, &v, st->e1->in_place == 0);
            break;
        }
        case sk_if: {
            Cell c;
            v3_kex_evaluate(st->e1, &c);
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
                if (!c.boolean || stopped(s))
                    break;
                if (v3_kex_execute(st->list))
                    return true;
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
            Cell* var = frame_cell(s, 0, st->offset);
            for (v3_kex_group_link* l = g.group.first; l && var; l = l->next) {
                if (l->element->kind != v3_kex_group && var->kind != v3_kex_group)
                    *var = *l->element;
                else
                    v3_kex_assign(var, l->element, true);
                if (v3_kex_execute(st->list)) {
                    v3_kex_release_temporary(&g);
                    return true;
                }
                if (stopped(s))
                    break;
                if (l->next && st->other && v3_kex_execute(st->other)) {
                    v3_kex_release_temporary(&g);
                    return true;
                }
            }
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
                if (v.kind != sel.kind || v.kind == v3_kex_invalid)
                    continue;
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
            if (s.frame)
                s.frame->base[0] = v;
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
