// The browser's column methods over the tests' schema: which cells, in
// which order, what each decodes to and where an item is highlighted.

#include <gtest/gtest.h>

#include "bro_fixture.h"
#include "schema_builder.h"

#include "frame/bro_columns.h"

#include "basic_core/basic_register.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"

#include <memory>
#include <string>

namespace {

// The basic module names its icon enumeration "icon": its fields are the
// markers unless an enumeration named "icons" holds them.
TEST(Markers, AreTheBasicModulesIconFieldsUnlessAnEnumerationNamedIconsHoldsThem)
{
    // A plain TEST has no fixture to prepare the schema, so the module is registered and the
    // applications initialised here. The name "g_main" serves as a miss: a node that is no field
    // of the marker enumeration yields null.
    basic_module_register();
    dbm_init_applications();
    EXPECT_EQ(bro_marker_enumeration(), &n_basic_icon);
    EXPECT_EQ(bro_marker_node("star_t"), &n_basic_icon_star_t);
    EXPECT_EQ(bro_marker_node("g_main"), nullptr);

    Schema_builder b;
    // The second application gets an enumeration "icons" with the single field star_t, a name the
    // module's own enumeration has too. Which node comes back for "star_t" therefore tells which
    // enumeration answered, and "star_b", present in the module alone, must now miss.
    zor_node_rec* other = b.application("other", 9, 1);
    zor_node_rec* icons = b.append(other, 3, b.make(other, "icons", appl_enums_of_application));
    zor_node_rec* own = b.append(icons, 2, b.make(other, "star_t", appl_enum_fields_of_enum));
    auto other_app = std::make_unique<Zor_application>(other, nullptr, "other", "V1.00");
    dbm_init_applications();
    EXPECT_EQ(bro_marker_enumeration(), icons);
    EXPECT_EQ(bro_marker_node("star_t"), own);
    EXPECT_EQ(bro_marker_node("star_b"), nullptr) << "the module's fields are not looked at then";
    // The order matters: the application object was constructed over a node of the builder, so it
    // is destroyed before the builder is cleared. The node records are then completed again
    // without the extra application.
    other_app.reset();
    b.clear();
    dbm_complete_node_records();
}

// One column method with the node it starts from. In cells, "a+b" is a cell drawn with a second
// icon and "#" marks a hatched one; decoded names what each cell stands for, in the same order,
// with "?" where a cell yields no named node. nodes is a function, so the schema is asked when the
// case runs.
struct Column_case {
    const char* what;
    const zor_column_method_rec* method;
    zor_node_rec* (*nodes)();
    const char* cells;
    const char* decoded;
};

TEST_F(Browser_test, ColumnsShowTheirNodesInSchemaOrder)
{
    // The circle_cr rows show how parameters become cells. The repetition pts is bracketed by
    // star_t and star_b, which both decode to pts; the expanded alternative src opens with alt_t,
    // which decodes to src, while its closing alt_b gives "?". The unexpanded choice is one cell,
    // without q1 and q2. The sequences seq and inner have no cell of their own and leave sx, sz,
    // sy in reading order. A lone input objval gives plain an empty column, yet circle shows
    // centre beside its properties.
    const Column_case cases[] = {
        {"explicit chain", &dui_lin_node_expl_col_meth, [] { return bro().a_circle_cr; },
         "circle_cr shape_move circle_grow circle_quiet shape_copy",
         "circle_cr shape_move circle_grow circle_quiet shape_copy"},
        {"explicit references", &dui_lin_down_node_expl_col_meth, [] { return bro().group; },
         "circle_cr shape_move circle_grow", "circle_cr shape_move circle_grow"},
        {"all references", &dui_lin_down_node_all_col_meth, [] { return bro().group; },
         "circle_cr hidden_act shape_move circle_grow", "circle_cr hidden_act shape_move circle_grow"},
        {"absolute and references", &dui_abs_lin_down_node_col_meth, [] { return bro().group; },
         "abs circle_cr shape_move circle_grow", "abs circle_cr shape_move circle_grow"},
        {"one node", &dui_one_node_col_meth, [] { return bro().o_circle; }, "circle", "circle"},
        {"recursive actions, own and listed, subclasses after", &dui_rec_act_col_meth, [] { return bro().o_shape; },
         "shape_move shape_copy circle_grow", "shape_move shape_copy circle_grow"},
        {"absolute and recursive actions", &dui_abs_rec_act_col_meth, [] { return bro().o_circle; },
         "abs circle_grow", "abs circle_grow"},
        {"action: result properties, base first, then parameters", &dui_parameter_col_meth,
         [] { return bro().a_circle_cr; },
         "layer+prop radius+prop style+sel_prop c opt# star_t pt star_b alt_t p1 v1 alt_b choice+alt_t_t sx sz sy",
         "layer radius style c opt pts pt pts src p1 v1 ? choice sx sz sy"},
        {"action without properties", &dui_pars_no_props_col_meth, [] { return bro().a_circle_cr; },
         "c opt# star_t pt star_b alt_t p1 v1 alt_b choice+alt_t_t sx sz sy",
         "c opt pts pt pts src p1 v1 ? choice sx sz sy"},
        {"object type: properties, then input objvals", &dui_parameter_col_meth, [] { return bro().o_circle; },
         "layer+prop radius+prop style+sel_prop centre", "layer radius style centre"},
        {"a single input objval: empty", &dui_parameter_col_meth, [] { return bro().o_plain; }, "", ""},
        {"two input objvals", &dui_parameter_col_meth, [] { return bro().o_pair; }, "a b", "a b"},
        {"parameter chain from a node", &dui_parameter_col_meth, [] { return bro().find("choice"); },
         "choice+alt_t_t sx sz sy", "choice sx sz sy"},
        {"repetition tools", &dui_star_edit_col_meth, [] { return static_cast<zor_node_rec*>(nullptr); },
         "star_insert star_append star_delete redefine star_first star_next star_prev star_last",
         "star_insert star_append star_delete redefine star_first star_next star_prev star_last"},
        {"empty", &dui_empty_col_meth, [] { return bro().o_circle; }, "", ""},
    };
    // Each case gets a fresh column, so no highlight or depth carries over from the one before.
    // The probe at depth + 1 is position 1 for the empty columns, which must yield null as well.
    for (const Column_case& c : cases) {
        Recording_column w;
        w.show(*c.method, c.nodes());
        EXPECT_EQ(w.cells(), c.cells) << c.what;
        EXPECT_EQ(w.decoded(), c.decoded) << c.what;
        zor_column_type type = 0;
        EXPECT_EQ(w.get_cell_object(w.get_depth() + 1, &type), nullptr) << c.what << ": beyond the last cell";
    }
}

TEST_F(Browser_test, OptionalParametersHatchTheirOwnOrTheirOpeningCell)
{
    // The hatch of a bracketed parameter goes to its opening marker: star_t# for pts and alt_t#
    // for src, while star_b and alt_b stay plain. The inner pt hatches its own cell, and choice
    // hatches its one cell with the two icons.
    dbm_node_set_attribute(bro().find("pts"), att_par_hatch_optional, true);
    dbm_node_set_attribute(bro().find("pt"), att_par_hatch_optional, true);
    dbm_node_set_attribute(bro().find("src"), att_par_hatch_optional, true);
    dbm_node_set_attribute(bro().find("choice"), att_par_hatch_optional, true);
    Recording_column w;
    w.show(dui_pars_no_props_col_meth, bro().a_circle_cr);
    EXPECT_EQ(w.cells(), "c opt# star_t# pt# star_b alt_t# p1 v1 alt_b choice+alt_t_t# sx sz sy");
}

TEST_F(Browser_test, ImplicitNodesTakeNoCellAndShiftNothing)
{
    // The first drawing is kept to prove at the end that the attribute changed the column at all.
    Recording_column w;
    w.show(dui_pars_no_props_col_meth, bro().a_circle_cr);
    const std::string before = w.cells();
    // Making "opt" implicit takes exactly its cell away.
    dbm_node_set_attribute(bro().find("opt"), att_par_implicit, true);
    w.show(dui_pars_no_props_col_meth, bro().a_circle_cr);
    EXPECT_EQ(w.cells(), "c star_t pt star_b alt_t p1 v1 alt_b choice+alt_t_t sx sz sy");
    // Counting the remaining cells, c is 1, star_t 2, pt 3, star_b 4, alt_t 5, p1 6, v1 7, alt_b
    // 8, choice 9, sx 10, sz 11 and sy 12. With opt shown, sy would be 13, so the highlight has to
    // skip implicit nodes exactly as the drawing does.
    w.select_by_object(bro().find("sy"));
    ASSERT_EQ(w.get_high_list().size(), 1u);
    EXPECT_EQ(w.get_high_list()[0].pos, 12);
    EXPECT_NE(before, w.cells());
}

// What a method's high_funct must report for one parameter or property of circle_cr. A position of
// 0 means that the item has no cell, and the names are then not compared.
struct High_case {
    const char* item;
    const zor_column_method_rec* method;
    int pos;          // 0: not highlighted
    const char* name; // the icon reported
    const char* with; // the second icon, or null
};

TEST_F(Browser_test, HighlightsReportTheCellAndIconsOfTheDraw)
{
    // Positions count from 1 and depend on the method: c is cell 1 without properties but cell 4
    // after layer, radius and style. Bracketed parameters are reported at their opening marker,
    // pts at 3 and src at 6. The sequence seq and the implicit imp have no cell, so they are not
    // found.
    const High_case cases[] = {
        {"pts", &dui_pars_no_props_col_meth, 3, "star_t", nullptr},
        {"src", &dui_pars_no_props_col_meth, 6, "alt_t", nullptr},
        {"choice", &dui_pars_no_props_col_meth, 10, "choice", "alt_t_t"},
        {"sz", &dui_pars_no_props_col_meth, 12, "sz", nullptr},
        {"seq", &dui_pars_no_props_col_meth, 0, nullptr, nullptr},
        {"imp", &dui_pars_no_props_col_meth, 0, nullptr, nullptr},
        {"style", &dui_parameter_col_meth, 3, "style", "sel_prop"},
        {"layer", &dui_parameter_col_meth, 1, "layer", "prop"},
        {"c", &dui_parameter_col_meth, 4, "c", nullptr},
    };
    for (const High_case& c : cases) {
        Recording_column w;
        w.show(*c.method, bro().a_circle_cr);
        // The second icon's numbers start at -1 and its name at null, which are also the values
        // expected after the call when the cell has a single icon.
        int pos = 0, index = 0, appl = 0, index_with = -1, appl_with = -1;
        const char* name = nullptr;
        const char* name_with = nullptr;
        const zor_boolean found = c.method->high_funct(&w, bro().find(c.item), &pos, &index, &appl, &name,
                                                       &index_with, &appl_with, &name_with);
        // Found and position must agree in both directions. Items without a cell stop here, since
        // their outputs carry no result to compare.
        ASSERT_EQ(found != 0, c.pos != 0) << c.item;
        if (!found)
            continue;
        EXPECT_EQ(pos, c.pos) << c.item;
        EXPECT_STREQ(name, c.name) << c.item;
        if (c.with == nullptr) {
            EXPECT_EQ(name_with, nullptr) << c.item;
            EXPECT_EQ(index_with, -1) << c.item;
        } else {
            EXPECT_STREQ(name_with, c.with) << c.item;
        }
    }
}

TEST_F(Browser_test, TheClosingMarkerOfARepetitionDecodesToItAndRaisesTheFlag)
{
    Recording_column w;
    w.show(dui_pars_no_props_col_meth, bro().a_circle_cr);
    // The flag lives outside the column, so it is cleared first to make the check independent of
    // earlier clicks. Cells 3 and 5 both decode to pts, and the flag is what tells the closing
    // marker from the opening one. It is cleared again at the end so that it does not reach a
    // later test.
    click_on_star_b = false;
    zor_column_type type = 0;
    EXPECT_EQ(w.get_cell_object(3, &type), bro().find("pts"));
    EXPECT_FALSE(click_on_star_b) << "the opening marker";
    EXPECT_EQ(w.get_cell_object(5, &type), bro().find("pts"));
    EXPECT_EQ(type, zor_column_type_node);
    EXPECT_TRUE(click_on_star_b);
    click_on_star_b = false;
}

TEST_F(Browser_test, TheAbsoluteMarkerIsPositionOneOfItsColumns)
{
    Recording_column w;
    w.show(dui_abs_lin_down_node_col_meth, bro().group);
    // The marker is selected by its own node, like any item. The cells are abs 1, circle_cr 2,
    // shape_move 3 and circle_grow 4; hidden_act is implicit and does not count, so shape_move is
    // found at 3.
    w.select_by_object(bro_marker_node("abs"));
    w.select_by_object(bro().a_shape_move);
    ASSERT_EQ(w.get_high_list().size(), 2u);
    EXPECT_EQ(w.get_high_list()[0].pos, 1);
    EXPECT_EQ(w.get_high_list()[1].pos, 3);
}

TEST_F(Browser_test, SchemaPredicatesFollowBaseTypesAndSubclasses)
{
    // The types differ in what they carry: circle has properties of its own and from shape, plain
    // and pair have none. By input objvals, plain has one and pair has two, so pair passes the
    // test for any input but fails the one for a single input.
    const Bro_schema& s = bro();
    EXPECT_TRUE(dui_object_typ_has_or_inherited_props(s.o_circle));
    EXPECT_FALSE(dui_object_typ_has_or_inherited_props(s.o_plain));
    EXPECT_TRUE(dui_object_typ_has_or_inherited_rec_actions(s.o_shape));
    EXPECT_FALSE(dui_object_typ_has_or_inherited_rec_actions(s.o_pair));
    EXPECT_TRUE(dui_objvals_of_object_typ_have_input_methods(s.o_plain));
    EXPECT_TRUE(dui_only_one_objval_of_object_typ_has_input_methods(s.o_plain));
    EXPECT_FALSE(dui_only_one_objval_of_object_typ_has_input_methods(s.o_pair));
    EXPECT_TRUE(dui_only_one_objval_of_object_typ_has_input_methods(s.o_circle)) << "cache has no input";
    EXPECT_TRUE(dui_object_typ_has_or_inherited_props_or_has_objvals_with_input(s.o_pair));
    EXPECT_TRUE(dui_action_has_pars_or_props(s.a_circle_cr));
    EXPECT_FALSE(dui_action_has_pars_or_props(s.a_shape_move));
    EXPECT_TRUE(simple_alt_par(s.find("choice")));
    EXPECT_TRUE(dui_node_has_attribute_explicit(s.o_circle));
    EXPECT_FALSE(dui_node_has_attribute_explicit(s.find("imp")));
    // Kinds without an implicit bit are always explicit.
    EXPECT_TRUE(dui_node_has_attribute_explicit(s.icons));
}

TEST_F(Browser_test, ABrokenSchemaWithACycleOfTypesDoesNotHangTheColumns)
{
    // shape made a subclass of circle and circle of shape: a loop.
    zor_node_rec up{};
    // Each extra record is a list entry whose typ names the relation and whose down points to the
    // related type. Together with the existing links, walking to base types goes circle, shape,
    // circle, and walking to subclasses goes shape, circle, shape.
    up.typ = appl_is_subclass_of_of_object;
    up.down = bro().o_circle;
    zor_node_rec down{};
    down.typ = appl_has_subclasses_of_object;
    down.down = bro().o_shape;
    zor_node_rec* base_head = bro().o_shape->down->down->down->down;        // list 4 of shape
    zor_node_rec* sub_head = bro().o_circle->down->down->down->down->down;  // list 5 of circle
    // Both lists must be empty beforehand, because the test ends by setting their heads back to
    // null and would otherwise cut off real entries. These assertions stand before the linking,
    // and the checks after it are EXPECTs, so a failure cannot leave the test with the loop still
    // in place.
    ASSERT_EQ(base_head->right, nullptr);
    ASSERT_EQ(sub_head->right, nullptr);
    base_head->right = &up;
    sub_head->right = &down;
    Recording_column w;
    w.show(dui_parameter_col_meth, bro().o_circle);
    EXPECT_EQ(w.cells(), "layer+prop radius+prop style+sel_prop centre") << "each type once, bases first";
    w.show(dui_rec_act_col_meth, bro().o_shape);
    EXPECT_EQ(w.cells(), "shape_move shape_copy circle_grow");
    EXPECT_FALSE(dui_object_typ_has_or_inherited_props(bro().o_pair));
    EXPECT_TRUE(dui_object_typ_has_or_inherited_rec_actions(bro().o_circle));
    // The two records are locals of this test. They are unhooked before it returns, or the schema
    // would point to dead stack memory when the fixture next walks it.
    base_head->right = nullptr;
    sub_head->right = nullptr;
}

} // namespace
