// The file selection form of the file names, the installation's script
// form, on the test X servers of depth 8 and 24: a file name that asks for
// backups only keeps its file, lists that file's versions and takes the
// backup choices alone.

#include <gtest/gtest.h>

#include "script_form_fixture.h"

#include "basic_records/v_filename.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_value.h"
#include "file_io/fil_save.h"
#include "frame_menu/dui_kex_form.h"
#include "frame_popups/for_popups.h"

#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/RowColumn.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The four predicates are plain functions because descendants takes a function pointer.
bool is_list(Widget w) { return XmIsList(w) != 0; }
// Motif's Text and TextField are separate widget classes, and a form may use either.
bool is_text(Widget w) { return XmIsText(w) != 0 || XmIsTextField(w) != 0; }
bool is_toggle(Widget w) { return XmIsToggleButton(w) != 0; }
// A row-column widget may also be a menu pane, a menu bar or a plain work area, so the class alone
// does not tell. The kind is an unsigned char because XtVaGetValues writes a value of exactly that
// size.
bool is_option_menu(Widget w)
{
    unsigned char kind = 0;
    if (!XmIsRowColumn(w))
        return false;
    XtVaGetValues(w, XmNrowColumnType, &kind, nullptr);
    return kind == XmMENU_OPTION;
}

class File_form : public Script_form {
protected:
    Widget open(Zor_value* value) { return Script_form::open(value, "v_filename.kex"); }
};

TEST_P(File_form, ABackupsOnlyChoiceListsTheVersionsOfItsFileAndKeepsTheFile)
{
    const std::string file = (fs::current_path() / "kept.mod").string();
    // Saving over a file of an earlier run could add to its history, and the list below must have
    // exactly one version.
    fs::remove(file);
    Zor_object* model = dbm_new_model("kept", "", false, false, nullptr, nullptr);
    ASSERT_NE(model, nullptr);
    Fil_save_request request;
    request.kind = dbm_blob_kind("model");
    request.comment = "the first drawing";
    ASSERT_EQ(fil_save_model(model, file.c_str(), request), Fil_save_result::saved);

    std::unique_ptr<Zor_value> value(dbm_new_value(&n_basic_filename));
    auto* name = dynamic_cast<Basic_filename*>(value.get());
    ASSERT_NE(name, nullptr);
    name->set_path(file.c_str());
    name->backuponly = true;
    name->store_backup_button = true;
    name->remove_backup_button = true;
    Widget area = open(value.get());
    ASSERT_NE(area, nullptr) << out_->text();

    // No directory, filter or name to type: the file is the value's.
    std::vector<Widget> texts, lists, toggles;
    descendants(area, is_text, texts);
    descendants(area, is_list, lists);
    descendants(area, is_toggle, toggles);
    EXPECT_TRUE(texts.empty());
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(toggles.size(), 1u);
    const std::vector<std::string> versions = list_items(lists[0]);
    ASSERT_EQ(versions.size(), 1u);
    // rfind from position 0 asks whether the text starts so. The version number is padded to four
    // places, thus three blanks before the 1; what follows it is not compared.
    EXPECT_EQ(versions[0].rfind("[   1] ", 0), 0u) << versions[0];
    EXPECT_TRUE(shows(area, file));

    // The latest version is the file itself: no backup to remove.
    Widget ok = XtNameToWidget(area, "OK");
    ASSERT_NE(ok, nullptr);
    // List positions count from 1. False keeps the selection callback from running, so the form
    // has to find the selected version when OK is activated.
    XmListSelectPos(lists[0], 1, False);
    activate(ok);
    // A null here takes about a second: next_event tries 100 times and sleeps 10 ms after each
    // empty try.
    EXPECT_EQ(next_event(), nullptr);
    EXPECT_TRUE(shows(area, "The latest version is no backup")) << out_->text();

    // The selected version is what OK refused, so it has to go before OK can succeed with the
    // toggle alone.
    XmListDeselectAllItems(lists[0]);
    XmToggleButtonSetState(toggles[0], True, False);
    activate(ok);
    std::unique_ptr<Zor_event> event = next_event();
    ASSERT_NE(event, nullptr) << out_->text();
    EXPECT_EQ(event->get_node(), &n_basic_value_event);
    auto* chosen = dynamic_cast<Basic_filename*>(event->get_value());
    ASSERT_NE(chosen, nullptr);
    Zor_dynstring path;
    chosen->get_full_name(path);
    EXPECT_EQ(std::string(path.content()), file);
    EXPECT_TRUE(chosen->store_backup);
    // No version is selected any more, so the value asks for a new backup and for no removal.
    EXPECT_TRUE(chosen->remove_backup.is_empty()) << chosen->remove_backup.content();
}

// The entry of the option menu that is its current choice.
std::string current_type(Widget menu)
{
    Widget current = nullptr;
    XtVaGetValues(menu, XmNmenuHistory, &current, nullptr);
    return current != nullptr ? record_form_label(current) : "";
}

// Each string serves as the entry added, as file_desc and as the label expected, so the blanks
// count, the last one included.
constexpr const char* model_type = "TARSEL model          (*.mod) ";
constexpr const char* iges_type = "IGES file             (*.igs) ";

TEST_P(File_form, TheFileTypeChosenByClicksGoesWithTheNameAndAShownOneStays)
{
    struct Case {
        const char* shown;   // file_desc when the form opens
        bool choose_iges;    // the user picks the IGES entry
        const char* handed;  // file_desc of the value OK hands back
        const char* filter;  // the filter then
    };
    // The filter follows a choice, not the type shown. In the first row the pick of IGES turns it
    // into "*.igs"; in the second IGES is shown from the start, nothing is picked and the filter
    // is "*".
    const Case cases[] = {
        {model_type, true, iges_type, "*.igs"},
        {iges_type, false, iges_type, "*"},
        {model_type, false, model_type, "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown + std::string(c.choose_iges ? " choose IGES" : ""));
        std::unique_ptr<Zor_value> value(dbm_new_value(&n_basic_filename));
        auto* name = dynamic_cast<Basic_filename*>(value.get());
        ASSERT_NE(name, nullptr);
        name->add_file_type(model_type, nullptr, nullptr, nullptr);
        // The order of adding is the order in the menu: IGES is the second entry, the one clicked
        // below as entries[1].
        name->add_file_type(iges_type, nullptr, nullptr, nullptr);
        name->set_path((fs::current_path() / "part").c_str());
        name->file_desc = c.shown;
        Widget area = open(value.get());
        ASSERT_NE(area, nullptr) << out_->text();

        std::vector<Widget> menus;
        descendants(area, is_option_menu, menus);
        ASSERT_EQ(menus.size(), 1u);
        Widget pane = nullptr;
        // The pane is not found by walking down from the area; the option menu names it in this
        // resource.
        XtVaGetValues(menus[0], XmNsubMenuId, &pane, nullptr);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(current_type(pane), c.shown);
        if (c.choose_iges) {
            // The menu button opens the pane; the second entry is clicked.
            Widget button = XmOptionButtonGadget(menus[0]);
            // click_on drops the result of its wait, so the line after it checks again that the
            // pane has opened.
            click_on(button, [&] { return viewable(pane); });
            ASSERT_TRUE(viewable(pane));
            WidgetList entries = nullptr;
            Cardinal count = 0;
            XtVaGetValues(pane, XmNchildren, &entries, XmNnumChildren, &count, nullptr);
            ASSERT_EQ(count, 2u);
            // Waits for the pane to close as well as for the choice, so that OK is not activated
            // while the menu is still up.
            click_on(entries[1], [&] { return current_type(pane) == iges_type && !viewable(pane); });
            EXPECT_EQ(current_type(pane), iges_type);
        }
        activate(XtNameToWidget(area, "OK"));
        std::unique_ptr<Zor_event> event = next_event();
        ASSERT_NE(event, nullptr) << out_->text();
        auto* chosen = dynamic_cast<Basic_filename*>(event->get_value());
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(std::string(chosen->file_desc.content()), c.handed);
        EXPECT_EQ(std::string(chosen->file_filter.content()), c.filter);
        // The next round's open overwrites dialog_, so this round's dialog goes here. The pointer
        // is cleared because TearDown destroys whatever it still names.
        XtDestroyWidget(dialog_);
        dialog_ = nullptr;
    }
}

// The parameter is the depth from which SetUp finds the X server; the cases end in Depth8 and
// Depth24.
INSTANTIATE_TEST_SUITE_P(Depths, File_form, ::testing::Values(8, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Depth" + std::to_string(info.param); });

} // namespace
