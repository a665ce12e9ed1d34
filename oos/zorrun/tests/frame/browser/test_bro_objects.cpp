// The browser columns that show a model object: its creating and
// manipulating actions, and its properties with its creator's parameters
// (the object-system tests' schema and model).

#include <gtest/gtest.h>

#include "tst_fixture.h"

#include "frame/bro_columns.h"
#include "frame/bro_hooks.h"
#include "frame/bro_popups.h"

#include "dbm/dbm_optional.h"
#include "dbm/zor_action.h"
#include "dbm/zor_node.h"
#include "runtime/fut.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

// A column without a parent window that records the name of each cell as it is drawn and still
// passes the call on to the real column, so that highlighting and decoding can be tested on it
// afterwards.
class Cells : public Zor_column_window {
public:
    Cells() : Zor_column_window(nullptr, "win_c3", false, 0, false, 0, 28, 28, 1, 0, 1, false)
    {
        apply_layout(Col_layout{1, 10, 28, 289});
    }
    void draw_cell_text(int appl, int index, const char* name, int pos) override
    {
        // A null name is recorded as an empty string, so that entry i of drawn keeps belonging to
        // cell i + 1.
        drawn.push_back(name != nullptr ? name : "");
        Zor_column_window::draw_cell_text(appl, index, name, pos);
    }
    void draw_cell_icon_text(int appl, int index, const char* name, int pos, int appl_with, int index_with,
                             const char* name_with) override
    {
        drawn.push_back(std::string(name) + "+" + name_with);
        Zor_column_window::draw_cell_icon_text(appl, index, name, pos, appl_with, index_with, name_with);
    }
    std::string show(const zor_column_method_rec& method, void* nodes)
    {
        set_contents(nodes, method.draw_funct, method.high_funct, method.decode_funct, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
        // Whatever set_contents may have drawn is dropped and the method is run once directly, so
        // drawn holds exactly one pass.
        drawn.clear();
        method.draw_funct(this);
        std::ostringstream out;
        // Cells count from 1 while drawn counts from 0, hence the + 1 when asking whether a cell
        // is hatched, which is written as "#".
        for (std::size_t i = 0; i < drawn.size(); ++i)
            out << (i > 0 ? " " : "") << drawn[i] << (find_cell(static_cast<int>(i) + 1) ? "#" : "");
        return out.str();
    }
    std::vector<std::string> drawn;
};

class Current_type : public Frame_browser_interface {
public:
    zor_node_rec* current_object_node() override { return type; }
    zor_node_rec* type = nullptr;
};

class Object_columns : public Dbm_test {};

TEST_F(Object_columns, TheActionColumnShowsTheCreatorThenTheManipulators)
{
    Zor_object* p = xy(1, 2);
    Zor_action* moved = shift(p, 3);
    ASSERT_NE(moved, nullptr);
    Cells w;
    EXPECT_EQ(w.show(dui_obj_act_col_meth, p), "point_xy point_shift");
    // Cells of this column decode to actions, not to schema nodes, and the type output says so.
    // The node behind the icon is asked for separately and is the action's schema node.
    zor_column_type type = 0;
    EXPECT_EQ(w.get_cell_object(1, &type), p->get_is_created_by());
    EXPECT_EQ(type, zor_column_type_action);
    EXPECT_EQ(w.get_cell_object(2, &type), moved);
    EXPECT_EQ(w.get_icon_node(2), tst().a_point_shift);
    // Selected in reverse on purpose: the highlight list keeps the order of selection, so it reads
    // 2, 1 and not the order of the cells.
    w.select_by_object(moved);
    w.select_by_object(p->get_is_created_by());
    ASSERT_EQ(w.get_high_list().size(), 2u);
    EXPECT_EQ(w.get_high_list()[0].pos, 2);
    EXPECT_EQ(w.get_high_list()[1].pos, 1);
}

TEST_F(Object_columns, TheEffectColumnShowsInheritedPropertiesFirstThenTheCreatorsParameters)
{
    Zor_object* p = offset(xy(1, 2), 4);
    ASSERT_NE(p, nullptr);
    Cells w;
    EXPECT_EQ(w.show(dui_effect_pars_col_meth, p), "layer_nr+prop tag+prop label+prop p d");

    // Seen as the dialog's current type, a point shows that type's properties.
    Current_type current;
    // The current type narrows the properties but not the creator's parameters: seen as o_entity
    // the point keeps layer_nr and loses tag and label, while p and d stay. A type the point does
    // not have is ignored, and the full list returns.
    current.type = tst().o_entity;
    frame_install_browser(&current, "tests");
    EXPECT_EQ(w.show(dui_effect_pars_col_meth, p), "layer_nr+prop p d");
    current.type = tst().o_marker;  // not a type of the point
    EXPECT_EQ(w.show(dui_effect_pars_col_meth, p), "layer_nr+prop tag+prop label+prop p d");
    // The hook points to a local, so it is removed before that goes out of scope.
    frame_install_browser(nullptr, nullptr);
}

TEST_F(Object_columns, AParameterWhoseOptionalIsSetInTheActiveModelIsHatched)
{
    Cells w;
    EXPECT_EQ(w.show(dui_pars_no_props_col_meth, tst().a_point_offset), "p d");
    Tst_real two(2);
    // The optional value is stored for the model that basket() gives. Only d is hatched by it, and
    // the value 2 itself does not show in the cells.
    dbm_set_optional_value(tst().par(tst().a_point_offset, "d"), &two, dbm_optional_level_model, basket());
    EXPECT_EQ(w.show(dui_pars_no_props_col_meth, tst().a_point_offset), "p d#");
}

// The dialog state that the popup rules ask for. The test changes its fields between calls, and
// each call of the rules sees the new values without another installation.
class Editing : public Frame_browser_interface {
public:
    Zor_object* current_object() override { return object; }
    Zor_action* current_action() override { return action; }
    Bro_dialog_flags dialog_flags() override { return flags; }
    zor_boolean is_lock_action(Zor_action* a) override { return a == locked; }
    Zor_object* object = nullptr;
    Zor_action* action = nullptr;
    Zor_action* locked = nullptr;
    Bro_dialog_flags flags;
};

// Names the entries the rules switch off, in the rules' own order, so an empty result would mean
// that everything is available.
std::string off(Bro_popup p, void* item)
{
    std::string out;
    for (const auto& [name, on] : bro_popup_rules(p, item).elements)
        if (!on)
            out += (out.empty() ? "" : " ") + name;
    return out;
}

TEST_F(Object_columns, ActionEntriesFollowTheCurrentActionAndWhatItMade)
{
    // The flag is global and would outlive the test, so it is saved, set to a known value for the
    // expected lists, and put back at the end.
    const zor_boolean admin = fut_admin;
    fut_admin = false;
    Zor_object* p = xy(1, 2);
    Zor_action* creator = p->get_is_created_by();
    Zor_action* moved = shift(p, 3);
    Editing state;
    frame_install_browser(&state, "tests");
    state.object = p;
    state.action = creator;
    const std::string all = "redefine name layer delete undo_delete show_allsons show_sons show_ancestors "
                            "show_environment remove_action remove_manipulator user_attribs tooltip edit_icon";
    // The point's type is not shown: no environment.
    EXPECT_EQ(off(Bro_popup::edi_act_rec, creator), "undo_delete show_environment remove_manipulator edit_icon");
    // The current action is still the creator, so the manipulator has all of these entries off.
    // Once it becomes current itself, remove_manipulator is the one entry that turns available,
    // and locking it brings back the full list, although the user callback is still to be called.
    EXPECT_EQ(off(Bro_popup::edi_act_rec, moved), all);
    state.action = moved;
    EXPECT_EQ(off(Bro_popup::edi_act_rec, moved),
              "redefine name layer delete undo_delete show_allsons show_sons show_ancestors show_environment "
              "remove_action user_attribs tooltip edit_icon");
    state.locked = moved;
    EXPECT_EQ(off(Bro_popup::edi_act_rec, moved), all);
    EXPECT_TRUE(bro_popup_rules(Bro_popup::edi_act_rec, moved).call_user_callback);

    state.action = creator;
    // Indirect selection leaves "select" available and "set_obj_result" off. The browse reason set
    // next swaps the two, and for moved, which is not the current action, both are off.
    state.flags.select_indirect = true;
    EXPECT_EQ(off(Bro_popup::bro_act_rec, creator), "set_prop set_par set_obj_result show_environment edit_icon");
    state.flags.uda_browse_reason = uda_popup_set_result_obj;
    EXPECT_EQ(off(Bro_popup::bro_act_rec, creator), "set_prop set_par select show_environment edit_icon");
    EXPECT_EQ(off(Bro_popup::bro_act_rec, moved),
              "set_prop set_par set_obj_result select show_allsons show_sons show_ancestors show_environment "
              "edit_icon");
    frame_install_browser(nullptr, nullptr);
    fut_admin = admin;
}

} // namespace
