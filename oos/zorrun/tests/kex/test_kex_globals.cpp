// The table of a program's global variables.

#include "evaluation/kex_globals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string name_of(int i)
{
    return "e_" + std::to_string(i);
}

TEST(KexGlobals, CellsStayPutAndAreFoundAgainAsTheTableGrows)
{
    // Past 2^16 entries, so that the index, the chunks of entries and the
    // name blocks all grow many times.
    constexpr int n = 70000;
    Kex_global_table table;
    std::vector<Kex_symbol_rec*> cells;
    for (int i = 0; i < n; ++i) {
        Kex_symbol_rec* cell = table.make(name_of(i));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->type(), Kex_symbol_rec().type()) << "a new global starts unset";
        cell->set_integer(i);
        cells.push_back(cell);
    }
    EXPECT_EQ(table.size(), std::size_t{n});
    for (int i = 0; i < n; ++i) {
        const std::string name = name_of(i);
        ASSERT_EQ(table.find(name), cells[i]) << name;
        EXPECT_EQ(cells[i]->get_integer_value(), i) << name;
    }
    // Each cell tells its entry's number, in every chunk.
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(table.index_of(cells[i]), static_cast<uint32_t>(i)) << name_of(i);
    EXPECT_EQ(table.find("e_70000"), nullptr);
    EXPECT_EQ(table.find("e_"), nullptr);
    EXPECT_EQ(table.find("e_1 "), nullptr);
}

TEST(KexGlobals, ANameMadeAgainGivesItsCell)
{
    Kex_global_table table;
    EXPECT_EQ(table.find("x"), nullptr) << "an empty table finds nothing";
    Kex_symbol_rec* x = table.make("x");
    x->set_string("kept");
    // Names that are prefixes of one another, the empty name and a name
    // longer than any block of names are told apart.
    const std::string long_name(200000, 'y');
    const std::string longer_name = long_name + "y";
    Kex_symbol_rec* xx = table.make("xx");
    Kex_symbol_rec* empty = table.make("");
    Kex_symbol_rec* l = table.make(long_name);
    Kex_symbol_rec* ll = table.make(longer_name);
    const std::vector<Kex_symbol_rec*> all{x, xx, empty, l, ll};
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_NE(all[i], all[j]) << i << " " << j;

    EXPECT_EQ(table.make("x"), x);
    EXPECT_EQ(table.make(std::string("x")), x) << "another copy of the text";
    EXPECT_EQ(table.make(""), empty);
    EXPECT_EQ(table.make(long_name), l);
    EXPECT_EQ(table.find(longer_name), ll);
    EXPECT_EQ(table.size(), all.size());
    EXPECT_STREQ(x->get_string_value(), "kept");
}

TEST(KexGlobals, OnlyTheTablesOwnCellsHaveAnEntryNumber)
{
    Kex_global_table table, other;
    Kex_symbol_rec* a = table.make("a");
    Kex_symbol_rec* b = table.make("b");
    Kex_symbol_rec* elsewhere = other.make("a");
    Kex_symbol_rec local;
    EXPECT_EQ(table.index_of(a), 0u);
    EXPECT_EQ(table.index_of(b), 1u);
    EXPECT_EQ(table.index_of(elsewhere), Kex_global_table::no_entry);
    EXPECT_EQ(table.index_of(&local), Kex_global_table::no_entry);
    EXPECT_EQ(table.index_of(nullptr), Kex_global_table::no_entry);
    // Inside an entry but not its cell, and room of the chunk not yet made.
    const auto* inside = reinterpret_cast<const Kex_symbol_rec*>(reinterpret_cast<const char*>(a) + 8);
    EXPECT_EQ(table.index_of(inside), Kex_global_table::no_entry);
    const char* const first = reinterpret_cast<const char*>(a);
    const char* const second = reinterpret_cast<const char*>(b);
    const auto* unmade = reinterpret_cast<const Kex_symbol_rec*>(second + (second - first));
    EXPECT_EQ(table.index_of(unmade), Kex_global_table::no_entry);
    EXPECT_EQ(Kex_global_table().index_of(a), Kex_global_table::no_entry) << "an empty table";
}


// Sized ahead after some names are in, and again smaller and absurdly
// large: the names made before and after are all found with their cells.
TEST(KexGlobals, ReservingKeepsTheNamesMadeBefore)
{
    Kex_global_table table;
    std::vector<Kex_symbol_rec*> cells;
    for (int i = 0; i < 100; ++i)
        cells.push_back(table.make(name_of(i)));
    table.reserve(100000);
    table.reserve(10);
    table.reserve(std::size_t{1} << 40);
    for (int i = 100; i < 1000; ++i)
        cells.push_back(table.make(name_of(i)));
    EXPECT_EQ(table.size(), cells.size());
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(table.find(name_of(i)), cells[i]) << name_of(i);
        ASSERT_EQ(table.make(name_of(i)), cells[i]) << name_of(i);
        ASSERT_EQ(table.index_of(cells[i]), static_cast<uint32_t>(i)) << name_of(i);
    }
    EXPECT_EQ(table.find("e_1000"), nullptr);
    Kex_global_table empty;
    empty.reserve(5000);
    EXPECT_EQ(empty.find("x"), nullptr) << "a sized table without entries finds nothing";
    EXPECT_EQ(empty.index_of(cells[0]), Kex_global_table::no_entry);
}

} // namespace
