// Which entries of a browser cell's popup menu are offered for the pressed
// item and the dialog's state.

#include <gtest/gtest.h>

#include "bro_fixture.h"

#include "frame/bro_columns.h"
#include "frame/bro_hooks.h"
#include "frame/bro_popups.h"

#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"
#include "runtime/fut.h"

#include <map>
#include <string>

namespace {

class Dialog_state : public Frame_browser_interface {
public:
    zor_node_rec* current_object_node() override { return type; }
    zor_node_rec* current_action_node() override { return action; }
    zor_node_rec* current_par_node() override { return par; }
    zor_node_rec* current_action_group_node() override { return group; }
    Bro_dialog_flags dialog_flags() override { return flags; }
    void popup_set_sensitive(zor_node_rec*, const char* element, zor_boolean on) override { set[element] = on; }

    zor_node_rec* type = nullptr;
    zor_node_rec* action = nullptr;
    zor_node_rec* par = nullptr;
    zor_node_rec* group = nullptr;
    Bro_dialog_flags flags;
    std::map<std::string, bool> set;
};

class Popup_test : public Browser_test {
protected:
    void SetUp() override
    {
        Browser_test::SetUp();
        frame_install_browser(&state, "tests");
        admin = fut_admin;
        fut_admin = true;
    }
    void TearDown() override
    {
        fut_admin = admin;
        frame_install_browser(nullptr, nullptr);
        Browser_test::TearDown();
    }
    // The insensitive entries, blank separated.
    static std::string off(Bro_popup p, void* item)
    {
        std::string out;
        for (const auto& [name, on] : bro_popup_rules(p, item).elements)
            if (!on)
                out += (out.empty() ? "" : " ") + name;
        return out;
    }
    zor_node_rec* n(const char* name) { return bro().find(name); }

    Dialog_state state;
    zor_boolean admin = false;
};

TEST_F(Popup_test, OptionalEntriesOfCreationParameters)
{
    state.action = bro().a_circle_cr;
    struct Case {
        const char* par;
        const char* off;
    } cases[] = {
        {"c", "name optional_off edit_KEX_file"},
        {"opt", "name optional_on edit_KEX_file"},                // already optional
        {"pt", "name optional_on optional_off edit_KEX_file"},    // in a repetition
        {"p1", "name optional_off edit_KEX_file"},                // in an alternative only
        {"choice", "name optional_off edit_KEX_file"},            // an alternative of simple parameters
        {"sz", "name optional_on optional_off edit_KEX_file"},    // the last mandatory member of its sequence
        {"sx", "name optional_off edit_KEX_file"},
        {"pts", "name optional_on optional_off edit_KEX_file"},   // no object or value parameter
        {"centre", "name optional_on optional_off edit_KEX_file"} // an objval
    };
    for (const Case& c : cases)
        EXPECT_EQ(off(Bro_popup::cre_par, n(c.par)), c.off) << c.par;

    // The others of the sequence made optional: sx is its last mandatory member.
    dbm_node_set_attribute(n("inner"), att_par_hatch_optional, true);
    dbm_node_set_attribute(n("sy"), att_par_hatch_optional, true);
    EXPECT_EQ(off(Bro_popup::cre_par, n("sx")), "name optional_on optional_off edit_KEX_file");

    // The name is offered for the object parameter asked for now, unless a
    // name dialog is open.
    state.par = n("c");
    EXPECT_EQ(off(Bro_popup::cre_par, n("c")), "optional_off edit_KEX_file");
    state.flags.in_set_name = true;
    EXPECT_EQ(off(Bro_popup::cre_par, n("c")), "name optional_off edit_KEX_file");
}

TEST_F(Popup_test, PickEntriesOfBrowsedParameters)
{
    EXPECT_EQ(off(Bro_popup::bro_par, n("centre")), "set_prop set_par select");
    EXPECT_EQ(off(Bro_popup::bro_par, n("c")), "set_prop set_par select");
    state.flags.select_indirect = true;
    EXPECT_EQ(off(Bro_popup::bro_par, n("c")), "set_prop set_par");
    state.par = n("c");
    state.flags.udot_browse_reason = udot_popup_set_prop;
    EXPECT_EQ(off(Bro_popup::bro_par, n("c")), "set_par select");
    state.flags.udot_browse_reason = udot_popup_no;
    state.flags.uda_browse_reason = uda_popup_set_par;
    EXPECT_EQ(off(Bro_popup::bro_par, n("c")), "set_prop select");
    // A repetition is no parameter to pick.
    state.par = n("pts");
    state.flags.uda_browse_reason = uda_popup_no;
    EXPECT_EQ(off(Bro_popup::bro_par, n("pts")), "set_prop set_par");
}

TEST_F(Popup_test, ObjectTypeEntriesFollowSubclassesAndTheCurrentType)
{
    const Bro_schema& s = bro();
    EXPECT_EQ(off(Bro_popup::del_obj, s.o_circle), "sub_objects top_object base_object");
    EXPECT_EQ(off(Bro_popup::del_obj, s.o_shape), "top_object base_object");
    EXPECT_EQ(off(Bro_popup::del_sub_obj, s.o_shape), "");
    EXPECT_EQ(off(Bro_popup::edi_sub_obj, s.o_shape), "sub_objects");
    state.type = s.o_shape;
    EXPECT_EQ(off(Bro_popup::edi_sub_obj, s.o_shape), "");
    EXPECT_EQ(off(Bro_popup::bro_obj, s.o_shape), "top_object base_object");

    // Creating below shape: circle is a subclass, pair is not.
    EXPECT_EQ(off(Bro_popup::cre_sub_obj, s.o_circle), "sub_objects name cancel_action tooltip");
    EXPECT_EQ(off(Bro_popup::cre_sub_obj, s.o_pair), "sub_objects top_object base_object name cancel_action tooltip");
    EXPECT_EQ(off(Bro_popup::cre_sub_obj, s.o_shape), "");
    state.flags.in_set_tooltip = true;
    EXPECT_EQ(off(Bro_popup::cre_sub_obj, s.o_shape), "tooltip");
}

TEST_F(Popup_test, ActionEntriesOfTheCreationDialog)
{
    const Bro_schema& s = bro();
    EXPECT_EQ(off(Bro_popup::cre_recurs_act, bro_marker_node("abs")), "");
    EXPECT_EQ(off(Bro_popup::cre_recurs_act, s.a_circle_grow), "name cancel_action");
    state.action = s.a_circle_grow;
    EXPECT_EQ(off(Bro_popup::cre_recurs_act, s.a_circle_grow), "");
    EXPECT_EQ(off(Bro_popup::cre_recurs_act_no_name, s.a_circle_grow), "name cancel_action");
    // The current action without a result has nothing to name.
    EXPECT_EQ(off(Bro_popup::cre_act_or_obj, s.a_circle_grow), "sub_objects name edit_KEX_file tooltip");
    EXPECT_EQ(off(Bro_popup::cre_act_or_obj, s.a_shape_move),
              "sub_objects name cancel_action edit_KEX_file tooltip");
    EXPECT_EQ(off(Bro_popup::cre_actgr, nullptr), "edit_action_group remove_action_group");
}

TEST_F(Popup_test, OnlyAdministratorsEditIcons)
{
    fut_admin = false;
    for (Bro_popup p : {Bro_popup::bro_par, Bro_popup::cre_act, Bro_popup::edi_par, Bro_popup::del_obj})
        EXPECT_FALSE(bro_popup_rules(p, nullptr).sensitive("edit_icon"));
    // Without a counted cell every other entry stays offered.
    EXPECT_EQ(off(Bro_popup::bro_obj, nullptr), "edit_icon");

    Recording_column column;
    column.show(dui_lin_down_node_expl_col_meth, bro().group);
    dui_create_cre_act_popup(&column, nullptr, 5, 5);
    EXPECT_EQ(state.set["edit_icon"], false);
    EXPECT_TRUE(dbm_node_has_attribute(bro().icons, 0x1)) << "the icon enumeration is hidden";
    fut_admin = true;
    dui_create_cre_act_popup(&column, nullptr, 5, 5);
    EXPECT_EQ(state.set["edit_icon"], true);
    EXPECT_FALSE(dbm_node_has_attribute(bro().icons, 0x1));
}

TEST_F(Popup_test, APopupOnTheClosingMarkerDoesNotLookLikeAClick)
{
    Recording_column column;
    column.show(dui_pars_no_props_col_meth, bro().a_circle_cr);
    click_on_star_b = false;
    state.action = bro().a_circle_cr;
    // Position 5 is the closing marker of the repetition; row 5 starts at 4 * 29.
    dui_create_cre_par_popup(&column, nullptr, 5, 4 * 29 + 5);
    EXPECT_FALSE(click_on_star_b);
    EXPECT_EQ(state.set["optional_on"], false) << "the repetition itself is no simple parameter";
    // Below the last cell nothing is decoded: only the icon rule applies.
    dui_create_cre_par_popup(&column, nullptr, 5, 20 * 29);
    EXPECT_EQ(state.set["optional_on"], true);
}

} // namespace
