// The dialog parts of the simple values and the layer chooser, and the
// dialogs of a free text and of an object's name, on the test X servers of
// depth 8 and 24 (the parameter): each built through the value's own slot
// (so through the display side the program installs), filled, confirmed
// (a value event on the program's own queue) and cancelled.

#include <gtest/gtest.h>

#include "record_forms_fixture.h"

#include "basic_records/v_dynstring.h"
#include "basic_records/v_formstring.h"
#include "basic_records/v_int.h"
#include "basic_records/v_layer_ref.h"
#include "basic_records/v_obj_name_rec.h"
#include "basic_records/v_real.h"
#include "basic_records/v_shortstring.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dialog/dia_state.h"
#include "dialog/dia_value.h"
#include "kex/kex_program.h"
#include "runtime/mes_print.h"

#include <Xm/Form.h>
#include <Xm/List.h>
#include <Xm/PushB.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Motif hands out an allocated copy of the text, so it is copied into the string first and then
// released with XtFree, which accepts null. A null text reads as an empty string.
std::string field_text(Widget w)
{
    char* text = XmTextFieldGetString(w);
    std::string s = text != nullptr ? text : "";
    XtFree(text);
    return s;
}

// Holds a dialog with an empty form, an OK button and a check button, which are the three things a
// value's COMBINABLE_FORM is given. Tests of a value that fills a whole dialog through FORM take a
// second one from own_dialog instead.
class Value_parts : public Record_forms {
protected:
    void SetUp() override
    {
        Record_forms::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked for here before any widget is created.
        if (IsSkipped() || HasFatalFailure())
            return;
        dialog_ = for_create_form(glob_app_shell, "parts", true);
        area_ = XtVaCreateManagedWidget("area", xmFormWidgetClass, dialog_, nullptr);
        Widget separator = nullptr, cancel = nullptr;
        for_ok_cancel_button(dialog_, area_, &separator, &ok_, &cancel);
        // Takes the place of the button through which a dialog asks its parts to check their
        // input. Its callbacks run when a test activates it.
        check_ = XtVaCreateManagedWidget("check", xmPushButtonWidgetClass, dialog_, nullptr);
    }
    void TearDown() override
    {
        // The parent of each form is destroyed, and the form goes with it. Either pointer is null
        // if SetUp stopped early or the test never asked for a dialog of its own. This comes
        // before the base TearDown.
        for (Widget d : {dialog_, own_})
            if (d != nullptr)
                XtDestroyWidget(XtParent(d));
        Record_forms::TearDown();
    }
    // A dialog of the value's own, shown.
    Widget own_dialog()
    {
        // Kept in own_ so that TearDown destroys it. There is room for one, so a second call in
        // the same test would lose the first dialog.
        own_ = for_create_form(glob_app_shell, "own", true);
        return own_;
    }
    // Clicks into the field and types the keys, as a user, whatever the
    // field takes of them.
    void type_keys(Widget field, const std::string& keys)
    {
        Position x = 0, y = 0;
        // xdotool moves the pointer in screen coordinates, so the point 10,10 inside the field is
        // translated to the root window first.
        XtTranslateCoords(field, 10, 10, &x, &y);
        gui::Program tool;
        // The keys stand between single quotes in the shell command, so they must not contain a
        // single quote themselves.
        tool.start({"/bin/sh", "-c",
                    "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                        " click 1 sleep 0.2 type --delay 20 '" + keys + "'"},
                   display_);
        // The program's own event loop has to keep running while the tool works, or the field
        // would not handle the click and the keys.
        run_until([&] { return tool.wait_exit(0).has_value(); }, 20);
        // The condition is never true, so this handles events for the full 0.3, which lets keys
        // still under way arrive after the tool has ended.
        run_until([] { return false; }, 0.3);
    }
    Widget dialog_ = nullptr;
    Widget own_ = nullptr;
    Widget area_ = nullptr;
    Widget ok_ = nullptr;
    Widget check_ = nullptr;
};

// ---- the text fields ------------------------------------------------------------------------------

TEST_P(Value_parts, EachSimpleValueHasItsTextFieldAndOkPostsTheTypedValue)
{
    Basic_int number;
    number.data = 12;
    Basic_real real;
    real.value = 2.5f;
    Basic_shortstring short_text;
    short_text.set("ab");
    Basic_dynstring text;
    text.data = "long text";
    // One input and the value that OK must post for it. Numbers are read as expressions, so "3+4"
    // gives 7 and "1.0/4" gives 0.25. What does not give the wanted type posts zero: "seven" and
    // "3.5" for an integer, and "1e39" for a real, as a float ends near 3.4e38. The same value
    // object serves several cases, which works because confirming leaves it unchanged.
    struct Case {
        Zor_value* value;
        const char* widget;
        const char* shown;
        int max_length;  // 0: the field's own limit
        const char* typed;
        // Casts the posted value by reference, so a value of another type throws and fails the
        // test.
        std::function<void(Zor_value*)> expect;
    } cases[] = {
        {&number, "int_wg", "12", 31, "3+4",
         [](Zor_value* v) { EXPECT_EQ(dynamic_cast<Basic_int&>(*v).data, 7); }},
        {&number, "int_wg", "12", 31, "seven",
         [](Zor_value* v) { EXPECT_EQ(dynamic_cast<Basic_int&>(*v).data, 0); }},
        {&number, "int_wg", "12", 31, "3.5",
         [](Zor_value* v) { EXPECT_EQ(dynamic_cast<Basic_int&>(*v).data, 0); }},
        {&real, "real_wg", "2.5", 31, "1.0/4",
         [](Zor_value* v) { EXPECT_FLOAT_EQ(dynamic_cast<Basic_real&>(*v).value, 0.25f); }},
        {&real, "real_wg", "2.5", 31, "3",
         [](Zor_value* v) { EXPECT_FLOAT_EQ(dynamic_cast<Basic_real&>(*v).value, 3.0f); }},
        {&real, "real_wg", "2.5", 31, "1e39",
         [](Zor_value* v) { EXPECT_EQ(dynamic_cast<Basic_real&>(*v).value, 0.0f); }},
        {&short_text, "zor_shortstring_wg", "ab", 31, "x+1",
         [](Zor_value* v) { EXPECT_STREQ(dynamic_cast<Basic_shortstring&>(*v).text, "x+1"); }},
        {&text, "dynstring_wg", "long text", 0, "a text of more than thirty-one characters",
         [](Zor_value* v) {
             // The typed text has 41 characters, so a limit of 31 like that of the other fields
             // would show here as a text cut after "thirty-one ".
             EXPECT_EQ(std::string(dynamic_cast<Basic_dynstring&>(*v).data), "a text of more than thirty-one characters");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.widget) + " " + c.typed);
        auto* field = static_cast<Widget>(c.value->COMBINABLE_FORM(area_, ok_, check_));
        ASSERT_NE(field, nullptr) << "no input in the dialog";
        EXPECT_STREQ(XtName(field), c.widget);
        EXPECT_TRUE(XmIsTextField(field));
        EXPECT_EQ(field_text(field), c.shown);
        // XtVaGetValues writes through the pointer in the size of the resource: XmNcolumns is a
        // short and XmNmaxLength an int, and the variables must match.
        short columns = 0;
        int max_length = 0;
        XtVaGetValues(field, XmNcolumns, &columns, XmNmaxLength, &max_length, nullptr);
        EXPECT_EQ(columns, 32);
        if (c.max_length > 0)
            EXPECT_EQ(max_length, c.max_length);
        else
            EXPECT_GT(max_length, 1000);
        XmTextFieldSetString(field, const_cast<char*>(c.typed));
        activate(ok_);
        // The event owns the posted value, so it has to stay alive until the checks below are
        // done.
        std::unique_ptr<Zor_event> event = next_event();
        ASSERT_NE(event, nullptr);
        ASSERT_NE(event->get_value(), nullptr);
        EXPECT_EQ(event->get_value()->get_node(), c.value->get_node());
        c.expect(event->get_value());
        EXPECT_EQ(next_event(), nullptr) << "one value a confirmation";
        // The OK button outlives the field and serves the next case too. The check for a single
        // event there also shows that the destroyed part no longer posts.
        XtDestroyWidget(field);
    }
    EXPECT_EQ(number.data, 12) << "the value itself is not changed";
}

// The dialog manager's own value form of an integer: the user types into
// the part and presses the visible OK, which confirms through the hidden one.
TEST_P(Value_parts, AValueFormOfTheDialogManagerTakesTheTypedExpression)
{
    Basic_int number;
    number.data = 5;
    Widget form = dia_create_value_form(&n_basic_int, &number, "Count");
    ASSERT_NE(form, nullptr);
    // A name without a leading asterisk matches direct children, so the input must sit immediately
    // in the form.
    Widget field = XtNameToWidget(form, "int_wg");
    ASSERT_NE(field, nullptr) << "a prompt without an input";
    ASSERT_TRUE(run_until([&] { return viewable(field); }));
    // The field opens with the 5 of the value, which must not mix with the typed "6*7".
    XmTextFieldSetString(field, const_cast<char*>(""));
    type_into(field, "6*7");
    EXPECT_EQ(field_text(field), "6*7");
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(form, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    Widget visible_ok = nullptr;
    // The form may hold two children named OK, so a search by name alone could return the hidden
    // one. The managed one is the button the user sees. The child array belongs to the form and is
    // not freed.
    for (Cardinal i = 0; i < count; ++i)
        if (std::string(XtName(children[i])) == "OK" && XtIsManaged(children[i]))
            visible_ok = children[i];
    ASSERT_NE(visible_ok, nullptr);
    std::unique_ptr<Zor_event> event;
    // The wait after the click ends as soon as an event has arrived, and next_event takes it
    // afterwards.
    click_on(visible_ok, [&] {
        if (!arrived_.empty())
            return true;
        return false;
    });
    event = next_event();
    ASSERT_NE(event, nullptr);
    auto* posted = dynamic_cast<Basic_int*>(event->get_value());
    ASSERT_NE(posted, nullptr);
    EXPECT_EQ(posted->data, 42);
    // This form is in neither dialog_ nor own_, so TearDown would not remove it.
    dia_close_form(form, &n_basic_int);
}

// ---- the free text and the object's name ----------------------------------------------------------

TEST_P(Value_parts, TheFreeTextDialogPostsTheTextAndAnEmptyOneIsAText)
{
    Basic_formstring value;
    value.text = Zor_dynstring("first line\nsecond");
    Widget dialog = own_dialog();
    value.FORM(dialog);
    // The asterisk searches at any depth, since the text need not be a direct child of the dialog.
    Widget text = XtNameToWidget(dialog, "*text_w");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text_of(text), "first line\nsecond");
    short rows = 0, columns = 0;
    int mode = 0; // an int resource, unlike most enumerations
    XtVaGetValues(text, XmNrows, &rows, XmNcolumns, &columns, XmNeditMode, &mode, nullptr);
    EXPECT_EQ(rows, 12);
    EXPECT_EQ(columns, 40);
    EXPECT_EQ(mode, XmMULTI_LINE_EDIT);
    // The same dialog is confirmed twice and then cancelled, so OK must leave its buttons working.
    // The empty string checks that clearing the text posts a text of length zero and not an unset
    // one.
    for (const char* typed : {"a\nb\nc", ""}) {
        XmTextSetString(text, const_cast<char*>(typed));
        activate(XtNameToWidget(dialog, "OK"));
        std::unique_ptr<Zor_event> event = next_event();
        ASSERT_NE(event, nullptr);
        auto* posted = dynamic_cast<Basic_formstring*>(event->get_value());
        ASSERT_NE(posted, nullptr);
        ASSERT_TRUE(posted->text.has_value()) << "an empty text is a text";
        EXPECT_EQ(std::string(*posted->text), typed);
    }
    activate(XtNameToWidget(dialog, "Cancel"));
    std::unique_ptr<Zor_event> cancel = next_event();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->get_node(), &n_basic_cancel_event);
}

TEST_P(Value_parts, TheNamingDialogShowsTheNameAndPostsATypedOneOfAtMost31Characters)
{
    Basic_obj_name_rec value;
    basic_copy_text(value.name, Basic_obj_name_rec::size, "hole");
    Widget dialog = own_dialog();
    value.FORM(dialog);
    // The form must be on screen here because the name is entered with a real pointer and keys.
    XtManageChild(dialog);
    Widget field = XtNameToWidget(dialog, "text");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field_text(field), "hole");
    int max_length = 0;
    XtVaGetValues(field, XmNmaxLength, &max_length, nullptr);
    EXPECT_EQ(max_length, 31);
    ASSERT_TRUE(run_until([&] { return viewable(field); }));
    XmTextFieldSetString(field, const_cast<char*>(""));
    // The name has 40 characters, and the first 31 are "a_name_of_forty_characters_for_". It is
    // typed as keys because XmNmaxLength limits what the user enters, while XmTextFieldSetString
    // ignores it.
    const std::string typed = "a_name_of_forty_characters_for_the_hole_";
    type_keys(field, typed);
    EXPECT_EQ(field_text(field), typed.substr(0, 31)) << "the field takes 31 characters";
    activate(XtNameToWidget(dialog, "OK"));
    std::unique_ptr<Zor_event> event = next_event();
    ASSERT_NE(event, nullptr);
    auto* posted = dynamic_cast<Basic_obj_name_rec*>(event->get_value());
    ASSERT_NE(posted, nullptr);
    EXPECT_EQ(std::string(posted->name), typed.substr(0, 31));
    // The dialog posts a name alone, with no object attached to it.
    EXPECT_EQ(posted->object, nullptr);
    activate(XtNameToWidget(dialog, "Cancel"));
    std::unique_ptr<Zor_event> cancel = next_event();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->get_node(), &n_basic_cancel_event);
}

// ---- the layer chooser ----------------------------------------------------------------------------

// The active model with the layers "outer" (holding "inner"), "side" and
// "ext", kept in a file of its own.
class Layer_chooser : public Value_parts {
protected:
    void SetUp() override
    {
        Value_parts::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Zor_basket_rec* active = dbm_get_active_basket();
        ASSERT_NE(active, nullptr);
        model_ = active->get_model()->get_owner();
        ASSERT_NE(model_, nullptr);
        // The first two in one another, then the rest beside the first.
        ASSERT_EQ(kex_run_program_text("layer_create(false, \"outer\", true)\n"
                                       "layer_create(false, \"inner\", false)\n"),
                  0)
            << out_->text();
        // After the first two calls the active place is inside "outer", which is how "inner" came
        // to lie there. Going back to the model puts "side" and "ext" beside "outer".
        dbm_set_active_basket(model_->get_user_rec());
        ASSERT_EQ(kex_run_program_text("layer_create(false, \"side\", false)\n"
                                       "layer_create(false, \"ext\", false)\n"),
                  0)
            << out_->text();
        ASSERT_NE(layer("ext"), nullptr);
        // This flag gives the row of "ext" its addition in square brackets.
        layer("ext")->get_user_rec()->external = true;
    }
    // Searches depth first from the model and returns the first layer of that name, or null if
    // there is none. A layer without a name counts as having an empty one.
    Zor_object* layer(const char* name) const
    {
        std::vector<Zor_object*> found;
        // A std::function, so that the lambda can call itself for the contents of each layer.
        std::function<void(Zor_basket_rec*)> walk = [&](Zor_basket_rec* b) {
            for (Zor_object* o = b->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
                if (o->is_layer()) {
                    const char* n = o->get_name();
                    if (std::string(n != nullptr ? n : "") == name)
                        found.push_back(o);
                    walk(o->get_user_rec());
                }
        };
        walk(model_->get_user_rec());
        return found.empty() ? nullptr : found.front();
    }
    // Builds the chooser for a value naming the layer.
    void open(Zor_object* chosen, bool preselect = true, bool model_choice = true)
    {
        // Each call overwrites the value and the widget pointers, so a test that opens the chooser
        // again destroys form_ first.
        value_.layer = chosen;
        value_.preselect = preselect;
        value_.model_choice = model_choice;
        form_ = static_cast<Widget>(value_.COMBINABLE_FORM(area_, ok_, check_));
        // A failed assertion leaves this function but not the calling test, which goes on with
        // whatever the pointers then hold.
        ASSERT_NE(form_, nullptr);
        EXPECT_STREQ(XtName(form_), "form_widget");
        list_ = XtNameToWidget(form_, "*slist");
        ASSERT_NE(list_, nullptr);
    }
    std::vector<int> selected() const
    {
        int* positions = nullptr;
        int count = 0;
        std::vector<int> rows;
        // Positions count from 1, so the model's row is 1. With nothing selected the call returns
        // false, the pointer stays null, and the result is an empty vector.
        if (XmListGetSelectedPos(list_, &positions, &count))
            rows.assign(positions, positions + count);
        XtFree(reinterpret_cast<char*>(positions));
        return rows;
    }
    // A click on a row of the list, as the user makes it.
    void click_row(int position)
    {
        Position x = 0, y = 0;
        Dimension w = 0, h = 0;
        // The bounds are relative to the list, and the call fails for a row that is scrolled out
        // of view. The click goes to the middle of the row's height.
        ASSERT_TRUE(XmListPosToBounds(list_, position, &x, &y, &w, &h));
        Position rx = 0, ry = 0;
        XtTranslateCoords(list_, static_cast<Position>(x + 10), static_cast<Position>(y + h / 2), &rx, &ry);
        gui::Program tool;
        tool.start({"/bin/sh", "-c",
                    "xdotool mousemove " + std::to_string(rx) + " " + std::to_string(ry) + " sleep 0.2 click 1"},
                   display_);
        run_until([&] { return tool.wait_exit(0).has_value(); }, 20);
        run_until([] { return false; }, 0.3);
    }
    // The layer a confirmation posts.
    Zor_object* confirmed()
    {
        activate(ok_);
        std::unique_ptr<Zor_event> event = next_event();
        // The value belongs to the event and is freed with it on return, so just the layer pointer
        // is handed out for comparison. Null means either that no layer reference was posted,
        // which is recorded as a failure, or that it named no layer.
        auto* posted = event != nullptr ? dynamic_cast<Basic_layer_ref*>(event->get_value()) : nullptr;
        EXPECT_NE(posted, nullptr);
        return posted != nullptr ? posted->layer : nullptr;
    }

    Zor_object* model_ = nullptr;
    Basic_layer_ref value_;
    Widget form_ = nullptr;
    Widget list_ = nullptr;
};

TEST_P(Layer_chooser, ListsTheModelAndItsLayersIndentedByDepthWithTheChosenOneSelected)
{
    Zor_object* inner = layer("inner");
    ASSERT_NE(inner, nullptr);
    open(inner);
    const std::string model_name = model_->get_name() != nullptr ? model_->get_name() : "< blank >";
    // Each level adds two spaces: "outer" lies directly in the model and gets two, "inner" lies in
    // "outer" and gets four.
    EXPECT_EQ(list_items(list_),
              (std::vector<std::string>{model_name, "  outer", "    inner", "  side", "  ext [external, not yet saved ]"}));
    // The model is row 1 and "outer" row 2, so "inner" is row 3.
    EXPECT_EQ(selected(), std::vector<int>{3});
    Widget menu = XtNameToWidget(form_, "om");
    ASSERT_NE(menu, nullptr) << "the model is chosen in an option menu";
    XtManageChild(dialog_);
    ASSERT_TRUE(run_until([&] { return viewable(list_); }));
    expect_like_reference(dialog_, "layer_chooser");
    XtDestroyWidget(form_);

    open(inner, false);
    EXPECT_EQ(selected(), std::vector<int>{}) << "nothing preselected";
    XtDestroyWidget(form_);

    // Without the choice of a model a label takes the place of the option menu, while the list
    // keeps its five rows.
    open(inner, true, false);
    EXPECT_EQ(XtNameToWidget(form_, "om"), nullptr);
    EXPECT_TRUE(has_child(form_, "label"));
    EXPECT_EQ(list_items(list_).size(), 5u);
}

TEST_P(Layer_chooser, AChosenRowIsPostedAndADeselectedOneIsRefusedByTheCheck)
{
    open(layer("outer"));
    XtManageChild(dialog_);
    ASSERT_TRUE(run_until([&] { return viewable(list_); }));
    // The chooser opened on "outer" in row 2, so a click on row 4 has to move the selection to
    // "side".
    click_row(4);
    EXPECT_EQ(selected(), std::vector<int>{4});
    EXPECT_EQ(confirmed(), layer("side"));
    click_row(1);
    EXPECT_EQ(confirmed(), model_) << "the first row is the model itself";

    // Row 1 is still selected from the click before, so this second click takes the selection
    // away.
    click_row(1);
    EXPECT_EQ(selected(), std::vector<int>{}) << "a click on the selected row deselects it";
    // The status is shared by the whole program. Setting it to ok first means that a false
    // afterwards comes from this check, and setting it again at the end keeps the refusal out of
    // later tests.
    dia_set_check_combi_status_ok();
    out_->take();
    activate(check_);
    EXPECT_FALSE(dia_get_check_combi_status());
    EXPECT_NE(out_->text().find("No layer selected"), std::string::npos) << out_->text();
    dia_set_check_combi_status_ok();
}

TEST_P(Layer_chooser, ChoosingAModelInTheMenuMakesItTheLayerAndListsItsLayers)
{
    // Created before the chooser is opened, so that the menu is built with a button for it.
    Zor_object* second = dbm_new_model("second", "", false, false, nullptr, nullptr);
    ASSERT_NE(second, nullptr);
    open(layer("side"));
    std::vector<Widget> buttons;
    Widget pulldown = nullptr;
    // The buttons lie in the pulldown pane, which is reached through this resource of the option
    // menu.
    XtVaGetValues(XtNameToWidget(form_, "om"), XmNsubMenuId, &pulldown, nullptr);
    ASSERT_NE(pulldown, nullptr);
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(pulldown, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    Widget of_second = nullptr;
    for (Cardinal i = 0; i < count; ++i)
        if (std::string(XtName(children[i])) == "pbg") {
            XmString label = nullptr;
            // The buttons share the name "pbg", so the label tells the models apart. Both the
            // label read here and the text made from it are copies that have to be freed.
            XtVaGetValues(children[i], XmNlabelString, &label, nullptr);
            char* text = for_xmstring_to_text(label);
            if (std::string(text != nullptr ? text : "") == "second")
                of_second = children[i];
            XtFree(text);
            XmStringFree(label);
        }
    ASSERT_NE(of_second, nullptr) << "a button for every loaded model";
    activate(of_second);
    // The new model has no layers, so its own row is all that is listed. It is selected at once,
    // and OK posts the model in place of "side" without a click in the list.
    EXPECT_EQ(list_items(list_), std::vector<std::string>{"second"});
    EXPECT_EQ(selected(), std::vector<int>{1});
    EXPECT_EQ(confirmed(), second);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Depths, Value_parts, ::testing::Values(8, 24),
                         [](const auto& info) { return "depth" + std::to_string(info.param); });
// The derived fixture is a suite of its own and needs its own instantiation. The tests of
// Value_parts are not run again through it.
INSTANTIATE_TEST_SUITE_P(Depths, Layer_chooser, ::testing::Values(8, 24),
                         [](const auto& info) { return "depth" + std::to_string(info.param); });
