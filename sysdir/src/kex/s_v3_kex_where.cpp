// Where and sort clauses over groups.

#include "s_v3_kex_evaluator.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace v3_kex_evaluation {

namespace {

// ---- Where and sort -------------------------------------------------------------

struct Sort_record {
    // Points at the element held in the group's list instead of copying it, so the list must
    // outlive the record.
    Cell* element;
    std::vector<Cell> keys;
};

// Answers below zero when a sorts before b. Integers and reals may be mixed. Any other pair of
// different kinds reports a type error and answers 1, while invalid, date and group keys report an
// invalid sort clause and count as equal.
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
    // The first key that differs decides, and a descending key flips the sign: -1 becomes 1, so x
    // no longer goes before y.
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
    // Only the first key marked "and group" counts. With keys a, b (marked) and c, level is 1:
    // elements equal in a and b share a subgroup, and c merely orders them inside it.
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
    // Equal records are adjacent after the sort, so one forward pass finds every run. Keys 1, 1, 2
    // give a subgroup of two elements and one of a single element.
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

} // namespace

// Sets the state's current element for each test or key lookup, because ".name" references read
// it. The enclosing clause's element is put back before returning, which keeps nested clauses
// working.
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
            // An element stays only for a boolean true; a result of another kind drops it without
            // an error.
            if (test.kind == v3_kex_boolean && test.boolean)
                v3_kex_group_append(&source, l->element);
        }
        // The operand can be released only now, since the loop above walks its links.
        v3_kex_release_temporary(&g);
    }
    if (!c->keys) {
        s.element = saved;
        *r = source;
        // With neither filter nor keys the result is still the operand's own list, so one not
        // marked temporary is copied.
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
        // Keys are gathered in written order, so that keys[i] of a record belongs to the i-th sort
        // key in sort_into.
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


} // namespace v3_kex_evaluation
