#include "evaluation/kex_packed.h"
#include "evaluation/kex_eval.h"

#include <span>
#include <utility>

// Running packed statements: each does what the tree of the same statement
// does (kex_exec.cpp, kex_call.cpp), in the same order, and is a statement
// of its own for the step bound, the debug prompt and error positions.

using namespace kex_packed;

namespace {

// Stands for a constant operand, which has no node of its own: it is no
// variable a var parameter could write back into.
const Kex_node a_constant = [] {
    Kex_node n;
    n.op = Op::konst;
    return n;
}();

void evaluate_arithmetic(const Kex_unit& unit, const uint32_t* w, Kex_symbol_rec& out);

[[gnu::always_inline]] inline void evaluate_operand(const Kex_unit& unit, const uint32_t* w, Kex_symbol_rec& out)
{
    switch (*w & tag_mask) {
    case shared: kex_eval_into(unit.shared_nodes[*w & value_mask], out); return;
    case integer: out.set_integer(unpack_integer(*w)); return;
    case decimal: out.set_real(unpack_decimal(*w)); return;
    case real: out.set_real(unpack_real(w + 1)); return;
    case arithmetic: evaluate_arithmetic(unit, w, out); return;
    case text: out.set_string(text_bytes(w), *w & value_mask); return;
    case global_cell: out = *unit.global_cells[*w & value_mask]; return;
    default: kex_eval_into(unpack_node(w + 1), out); return;
    }
}

// The cell of a variable or constant operand of an arithmetic operand: a
// variable is read where it is, a constant is made in `made`.
const Kex_symbol_rec* plain_operand(const Kex_unit& unit, const uint32_t* w, Kex_symbol_rec& made)
{
    if ((*w & tag_mask) == shared) {
        const Kex_node* n = unit.shared_nodes[*w & value_mask];
        if (n->op == Op::outer)
            return &kex_outer_frame(n->level)->base[n->slot];
        return kex_plain_cell(n);
    }
    if ((*w & tag_mask) == global_cell)
        return unit.global_cells[*w & value_mask];
    evaluate_operand(unit, w, made);
    return &made;
}

// a op b of two variables or constants, as the quick way of the node gives it.
void evaluate_arithmetic(const Kex_unit& unit, const uint32_t* w, Kex_symbol_rec& out)
{
    const uint32_t* first = w + 1;
    const uint32_t* second = first + operand_size(first);
    Kex_symbol_rec ma, mb;
    const Kex_symbol_rec* a = plain_operand(unit, first, ma);
    const Kex_symbol_rec* b = plain_operand(unit, second, mb);
    kex_arithmetic(arithmetic_ops[*w & value_mask], *a, *b, out);
}

// x = x + e1 + e2 ... (assign_extend) for a target that holds no number:
// a string or group is extended where it is, as the tree's statement does;
// anything else takes the general way. The terms are the second operands
// of the chain of additions, first to last.
[[gnu::noinline]] void extend_target(const Kex_unit& unit, const Kex_node* target, Kex_symbol_rec* cell,
                                     const uint32_t* w)
{
    if (cell->type() != symbol_group && cell->type() != symbol_string) {
        Kex_symbol_rec value;
        evaluate_operand(unit, w, value);
        kex_assign_target(target, std::move(value));
        return;
    }
    const uint32_t* terms[most_arithmetic_depth];
    std::size_t count = 0;
    for (const uint32_t* t = w; (*t & tag_mask) == arithmetic && arithmetic_ops[*t & value_mask] == Op::add
                                && count < most_arithmetic_depth;
         t = t + 1) {
        terms[count++] = t + 1 + operand_size(t + 1);
    }
    Kex_symbol_rec extras[most_arithmetic_depth];
    Kex_symbol_rec before(*cell);
    for (std::size_t i = count; i-- > 0;)
        evaluate_operand(unit, terms[i], extras[count - 1 - i]);
    kex_extend_in_place(target, before, std::span<Kex_symbol_rec>(extras, count));
}

const uint32_t* skip_operands(const uint32_t* w, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        w += operand_size(w);
    return w;
}

class Packed_arguments final : public Kex_call_arguments {
public:
    Packed_arguments(const Kex_unit& unit, const uint32_t* first, uint32_t count)
        : unit_(unit), first_(first), count_(count)
    {
    }
    int count() const override { return static_cast<int>(count_); }
    void evaluate(Kex_symbol_rec* cells) const override
    {
        const uint32_t* w = first_;
        for (uint32_t i = 0; i < count_; ++i, w += operand_size(w))
            evaluate_operand(unit_, w, cells[i]);
    }
    const Kex_node* node(int i) const override
    {
        if (i < 0 || static_cast<uint32_t>(i) >= count_)
            return nullptr;
        const uint32_t* w = skip_operands(first_, static_cast<uint32_t>(i));
        switch (*w & tag_mask) {
        case shared: return unit_.shared_nodes[*w & value_mask];
        case kex_packed::node: return unpack_node(w + 1);
        case global_cell:
            // A global without a node: one stands in for it, so that a var
            // parameter writes back into the variable.
            stand_in_.op = Op::global;
            stand_in_.u.cell = unit_.global_cells[*w & value_mask];
            return &stand_in_;
        default: return &a_constant; // a constant, or an operation on two
        }
    }

private:
    const Kex_unit& unit_;
    const uint32_t* first_;
    uint32_t count_;
    mutable Kex_node stand_in_{Op::global}; // valid until the next question
};

// A call by name into `value`; answers the words after its operands.
const uint32_t* call_by_name(const Kex_unit& unit, Kex_name_ref* ref, const uint32_t* operands, uint32_t count,
                     Kex_symbol_rec& value)
{
    if (!ref->entry) {
        kex_call_name(ref, Packed_arguments(unit, operands, count), value);
        return skip_operands(operands, count);
    }
    // A built-in found before: the arguments go straight into stack cells.
    Kex_symbol_rec* cells = kex_stack_alloc(static_cast<int>(count) + 1);
    Kex_stack_scope scope(cells, static_cast<int>(count) + 1);
    const uint32_t* w = operands;
    for (uint32_t i = 0; i < count; ++i, w += operand_size(w))
        evaluate_operand(unit, w, cells[i]);
    kex_call_builtin(ref->entry, ref->self, cells, static_cast<int>(count), value);
    return w;
}

} // namespace

namespace {

// The statements of `w` up to `end`, each a statement of the block `s`.
void run_words(const Kex_node* s, const Kex_unit& unit, const uint32_t* w, const uint32_t* const end)
{
    Kex_run* run = kex_current_run;
    while (w < end) {
        const uint32_t head = w[0];
        run->stmt = s;
        run->packed_pos = w[1];
        if (run->statement_hooks) [[unlikely]] {
            if (run->step_limit)
                kex_count_step(run);
            if (run->debug_break)
                kex_debug_prompt();
        }
        if (kex_stack_position() <= run->stack_floor) [[unlikely]]
            kex_check_machine_stack();
        const uint32_t count = operands_of(head);
        Kex_symbol_rec value;
        switch (kind_of(head)) {
        case Kind::call:
            w = call_by_name(unit, unit.called_names[name_of(head)], w + 2, count, value);
            break;
        case Kind::assign_call: {
            if ((w[2] & tag_mask) == global_cell) {
                Kex_symbol_rec* target = unit.global_cells[w[2] & value_mask];
                w = call_by_name(unit, unit.called_names[name_of(head)], w + 3, count, value);
                *target = std::move(value);
                break;
            }
            const Kex_node* target = unit.shared_nodes[w[2]];
            w = call_by_name(unit, unit.called_names[name_of(head)], w + 3, count, value);
            kex_assign_target(target, std::move(value));
            break;
        }
        case Kind::branch: {
            const uint32_t* taken_words = w + 5;
            const uint32_t* other = taken_words + w[4];
            const uint32_t* after = other + 1 + *other;
            const int taken = kex_if_condition(unpack_node(w + 2));
            w = after;
            // An error in the condition runs neither branch.
            if (taken < 0 || (run->unwind_pending | run->stop_pending))
                break;
            if (taken > 0)
                run_words(s, unit, taken_words, other);
            else
                run_words(s, unit, other + 1, after);
            continue;
        }
        case Kind::assign_extend: {
            const Kex_node* target = unit.shared_nodes[name_of(head)];
            Kex_symbol_rec* cell = target->op == Op::outer ? &kex_outer_frame(target->level)->base[target->slot]
                                                           : kex_plain_cell(target);
            if (cell->type() != symbol_integer && cell->type() != symbol_real) {
                extend_target(unit, target, cell, w + 2);
                w += 2 + operand_size(w + 2);
                break;
            }
            [[fallthrough]];
        }
        default: {
            const Kex_node* target = unit.shared_nodes[name_of(head)];
            evaluate_operand(unit, w + 2, value);
            w += 2 + operand_size(w + 2);
            kex_assign_target(target, std::move(value));
            break;
        }
        }
        if (run->unwind_pending | run->stop_pending) [[unlikely]] {
            kex_check_pending();
            kex_abort_run();
        }
    }
}

} // namespace

void kex_run_block(const Kex_node* s)
{
    const Kex_block& block = *s->u.block;
    run_words(s, *block.unit, block.words, block.words + block.size);
}
