// The feedback of a user-defined action's parameters in the dialog: a
// parameter that stands for a property or an action parameter of the
// definition hands the values given so far into the definition and lets
// the target's own control work there (the definition the active basket),
// then brings the target's result back; a parameter served by the action's
// program calls its show, draft and cursor procedures, and the cursor
// routines it installs open the scope of the program's cursor shapes.
// The targets here are recording stand-ins whose controls double a value.

#include "bas_display.h"
#include "bas_fixture.h"
#include "bas_targets.h"

#include "basic_core/o_user.h"
#include "basic_core/s_ud_forms.h"
#include "basic_core/s_uda_par_controls.h"
#include "basic_core/s_uda_run.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_ud_definition.h"
#include "basic_core/v_uda_rec.h"
#include "basic_records/v_dreal.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/dbm_models.h"
#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "kex/kex_program.h"
#include "runtime/mes_print.h"
#include "runtime/zor_pick_coord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

void record(const char* what, const void* owner, Zor_par* par)
{
    // Logged before the doubling, so the entry holds the value as it was handed in: for 1.5 the
    // log says 1.5 and the parameter ends at 3.
    bas_target_calls().push_back(Bas_target_call{what, owner, nullptr, dbm_get_active_basket(), bas_dreal_of(par)});
    if (par != nullptr)
        bas_set_dreal(par, 2 * bas_dreal_of(par));
}

// The targets' controls; the drafts hand back a node list, the cursor
// installs a routine of its own.
void target_routine(_XDisplay*, unsigned long, _XGC*, double, double, void*) {}
// The list is made only to see whether it gets out: the draft test expects its own node pointer to
// stay null.
void draft_par(Zor_par* par, Zor_action* action, zor_viewport_coord*, zor_viewport_coord*, zor_node_list_rec** nodes,
               zor_boolean*)
{
    record("draft par", action, par);
    *nodes = dbm_new_nodelist(&n_basic_dreal);
}
void draft_prop(Zor_par* par, Zor_object* object, zor_viewport_coord*, zor_viewport_coord*, zor_node_list_rec** nodes,
                zor_boolean*)
{
    record("draft prop", object, par);
    *nodes = dbm_new_nodelist(&n_basic_dreal);
}
// Serves as the cursor control of both kinds. With an action it is a parameter's cursor, without
// one it is a property's, and the owner logged changes accordingly.
void cursor(Zor_par* par, zor_boolean, Zor_action* action, Zor_object* object, Zor_window*, _XGC*,
            Basic_prop_cursor_routine* move, Basic_prop_cursor_routine*, void**, void**, zor_boolean,
            const Dbm_reason*)
{
    record(action != nullptr ? "cursor par" : "cursor prop", action != nullptr ? static_cast<const void*>(action)
                                                                               : static_cast<const void*>(object),
           par);
    *move = &target_routine;
}
// Passes no parameter to record(), so a show doubles nothing; only its owner and the active basket
// are of interest.
void show_par(Zor_par*, Zor_action* action, zor_boolean, Zor_viewport_window*, const Dbm_reason*)
{
    record("show par", action, nullptr);
}
void show_prop(zor_node_rec*, Zor_object* object, zor_boolean, Zor_viewport_window*, const Dbm_reason*)
{
    record("show prop", object, nullptr);
}

// The parameters of the definition: their pre and post actions double
// their value, a selection gives them a value of their own.
class Target_par : public Zor_par {
public:
    // Sets a fixed 42 instead of doubling, so the selecting test can tell a value made here from
    // one handed in.
    zor_boolean SELECT(Zor_action* action) override
    {
        record("select", action, nullptr);
        bas_set_dreal(this, 42);
        return true;
    }
    // The overloads for an action and for an object log different names, which shows whether the
    // target was treated as an action's parameter or as an object's property.
    void PRE_ACTION(Zor_action* a, const Dbm_reason*) override { record("pre par", a, this); }
    void POST_ACTION(Zor_action* a, const Dbm_reason*) override { record("post par", a, this); }
    void PRE_ACTION(Zor_object* o, const Dbm_reason*) override { record("pre prop", o, this); }
    void POST_ACTION(Zor_object* o, const Dbm_reason*) override { record("post prop", o, this); }
};
// Given to the node spec of "size" and "reading", so the definition's own parameters are of this
// class while those of the user action are not.
Zor_par* make_target(zor_node_rec*) { return new Target_par; }

// The cursor shapes a program draws, as "line x1 y1 x2 y2" or "rect x y w h".
struct Drawing : Basic_uda_cursor_interface {
    std::vector<std::string> shapes;
    // Filled along with the shapes, so a test can check that each shape went to the window the
    // cursor routine was called with.
    std::vector<void*> windows;
    void draw_line(void*, void* window, void*, int x1, int y1, int x2, int y2) override
    {
        windows.push_back(window);
        shapes.push_back("line " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
                         std::to_string(y2));
    }
    void draw_rectangle(void*, void* window, void*, int x, int y, int w, int h) override
    {
        windows.push_back(window);
        shapes.push_back("rect " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
                         std::to_string(h));
    }
    // A fixed press at 10, 20. It is where the dragged line starts in the expected shapes.
    bool press(void*, double* x, double* y, void** window) override
    {
        *x = 10;
        *y = 20;
        *window = press_window;
        return true;
    }
    // The pointer is only cast, never followed, so the address of a plain int can stand in for a
    // window.
    Zor_viewport_window* viewport_of(Zor_window* window) override
    {
        return reinterpret_cast<Zor_viewport_window*>(window);
    }
    // Knows a position for the picked parameter alone and refuses the others, so a position passed
    // on can only have come from that one.
    bool par_pick_position(Zor_par* par, zor_pick_coord* coord) override
    {
        if (par != picked)
            return false;
        coord->pick_vpc.x = 11;
        return true;
    }
    // Keeps only the x coordinate, which is enough to recognise the 11 set by par_pick_position().
    void push_par_pick_position(Zor_par* par, const zor_pick_coord& coord) override
    {
        pushed.emplace_back(par, coord.pick_vpc.x);
    }
    void* press_window = nullptr;
    Zor_par* picked = nullptr;  // the parameter the dialog has a pick position of
    std::vector<std::pair<Zor_par*, double>> pushed;
};

// The program of the action: its procedures print what they were given.
const char* const program = R"(function show_par_spot(action, par, vp, on, reason)
  `show ` [on] nl
end
function draft_par_spot(action, par, sel)
  `draft ` [valid(sel)] nl
  return (answer)
end
function move_cursor_par_spot(action, par, vp, x, y, reason)
  `move ` [x] ` ` [y] nl
  point_cursor(x, y)
end
function drag_cursor_par_spot(action, par, vp, x, y, reason)
  drag_line_cursor(x, y)
end
)";

// The definition lives in its own model and action_ in the user's model. par() reads the user's
// side, definition_size() and definition_reading() the other, so a test can tell where a value has
// arrived.
class Uda_par_controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        bas_register_and_start();
        scratch_ = fs::current_path() / "uda_par_controls";
        // Whatever an earlier run left in the directory is removed before it serves as the place
        // for temporary files.
        fs::remove_all(scratch_);
        fs::create_directories(scratch_);
        ::setenv("TMPDIR", scratch_.c_str(), 1);
        // The log is global and would otherwise still hold the calls of the test before.
        bas_target_calls().clear();
        model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
        dbm_set_active_basket(model_->get_user_rec());

        // What the definition holds: an object of the type "tool" with the
        // property "size", an action "gauge" with the parameter "reading".
        auto* target_spec = dots_.builder.spec<Zor_par_node_spec>(
            &make_target, reinterpret_cast<zor_fref_par_control>(&show_par),
            reinterpret_cast<zor_fref_par_control>(&show_prop), reinterpret_cast<zor_fref_par_control>(&cursor),
            reinterpret_cast<zor_fref_par_control>(&cursor), reinterpret_cast<zor_fref_par_control>(&draft_par),
            reinterpret_cast<zor_fref_par_control>(&draft_prop));
        tool_ = dots_.builder.make(nullptr, "tool", appl_objects_of_application, att_object_user);
        dots_.builder.header(tool_, 6);
        size_ = dots_.builder.par(nullptr, tool_, 1, "size", appl_ref_value_of_par, &n_basic_dreal, 0, target_spec);
        gauge_ = dots_.builder.make(nullptr, "gauge", appl_actions_of_application, att_action_void, nullptr,
                                    dots_.builder.spec<Zor_action_node_spec>(&bas_make_gauge));
        dots_.builder.header(gauge_, 2);
        reading_ =
            dots_.builder.par(nullptr, gauge_, 2, "reading", appl_ref_value_of_par, &n_basic_dreal, 0, target_spec);
        // Refers to an object of the type "tool". The selecting test needs it: a pick position of
        // the object has to find this parameter.
        on_ = dots_.builder.par(nullptr, gauge_, 2, "on", appl_ref_object_of_par, tool_);

        record_ = static_cast<Basic_uda_rec*>(dbm_new_value(&n_basic_uda_rec));
        record_->create_definition(0, 0, true);
        // Put back to its default so that no definition counts as being in progress while the
        // tests run the action.
        basic_current_uda() = Basic_ud_current{};
        auto* no_result = new Basic_uda_result;
        no_result->kind = Basic_uda_result::none;
        // The result was made with new and is not deleted here once it has been handed to the
        // record.
        record_->set_result(no_result, 0);
        // Ties the record to its node, so that code that has only the node can find the
        // definition.
        dbm_add_info_to_node(record_->node, glob_udot_or_uda_info_id,
                             static_cast<Zor_user_definition_rec*>(record_));
        record_->with_kex = true;
        // The first line sets the answer that draft_par_spot returns. Tests change the outcome of
        // a draft by exchanging just this line and keeping the procedures.
        record_->source = (std::string("answer = true\n") + program).c_str();
        // Made in the definition's basket, like the gauge action below, because both are targets
        // inside the definition and not things of the user's model.
        tool_object_ = dbm_object_spec(&n_basic_user)->make_inst(record_->basket, nullptr, 0, nullptr, tool_);
        gauge_action_ = dbm_create_pseudo_interactive_action(record_->basket, gauge_);
        ASSERT_NE(gauge_action_, nullptr);
        bas_set_dreal(gauge_action_->find_par(reading_), 0);
        // Makes "on" use the same object that object_par_ stands for, which is the link a pick
        // position follows.
        ASSERT_TRUE(gauge_action_->find_par(on_)->set_object(tool_object_));
        ASSERT_TRUE(gauge_action_->close(false, false));

        // The order of the four matters: object, size, reading, spot. Selecting through "reading"
        // first hands over what stands before it.
        object_par_ = append(prop_or_par_obj, tool_object_, nullptr, nullptr);
        size_par_ = append(prop_or_par_obj_prop, tool_object_, nullptr, size_);
        reading_par_ = append(prop_or_par_act_par, nullptr, gauge_action_, reading_);
        // Has neither an object nor an action behind it, so its controls have no target and go to
        // the program's procedures.
        spot_par_ = append(prop_or_par_node, nullptr, nullptr, &n_basic_dreal);
        // The procedures are found by the parameter's name: "move_cursor_par_" and "spot" make
        // move_cursor_par_spot.
        dbm_rename_node(spot_par_, "spot");

        // The user's model is made active again before the action is created, so that tests can
        // expect the same basket after every control.
        dbm_set_active_basket(model_->get_user_rec());
        action_ = dbm_create_pseudo_interactive_action(model_->get_user_rec(), record_->node);
        ASSERT_NE(action_, nullptr);
        // The interface installed before is kept, because TearDown has to put it back before
        // drawing_ goes.
        previous_drawing_ = basic_install_uda_cursor(&drawing_, "uda parameter controls test");
    }
    void TearDown() override
    {
        basic_install_uda_cursor(previous_drawing_, "uda parameter controls test");
        // Comes before the model is freed, as the action whose program is released lives in that
        // model.
        basic_uda_release_program(action_);
        dbm_free_object(model_, 1);
        // Read while the record still exists: the basket is reached through it, and the record is
        // deleted before this model is freed.
        Zor_object* definition_model = record_->basket->get_owner();
        basic_ud_free_tree(record_->node);
        // The tree has just been freed, so the record must not still point to it when it is
        // deleted.
        record_->node = nullptr;
        delete record_;
        dbm_free_object(definition_model, 1);
        ::unsetenv("TMPDIR");
    }

    // Adds one parameter to the definition and returns its node, which is the record's last one
    // after the append. EXPECT is used because ASSERT cannot return from a function with a result.
    zor_node_rec* append(int32_t kind, Zor_object* object, Zor_action* action, zor_node_rec* node)
    {
        prop_or_par_info_rec* d = Basic_prop_or_par_rec::new_item();
        d->kind = kind;
        d->object = object;
        d->action = action;
        d->node = node;
        // Only a parameter behind an action has one to look up; for an object, a property or a
        // plain node it stays null.
        d->par = action != nullptr ? action->find_par(node) : nullptr;
        EXPECT_TRUE(record_->append_par(d, 0, false));
        return record_->last_par;
    }
    Zor_par* par(const zor_node_rec* node) const { return action_->find_par(node); }
    // Gives -1 when the object does not yield the property. No test expects -1, so a failed read
    // cannot pass for a value.
    double definition_size() const
    {
        Basic_dreal size;
        return tool_object_->GET_PROPERTY(size_, &size) ? size.data : -1;
    }
    double definition_reading() const { return bas_dreal_of(gauge_action_->find_par(reading_)); }
    static bool contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    Bas_display display_;
    // Holds the builder that made "tool" and "gauge". TearDown frees the objects of these types
    // before the members are destroyed.
    Bas_dots dots_;
    Drawing drawing_;
    Basic_uda_cursor_interface* previous_drawing_ = nullptr;
    fs::path scratch_;
    Zor_object* model_ = nullptr;
    zor_node_rec* tool_ = nullptr;
    zor_node_rec* size_ = nullptr;
    zor_node_rec* gauge_ = nullptr;
    zor_node_rec* reading_ = nullptr;
    zor_node_rec* on_ = nullptr;
    // Owned by the fixture: its node is freed and detached first, then the record itself is
    // deleted in TearDown.
    Basic_uda_rec* record_ = nullptr;
    Zor_object* tool_object_ = nullptr;
    Zor_action* gauge_action_ = nullptr;
    zor_node_rec* size_par_ = nullptr;
    zor_node_rec* reading_par_ = nullptr;
    zor_node_rec* spot_par_ = nullptr;
    zor_node_rec* object_par_ = nullptr;
    // The user's execution of the defined action. Its parameters are the ones the controls are
    // called with.
    Zor_action* action_ = nullptr;
};

}  // namespace

TEST_F(Uda_par_controls, TheParametersNodesCarryTheControlsAndTheirParametersAreTheGenericOnes)
{
    for (const zor_node_rec* node : {size_par_, reading_par_, spot_par_, object_par_}) {
        const Zor_par_node_spec* spec = dbm_par_spec(node);
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(spec->show_control_par,
                  reinterpret_cast<zor_fref_par_control>(&basic_user_dummy_show_control_routine_par));
        EXPECT_EQ(spec->cursor_control_par,
                  reinterpret_cast<zor_fref_par_control>(&basic_user_dummy_cursor_control_routine_par));
        EXPECT_EQ(spec->draft_control_par,
                  reinterpret_cast<zor_fref_par_control>(&basic_user_dummy_draft_control_routine_par));
        // The class is the generic one and not Target_par: the target's class is used in the
        // definition only.
        EXPECT_EQ(bas_class_of(par(node)), "(anonymous namespace)::Basic_user_dummy_par");
    }
}

TEST_F(Uda_par_controls, ADraftPreOrPostActionWorksOnTheTargetWithTheGivenValuesAndBringsTheResultBack)
{
    enum class Operation { pre, post, draft };
    struct Case {
        const char* name;
        Operation operation;
        // Chooses both the edited parameter and the owner expected in the log: the gauge action
        // when true, the tool object when false.
        bool of_parameter;  // else the definition object's property
        const char* seen;
    };
    const Case cases[] = {
        {"draft, object property", Operation::draft, false, "draft prop"},
        {"draft, action parameter", Operation::draft, true, "draft par"},
        {"pre, object property", Operation::pre, false, "pre prop"},
        {"post, object property", Operation::post, false, "post prop"},
        {"pre, action parameter", Operation::pre, true, "pre par"},
        {"post, action parameter", Operation::post, true, "post par"},
    };
    // Only its address is used, as a viewport that is passed through.
    int viewport_stand_in = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bas_target_calls().clear();
        Zor_par* size = par(size_par_);
        Zor_par* reading = par(reading_par_);
        // Set anew in every round, because the round before doubled one of the two.
        bas_set_dreal(size, 1.5);
        bas_set_dreal(reading, 4);
        Zor_par* edited = c.of_parameter ? reading : size;
        zor_viewport_coord first{1, 2, &viewport_stand_in};
        zor_viewport_coord second{3, 4, &viewport_stand_in};
        // Starts null and must end null, although the drafting target makes a list of its own.
        zor_node_list_rec* nodes = nullptr;
        zor_boolean ok = true;
        switch (c.operation) {
        // The pre action runs with the dialog's reason and the post action with the script's, so
        // the hand-over is seen under both.
        case Operation::pre: edited->PRE_ACTION(action_, &dbm_pre_or_post_for_dialog); break;
        case Operation::post: edited->POST_ACTION(action_, &dbm_pre_or_post_for_kex); break;
        case Operation::draft:
            basic_user_dummy_draft_control_routine_par(edited, action_, &first, &second, &nodes, &ok);
            break;
        }

        // Exactly one call: the other parameter's value goes into the definition without any of
        // its target's hooks running.
        ASSERT_EQ(bas_target_calls().size(), 1u);
        EXPECT_EQ(bas_target_calls().front().what, c.seen);
        EXPECT_EQ(bas_target_calls().front().owner, c.of_parameter ? static_cast<const void*>(gauge_action_)
                                                                   : static_cast<const void*>(tool_object_));
        EXPECT_EQ(bas_target_calls().front().active, record_->basket) << "the definition is the active basket";
        EXPECT_EQ(bas_target_calls().front().value, c.of_parameter ? 4 : 1.5) << "the given value reached the target";
        EXPECT_EQ(nodes, nullptr) << "no node of the definition goes out";
        // Both given values went over, the edited one's result came back
        // (a property's object took it from its parameter).
        EXPECT_EQ(definition_size(), c.of_parameter ? 1.5 : 3);
        EXPECT_EQ(definition_reading(), c.of_parameter ? 8 : 4);
        EXPECT_EQ(bas_dreal_of(edited), c.of_parameter ? 8 : 3);
        // The parameter not edited keeps its given value on the user's side, so only the edited
        // one is fetched back.
        EXPECT_EQ(bas_dreal_of(c.of_parameter ? size : reading), c.of_parameter ? 1.5 : 4);
        EXPECT_EQ(dbm_get_active_basket(), model_->get_user_rec());
        EXPECT_EQ(tool_object_->get_master_action(), nullptr) << "a parameter sequence only for the duration";
        EXPECT_EQ(basic_uda_context().executing_action, nullptr);
        EXPECT_EQ(basic_uda_context().definition_model, nullptr);
        EXPECT_EQ(basic_uda_context().depth, 0);
        // Nothing of the hand-over stays for a later execution.
        EXPECT_EQ(basic_uda_context().marker, dbm_invalid_marker);
        EXPECT_TRUE(basic_uda_context().saved_values.empty());
    }
    // The post action of an unset parameter and the file's reason hand
    // nothing over.
    bas_target_calls().clear();
    // A loose parameter that does not belong to the action's own set. It has no value yet, and the
    // test has to delete it.
    Zor_par* unset = dbm_prepare_par(size_par_, false, action_);
    ASSERT_FALSE(unset->is_set());
    unset->POST_ACTION(action_, &dbm_pre_or_post_for_dialog);
    par(reading_par_)->PRE_ACTION(action_, &dbm_pre_or_post_for_file);
    delete unset;
    EXPECT_TRUE(bas_target_calls().empty());
}

TEST_F(Uda_par_controls, ACursorOrShowIsTheTargetsAndFetchesNothingBack)
{
    bas_set_dreal(par(size_par_), 7);
    bas_set_dreal(par(reading_par_), 3);
    Basic_prop_cursor_routine move = nullptr;
    Basic_prop_cursor_routine drag = nullptr;
    void* move_data = &move;
    void* drag_data = &drag;
    // The target doubles its 3 to 6 inside the definition. The user's parameter must still be 3
    // afterwards, which is how the test sees that a cursor fetches nothing back.
    basic_user_dummy_cursor_control_routine_par(par(reading_par_), true, action_, nullptr, nullptr, nullptr, &move,
                                                &drag, &move_data, &drag_data, true, &dbm_no_reason);
    basic_user_dummy_cursor_control_routine_par(par(size_par_), true, action_, nullptr, nullptr, nullptr, &move,
                                                &drag, &move_data, &drag_data, true, &dbm_no_reason);
    // Asserted before the entries are indexed; a missing call would otherwise read past the end of
    // the log.
    ASSERT_EQ(bas_target_calls().size(), 2u);
    EXPECT_EQ(bas_target_calls()[0].what, "cursor par");
    EXPECT_EQ(bas_target_calls()[0].owner, gauge_action_);
    EXPECT_EQ(bas_target_calls()[0].value, 3);
    EXPECT_EQ(bas_target_calls()[1].what, "cursor prop");
    EXPECT_EQ(bas_target_calls()[1].owner, tool_object_);
    EXPECT_EQ(bas_target_calls()[1].value, 7);
    EXPECT_EQ(bas_target_calls()[1].active, record_->basket);
    EXPECT_EQ(move, &target_routine) << "the target decides the cursor";
    EXPECT_EQ(bas_dreal_of(par(reading_par_)), 3) << "the cursor fetches nothing back";
    EXPECT_EQ(bas_dreal_of(par(size_par_)), 7);
    EXPECT_EQ(basic_uda_context().cursor_par, nullptr) << "no cursor procedure is installed for a target";

    bas_target_calls().clear();
    basic_user_dummy_show_control_routine_par(par(reading_par_), action_, false, nullptr, &dbm_no_reason);
    basic_user_dummy_show_control_routine_par(par(size_par_), action_, false, nullptr, &dbm_no_reason);
    ASSERT_EQ(bas_target_calls().size(), 2u);
    EXPECT_EQ(bas_target_calls()[0].what, "show par");
    EXPECT_EQ(bas_target_calls()[0].owner, gauge_action_);
    EXPECT_EQ(bas_target_calls()[1].what, "show prop");
    EXPECT_EQ(bas_target_calls()[1].owner, tool_object_);
    EXPECT_EQ(bas_target_calls()[1].active, record_->basket);
    EXPECT_EQ(dbm_get_active_basket(), model_->get_user_rec());
    EXPECT_EQ(basic_uda_context().marker, dbm_invalid_marker);
}

TEST_F(Uda_par_controls, AParameterOfAnActionParameterSelectsThroughItWithTheEarlierParametersInTheDefinition)
{
    bas_set_dreal(par(size_par_), 2.5);
    // Only the object parameter has a pick position, and it stands before "reading" in the
    // definition.
    drawing_.picked = par(object_par_);
    EXPECT_TRUE(par(reading_par_)->SELECT(action_));
    ASSERT_EQ(bas_target_calls().size(), 1u);
    EXPECT_EQ(bas_target_calls().front().what, "select");
    EXPECT_EQ(bas_target_calls().front().owner, gauge_action_);
    EXPECT_EQ(definition_size(), 2.5) << "the parameter before it went into the definition";
    EXPECT_EQ(bas_dreal_of(par(reading_par_)), 42) << "what the target selected is the parameter's";
    // The pick position of the object parameter before it went to the
    // definition's parameter that uses the object it stands for.
    ASSERT_EQ(drawing_.pushed.size(), 1u);
    // "on" was given the tool object in SetUp, and object_par_ stands for the same object, so the
    // position moves from one to the other.
    EXPECT_EQ(drawing_.pushed.front().first, gauge_action_->find_par(on_));
    EXPECT_EQ(drawing_.pushed.front().second, 11);
    EXPECT_EQ(basic_uda_context().marker, dbm_invalid_marker);
    EXPECT_EQ(basic_uda_context().depth, 0);

    // A parameter standing for a property selects nothing.
    bas_target_calls().clear();
    EXPECT_FALSE(par(size_par_)->SELECT(action_));
    EXPECT_TRUE(bas_target_calls().empty());
}

TEST_F(Uda_par_controls, AParameterOfTheProgramDraftsAndShowsThroughItsProcedures)
{
    Zor_par* spot = par(spot_par_);
    ASSERT_FALSE(spot->is_set());
    Mes_print_capture out;
    // The flag reaches the procedure reversed: false here prints "show true", and true in the next
    // call prints "show false".
    basic_user_dummy_show_control_routine_par(spot, action_, false, nullptr, &dbm_no_reason);
    basic_user_dummy_show_control_routine_par(spot, action_, true, nullptr, &dbm_no_reason);
    EXPECT_TRUE(contains(out.text(), "show true\nshow false\n")) << out.text();

    // The procedure's answer is the draft's: a refused draft leaves the
    // value unset.
    zor_viewport_coord press{5, 6, nullptr};
    zor_viewport_coord release{7, 8, nullptr};
    zor_node_list_rec* nodes = nullptr;
    zor_boolean ok = true;
    // The program has already run with the old source, so it is released before the source is
    // exchanged; the next call then has to start from the new text.
    basic_uda_release_program(action_);
    record_->source = (std::string("answer = false\n") + program).c_str();
    basic_user_dummy_draft_control_routine_par(spot, action_, &press, &release, &nodes, &ok);
    EXPECT_FALSE(ok) << out.text();
    EXPECT_FALSE(spot->is_set());
    basic_uda_release_program(action_);
    record_->source = (std::string("answer = true\n") + program).c_str();
    // "ok" is still false from the refused draft, so a true afterwards must have been set by this
    // call.
    basic_user_dummy_draft_control_routine_par(spot, action_, &press, &release, &nodes, &ok);
    EXPECT_TRUE(ok) << out.text();
    EXPECT_TRUE(spot->is_set());
    // Both drafts print true: the procedure was given a valid selection the first time as well,
    // and the refusal came from its answer alone.
    EXPECT_TRUE(contains(out.text(), "draft true\ndraft true\n")) << out.text();
    EXPECT_TRUE(bas_target_calls().empty());
    EXPECT_EQ(basic_uda_context().depth, 0);
}

TEST_F(Uda_par_controls, TheCursorRoutinesOfTheProgramDrawOnlyWhileTheirProcedureRuns)
{
    Zor_par* spot = par(spot_par_);
    int viewport_stand_in = 0;
    auto* window = reinterpret_cast<Zor_window*>(&viewport_stand_in);
    // Both start with a foreign routine and non-null data, so the checks below can see that the
    // control replaced them.
    Basic_prop_cursor_routine move = &target_routine;
    Basic_prop_cursor_routine drag = &target_routine;
    void* move_data = &move;
    void* drag_data = &drag;
    basic_user_dummy_cursor_control_routine_par(spot, true, action_, nullptr, window, nullptr, &move, &drag,
                                                &move_data, &drag_data, true, &dbm_no_reason);
    ASSERT_EQ(move, &basic_uda_move_cursor);
    ASSERT_EQ(drag, &basic_uda_drag_cursor);
    EXPECT_EQ(move_data, nullptr);
    EXPECT_EQ(drag_data, nullptr);
    EXPECT_EQ(basic_uda_context().cursor_viewport, window);

    // The controller calls them with the X window's number.
    const std::uintptr_t x_window = 0x2a0001;
    // The press reports the same window number that the routines are called with, so press and
    // drag lie in one window.
    drawing_.press_window = reinterpret_cast<void*>(x_window);
    int display_stand_in = 0;
    auto* display = reinterpret_cast<_XDisplay*>(&display_stand_in);
    Mes_print_capture out;
    // The shapes use rounded coordinates: 100.4, 49.6 becomes 100, 50. That gives a cross reaching
    // 5 to each side and a square of 6 whose corner is at 97, 47.
    move(display, x_window, nullptr, 100.4, 49.6, move_data);
    // Draws the line from the press at 10, 20 to 30, 40 and a square of 6 around the end, with its
    // corner at 27, 37.
    drag(display, x_window, nullptr, 30, 40, drag_data);
    const std::vector<std::string> expected = {"line 95 50 105 50", "line 100 45 100 55", "rect 97 47 6 6",
                                               "line 10 20 30 40", "rect 27 37 6 6"};
    EXPECT_EQ(drawing_.shapes, expected) << out.text();
    // The procedure itself is given the coordinates unrounded; the rounding belongs to the
    // drawing.
    EXPECT_TRUE(contains(out.text(), "move 100.4 49.6\n")) << out.text();
    for (void* w : drawing_.windows)
        EXPECT_EQ(w, reinterpret_cast<void*>(x_window));
    EXPECT_EQ(basic_uda_context().display, nullptr) << "the scope ends with the procedure";

    // The same procedure called outside the cursor routine draws nothing.
    drawing_.shapes.clear();
    Basic_uda_call_args args;
    args.par = spot;
    args.x = 3;
    args.y = 4;
    // Calls the same procedure by prefix and parameter name, but without the display and window
    // that a cursor routine provides, so point_cursor complains instead of drawing.
    basic_uda_call_procedure(action_, record_, "move_cursor_par_", "spot", args);
    EXPECT_TRUE(drawing_.shapes.empty());
    EXPECT_TRUE(contains(out.text(), "point_cursor : out of scope !")) << out.text();

    // A parameter that goes takes the cursor target with it: the routines
    // the controller may still call find none.
    Zor_par* copy = dbm_prepare_par(spot_par_, false, action_);
    basic_user_dummy_cursor_control_routine_par(copy, true, action_, nullptr, window, nullptr, &move, &drag,
                                                &move_data, &drag_data, true, &dbm_no_reason);
    EXPECT_EQ(basic_uda_context().cursor_par, copy);
    // Deleting the parameter has to clear the cursor target, which would otherwise point to freed
    // memory when the controller calls the routine again.
    delete copy;
    EXPECT_EQ(basic_uda_context().cursor_par, nullptr);
    drawing_.shapes.clear();
    // "move" still holds the program's cursor routine; with no target left it must return without
    // drawing.
    move(display, x_window, nullptr, 5, 5, nullptr);
    EXPECT_TRUE(drawing_.shapes.empty());
}

TEST_F(Uda_par_controls, AnInconsistentDefinitionIsReportedByTheControlsName)
{
    // Belongs to no user action, so all three controls fail at their first lookup, the one from
    // the parameter's node to the action's node.
    zor_node_rec* stray = dots_.builder.make(nullptr, "stray", appl_ref_value_of_par, 0, &n_basic_dreal);
    Zor_par* outside = dbm_prepare_par(stray, false, nullptr);
    Zor_par* object = par(object_par_);
    zor_node_list_rec* nodes = nullptr;
    zor_boolean ok = true;
    Basic_prop_cursor_routine move = nullptr;
    Mes_print_capture out;
    // Runs the three controls on one parameter. The cursor gets null for the drag routine and both
    // data pointers, so a refusal has to come before anything is written through them.
    const auto all_three = [&](Zor_par* p) {
        basic_user_dummy_show_control_routine_par(p, action_, false, nullptr, &dbm_no_reason);
        basic_user_dummy_cursor_control_routine_par(p, true, action_, nullptr, nullptr, nullptr, &move, nullptr,
                                                    nullptr, nullptr, true, &dbm_no_reason);
        basic_user_dummy_draft_control_routine_par(p, action_, nullptr, nullptr, &nodes, &ok);
    };
    all_three(outside);
    all_three(object);
    // A parameter without description in an action without program.
    record_->with_kex = false;
    // Kept so that it can be attached again below; the node has to be whole when TearDown frees
    // the definition's tree.
    prop_or_par_info_rec* description = basic_ud_description_of(spot_par_);
    dbm_remove_info_from_node(spot_par_, glob_udot_or_uda_info_id);
    all_three(par(spot_par_));
    dbm_add_info_to_node(spot_par_, glob_udot_or_uda_info_id, description);
    const std::string text = out.take();
    struct Expected {
        const char* routine;
        const char* what;
        // False means that the message must be absent, so the one silent case is checked as
        // strictly as the reported ones.
        bool reported;
    };
    const Expected expected[] = {
        {"basic_user_dummy_show_control_routine_par", "Unable to find UDA node from par node !", true},
        {"basic_user_dummy_cursor_control_routine_par", "Unable to find UDA node from par node !", true},
        {"basic_user_dummy_draft_control_routine_par", "Unable to find UDA node from par node !", true},
        // An object of the definition is the dialog's: nothing to show.
        {"basic_user_dummy_show_control_routine_par", "Invalid par_info_rec for par node !", false},
        {"basic_user_dummy_cursor_control_routine_par", "Invalid par_info_rec for par node !", true},
        {"basic_user_dummy_draft_control_routine_par", "Invalid par_info_rec for par node !", true},
        {"basic_user_dummy_show_control_routine_par", "Unable to find par_info_rec from par node !", true},
        {"basic_user_dummy_cursor_control_routine_par", "Unable to find par_info_rec from par node !", true},
        {"basic_user_dummy_draft_control_routine_par", "Unable to find par_info_rec from par node !", true},
    };
    // The text looked for starts with the routine's name, so a message reported by one control
    // cannot count for another.
    for (const Expected& e : expected)
        EXPECT_EQ(contains(text, std::string(e.routine) + " --> " + e.what), e.reported)
            << e.routine << " " << e.what << "\n" << text;
    EXPECT_EQ(move, nullptr);
    EXPECT_TRUE(bas_target_calls().empty());
    EXPECT_EQ(dbm_get_active_basket(), model_->get_user_rec());
    delete outside;
}

// An execution inside an instance's property evaluation keeps what that
// evaluation saved: the evaluation's value of a definition parameter wins
// over the action's and stays saved until the evaluation ends; an
// outermost execution leaves nothing saved.
TEST_F(Uda_par_controls, AnExecutionInsideAPropertyEvaluationKeepsTheValuesTheEvaluationSaved)
{
    // A second action of the same definition. It holds 3 for "reading" while action_ holds 5, so
    // the value found in the definition tells whose was used.
    Zor_action* evaluated = dbm_create_pseudo_interactive_action(model_->get_user_rec(), record_->node);
    ASSERT_NE(evaluated, nullptr);
    bas_set_dreal(evaluated->find_par(reading_par_), 3);
    bas_set_dreal(par(reading_par_), 5);
    Basic_uda_context& c = basic_uda_context();
    {
        Basic_udot_prop_context& property = basic_udot_prop_context();
        // These two are in force only within the braces and make the code believe that an
        // instance's property is being evaluated; after them the execution is an outermost one.
        Basic_uda_keep<Zor_object*> instance(property.user_object, tool_object_);
        Basic_uda_keep<Zor_basket_rec*> definition(property.udot_template, record_->basket);
        // Puts the 3 into the definition and saves what was there before, which makes the single
        // entry in saved_values.
        basic_uda_transfer_par_value(basic_ud_description_of(reading_par_), evaluated->find_par(reading_par_), false);
        ASSERT_EQ(c.saved_values.size(), 1u);

        zor_boolean ok = true;
        action_->EXECUTE(ok);
        // The execution brings its own 5, but the parameter is already saved by the evaluation, so
        // the 3 stays.
        EXPECT_EQ(definition_reading(), 3);
        EXPECT_NE(c.marker, dbm_invalid_marker);
        // Still one entry: the execution neither saved the parameter a second time nor removed the
        // evaluation's entry.
        ASSERT_EQ(c.saved_values.size(), 1u);
        EXPECT_EQ(c.saved_values.front().object, tool_object_);
        EXPECT_FALSE(c.saved_values.front().done);
        // The evaluation is only played here, so the test itself gives back what it saved; the
        // second execution then starts with nothing pending.
        basic_uda_release_saved_values();
    }
    zor_boolean ok = true;
    action_->EXECUTE(ok);
    EXPECT_EQ(definition_reading(), 5);
    EXPECT_EQ(c.marker, dbm_invalid_marker);
    EXPECT_TRUE(c.saved_values.empty());
}

// A user object made, closed again or read from a file gives the pending
// transfers back, unless an instance's property evaluation or an action's
// execution is still using them; no other state change touches them.
TEST_F(Uda_par_controls, AUserObjectsCreationClosingOrReadingReleasesTheTransfersOnlyOutsideTheirUsers)
{
    Zor_action* evaluated = dbm_create_pseudo_interactive_action(model_->get_user_rec(), record_->node);
    ASSERT_NE(evaluated, nullptr);
    bas_set_dreal(evaluated->find_par(reading_par_), 3);
    Basic_uda_context& c = basic_uda_context();
    Basic_udot_prop_context& property = basic_udot_prop_context();
    // Brings about one pending transfer and checks it. An ASSERT in here leaves only the lambda,
    // not the test.
    const auto transfer = [&] {
        basic_uda_transfer_par_value(basic_ud_description_of(reading_par_), evaluated->find_par(reading_par_), false);
        ASSERT_NE(c.marker, dbm_invalid_marker);
        ASSERT_EQ(c.saved_values.size(), 1u);
    };
    struct Change {
        const char* name;
        // A plain function pointer, so the lambdas in the table below may capture nothing; the
        // object comes in as the argument.
        void (*run)(Basic_user*);
    };
    const Change changes[] = {
        {"create", [](Basic_user* u) { u->close(true, true); }},
        {"close", [](Basic_user* u) {
             u->close(false, true);
             u->close(true, true);
         }},
        {"read", [](Basic_user* u) {
             u->close(false, true);
             // The signal is sent by hand after a normal close, which plays the reading of an
             // object without needing a file.
             u->STATE_CHANGE(read_from_file_signal);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        transfer();
        {
            Basic_uda_keep<Zor_object*> instance(property.user_object, tool_object_);
            Basic_uda_keep<Zor_basket_rec*> definition(property.udot_template, record_->basket);
            change.run(static_cast<Basic_user*>(dbm_create_object(model_->get_user_rec(), &n_basic_user)));
        }
        EXPECT_NE(c.marker, dbm_invalid_marker) << "inside a property evaluation";
        EXPECT_EQ(c.saved_values.size(), 1u);
        {
            // The definition model alone marks an execution in progress; the property context is
            // already back to what it was.
            Basic_uda_keep<Zor_basket_rec*> executing(c.definition_model, record_->basket);
            change.run(static_cast<Basic_user*>(dbm_create_object(model_->get_user_rec(), &n_basic_user)));
        }
        EXPECT_NE(c.marker, dbm_invalid_marker) << "inside an execution";
        EXPECT_EQ(c.saved_values.size(), 1u);

        // With neither user active the same change releases the transfer. It also leaves nothing
        // pending, which the count of one in the next round's transfer() relies on.
        change.run(static_cast<Basic_user*>(dbm_create_object(model_->get_user_rec(), &n_basic_user)));
        EXPECT_EQ(c.marker, dbm_invalid_marker);
        EXPECT_TRUE(c.saved_values.empty());
    }

    transfer();
    auto* named = static_cast<Basic_user*>(dbm_create_object(model_->get_user_rec(), &n_basic_user));
    named->close(false, true);
    // Any other signal must leave the transfer alone, even outside an evaluation and an execution.
    named->STATE_CHANGE(name_change_post_signal);
    EXPECT_NE(c.marker, dbm_invalid_marker);
    EXPECT_EQ(c.saved_values.size(), 1u);
    // The name change released nothing, so the test gives the transfer back itself and leaves no
    // state for later tests.
    basic_uda_release_saved_values();
}
