// The records that choose a cell: the row selection's script form, its
// comparison and index check, its row lookup on an integer column, and the
// column index's paths, its level by level resolution and the cell it
// reaches through a nested table.

#include "val_fixture.h"
#include "val_module.h"

#include "d23bs_core/o_tab.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "d23bs_values/s_table_file.h"
#include "d23bs_values/v_column_index.h"
#include "d23bs_values/v_tab_instance_rec.h"
#include "d23bs_values/v_table_rec.h"

#include "dbm/dbm_models.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {
// Table objects of the model holding the tables.
struct Table_objects {
    // The modules are registered before the model is fetched or made, and object_of() relies on
    // both, so a test builds a Table_objects before it makes its first object.
    Table_objects()
    {
        val_register_modules();
        dbm_first_or_new_model();
    }
    // A table object holding a copy of the table; its own table is the one
    // that counts from then on.
    Zor_object* object_of(D23bs_table_rec* table)
    {
        Zor_object* object = d23bs_new_object(&n_d23bs_tab, nullptr, 0, false, true);
        auto* tab = dynamic_cast<D23bs_tab*>(object);
        // ASSERT_NE needs a function that returns void. Here the failure is recorded and null is
        // returned, which the callers catch with their own ASSERT_NE.
        EXPECT_NE(tab, nullptr);
        if (tab == nullptr)
            return nullptr;
        tab->record()->COPY(table, 0);
        d23bs_close_object(object, false);
        return object;
    }
    // The object must come from object_of() and must not be null, as the result of the cast is
    // used unchecked.
    static D23bs_table_rec* table_of(Zor_object* object) { return dynamic_cast<D23bs_tab*>(object)->record(); }
};

D23bs_table_rec ints(std::initializer_list<int32_t> values)
{
    D23bs_table_rec t;
    t.set_storage_type(D23bs_table_rec::intern_storage);
    t.insert_column(0, tint, 10);
    t.rename_column(0, "n");
    t.allocate_lines(static_cast<int32_t>(values.size()));
    int32_t l = 0;
    for (int32_t v : values)
        t.set_int_cell(l++, 0, v);
    return t;
}

// Evaluates a script expression into a symbol. An expression that fails is recorded with its text,
// and the symbol is returned all the same, so the test goes on.
Kex_symbol_rec form(const char* expression)
{
    Kex_symbol_rec cell;
    EXPECT_EQ(kex_evaluate_expression(expression, &cell), 0) << expression;
    return cell;
}

// Writes the record in its script form and joins the elements of that group, each followed by ';'.
// Reals come out with the six decimals of std::to_string, so a key of 2.5 shows as "2.500000;". An
// element that is neither string, integer nor real shows as "?;", and a group without elements
// gives an empty text.
std::string script_of(D23bs_tab_instance_rec& r)
{
    Kex_symbol_rec cell;
    r.WRITE_TO_SYMBOL(&cell, &dbm_read_write_for_kex);
    std::string shown;
    element_pointer at = nullptr;
    for (bool more = kex_group_get_first(&cell, &at); more; more = kex_group_next(&at)) {
        const Kex_symbol_rec* e = at->deref();
        int32_t n = 0;
        double d = 0.0;
        if (const char* s = kex_get_string_readonly(e))
            shown += std::string(s) + ";";
        else if (kex_read_integer(e, n))
            shown += std::to_string(n) + ";";
        else if (kex_read_real(e, d))
            shown += std::to_string(d) + ";";
        else
            shown += "?;";
    }
    return shown;
}
}  // namespace

TEST(D23bs_row_selection, ItsScriptFormTakesFiveElementsAndAConstantKeyKeepsTheComparison)
{
    val_register();
    D23bs_tab_instance_rec r;
    r.set_colname("d");
    // With a constant key the comparison is not written: the second element is "no_key" although
    // the record holds smaller.
    r.comparison = D23bs_tab_instance_rec::smaller;
    r.set_key_real(2.5);
    EXPECT_EQ(script_of(r), "d;no_key;NULL;real;2.500000;");
    const std::string long_name(40, 'c'), long_key(100, 'k');
    Kex_symbol_rec given = form(("{\"" + long_name + "\", \"no_key\", \"NULL\", \"string\", \"" + long_key + "\"}").c_str());
    ASSERT_TRUE(r.READ_FROM_SYMBOL(&given, &dbm_read_write_for_kex));
    // Texts that are too long are cut, not refused: of 40 characters of the column name 31 stay,
    // of 100 characters of the key 78.
    EXPECT_EQ(std::string(r.colname), long_name.substr(0, 31));
    EXPECT_EQ(std::string(r.key_text), long_key.substr(0, 78));
    // "no_key" leaves the comparison as it was before the reading, so smaller from above is still
    // there.
    EXPECT_EQ(r.comparison, D23bs_tab_instance_rec::smaller);
    EXPECT_EQ(r.value_type, tstr);
    const struct {
        const char* why;
        const char* text;
    } refused[] = {
        {"a sixth element", "{\"d\", \"no_key\", \"NULL\", \"integer\", 1, 2}"},
        {"an unknown comparison", "{\"d\", \"between\", \"NULL\", \"integer\", 1}"},
        {"an unknown type", "{\"d\", \"no_key\", \"NULL\", \"date\", 1}"},
        {"a key of another kind", "{\"d\", \"no_key\", \"NULL\", \"integer\", \"one\"}"},
        {"no key", "{\"d\", \"no_key\", \"NULL\"}"},
        {"a key object that is no object", "{\"d\", \"equal\", 3, \"integer\", 1}"},
    };
    // Each form is read into a fresh record, so nothing left by an earlier refusal can decide the
    // next one.
    for (const auto& c : refused) {
        D23bs_tab_instance_rec f;
        Kex_symbol_rec cell = form(c.text);
        EXPECT_FALSE(f.READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex)) << c.why;
    }
    // No key: the form stops after the third element.
    D23bs_tab_instance_rec none;
    // The type ttab stands for a record without a key. The column name was never set, hence the
    // empty first element.
    none.value_type = ttab;
    EXPECT_EQ(script_of(none), ";no_key;NULL;");
}

TEST(D23bs_row_selection, EqualityLooksAtTheComparisonOnlyForAKeyFromAnObject)
{
    val_register();
    D23bs_tab_instance_rec a, b;
    a.set_key_real(1.0);
    // This is two steps of a double above 1.0, about 4e-16, and still counts as the same key,
    // while 1.000001 below does not. The comparison of a is already another than that of b and
    // makes no difference yet.
    b.set_key_real(1.0000000000000004);
    a.comparison = D23bs_tab_instance_rec::greateq;
    EXPECT_TRUE(a == b);
    b.set_key_real(1.000001);
    EXPECT_FALSE(a == b);
    b.set_key_real(1.0);
    // The keys are equal again and both are to come from an object: now the differing comparison
    // alone makes the records unequal, until b takes over that of a.
    a.key_from_object = b.key_from_object = 1;
    EXPECT_FALSE(a == b);
    b.comparison = a.comparison;
    EXPECT_TRUE(a == b);
}

TEST(D23bs_row_selection, TheIndexCheckAndTheLookupOnAnIntegerColumn)
{
    val_register();
    Table_objects objects;
    D23bs_table_rec t = ints({5, 7, 7, 9, INT_MAX});
    D23bs_tab_instance_rec r;
    // The checks answer in steps: -1 without a table object, -2 for a column the table does not
    // have, -3 for a key of another type than the column, 0 when all fits.
    EXPECT_EQ(r.check_index(), -1);
    r.table_object = objects.object_of(&t);
    ASSERT_NE(r.table_object, nullptr);
    r.set_colname("missing");
    EXPECT_EQ(r.check_index(), -2);
    r.set_colname("n");
    r.set_key_real(6.0);
    EXPECT_EQ(r.check_index(), -3);
    // Preset to 0, a valid line, so that the -1 expected below must have been written by
    // find_row().
    int32_t line = 0;
    // A key of another type than the column: found, but no line.
    EXPECT_EQ(r.find_row(&line), 0);
    EXPECT_EQ(line, -1);
    r.set_key_integer(6);
    EXPECT_EQ(r.check_index(), 0);
    // A key that is to come from an object while no key object is set gives -1 again, the same
    // answer as a missing table object.
    r.key_from_object = 1;
    EXPECT_EQ(r.check_index(), -1);
    r.key_from_object = 0;
    const struct {
        int32_t comparison;
        int32_t key;
        int answer;
        int32_t line;
    } cases[] = {
        {D23bs_tab_instance_rec::greateq, 6, 0, 1},  {D23bs_tab_instance_rec::equal, 7, 0, 1},
        {D23bs_tab_instance_rec::equal, 6, 2, -1},   {D23bs_tab_instance_rec::smaller, 7, 0, 0},
        {D23bs_tab_instance_rec::larger, 7, 0, 3},   {D23bs_tab_instance_rec::smaleq, 4, 2, -1},
        // The largest integer is never taken as the smallest above a key.
        {D23bs_tab_instance_rec::larger, 9, 2, -1},  {D23bs_tab_instance_rec::greateq, INT_MAX, 0, 4},
    };
    for (const auto& c : cases) {
        r.comparison = c.comparison;
        r.set_key_integer(c.key);
        EXPECT_EQ(r.find_row(&line), c.answer) << c.comparison << " " << c.key;
        EXPECT_EQ(line, c.line) << c.comparison << " " << c.key;
    }
    // A key that should come from an object that gives none: the own key's
    // line, and 4.
    r.key_from_object = 1;
    // The table object serves as a key object that has no key to give.
    r.key_object = r.table_object;
    r.comparison = D23bs_tab_instance_rec::equal;
    r.set_key_integer(9);
    EXPECT_EQ(r.find_row(&line), 4);
    EXPECT_EQ(line, 3);
}

TEST(D23bs_column_index, PathsAreSetByNameAndByTextAndReadFromScripts)
{
    val_register();
    D23bs_column_index p;
    // Empty parts between and after separators are dropped, so "a/b//c/" has the three levels a, b
    // and c.
    ASSERT_EQ(p.set_path("a/b//c/", '/'), 1);
    EXPECT_EQ(p.get_count(), 3);
    EXPECT_STREQ(p.get_name(2), "c");
    EXPECT_EQ(p.get_name(3), nullptr);
    // A name can replace a level or be added right behind the last one. With three levels, 3 is
    // the next free place and 4 would leave a gap.
    EXPECT_EQ(p.set_name("d", 4), 0);
    EXPECT_EQ(p.set_name("d", 3), 1);
    EXPECT_EQ(p.get_count(), 4);
    // Setting a level drops those behind it: after level 0 is set, only "z" is left of four.
    EXPECT_EQ(p.set_name("z", 0), 1);
    EXPECT_EQ(p.get_count(), 1);
    // An empty name, an empty text and a separator of 0 are refused and leave the path as it was,
    // which the last check shows.
    EXPECT_EQ(p.set_name("", 0), 0);
    EXPECT_EQ(p.set_path("", '/'), 0);
    EXPECT_EQ(p.set_path("x", 0), 0);
    EXPECT_STREQ(p.get_name(0), "z");

    D23bs_column_index q;
    Kex_symbol_rec two = form("{\"sub\", \"x\"}");
    ASSERT_TRUE(q.READ_FROM_SYMBOL(&two, &dbm_read_write_for_kex));
    EXPECT_EQ(q.get_count(), 2);
    Kex_symbol_rec mixed = form("{\"first\", 2}");
    // A refused form is not undone: the reading stops at the number, and the name before it has
    // already replaced the old path.
    EXPECT_FALSE(q.READ_FROM_SYMBOL(&mixed, &dbm_read_write_for_kex));
    EXPECT_STREQ(q.get_name(0), "first");
    EXPECT_EQ(q.get_count(), 1);
    // Equal by their names; links are not compared.
    D23bs_column_index r;
    r.set_path("first", '/');
    // The address is that of no object. It only gives r a link that q does not have.
    r.set_table_instance(reinterpret_cast<Zor_object*>(&r));
    EXPECT_TRUE(q == r);
}

TEST(D23bs_column_index, LevelsResolveInTheirTableAndALevelAtTheCountNamesNothing)
{
    val_register();
    Table_objects objects;
    D23bs_table_rec sub = ints({1, 2});
    sub.insert_column(1, tstr, 10);
    sub.rename_column(1, "x");
    sub.set_str_cell(0, 1, "one");
    sub.set_str_cell(1, 1, "two");
    D23bs_table_rec root = ints({2, 3});
    root.rename_column(0, "k");
    root.insert_column(1, tint, 10);
    root.rename_column(1, "sub");
    // The column is inserted as an integer column and then retyped, so its cells are integer keys
    // into the nested table, whose key column is named "n".
    root.change_column_type(1, ttab);
    root.set_uname(1, "n");
    D23bs_column_index p;
    p.set_path("sub/x", '/');
    // The nested table object is not yet set.
    EXPECT_EQ(p.resolve_level(&root, 0, nullptr), -4);
    EXPECT_EQ(p.resolve_level(&root, -1, nullptr), -1);
    EXPECT_EQ(p.resolve_level(&root, 2, nullptr), -3);
    EXPECT_EQ(p.resolve_level(&root, 3, nullptr), -3);
    EXPECT_EQ(p.resolve_level(&sub, 1, nullptr), 1);
    EXPECT_EQ(p.resolve_level(&sub, 0, nullptr), -2);
    EXPECT_EQ(p.resolve_level(&root, 1, nullptr), -2);

    // The cell reached through the nested line.
    D23bs_tab_instance_rec selection;
    selection.table_object = objects.object_of(&root);
    ASSERT_NE(selection.table_object, nullptr);
    selection.set_colname("k");
    selection.set_key_integer(3);
    D23bs_table_rec* reached = nullptr;
    int32_t line = -1, column = -1;
    coltyp type = tint;
    // The path has two levels, so asking for three is refused with 3. With two, the line for key 3
    // is found first, and the missing nested table then gives -4.
    EXPECT_EQ(d23bs_find_cell(selection, p, 3, &reached, &line, &type, &column), 3);
    EXPECT_EQ(d23bs_find_cell(selection, p, 2, &reached, &line, &type, &column), -4);
    // The object holds a copy, so the table reached is the object's own and not the local root.
    EXPECT_EQ(reached, Table_objects::table_of(selection.table_object));
    EXPECT_EQ(line, 1);
    selection.set_key_integer(4);
    // No line of "k" holds 4. The answer 2 is the one find_row() gives for a key without a line,
    // and the line is -1.
    EXPECT_EQ(d23bs_find_cell(selection, p, 2, &reached, &line, &type, &column), 2);
    EXPECT_EQ(line, -1);
}
