// The forms of the definitions of user actions and object types in the
// define commands' dialog, on the test X servers of depth 8 and 24: the
// dialog runs the define as the frame has it run, the form shows the
// definition, xdotool fills it in as a user, and OK enters the definition
// with what was typed; the definition saved is read back by a batch run.
// Bad input is refused in the form with a note; Cancel enters nothing.

#include "../records_x/record_forms_fixture.h"

#include "engine_process.h"

#include "basic_display/basic_display.h"
#include "basic_records/v_dreal.h"
#include "basic_records/v_int.h"
#include "basic_records/v_node_reference.h"
#include "basic_records/v_shortstring.h"
#include "basic_records/v_udv_rec.h"
#include "basic_schema/basic_nodes_tree.h"
#include "basic_schema/basic_nodes_actions_group.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "dialog/dia_create_menu.h"
#include "dialog/dia_events.h"
#include "dialog/dia_state.h"
#include "frame/eve_messages.h"
#include "kex/kex_program.h"
#include "runtime/fut.h"

#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

void walk(Widget w, const std::function<void(Widget)>& visit)
{
    visit(w);
    if (XtIsComposite(w)) {
        WidgetList children = nullptr;
        Cardinal count = 0;
        XtVaGetValues(w, XmNchildren, &children, XmNnumChildren, &count, nullptr);
        for (Cardinal i = 0; i < count; ++i)
            walk(children[i], visit);
    }
    // Gadgets have no popups.
    if (XtIsWidget(w))
        for (Cardinal i = 0; i < w->core.num_popups; ++i)
            walk(w->core.popup_list[i], visit);
}

// The parts of a shown script form, in the order its program made them.
struct Shown_form {
    Widget ok = nullptr;
    std::vector<Widget> texts, toggles, labels;
};

bool find_shown_form(Shown_form* shown)
{
    Widget board = nullptr;
    walk(glob_app_shell, [&](Widget w) {
        if (board == nullptr && std::strcmp(XtName(w), "bb") == 0 && XtIsRealized(w)) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(XtDisplay(w), XtWindow(w), &attributes) && attributes.map_state == IsViewable)
                board = w;
        }
    });
    if (board == nullptr)
        return false;
    *shown = Shown_form{};
    walk(board, [&](Widget w) {
        if (XmIsTextField(w) || XmIsText(w))
            shown->texts.push_back(w);
        else if (XmIsToggleButton(w))
            shown->toggles.push_back(w);
        else if (XmIsLabel(w) && !XmIsPushButton(w))
            shown->labels.push_back(w);
    });
    // The standard buttons stand beside the form area, below the dialog's form.
    walk(XtParent(XtParent(board)), [&](Widget w) {
        if (shown->ok == nullptr && std::strcmp(XtName(w), "OK") == 0)
            shown->ok = w;
    });
    return shown->ok != nullptr;
}

std::string centre(Widget w)
{
    Position x = 0, y = 0;
    Dimension width = 0, height = 0;
    XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, nullptr);
    XtTranslateCoords(w, static_cast<Position>(width / 2), static_cast<Position>(height / 2), &x, &y);
    return std::to_string(x) + " " + std::to_string(y);
}

// What a user does in the form, step by step: each step is asked on the
// program's timer whether it can act on the form as it is now (false:
// ask again later) and answers the shell commands it gives (each ending in
// "&& "), which drive xdotool; the steps
// run while the dialog waits for the form's answer. A user who cannot go
// on within 20 seconds cancels the dialog, so that the case ends.
class Form_user {
public:
    using Step = std::function<bool(const Shown_form&, std::string* commands)>;
    Form_user(const std::string& display, std::vector<Step> steps)
        : display_(display), steps_(std::move(steps)), start_(std::chrono::steady_clock::now())
    {
        XtAppAddTimeOut(glob_app_context, 100, tick, this);
    }
    ~Form_user()
    {
        if (timer_ != 0)
            XtRemoveTimeOut(timer_);
        for (auto& tool : tools_)
            tool->wait_exit(20);
    }
    Form_user(const Form_user&) = delete;
    Form_user& operator=(const Form_user&) = delete;
    bool done() const { return next_ == steps_.size(); }

    // Clears a text field and types into it.
    static std::string type(Widget field, const std::string& text)
    {
        XmTextSetString(field, const_cast<char*>(""));
        return "xdotool mousemove " + centre(field) + " click 1 sleep 0.2 && xdotool type --delay 20 '" + text +
               "' && sleep 0.2 && ";
    }
    static std::string click(Widget w) { return "xdotool mousemove " + centre(w) + " sleep 0.2 click 1 sleep 0.3 && "; }

private:
    static void tick(XtPointer self, XtIntervalId*)
    {
        auto* user = static_cast<Form_user*>(self);
        user->timer_ = 0;
        user->act();
        if (user->done())
            return;
        if (std::chrono::steady_clock::now() - user->start_ > std::chrono::seconds(20)) {
            eve_own_message(dbm_new_event(&n_basic_cancel_event));
            return;
        }
        user->timer_ = XtAppAddTimeOut(glob_app_context, 100, tick, user);
    }
    void act()
    {
        // A step waits for the commands of the step before it.
        if (!tools_.empty() && !tools_.back()->wait_exit(0).has_value())
            return;
        Shown_form shown;
        std::string commands;
        if (!find_shown_form(&shown) || !steps_[next_](shown, &commands))
            return;
        ++next_;
        if (commands.empty())
            return;
        auto tool = std::make_unique<gui::Program>();
        tool->start({"/bin/sh", "-c", commands + "true"}, display_);
        tools_.push_back(std::move(tool));
    }

    std::string display_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::chrono::steady_clock::time_point start_;
    XtIntervalId timer_ = 0;
    std::vector<std::unique_ptr<gui::Program>> tools_;
};

zor_node_rec* in_list(zor_node_rec* list, const char* name)
{
    for (zor_node_rec* n = list; n != nullptr; n = n->right)
        if (n->name != nullptr && std::strcmp(n->name, name) == 0)
            return n;
    return nullptr;
}

zor_node_rec* user_action(const char* name) { return in_list(cdl_get_actions_of_application(&n_basic), name); }
zor_node_rec* user_type(const char* name) { return in_list(cdl_get_objects_of_application(&n_basic), name); }

std::string tooltip(const zor_node_rec* node)
{
    const char* tip = node != nullptr ? dbm_get_tooltip_of_node(node) : nullptr;
    return tip != nullptr ? tip : "";
}

class Definition_forms : public Record_forms {
protected:
    void SetUp() override
    {
        Record_forms::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        clear_scratch();
        // The form programs of the build's installation.
        fut_set_install_dir(fs::path(ENGINE_PATH).parent_path().c_str());
        basic_display_install();
        dia_set_gui_ready(true);
    }
    void TearDown() override
    {
        dia_accept_event();
        dia_set_gui_ready(false);
        Record_forms::TearDown();
    }
    static bool master(zor_node_rec* command, zor_node_rec* name_node, const char* name)
    {
        Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), command);
        if (action == nullptr)
            return false;
        Basic_shortstring text;
        text.set(name);
        action->store_value_par(&text, name_node);
        const zor_boolean done = action->close(false, true);
        if (!done && action->first_exec_on())
            dbm_free_action(action, true, true);
        return done;
    }
    // A program run here, in the interactive program.
    static void run_here(const std::string& program)
    {
        write_text("here.kex", program);
        kex_kex("here.kex", 0, nullptr);
    }
    // What a batch run prints of the file loaded.
    std::string read_back(const std::string& program)
    {
        write_text("read.kex", program);
        const Engine_result r = run_engine({"-batch", "-start", "read.kex"}, {"DISPLAY=" + display_});
        return r.out + r.err;
    }
};

} // namespace

// A new action: its form shows the master's name; an emptied name is
// refused with a note, then the name and the description typed are the
// action's, in the program and in the file saved.
TEST_P(Definition_forms, ANewActionTakesTheNameAndDescriptionTypedInItsFormAndRefusesNoName)
{
    ASSERT_TRUE(master(&n_basic_uda_master, &n_basic_uda_master_name, "double"));
    std::string shown_name, refusal;
    Form_user user(display_, {
        [&](const Shown_form& f, std::string* commands) {
            if (f.texts.size() < 3)
                return false;
            char* text = XmTextGetString(f.texts[0]);
            shown_name = text != nullptr ? text : "";
            XtFree(text);
            XmTextSetString(f.texts[0], const_cast<char*>(""));
            *commands = Form_user::click(f.ok);
            return true;
        },
        [&](const Shown_form& f, std::string* commands) {
            refusal = record_form_label(f.labels.back());
            if (refusal.empty())
                return false;
            *commands = Form_user::type(f.texts[0], "twice") + Form_user::type(f.texts[1], "Doubles a scalar") +
                        Form_user::click(f.ok);
            return true;
        },
    });
    zor_boolean ok = false;
    dia_sub_create_action(&n_basic_uda_define, &ok);
    EXPECT_TRUE(user.done());
    EXPECT_EQ(shown_name, "double");
    EXPECT_EQ(refusal, "Give the action a name");
    zor_node_rec* action = user_action("twice");
    ASSERT_NE(action, nullptr) << out_->text();
    EXPECT_EQ(tooltip(action), "Doubles a scalar");
    EXPECT_EQ(user_action("double"), nullptr);

    run_here("r = uda_save(application.a_twice, true, false, \"twice.uda\", \"made\")\n");
    ASSERT_TRUE(fs::exists("twice.uda")) << out_->text();
    const std::string read = read_back("r = uda_load(\"twice.uda\")\n`loaded ` [valid(r)] ` ` [application.a_twice.name] nl\n");
    EXPECT_TRUE(contains(read, "loaded true twice\n")) << read;
}

// Cancel in the form enters nothing: the definition stays in the making
// under its old name.
TEST_P(Definition_forms, CancelInTheFormOfANewActionEntersNothing)
{
    ASSERT_TRUE(master(&n_basic_uda_master, &n_basic_uda_master_name, "single"));
    Form_user user(display_, {
        [&](const Shown_form& f, std::string* commands) {
            if (f.texts.empty())
                return false;
            Widget cancel = XtNameToWidget(XtParent(f.ok), "Cancel");
            if (cancel == nullptr)
                return false;
            *commands = Form_user::type(f.texts[0], "thrice") + Form_user::click(cancel);
            return true;
        },
    });
    zor_boolean ok = false;
    dia_sub_create_action(&n_basic_uda_define, &ok);
    EXPECT_TRUE(user.done());
    EXPECT_FALSE(ok);
    EXPECT_EQ(user_action("thrice"), nullptr);
    EXPECT_EQ(user_action("single"), nullptr) << "nothing entered";
}

// A loaded action opened again: its form shows its parameter, whose new
// name and the action's new name are in the file saved afterwards.
TEST_P(Definition_forms, AnEditedActionsParameterIsRenamedInItsForm)
{
    run_here("function n(k)\n  return ({0, 0, 0, k})\nend\n"
             "r = uda_master(\"double\")\n"
             "first = {n(3), \"prop_or_par_node\", application.o_scalar, {}, \"first\", {\"no_icon\"}}\n"
             "r = uda_define({n(1), n(2), {}, {\"no_icon\"}, \"uda_result_node\", false, application.o_scalar, "
             "{first}, {}, \"double\", false, {\"helps\", \"\"}})\n"
             "r = uda_edit(application.a_double)\n");
    ASSERT_NE(user_action("double"), nullptr) << out_->text();
    std::string shown_parameter;
    Form_user user(display_, {
        [&](const Shown_form& f, std::string* commands) {
            if (f.texts.size() < 4)
                return false;
            char* text = XmTextGetString(f.texts[3]);
            shown_parameter = text != nullptr ? text : "";
            XtFree(text);
            *commands = Form_user::type(f.texts[0], "twice") + Form_user::type(f.texts[3], "size") +
                        Form_user::click(f.ok);
            return true;
        },
    });
    zor_boolean ok = false;
    dia_sub_create_action(&n_basic_uda_define, &ok);
    EXPECT_TRUE(user.done());
    EXPECT_EQ(shown_parameter, "first");
    ASSERT_NE(user_action("twice"), nullptr) << out_->text();

    run_here("r = uda_save(application.a_twice, true, false, \"twice.uda\", \"made\")\n");
    ASSERT_TRUE(fs::exists("twice.uda")) << out_->text();
    const std::string read = read_back("r = uda_load(\"twice.uda\")\n"
                                       "`loaded ` [valid(r)] ` ` [application.a_twice.name] ` ` "
                                       "[application.a_twice.p_size.name] nl\n");
    EXPECT_TRUE(contains(read, "loaded true twice size\n")) << read;
}

// A new object type named in its form, asking for an instance action: the
// type is entered, the action's definition starts on a master of its own,
// and the define the dialog runs next shows its form, whose name is the
// action's.
TEST_P(Definition_forms, ANewObjectTypeAskingForAnInstanceActionIsNamedInItsFormAndTheActionInItsOwn)
{
    ASSERT_TRUE(master(&n_basic_udo_master, &n_basic_udo_master_name, "plate"));
    Form_user type_user(display_, {
        [&](const Shown_form& f, std::string* commands) {
            if (f.texts.size() < 2 || f.toggles.empty())
                return false;
            *commands = Form_user::type(f.texts[0], "bracket") + Form_user::type(f.texts[1], "Holds a plate") +
                        Form_user::click(f.toggles[0]) + Form_user::click(f.ok);
            return true;
        },
    });
    zor_boolean ok = false;
    dia_sub_create_action(&n_basic_udo_define, &ok);
    EXPECT_TRUE(type_user.done());
    zor_node_rec* type = user_type("bracket");
    ASSERT_NE(type, nullptr) << out_->text();
    EXPECT_EQ(tooltip(type), "Holds a plate");
    Zor_object* instance_master = dbm_get_active_basket()->get_owner();
    ASSERT_NE(instance_master, nullptr);
    EXPECT_STREQ(instance_master->get_name(), "bracket_inst");
    // The event that has the dialog run the action's define.
    std::unique_ptr<Zor_event> posted = next_event();
    ASSERT_NE(posted, nullptr);
    auto* named = dynamic_cast<Basic_node_reference*>(posted->get_value());
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->node, &n_basic_uda_define);

    Form_user action_user(display_, {
        [&](const Shown_form& f, std::string* commands) {
            if (f.texts.empty())
                return false;
            *commands = Form_user::type(f.texts[0], "bracket_make") + Form_user::click(f.ok);
            return true;
        },
    });
    dia_sub_create_action(named->node, &ok);
    EXPECT_TRUE(action_user.done());
    zor_node_rec* action = user_action("bracket_make");
    ASSERT_NE(action, nullptr) << out_->text();
    zor_node_rec* result = cdl_get_ref_result_of_action(action);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->down, type) << "the instance is the action's result";

    run_here("r = udo_save(application.o_bracket, true, false, \"bracket.udo\", \"made\")\n");
    ASSERT_TRUE(fs::exists("bracket.udo")) << out_->text();
    const std::string read =
        read_back("r = udo_load(\"bracket.udo\")\n`loaded ` [valid(r)] ` ` [application.o_bracket.name] nl\n");
    EXPECT_TRUE(contains(read, "loaded true bracket\n")) << read;
}

// A user action whose parameter is of a user-defined value type: its
// create dialog asks the value in the form the type's program builds, and
// the members typed are the parameter's.
TEST_P(Definition_forms, AParameterOfAUserValueTypeIsAskedInTheFormOfItsType)
{
    run_here("function n(k)\n  return ({0, 0, 0, k})\nend\n"
             "r = udv_master(\"pair\", {\"pair\", {0, 0, 0, 7}, {\"first\", application.v_int}, "
             "{\"second\", application.v_dreal}})\n"
             "r = uda_master(\"sized\")\n"
             "size = {n(3), \"prop_or_par_node\", application.v_pair, {}, \"size\", {\"no_icon\"}}\n"
             "r = uda_define({n(1), n(2), {}, {\"no_icon\"}, \"uda_result_node\", true, {size}, {}, \"sized\", "
             "false, {\"\", \"\"}})\n");
    zor_node_rec* action_node = user_action("sized");
    ASSERT_NE(action_node, nullptr) << out_->text();
    Form_user user(display_, {
        [&](const Shown_form& f, std::string* commands) {
            if (f.texts.size() < 2)
                return false;
            *commands = Form_user::type(f.texts[0], "12") + Form_user::type(f.texts[1], "1.5") + Form_user::click(f.ok);
            return true;
        },
    });
    zor_boolean ok = false;
    Zor_action* action = nullptr;
    dia_sub_create_action(action_node, &ok, &action);
    EXPECT_TRUE(user.done());
    ASSERT_NE(action, nullptr) << out_->text();
    Zor_value* asked = nullptr;
    for (Zor_par* p = action->get_pars(); p != nullptr && asked == nullptr; p = p->get_next())
        if (p->is_valuepar())
            asked = p->get_value();
    auto* pair = dynamic_cast<Basic_udv_rec*>(asked);
    ASSERT_NE(pair, nullptr) << out_->text();
    auto* first = dynamic_cast<Basic_int*>(pair->find_member("first"));
    auto* second = dynamic_cast<Basic_dreal*>(pair->find_member("second"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->data, 12);
    EXPECT_DOUBLE_EQ(second->data, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Depths, Definition_forms, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });
