// The edit aid of rows and tables: a piece of a chain or of a coordinate
// table that the user picks to edit names the entry of the repetition the
// edit dialog opens at.

#include "v2c_fixture.h"

#include "v2uru_core/s_star_position.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "basic_core/s_command_ui.h"
#include "d2con_core/s_star_position.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <string>

namespace {

const char* const prelude = R"kex(o = search_obj("origin", model())
function pt(x, y, n)
  p = point_relative(o, length_absolute(x), length_absolute(y))
  name(p, n)
  return (p)
end
)kex";

// The star position the dialog would be sent to.
class Recording_ui : public Basic_command_ui_interface {
public:
    zor_boolean post_star_position(Zor_object* object) override
    {
        posted = object;
        return true;
    }
    Zor_object* posted = nullptr;
};

class V2uru_star_position : public V2c_model {
protected:
    void SetUp() override
    {
        V2c_model::SetUp();
        before_ = basic_install_command_ui(&ui_, "star position test");
    }
    void TearDown() override
    {
        basic_install_command_ui(before_, "star position test");
        V2c_model::TearDown();
    }
    void run(const std::string& program) { run_program(std::string(prelude) + program); }
    // The entry the dialog goes to after the piece was picked: none when
    // nothing was remembered.
    Zor_object* opened_at(Zor_action* action, zor_node_rec* star, std::initializer_list<zor_node_rec*> elements,
                          Zor_object* picked)
    {
        ui_.posted = nullptr;
        v2uru_remember_star_position_of(action, star, elements, picked);
        const bool posted = d2con_star_position_restore(action);
        EXPECT_EQ(posted, ui_.posted != nullptr);
        // Posted once: what is not used is forgotten.
        EXPECT_FALSE(d2con_star_position_held(action));
        return ui_.posted;
    }
    Recording_ui ui_;
    Basic_command_ui_interface* before_ = nullptr;
};

TEST_F(V2uru_star_position, AChainsSingleDimensionOpensTheRowAtItsFirstPoint)
{
    // Picked out of order; sorted, (0)-(20) is the result, (20)-(50) an effect keyed by its two points.
    ASSERT_NO_FATAL_FAILURE(
        run("r = measure_chain({{\"digits\", 2}}, \"\", {\"pnul\"}, \"\", length_absolute(3.5), angle_absolute(0), "
            "{{pt(50, 0, \"p50\"), wcoord_absolute({0, 0, 0})}, {pt(0, 0, \"p0\"), wcoord_absolute({0, 0, 0})}, "
            "{pt(20, 0, \"p20\"), wcoord_absolute({0, 0, 0})}}, -10)\nname(r, \"chain\")\n"));
    Zor_object* chain = object_named("chain");
    ASSERT_NE(chain, nullptr);
    Zor_action* action = chain->get_is_created_by();
    Zor_object* key[2] = {object_named("p20"), object_named("p50")};
    Zor_object* member = action->find_effect_v(false, 0, 2, key);
    ASSERT_NE(member, nullptr);
    // The star holds p50 before p20: the first entry in the member's key.
    EXPECT_EQ(opened_at(action, &n_v2uru_measure_chain_pks, {&n_v2uru_measure_chain_pks_p_dm_p}, member),
              object_named("p50"));
    // The result is no effect: it names no entry, and nothing is posted.
    EXPECT_EQ(opened_at(action, &n_v2uru_measure_chain_pks, {&n_v2uru_measure_chain_pks_p_dm_p}, chain), nullptr);
    EXPECT_EQ(opened_at(action, &n_v2uru_measure_chain_pks, {&n_v2uru_measure_chain_pks_p_dm_p}, nullptr), nullptr);
}

TEST_F(V2uru_star_position, ATablesNumberOpensTheTableAtItsElement)
{
    const std::initializer_list<zor_node_rec*> table_elements = {&n_v2uru_measure_cotab_el_els_ela_p,
                                                                 &n_v2uru_measure_cotab_el_els_ela_c};
    ASSERT_NO_FATAL_FAILURE(run(
        "c = circle_centerradius(search_obj(\"zero_length\", model()), {\"solid\", 0.5}, \"no_axes\", "
        "pt(30, 40, \"centre\"), length_absolute(5))\nname(c, \"c1\")\n"
        "t = measure_cotab(\"Helvetica\", 0.0, 1.0, length_absolute(3.5), {{\"digits\", 2}, \"carth\"}, true, "
        "world_first(wcoord_absolute({0, 0, 0}), 1.0), pt(100, 100, \"where\"), 0, "
        "{{pt(10, 20, \"p1\"), 2, posttext_pnul(), \"\", {5, 5, 0}}, {c, 2, posttext_pnul(), \"\", {5, 5, 0}}}, "
        "{-5, -5, 0})\nname(t, \"table\")\n"));
    Zor_object* table = object_named("table");
    ASSERT_NE(table, nullptr);
    Zor_action* action = table->get_is_created_by();
    Zor_object* circle = object_named("c1");
    Zor_object* point = object_named("p1");
    ASSERT_NE(circle, nullptr);
    // The circle's number (text 8) and the point's row (text 6): each opens at its element.
    Zor_object* number = action->find_effect_v(false, 8, 1, &circle);
    Zor_object* row = action->find_effect_v(false, 6, 1, &point);
    ASSERT_NE(number, nullptr);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(opened_at(action, &n_v2uru_measure_cotab_el, table_elements, number), circle);
    EXPECT_EQ(opened_at(action, &n_v2uru_measure_cotab_el, table_elements, row), point);
    // The header is keyed by the table's place, which is no entry.
    Zor_object* where = object_named("where");
    Zor_object* header = action->find_effect_v(false, 1, 1, &where);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(opened_at(action, &n_v2uru_measure_cotab_el, table_elements, header), nullptr);
}

}  // namespace
