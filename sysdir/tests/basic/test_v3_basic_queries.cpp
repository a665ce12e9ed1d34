// The query types of the basic application read from programs: the
// attributes of layers, the top model, tables, table instances and groups.

#include "v3_layer_support.h"
#include "v3_table_text.h"

#include "v3_fixture.h"

#include "v3_basic/v3_basic_records.h"
#include "v3_basic/v3_table.h"

#include "v3_basickex/v3_basic_functions.h"

#include "v3_kex/v3_kex.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_tables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// "numbers(x)": the numbers of the elements of a group, nested groups in
// braces, anything else as its kind; so that a test sees what a group holds.
void print_numbers(const v3_kex_symbol* cell, std::string& out)
{
    // An empty group prints as "{ }". Elements 32 and 33 as {32, {33}} print as "{ e32{ e33 } }",
    // because a nested brace gets no blank before it.
    if (cell->kind == v3_kex_group) {
        out += "{";
        for (v3_kex_group_link* l = cell->group.first; l; l = l->next)
            print_numbers(l->element, out);
        // The type test has to come before the cast, since the data of an object is read as an
        // element only for v3_common_type. Other objects fall through to their kind name.
        out += " }";
    } else if (cell->kind == v3_kex_object && cell->object.type == v3_common_type) {
        out += " e" + std::to_string(static_cast<v3_element*>(cell->object.data)->number);
    } else {
        out += std::string(" ") + v3_kex_kind_name(cell->kind);
    }
}
void numbers(v3_kex_symbol*, v3_kex_symbol* arguments, int count, v3_kex_symbol* result)
{
    std::string out;
    for (int k = 0; k < count; ++k)
        print_numbers(&arguments[k], out);
    // The result takes a copy because the local string is gone when the function returns.
    v3_kex_set_string_copy(result, out.c_str());
}
// The null entry ends the table.
const v3_kex_func_rec test_functions[] = {{"numbers", numbers, 0}, {nullptr, nullptr, 0}};
v3_kex_function_table test_table("test numbers", test_functions);

using V3_basic_queries = V3_layer_functions;

// Written with the same leading blank and letter as print_numbers, so that expected texts can
// simply be joined.
std::string e(const v3_element* element) { return " e" + std::to_string(element->number); }

TEST_F(V3_basic_queries, LayersAndTheModelByNameStateLockAndContents)
{
    v3_layer_of(doors)->lock = 1;
    Outcome out = run("[walls.layername]`/`[walls.status]`/`[doors.locked]`/`[top.status]`/`[top.max_number]");
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_EQ(out.output, "walls/inactive/true/active/" + std::to_string(v3_layer_of(top)->next_number));
    v3_layer_of(doors)->state = 9;
    EXPECT_EQ(run("[doors.status]").output, "invalid");

    // Contents: all (layers too, deleted ones too), of one type, by number.
    in_doors->display |= v3_display_deleted;
    out = run("[numbers(walls.list_all)]");
    // in_doors lies in the layer doors, not directly in walls, so the listing goes down into
    // nested layers.
    EXPECT_EQ(out.output, "{" + e(in_walls) + e(doors) + e(in_doors) + " }") << out.output;
    out = run("[numbers(top.list_tab)]`/`[numbers(walls.list_layer)]`/`[numbers(walls.list_circle)]");
    // A type name that is not known gives the kind "invalid" instead of an empty group, and the
    // program goes on.
    EXPECT_EQ(out.output, "{" + e(in_top) + e(in_walls) + e(in_doors) + " }/{" + e(doors) + " }/ invalid")
        << out.output;
    out = run("[numbers(top.el_" + std::to_string(in_doors->number) + ")]`/`[numbers(walls.el_999)]`/`[numbers(walls.el_x)]");
    EXPECT_EQ(out.output, e(in_doors) + "/ invalid/ invalid") << out.output;
    // Attributes of another kind of element are not there.
    EXPECT_EQ(run("[numbers(in_top.list_all)]`/`[numbers(in_top.layername)]").output, " invalid/ invalid");
}

TEST_F(V3_basic_queries, ListOutTakesTheElementsAfterThoseTheyDependOn)
{
    // The group lies in walls but its member lies in the top layer, so the list has to bring in an
    // element from outside the layer.
    v3_element* g = v3_fixture_group(walls, {in_top});
    const Outcome out = run("[numbers(walls.list_out)]");
    const std::string text = out.output;
    EXPECT_NE(text.find(e(in_top)), std::string::npos) << text;
    // Positions in the text stand for the order in the list: the member has to be printed before
    // the group that needs it.
    EXPECT_LT(text.find(e(in_top)), text.find(e(g))) << text;
    EXPECT_EQ(text.find(e(walls)), std::string::npos) << text;
}

TEST_F(V3_basic_queries, GroupsListTheirMembers)
{
    v3_element* g = v3_fixture_group(top, {in_top, in_walls});
    names_.emplace_back("g", g);
    EXPECT_EQ(run("[numbers(g.list)]").output, "{" + e(in_top) + e(in_walls) + " }");
}

TEST_F(V3_basic_queries, TablesTheirFileAndColumns)
{
    const std::string file = path("parts.tab");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the table is made from it.
    std::ofstream(file) << v3_table_text({{"int", "nr", 8}, {"str", "label", 10}, {"tab", "bolts", 14, "b.tab", "int nr"}},
                                         {{"1", "a", "1"}});
    v3_element* t = v3_fixture_basic_table(top, file.c_str(), "parts", 8);
    names_.emplace_back("t", t);
    Outcome out = run("[t.tabname]`/`[t.col_tn]");
    EXPECT_EQ(out.status, 0) << out.output;
    // Only the path and the slash are compared here, as the column text follows in the same
    // output.
    EXPECT_EQ(out.output.substr(0, file.size() + 1), file + "/") << out.output;
    // The inner table shows as one column, "tab bolts", without its own column "int nr".
    EXPECT_NE(out.output.find("{ int nr, str label, tab bolts }"), std::string::npos) << out.output;
    out = run("[numbers(t.ext_tab)]");
    EXPECT_EQ(out.output.substr(0, 9), "{{ string") << out.output;
    // A file that cannot be read has no columns.
    EXPECT_EQ(run("[numbers(in_top.col_tn)]`/`[numbers(in_top.ext_tab)]").output, "{ }/{ }");
}

TEST_F(V3_basic_queries, TableInstancesTheirFileKeyAndMode)
{
    v3_element* instance = nullptr;
    v3_new_element_quiet(&instance, v3_special().table_instance, v3_type_node(0, 151), false, nullptr);
    ASSERT_NE(instance, nullptr);
    auto* r = static_cast<v3_row_index*>(instance->value);
    std::snprintf(r->file_name, sizeof r->file_name, "%s", "parts.tab");
    std::snprintf(r->key_name, sizeof r->key_name, "%s", "nr");
    // The state bits are set by hand because the test fills the row record itself instead of
    // having it computed.
    instance->state |= v3_state_computed | v3_state_valid;
    v3_element_attach(top, instance, true, 0, false);
    names_.emplace_back("i", instance);
    const char* const modes[] = {"=", "<", ">", "<=", ">=", " "};
    for (int mode = 0; mode < 6; ++mode) {
        // Modes 0 to 4 index the texts directly. The last round stores 7, a mode without a sign,
        // and expects one blank: "parts.tab/nr/ /".
        r->mode = mode == 5 ? 7 : mode;
        const Outcome out = run("[i.tabname]`/`[i.colname]`/`[i.gt_lt]`/`");
        EXPECT_EQ(out.output, std::string("parts.tab/nr/") + modes[mode] + "/") << out.output;
    }
}

} // namespace
