// What every command of the module shares: its repetitions answer a change
// of their elements quietly, a PRE_ACTION's scratch lives until the
// POST_ACTION, a text parameter switches the text window to the
// dimension's font in the dialog only, and the command files' stamps are
// in the source-version list.

#include "v2c_fixture.h"

#include "v2uru_core/a_command_frame.h"
#include "v2uru_core/o_measure.h"
#include "v2uru_core/s_dimension_support.h"
#include "v2uru_core/v2uru_classes_base.h"
#include "v2uru_schema/v2uru_nodes_tree.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

#include "d23bs_values/v_coord_rec.h"
#include "d23bs_values/v_font_rec.h"
#include "d2con_schema/d2con_nodes_actions_point.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "runtime/zor_version.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class V2uru_command_frame : public V2c_model {
protected:
    Zor_action* action_of(zor_node_rec* node)
    {
        return dbm_prepare_action(basket(), node, 0, true, nullptr, false);
    }
};

// Every star node below the module's action nodes.
void collect_stars(zor_node_rec* first, std::vector<zor_node_rec*>& stars)
{
    // Siblings hang on right, and the elements of a composite node lie two steps down. Only
    // repetitions, sequences and alternatives are entered; other node types end the descent. A
    // repetition is listed before those nested in it, and a missing child list simply ends the
    // recursion.
    for (zor_node_rec* n = first; n != nullptr; n = n->right) {
        if (n->typ == appl_star_of_par)
            stars.push_back(n);
        if (n->typ == appl_star_of_par || n->typ == appl_sequence_of_par || n->typ == appl_alt_of_par)
            collect_stars(n->down != nullptr ? n->down->down : nullptr, stars);
    }
}

TEST_F(V2uru_command_frame, EveryRepetitionTakesAChangeOfItsElementsQuietly)
{
    std::vector<zor_node_rec*> stars;
    for (zor_node_rec* a = cdl_get_actions_of_application(&n_v2uru); a != nullptr; a = a->right)
        collect_stars(cdl_get_pars_of_action(a), stars);
    // The exact count keeps the test from passing on an empty walk. It has to be changed along
    // with the schema when a command gains or loses a repetition.
    ASSERT_EQ(stars.size(), 15u);
    for (zor_node_rec* node : stars) {
        // The parameter is made from its node alone, without an action around it, and freed at the
        // end of each turn.
        std::unique_ptr<Zor_par> par(dbm_par_spec(node)->make_inst(node));
        ASSERT_NE(par, nullptr) << node->name;
        auto* star = dynamic_cast<Zor_star*>(par.get());
        ASSERT_NE(star, nullptr) << node->name;
        // Messages can surface in two ways, as printed output or as collected reports, so both are
        // captured around the one call and both must be empty.
        v2c_collect_messages();
        const std::string printed = v2c_printed([&] { star->STATE_CHANGE(nullptr, nullptr, 1); });
        v2c_stop_collecting();
        EXPECT_EQ(printed, "") << node->name;
        EXPECT_TRUE(v2c_reported().empty()) << node->name;
    }
}

TEST_F(V2uru_command_frame, ThePositionByteLivesFromPreActionToPostActionAndAPostActionWithoutItDoesNothing)
{
    Zor_action* action = action_of(&n_v2uru_measure_plc1plc2);
    ASSERT_NE(action, nullptr);
    // -1 stands for no scratch at all, which is different from a kept position byte of 0.
    EXPECT_EQ(v2uru_kept_position_byte(action), -1);
    // A POST_ACTION with no PRE_ACTION before it must find nothing to release and leave the action
    // usable for the calls below.
    action->POST_ACTION(&dbm_pre_or_post_for_dialog);
    action->PRE_ACTION(&dbm_pre_or_post_for_kex);
    // On the first execution the position never refers to a dimension.
    EXPECT_EQ(v2uru_kept_position_byte(action), 0);
    // A second PRE_ACTION with no POST_ACTION in between must still leave a valid byte of 0.
    action->PRE_ACTION(&dbm_pre_or_post_for_dialog);
    EXPECT_EQ(v2uru_kept_position_byte(action), 0);
    // The scratch was last prepared for the dialog but is released by a POST_ACTION for a file, so
    // the release does not depend on matching origins.
    action->POST_ACTION(&dbm_pre_or_post_for_file);
    EXPECT_EQ(v2uru_kept_position_byte(action), -1);
    EXPECT_EQ(v2uru_scratch<uint8_t>(action), nullptr);
    // Releasing twice must do no harm.
    action->POST_ACTION(&dbm_pre_or_post_for_file);
}

TEST_F(V2uru_command_frame, TheSmallHelpersOfTheDimensionCommands)
{
    // The values start at 1 so that the zeros written for a null coordinate can be told from
    // variables left untouched.
    double x = 1, y = 1, z = 1;
    v2uru_copy_three_doubles(nullptr, &x, &y, &z);
    EXPECT_EQ(std::vector<double>({x, y, z}), std::vector<double>({0, 0, 0}));
    const D23bs_coord_rec coordinate(3, -4, 5);
    v2uru_copy_three_doubles(&coordinate, &x, &y, &z);
    EXPECT_EQ(std::vector<double>({x, y, z}), std::vector<double>({3, -4, 5}));

    Zor_action* onpoint = action_of(&n_d2con_coord_onpoint);
    Zor_action* other = action_of(&n_v2uru_measure_plc1plc2);
    EXPECT_TRUE(v2uru_is_coord_onpoint_action(onpoint));
    EXPECT_FALSE(v2uru_is_coord_onpoint_action(other));
    EXPECT_FALSE(v2uru_is_coord_onpoint_action(nullptr));

    Zor_object* a = length(1);
    Zor_object* b = length(2);
    Zor_object* c = length(3);
    // b is the second member of the first pair and the first member of the second. It is therefore
    // found with n = 2 but not with n = 1, while c, which is only ever a second member, is not
    // found at all.
    const V2uru_object_pair pairs[] = {{a, b}, {b, c}};
    EXPECT_TRUE(v2uru_object_in_list(a, pairs, 2));
    EXPECT_TRUE(v2uru_object_in_list(b, pairs, 2));
    // The second members and the entries past n do not count.
    EXPECT_FALSE(v2uru_object_in_list(c, pairs, 2));
    EXPECT_FALSE(v2uru_object_in_list(b, pairs, 1));
    EXPECT_FALSE(v2uru_object_in_list(a, pairs, 0));
    EXPECT_TRUE(v2uru_object_in_list(a, pairs, 7));
}

// What the text window was asked to do.
class Recording_fonts : public V2uru_input_font_interface {
public:
    void use_font(Zor_par* par, const D23bs_font_rec& font) override
    {
        // The suffix makes a null parameter visible, so the plain "use Iso3098" expected below
        // also proves that a parameter was passed.
        calls.push_back(std::string("use ") + font.data.content() + (par != nullptr ? "" : " none"));
    }
    void restore(Zor_par*) override { calls.emplace_back("restore"); }
    std::vector<std::string> calls;
};

TEST_F(V2uru_command_frame, ATextParameterTakesTheDimensionsFontInTheDialogOnly)
{
    Recording_fonts fonts;
    // The former interface is kept and put back at the end, because fonts is a local object and
    // must not stay installed after the test.
    V2uru_input_font_interface* before = v2uru_install_input_font(&fonts, "test");
    Zor_action* action = action_of(&n_v2uru_measure_cotab);
    ASSERT_NE(action, nullptr);
    auto* measure = dynamic_cast<V2uru_measure*>(action->select_result());
    ASSERT_NE(measure, nullptr);
    D23bs_font_rec font;
    font.data = "Iso3098";
    // The font is set on the action's dimension and not on the parameter, so PRE_ACTION has to
    // find it through the action it is given.
    measure->SET_PROPERTY(&n_v2uru_measure_font, &font);
    std::unique_ptr<Zor_par> com(dbm_par_spec(&n_v2uru_measure_cotab_el_els_com)->make_inst(&n_v2uru_measure_cotab_el_els_com));
    ASSERT_NE(com, nullptr);

    // None of these calls come from the dialog, so the window must be neither switched nor
    // restored, not even by the lone POST_ACTION for a file.
    com->PRE_ACTION(action, &dbm_pre_or_post_for_kex);
    com->POST_ACTION(action, &dbm_pre_or_post_for_kex);
    com->POST_ACTION(action, &dbm_pre_or_post_for_file);
    EXPECT_TRUE(fonts.calls.empty());
    com->PRE_ACTION(action, &dbm_pre_or_post_for_dialog);
    com->POST_ACTION(action, &dbm_pre_or_post_for_dialog);
    // Comparing the whole list checks the order too, and that each call happened once.
    EXPECT_EQ(fonts.calls, (std::vector<std::string>{"use Iso3098", "restore"}));
    v2uru_install_input_font(before, "test");
}

TEST_F(V2uru_command_frame, TheCommandFilesAreInTheSourceVersionList)
{
    std::vector<std::string> files;
    for (const Zor_version::Entry* e = Zor_version::first(); e != nullptr; e = e->next)
        files.emplace_back(e->file);
    // A count of exactly 1 catches a file that is missing from the list as well as one entered
    // twice.
    for (const char* file : {"mch/v2uru/src/a_measure", "mch/v2uru/src/a_graphinst", "mch/v2uru/src/a_weldfork"})
        EXPECT_EQ(std::count(files.begin(), files.end(), file), 1) << file;
}

}  // namespace
