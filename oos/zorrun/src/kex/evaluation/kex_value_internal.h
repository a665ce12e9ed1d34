#pragma once

// The counted payloads of value cells. Private to the interpreter.

#include "evaluation/kex_cell_memory.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"

#include <cstdint>
#include <memory>
#include <vector>

struct Kex_program_data;
struct Kex_unit;
struct Kex_function;
struct Kex_frame;

// Groups deeper than this are refused, so that printing, comparing and
// releasing them never recurse without bound.
constexpr int kex_max_group_depth = 200;
// Strings and groups are refused beyond these sizes.
constexpr std::size_t kex_max_string_length = std::size_t(1) << 27;
constexpr std::size_t kex_max_group_length = std::size_t(1) << 24;
// The print statement writes at most this many characters of a string
// unless a precision says otherwise.
constexpr int kex_print_string_limit = 32000;

// A group's elements, followed by one end cell (flag_group_end) so that a
// cursor on an element can tell whether another one follows. The elements
// start at `first`: the cells before it are invalid room for prepending, so
// that a group grows at either end in amortised constant time. `depth` is
// an upper bound of the nesting below this group (1 for a flat group).
struct Kex_symbol_rec::Group_rep {
    int refs = 1;
    int depth = 1;
    std::size_t first = 0;
    using Cells = std::vector<Kex_symbol_rec, Kex_cell_allocator<Kex_symbol_rec>>;
    Cells items; // room, elements and the end cell

    Group_rep();
    // An empty group with room for n elements.
    explicit Group_rep(std::size_t n);
    std::size_t size() const noexcept { return items.size() - 1 - first; }
    Kex_symbol_rec* begin() noexcept { return items.data() + first; }
    Kex_symbol_rec* end() noexcept { return items.data() + first + size(); }
    Kex_symbol_rec& at(std::size_t i) noexcept { return items[first + i]; }
    const Kex_symbol_rec& at(std::size_t i) const noexcept { return items[first + i]; }
    // Appends (or, push_front, prepends) a copy or the moved value; false
    // when the group would become too deep or too long (nothing is added then).
    bool push(const Kex_symbol_rec& value);
    bool push(Kex_symbol_rec&& value);
    bool push_front(Kex_symbol_rec&& value);
    // Room for n elements; grows geometrically, so that repeated reserves
    // for one more element stay amortised.
    void reserve(std::size_t n);
    void clear();
    void erase_front(std::size_t n);
    // A private copy of the elements (for copy on write).
    Group_rep* copy() const;

private:
    bool admit(const Kex_symbol_rec& value);
};

// A procedure value: a function of a compiled unit, with the program whose
// globals it sees and, for a nested function, the frame of its enclosing
// function (identified by its serial, so a call after that frame is gone is
// refused rather than reaching freed cells).
struct Kex_symbol_rec::Proc_rep {
    int refs = 1;
    std::weak_ptr<Kex_program_data> program; // weak: a program's globals may hold its procedures
    std::shared_ptr<Kex_unit> unit;
    Kex_function* function = nullptr;
    Kex_frame* link = nullptr;
    uint64_t link_serial = 0;
    bool root_link = false; // `link` is the frame of a program's main part, which lives with the program
};

// A method bound to its object.
struct Kex_symbol_rec::Method_rep {
    int refs = 1;
    Kex_symbol_rec object;
    Kex_method_decl* method = nullptr;
};

// A group cell's end marker flag.
constexpr uint16_t kex_flag_group_end = 4;
static_assert(kex_flag_group_end != Kex_symbol_rec::flag_static_text && kex_flag_group_end != Kex_symbol_rec::flag_owned);

// The flags that a copy of a cell keeps.
constexpr uint16_t kex_copied_flags = Kex_symbol_rec::flag_static_text | Kex_symbol_rec::flag_owned;

// Makes a cell a group holding the given rep (one reference taken over).
inline Kex_symbol_rec make_group_cell(Kex_symbol_rec::Group_rep* rep)
{
    Kex_symbol_rec cell;
    cell.set_group_rep(rep);
    return cell;
}

// The nesting depth of a value: a group's depth, 0 for anything else.
inline int kex_value_depth(const Kex_symbol_rec& value)
{
    auto* rep = value.group_rep();
    return rep ? rep->depth : 0;
}
