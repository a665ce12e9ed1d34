// The edit of a group copy started from one of its copies: the action's
// dialog remembers the entry of the copy's source, the repetition posts it
// once to the dialog, and the end of the action's dialog forgets what was
// not used. The copies are made by a program in the test's process; the
// dialog's edited object and the posting are stand-ins that record.

#include "obj_fixture.h"

#include "d2con_core/s_core_interfaces.h"
#include "d2con_core/s_star_position.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"

#include "basic_core/s_command_ui.h"
#include "basic_schema/basic_nodes_enums.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "kex/kex_program.h"
#include "pcl/pcl.h"
#include "runtime/zor_scoped_interface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// a, b: named points, u: a point without a name; "res" holds two copies
// of each moved by (10 1), "mir" one mirrored copy of b and u at x = 0.
const char* const program = R"kex(o = search_obj("origin", model())
function pt(x, y)
  return (point_relative(o, length_absolute(x), length_absolute(y)))
end
a = pt(1, 0)
name(a, "a")
b = pt(2, 0)
name(b, "b")
u = pt(3, 0)
name(u, "u")
v = vector_pointpoint(pt(0, 0), pt(10, 1))
r = group_copy(number_absolute(2), string_absolute("_c"), string_absolute("res"), v, {a, b, u})
m = line_pointpointendless(search_obj("zero_length", model()), {"solid", 0.5}, pt(0, 0), pt(0, 1))
r = group_copymirror(string_absolute("_m"), string_absolute("mir"), m, {b, u})
)kex";

class Edited : public D2con_core_display_interface {
public:
    Zor_object* object = nullptr;
    Zor_object* edited_object() override { return object; }
};

class Posted : public Basic_command_ui_interface {
public:
    std::vector<Zor_object*> objects;
    zor_boolean post_star_position(Zor_object* object) override
    {
        objects.push_back(object);
        return true;
    }
};

Zor_object* named(const char* name) { return dbm_get_active_basket()->find_object_by_name(name); }

class GroupCopyEdit : public testing::Test {
protected:
    void SetUp() override
    {
        obj_register();
        pcl_link_units();
        testing::internal::CaptureStdout();
        const int status = kex_run_program_text(program);
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_EQ(status, 0) << out;
        previous_ui_ = basic_install_command_ui(&posted_, "test");
    }
    void TearDown() override { basic_install_command_ui(previous_ui_, "test"); }

    // The dialog runs the action's hooks while it edits `object`, as it
    // reaches the repetition: the objects the repetition posted.
    std::vector<Zor_object*> edit(Zor_object* object, zor_node_rec* star, const Dbm_reason* reason,
                                  bool action_ends_first = false)
    {
        posted_.objects.clear();
        Zor_action* action = object->get_is_created_by();
        EXPECT_NE(action, nullptr);
        if (action == nullptr)
            return {};
        edited_.object = object;
        action->PRE_ACTION(reason);
        if (action_ends_first)
            action->POST_ACTION(reason);
        Zor_par* repetition = action->find_par(star);
        EXPECT_NE(repetition, nullptr);
        if (repetition != nullptr)
            repetition->PRE_ACTION(action, reason);
        action->POST_ACTION(reason);
        EXPECT_FALSE(d2con_star_position_held(action)) << "nothing stays remembered";
        edited_.object = nullptr;
        return posted_.objects;
    }

    Edited edited_;
    Zor_scoped_interface<D2con_core_display_interface> installed_{&edited_, "test"};
    Posted posted_;
    Basic_command_ui_interface* previous_ui_ = nullptr;
};

}  // namespace

TEST_F(GroupCopyEdit, TheRepetitionGoesToTheEntryOfTheEditedCopysSource)
{
    const struct {
        const char* edited;
        zor_node_rec* star;
        const char* posted;
    } cases[] = {
        {"a_c.1", &n_d2con_group_copy_st, "a"},
        {"b_c.2", &n_d2con_group_copy_st, "b"},
        {"u_c.1", &n_d2con_group_copy_st, "u"},
        {"u_m.1", &n_d2con_group_copymirror_st, "u"},
    };
    for (const auto& c : cases) {
        Zor_object* edited = named(c.edited);
        ASSERT_NE(edited, nullptr) << c.edited;
        EXPECT_EQ(edit(edited, c.star, &dbm_pre_or_post_for_dialog), std::vector<Zor_object*>{named(c.posted)})
            << c.edited;
    }
}

TEST_F(GroupCopyEdit, NothingIsPostedOutsideAnEditOfACopyOrOnceTheActionsDialogEnded)
{
    Zor_object* copy = named("b_c.1");
    ASSERT_NE(copy, nullptr);
    // A program runs the hooks with its own reason.
    EXPECT_TRUE(edit(copy, &n_d2con_group_copy_st, &dbm_pre_or_post_for_kex).empty());
    // The result group is no copy: it stands for no entry.
    EXPECT_TRUE(edit(named("res"), &n_d2con_group_copy_st, &dbm_pre_or_post_for_dialog).empty());
    // The action's dialog ended before the repetition was reached.
    EXPECT_TRUE(edit(copy, &n_d2con_group_copy_st, &dbm_pre_or_post_for_dialog, true).empty());
    // The dialog in another mode names no edited object.
    posted_.objects.clear();
    Zor_action* action = copy->get_is_created_by();
    action->PRE_ACTION(&dbm_pre_or_post_for_dialog);
    EXPECT_FALSE(d2con_star_position_held(action));
    action->find_par(&n_d2con_group_copy_st)->PRE_ACTION(action, &dbm_pre_or_post_for_dialog);
    EXPECT_TRUE(posted_.objects.empty());
}

TEST_F(GroupCopyEdit, EachCopyActionNamesItsRepetitionAndTheMemberForUserObjectsAndTakesTheEndOfItsEvaluation)
{
    const struct {
        const char* copy;
        zor_node_rec* star;
        zor_node_rec* user_member;
    } cases[] = {
        {"a_c.1", &n_d2con_group_copy_st, &n_d2con_group_copy_st_set_usr},
        {"u_m.1", &n_d2con_group_copymirror_st, &n_d2con_group_copymirror_st_set_usr},
    };
    for (const auto& c : cases) {
        Zor_object* copy = named(c.copy);
        ASSERT_NE(copy, nullptr) << c.copy;
        Zor_action* action = copy->get_is_created_by();
        zor_node_rec* answer = nullptr;
        EXPECT_TRUE(action->handle_node_event(&n_basic_icon_star_t, &answer)) << c.copy;
        EXPECT_EQ(answer, c.star) << c.copy;
        answer = nullptr;
        EXPECT_TRUE(action->handle_node_event(&n_basic_icon_star_b, &answer)) << c.copy;
        EXPECT_EQ(answer, c.user_member) << c.copy;
        answer = nullptr;
        EXPECT_FALSE(action->handle_node_event(&n_basic_icon_star_insert, &answer)) << c.copy;
        EXPECT_EQ(answer, nullptr) << c.copy;
        // The end of an evaluation, executed or not, is taken.
        for (zor_boolean executed : {true, false})
            EXPECT_TRUE(action->handle_node_event(&n_basic_basic_multi_purpos_post_eval, &executed)) << c.copy;
    }
}
