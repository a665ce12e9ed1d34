// The view dialog on the test X servers of depth 8 and 24: the layers of
// the shown model listed with their flags, clicks on the flags through
// xdotool and by their callbacks (Hold and Sublayer), scrolling, another
// model, OK posting the working copy and the counts of open dialogs that
// the popups and the layer status button read.

#include "record_forms_fixture.h"

#include "basic_core/o_user.h"
#include "basic_core/v_view_rec.h"
#include "basic_records/s_view_dialogs.h"
#include "basic_records_x/s_record_forms.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"
#include "frame_popups/for_popups.h"

#include <Xm/List.h>
#include <Xm/ToggleB.h>

#include <string>
#include <vector>

namespace {

// Every descendant of that name, in creation order.
void named(Widget w, const char* name, std::vector<Widget>* found)
{
    if (std::string(XtName(w)) == name)
        found->push_back(w);
    // The pulldowns of option menus hang on their menu shells as popups
    // (gadgets have no such part).
    for (Cardinal i = 0; XtIsWidget(w) && i < w->core.num_popups; ++i)
        named(w->core.popup_list[i], name, found);
    if (!XtIsComposite(w))
        return;
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(w, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    for (Cardinal i = 0; i < count; ++i)
        named(children[i], name, found);
}

class View_dialog : public Record_forms {
protected:
    void SetUp() override
    {
        Record_forms::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        first_ = dbm_new_model("first", "", false, false, nullptr, nullptr);
        first_->set_name("first");
        one_ = layer(first_, "one");
        deep_ = layer(one_, "deep");
        two_ = layer(first_, "two");
        dbm_set_active_basket(first_->get_user_rec());
    }
    void TearDown() override
    {
        if (dialog_ != nullptr)
            XtDestroyWidget(XtParent(dialog_));
        Record_forms::TearDown();
    }
    static Zor_object* layer(Zor_object* parent, const char* name)
    {
        auto* user = static_cast<Basic_user*>(dbm_create_object(parent->get_user_rec(), &n_basic_user));
        user->content()->pick_through = true;
        user->close(false, true);
        user->set_name(name);
        return user;
    }
    // Opens the dialog on the record, its form shown.
    void open(Basic_view_rec* record)
    {
        dialog_ = for_create_form(glob_app_shell, "View", true);
        ASSERT_TRUE(basic_records_form(record, dialog_));
        XtManageChild(dialog_);
        list_ = XtNameToWidget(dialog_, "*slist");
        ASSERT_NE(list_, nullptr);
        std::vector<Widget> toggles;
        named(dialog_, "tg", &toggles);
        ASSERT_EQ(toggles.size(), 18u);
        s_.assign(toggles.begin(), toggles.begin() + 9);
        v_.assign(toggles.begin() + 9, toggles.end());
        ASSERT_TRUE(run_until([&] { return viewable(list_); }));
        run_until([] { return false; }, 0.3);  // the rows are aligned with the items
    }
    std::vector<std::string> items() const { return list_items(list_); }
    // "SV" for each row shown: upper case set, lower case clear, "-" for a
    // row without a layer (both toggles insensitive).
    std::string rows() const
    {
        std::string shown;
        for (std::size_t i = 0; i < s_.size(); ++i) {
            if (!XtIsSensitive(s_[i])) {
                shown += "-- ";
                continue;
            }
            shown += XmToggleButtonGetState(s_[i]) ? 'S' : 's';
            shown += XmToggleButtonGetState(v_[i]) ? 'V' : 'v';
            shown += ' ';
        }
        return shown;
    }
    static void press(Widget toggle) { XmToggleButtonSetState(toggle, !XmToggleButtonGetState(toggle), True); }
    void press_ok()
    {
        Widget ok = XtNameToWidget(dialog_, "*OK");
        ASSERT_NE(ok, nullptr);
        XtCallCallbacks(ok, XmNactivateCallback, nullptr);
    }
    // The record that OK posted.
    std::unique_ptr<Zor_event> posted()
    {
        std::unique_ptr<Zor_event> event = next_event();
        EXPECT_NE(event, nullptr);
        EXPECT_NE(event != nullptr ? dynamic_cast<Basic_view_rec*>(event->get_value()) : nullptr, nullptr);
        return event;
    }
    static Basic_view_rec* record_of(const std::unique_ptr<Zor_event>& event)
    {
        return event != nullptr ? dynamic_cast<Basic_view_rec*>(event->get_value()) : nullptr;
    }
    // "name:SV" per ring entry, in ring order.
    static std::string ring(Basic_view_rec* record)
    {
        std::string shown;
        basic_layer_ring_each(record->layer_spec, [&](layer_view_entry* e) {
            const char* name = e->layer->get_name();
            shown += std::string(name != nullptr ? name : "?") + ":" + (e->selectable ? "S" : "s") +
                     (e->visible ? "V" : "v") + " ";
        });
        return shown;
    }

    Zor_object* first_ = nullptr;
    Zor_object* one_ = nullptr;
    Zor_object* deep_ = nullptr;
    Zor_object* two_ = nullptr;
    Widget dialog_ = nullptr;
    Widget list_ = nullptr;
    std::vector<Widget> s_, v_;
};

} // namespace

// The record's model with its layers indented by depth and the record's
// flags; a click on the S of a hidden layer makes it visible too, and OK
// (clicked) posts a copy whose ring holds the rows' flags.
TEST_P(View_dialog, TheLayersShowTheRecordsFlagsAndOkPostsTheRowsInTheRing)
{
    Basic_view_rec record;
    record.init(first_, nullptr, nullptr);
    layer_view_entry* two = basic_layer_ring_find(record.layer_spec, two_);
    ASSERT_NE(two, nullptr);
    two->selectable = 0;
    two->visible = 0;
    ASSERT_NO_FATAL_FAILURE(open(&record));
    EXPECT_EQ(items(), (std::vector<std::string>{"first", "  one", "    deep", "  two"}));
    EXPECT_EQ(rows(), "SV SV SV sv -- -- -- -- -- ");
    int* selected = nullptr;
    int count = 0;
    ASSERT_TRUE(XmListGetSelectedPos(list_, &selected, &count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(selected[0], 1) << "the active layer's item is selected";
    XtFree(reinterpret_cast<char*>(selected));
    EXPECT_EQ(basic_view_dialog_count(), 1);

    click_on(s_[3], [&] { return rows() == "SV SV SV SV -- -- -- -- -- "; });
    EXPECT_EQ(rows(), "SV SV SV SV -- -- -- -- -- ");
    // The layers' part: the window-type menu below it is as wide as the
    // longest type the program has a window for, which other cases install.
    expect_like_reference(dialog_, "view_dialog_layers", 250, 335);
    click_on(XtNameToWidget(dialog_, "*OK"), [&] { return basic_view_dialog_count() == 0; });
    std::unique_ptr<Zor_event> event = posted();
    ASSERT_NE(record_of(event), nullptr);
    EXPECT_EQ(ring(record_of(event)), "first:SV one:SV two:SV deep:SV ");
    EXPECT_EQ(ring(&record), "first:SV one:SV two:sv deep:SV ") << "the edited record is not changed";
    EXPECT_EQ(basic_view_dialog_counters(record.vp_type), nullptr);
}

// Without Sublayer a click changes its own row (S on brings V, V off takes
// S); with it the layer's sub-layers follow; the active layer keeps both
// flags; without Hold the first click answers.
TEST_P(View_dialog, HoldAndSublayerDecideWhatAClickOnAFlagChanges)
{
    struct Case {
        const char* what;
        bool sublayer;
        bool hold;
        int row;
        bool visible_column;
        const char* before;  // flags set by hand before the click
        const char* after;
        bool answered;
    } cases[] = {
        {"V off takes S", false, true, 1, true, nullptr, "SV sv SV SV ", false},
        {"S off leaves V", false, true, 1, false, nullptr, "SV sV SV SV ", false},
        {"V on leaves S", false, true, 1, true, "SV sv SV SV ", "SV sV SV SV ", false},
        {"sublayers follow V off", true, true, 1, true, nullptr, "SV sv sv SV ", false},
        {"sublayers follow S on", true, true, 1, false, "SV sv sv sv ", "SV SV SV sv ", false},
        {"the active layer keeps its flags", false, true, 0, true, nullptr, "SV SV SV SV ", false},
        {"without Hold the click answers", false, false, 3, true, nullptr, "SV SV SV sv ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Basic_view_rec record;
        record.init(first_, nullptr, nullptr);
        ASSERT_NO_FATAL_FAILURE(open(&record));
        if (c.before != nullptr)
            for (int i = 0; i < 4; ++i) {
                XmToggleButtonSetState(s_[i], c.before[3 * i] == 'S', False);
                XmToggleButtonSetState(v_[i], c.before[3 * i + 1] == 'V', False);
            }
        Widget sublayer = XtNameToWidget(dialog_, "*sublayer");
        Widget hold = XtNameToWidget(dialog_, "*hold");
        ASSERT_NE(sublayer, nullptr);
        ASSERT_NE(hold, nullptr);
        XmToggleButtonSetState(sublayer, c.sublayer, True);
        XmToggleButtonSetState(hold, c.hold, True);
        Mes_print_capture out;
        press(c.visible_column ? v_[c.row] : s_[c.row]);
        if (c.answered) {
            std::unique_ptr<Zor_event> event = posted();
            ASSERT_NE(record_of(event), nullptr);
            EXPECT_EQ(ring(record_of(event)), "first:SV one:SV two:sv deep:SV ");
        } else {
            EXPECT_EQ(rows().substr(0, 12), c.after);
            EXPECT_EQ(next_event(), nullptr);
            EXPECT_EQ(out.text().find("Not allowed for active layer.") != std::string::npos, c.row == 0)
                << out.text();
        }
        XtDestroyWidget(XtParent(dialog_));
        dialog_ = nullptr;
        EXPECT_EQ(basic_view_dialog_count(), 0) << "destroyed with or without OK, the dialog is no longer counted";
    }
}

namespace {
// The additional value of a window type that keeps the sublayers with their
// layer: it answers the request "layer_spec".
zor_node_rec* layered_node();
class Layered_data : public Zor_value {
public:
    zor_node_rec* get_node() const override { return layered_node(); }
    zor_boolean handle_node_event(zor_node_rec* node, void*) override
    {
        return node != nullptr && node->name != nullptr && std::string(node->name) == "layer_spec";
    }
};
Zor_value* make_layered() { return new Layered_data; }
Zor_value_node_spec layered_spec(make_layered, "Layered_data");
zor_node_rec* layered_node()
{
    static zor_node_rec node = [] {
        zor_node_rec n;
        n.name = "layered";
        n.typ = appl_values_of_application;
        n.special = &layered_spec;
        return n;
    }();
    return &node;
}
} // namespace

// Sublayer is fixed on (set, not to be changed) for a window type whose
// additional value keeps sublayers with their layer, once a module has the
// request; then V off on a layer takes its sublayers along.
TEST_P(View_dialog, AnAdditionalValueThatKeepsSublayersFixesSublayerOn)
{
    // A module's enumeration with the field "layer_spec", at the end of the
    // program's enumerations while it is known.
    zor_node_rec request, requests, fields_header, first_header;
    request.name = "layer_spec";
    request.typ = appl_enum_fields_of_enum;
    requests.name = "requests";
    requests.typ = appl_enums_of_application;
    requests.down = &first_header;
    first_header.down = &fields_header;
    fields_header.right = &request;
    zor_node_rec* last = cdl_get_enums_of_application(glob_application_description());
    ASSERT_NE(last, nullptr);
    while (last->right != nullptr)
        last = last->right;
    struct Case {
        const char* what;
        bool known, layered;
        bool fixed;
        const char* after;
    } cases[] = {
        {"no additional value", true, false, false, "SV sv SV SV "},
        {"a value that keeps sublayers", true, true, true, "SV sv sv SV "},
        {"the request unknown", false, true, false, "SV sv SV SV "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        last->right = c.known ? &requests : nullptr;
        Basic_view_rec record;
        record.init(first_, nullptr, nullptr);
        delete record.add_data;
        record.add_data = c.layered ? new Layered_data : nullptr;
        ASSERT_NO_FATAL_FAILURE(open(&record));
        Widget sublayer = XtNameToWidget(dialog_, "*sublayer");
        ASSERT_NE(sublayer, nullptr);
        EXPECT_EQ(XmToggleButtonGetState(sublayer) != 0, c.fixed);
        EXPECT_EQ(XtIsSensitive(sublayer) != 0, !c.fixed);
        press(v_[1]);
        EXPECT_EQ(rows().substr(0, 12), c.after);
        XtDestroyWidget(XtParent(dialog_));
        dialog_ = nullptr;
        last->right = nullptr;
    }
}

// The rows follow the list's top item; a flag changed before scrolling
// stays with its layer.
TEST_P(View_dialog, ScrollingShowsTheFlagsOfTheItemsFromTheTopOne)
{
    std::vector<Zor_object*> many;
    for (int i = 0; i < 10; ++i)
        many.push_back(layer(two_, ("l" + std::to_string(i)).c_str()));
    Basic_view_rec record;
    record.init(first_, nullptr, nullptr);
    basic_layer_ring_find(record.layer_spec, many[9])->visible = 0;
    basic_layer_ring_find(record.layer_spec, many[9])->selectable = 0;
    ASSERT_NO_FATAL_FAILURE(open(&record));
    ASSERT_EQ(items().size(), 14u);
    EXPECT_EQ(items()[13], "    l9");
    press(v_[1]);  // "one" hidden
    XmListSetPos(list_, 6);
    Widget bar = nullptr;
    XtVaGetValues(XtParent(list_), XmNverticalScrollBar, &bar, nullptr);
    ASSERT_NE(bar, nullptr);
    XtCallCallbacks(bar, XmNvalueChangedCallback, nullptr);
    EXPECT_EQ(rows(), "SV SV SV SV SV SV SV SV sv ") << "items 6 to 14";
    press_ok();
    std::unique_ptr<Zor_event> event = posted();
    ASSERT_NE(record_of(event), nullptr);
    const std::string kept = ring(record_of(event));
    EXPECT_NE(kept.find("one:sv "), std::string::npos) << kept;
    EXPECT_NE(kept.find("l9:sv "), std::string::npos) << kept;
}

// Another model is listed with every flag set, and OK builds the ring
// from it.
TEST_P(View_dialog, AnotherModelListsItsLayersWithEveryFlagSet)
{
    Zor_object* second = dbm_new_model("second", "", false, false, nullptr, nullptr);
    second->set_name("second");
    layer(second, "other");
    Basic_view_rec record;
    record.init(first_, nullptr, nullptr);
    basic_layer_ring_find(record.layer_spec, one_)->visible = 0;
    ASSERT_NO_FATAL_FAILURE(open(&record));
    std::vector<Widget> buttons;
    named(dialog_, "pbg", &buttons);
    Widget button = nullptr;
    std::string labels;
    for (Widget b : buttons) {
        labels += record_form_label(b) + "|";
        if (record_form_label(b) == "second")
            button = b;
    }
    ASSERT_NE(button, nullptr) << labels;
    XtCallCallbacks(button, XmNactivateCallback, nullptr);
    EXPECT_EQ(items(), (std::vector<std::string>{"second", "  other"}));
    EXPECT_EQ(rows(), "SV SV -- -- -- -- -- -- -- ");
    press_ok();
    std::unique_ptr<Zor_event> event = posted();
    ASSERT_NE(record_of(event), nullptr);
    EXPECT_EQ(record_of(event)->model, second);
    EXPECT_EQ(ring(record_of(event)), "second:SV other:SV ");
}

// Two dialogs on one viewport type share one count record; the second
// leaves the vis methods to the first; OK twice reports the lost form.
TEST_P(View_dialog, DialogsOnOneTypeShareTheirCountsAndTheSecondLeavesTheVisMethodsAlone)
{
    Basic_view_rec record;
    record.init(first_, nullptr, nullptr);
    ASSERT_NO_FATAL_FAILURE(open(&record));
    Widget first_dialog = dialog_;
    ASSERT_NO_FATAL_FAILURE(open(&record));
    const Basic_view_dialog_counters* counters = basic_view_dialog_counters(record.vp_type);
    ASSERT_NE(counters, nullptr);
    EXPECT_EQ(counters->views, 2);
    EXPECT_EQ(basic_view_dialog_count(), 2);
    std::vector<Widget> first_buttons, second_buttons;
    named(first_dialog, "vis_methods", &first_buttons);
    named(dialog_, "vis_methods", &second_buttons);
    ASSERT_EQ(first_buttons.size(), 1u);
    ASSERT_EQ(second_buttons.size(), 1u);
    EXPECT_TRUE(XtIsSensitive(first_buttons[0]));
    EXPECT_FALSE(XtIsSensitive(second_buttons[0]));
    press_ok();
    EXPECT_NE(posted(), nullptr);
    EXPECT_EQ(basic_view_dialog_counters(record.vp_type)->views, 1);
    Mes_print_capture out;
    press_ok();
    EXPECT_NE(out.text().find("Connection with form is lost"), std::string::npos) << out.text();
    EXPECT_EQ(next_event(), nullptr);
    XtDestroyWidget(XtParent(first_dialog));
    EXPECT_EQ(basic_view_dialog_count(), 0);
    XtDestroyWidget(XtParent(dialog_));
    dialog_ = nullptr;
    EXPECT_EQ(basic_view_dialog_count(), 0) << "the answered dialog was counted off at its OK, once";
    EXPECT_EQ(basic_view_dialog_counters(record.vp_type), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Depths, View_dialog, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });
