// The script popups of a file name, a colour and a language in the value
// dialog on the test X servers (depth 24 and 8): each value shows its form,
// whose OK (clicked) gives the script what was entered and whose Cancel
// gives nothing. The values are the basic module's, with a form of their
// own here; none outlives the call.

#include <gtest/gtest.h>

#include "dia_test_display.h"
#include "geo_schema.h"
#include "popups_gui_support.h"

#include "basic_records/s_color_schemes.h"
#include "basic_records/v_color.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_language_rec.h"

#include "dialog/dia_events.h"
#include "dialog/dia_state.h"
#include "dialog/dialog.h"

#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "frame/eve_messages.h"
#include "frame_popups/for_popups.h"
#include "frame/win_startup.h"
#include "frame_connect/frame_connect.h"
#include "kex/kex.h"
#include "pcl/pcl.h"
#include "pcl/pcl_popup_values.h"
#include "runtime/fut.h"

#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

// A value with the form its node's script program would give it: a text
// field "answer" whose KEX expression the value reads on OK, then handed to
// the dialog as the value event's copy.
template <class Base>
class Form_value : public Base {
public:
    Form_value() { ++alive(); }
    ~Form_value() override { --alive(); }
    // How many values of the form exist now, of any of the three kinds.
    static int& alive()
    {
        static int n = 0;
        return n;
    }
    void* COMBINABLE_FORM(void* form, void* ok, void*) override
    {
        field_ = XtVaCreateManagedWidget("answer", xmTextFieldWidgetClass, static_cast<Widget>(form), nullptr);
        XtAddCallback(static_cast<Widget>(ok), XmNactivateCallback, ok_cb, this);
        return field_;
    }

private:
    static void ok_cb(Widget, XtPointer client, XtPointer)
    {
        auto* self = static_cast<Form_value*>(client);
        char* typed = XmTextFieldGetString(self->field_);
        Kex_symbol_rec cell;
        Kex_program_area area;
        const bool read = area.kex_evaluate_expression(typed, &cell) == 0;
        XtFree(typed);
        Zor_value* copy = dbm_new_value(self->get_node());
        copy->COPY(self, 0);
        if (!read || !copy->READ_FROM_SYMBOL(&cell, &dbm_read_write_for_kex)) {
            dbm_delete_value(copy);
            return;
        }
        Zor_event* event = dbm_new_event(geo().e_value);
        event->set_value(copy);
        eve_own_message(event);
    }
    Widget field_ = nullptr;
};

template <class T>
Zor_value* make_form_value()
{
    return new Form_value<T>;
}

// Gives a value node a script form and the class above for the case.
class With_form {
public:
    With_form(zor_node_rec* node, zor_fref_make_value_instance make)
        : node_(node), spec_(static_cast<Zor_value_node_spec*>(node->special)), saved_codeset_(node->codeset),
          saved_make_(spec_->make_inst)
    {
        node->codeset = att_value_combinable_form | att_value_kex_defined_form;
        spec_->make_inst = make;
    }
    ~With_form()
    {
        node_->codeset = saved_codeset_;
        spec_->make_inst = saved_make_;
    }
    With_form(const With_form&) = delete;
    With_form& operator=(const With_form&) = delete;

private:
    zor_node_rec* node_;
    Zor_value_node_spec* spec_;
    uint32_t saved_codeset_;
    zor_fref_make_value_instance saved_make_;
};

class ScriptPopupsGui : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        g_display = dia_test_use_display(GetParam());
        if (g_display.empty())
            GTEST_SKIP() << "no X server of depth " << GetParam() << " (scripts/test starts them)";
        ASSERT_NE(geo_new_model("m"), nullptr);
        frame_connect_model();
        ASSERT_TRUE(win_open_display_and_main_window(nullptr, nullptr, nullptr));
        g_context = glob_app_context;
        g_shell = glob_app_shell;
        for_init(glob_main_widget, nullptr, nullptr, glob_app_context, false);
        dia_install_interfaces();
        dia_clear_input_mask();
        dia_set_gui_ready(true);
        batch_ = fut_batch;
        fut_batch = false;
    }
    void TearDown() override
    {
        fut_batch = batch_;
        dia_set_gui_ready(false);
        dia_accept_event();
        dia_uninstall_interfaces();
        EXPECT_EQ(Form_value<Basic_filename>::alive() + Form_value<Basic_color>::alive() +
                      Form_value<Basic_language_rec>::alive(),
                  0)
            << "a popup's value outlived the call";
    }

    // Runs the popup; the form's title, and the answer typed into its field
    // before OK is clicked (Cancel without an answer). The result as text:
    // a string quoted, an integer as it is, "none" for no result.
    std::string popup(const std::string& call, const char* answer)
    {
        when_shown("answer", [this, answer](Widget field) {
            char* title = nullptr;
            XtVaGetValues(shell_of(field), XmNtitle, &title, nullptr);
            shown_title = title != nullptr ? title : "";
            if (answer != nullptr) {
                XmTextFieldSetString(field, const_cast<char*>(answer));
                click(XtNameToWidget(XtParent(field), "OK"));
            } else {
                click(XtNameToWidget(XtParent(field), "Cancel"));
            }
        });
        Kex_program_area area;
        Kex_symbol_rec result;
        if (area.kex_evaluate_expression(call.c_str(), &result) != 0)
            return "failed";
        EXPECT_FALSE(dia_has_event()) << call;
        if (result.type() == symbol_string)
            return "\"" + std::string(result.get_string_value()) + "\"";
        if (result.type() == symbol_integer)
            return std::to_string(result.get_integer_value());
        if (kex_group_length(&result) >= 0) {
            std::string group;
            element_pointer at = nullptr;
            for (bool more = kex_group_get_first(&result, &at); more; more = kex_group_next(&at))
                group += (group.empty() ? "" : ", ") +
                         (at->type() == symbol_integer ? std::to_string(at->get_integer_value()) : "?");
            return "{" + group + "}";
        }
        return result.type() == symbol_invalid ? "none" : "type " + std::to_string(result.type());
    }

    std::string shown_title;
    zor_boolean batch_ = true;
};

TEST_P(ScriptPopupsGui, TheFileNameFormGivesTheFullNameOnOkAndNothingOnCancel)
{
    With_form form(geo().v_filename, &make_form_value<Basic_filename>);
    EXPECT_EQ(popup("popup_filename(\"Open model\", \"*.mod\", \"/models\")", "\"/work/plan.mod\""),
              "\"/work/plan.mod\"");
    EXPECT_EQ(shown_title, "Open model");
    EXPECT_EQ(popup("popup_filename()", nullptr), "none");
    EXPECT_EQ(shown_title, "Filename");
}

TEST_P(ScriptPopupsGui, TheColourFormGivesTheValuesScriptFormOnOkAndNothingOnCancel)
{
    // The module's colour reads and writes its red, green and blue.
    With_form form(geo().v_color, &make_form_value<Basic_color>);
    EXPECT_EQ(popup("popup_color(true)", "{16, 8 + 8, 255}"), "{16, 16, 255}");
    EXPECT_EQ(popup("popup_color()", nullptr), "none");
}

TEST_P(ScriptPopupsGui, TheLanguageFormGivesTheCodeOfTheChosenNameOnOkAndNothingOnCancel)
{
    // The module's language table, as an installation's help fills it.
    Basic_language_table& languages = basic_language_table();
    for (const auto& [code, name] : {std::pair{"En", "english"}, {"De", "deutsch"}, {"Fr", "francais"}})
        if (!languages.contains(code, true))
            languages.add(code, name);
    With_form form(geo().v_language, &make_form_value<Basic_language_rec>);
    EXPECT_EQ(popup("popup_language()", "\"francais\""), "\"Fr\"");
    EXPECT_EQ(popup("popup_language()", "\"esperanto\""), "\"\"");
    EXPECT_EQ(popup("popup_language()", nullptr), "none");
}

INSTANTIATE_TEST_SUITE_P(Depths, ScriptPopupsGui, ::testing::Values(24, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

} // namespace
