/*
 * Calls the icon functions of KEX scripts directly and drives the icon editor behind them.
 * Built-ins are looked up by name in the registered tables and run on prepared argument cells; the
 * tests then compare the result, error queue, printed output and cache contents. Editor tests
 * install a dialog program under the name the editor loads, or bind a local bitmap to the global
 * icon_editor and run script text on it. Caches, error queue and install directory are shared by
 * the whole process.
 */
#include "ima_fixture.h"

#include "dbm/zor_node.h"
#include "frame/icon_editor.h"
#include "frame_connect/ima_model_files.h"
#include "kex/kex.h"
#include "kex/kex_error.h"
#include "kex/kex_program.h"
#include "kex/kex_system_types.h"
#include "raster/zor_bitmap.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "zor_test_paths.h"

namespace {

// A built-in of a registered table.
Kex_builtin_function builtin(const char* name, const char* table_name = "icon_cache functions")
{
    ima_register_icon_functions();
    zbm_register_bitmap_functions();
    // Walks the linked list of tables; the entries of a table end at a null name. An unknown table
    // or function falls through to nullptr, which the callers assert against.
    for (Kex_function_table* table = kex_function_table_list; table != nullptr; table = table->nxt)
        if (std::strcmp(table->name, table_name) == 0)
            for (const kex_func_rec* entry = table->table; entry->name != nullptr; ++entry)
                if (std::strcmp(entry->name, name) == 0)
                    return entry->interpr;
    return nullptr;
}

// Joins the queue into one text, a message per line, without clearing it, so earlier messages stay
// in until kex_clear_error_queue runs.
std::string queued_errors()
{
    std::string all;
    for (int i = 0; i < kex_error_queue_length(); ++i)
        all += kex_error_queue_text(i) + std::string("\n");
    return all;
}

// The user cache, number 40 in the expectations, is created before each test body. The error queue
// is emptied last, so that a length of 0 later speaks for the test's own calls.
class Function_test : public Icon_test {
protected:
    void SetUp() override
    {
        Icon_test::SetUp();
        ima_create_user_icon_bitmap();
        kex_clear_error_queue();
        node.name = "user_node";
        node.number = 1 << 27;
    }
    // Runs a built-in on the first count cells of args and leaves its answer in result. A failed
    // ASSERT leaves only this helper; the test carries on with the old result.
    void call(const char* name, int count)
    {
        Kex_builtin_function function = builtin(name);
        ASSERT_NE(function, nullptr) << name;
        function(nullptr, args, count, &result);
    }
    void script_icon(Kex_symbol_rec* cell, int mark)
    {
        ASSERT_TRUE(icon(24, 24, mark).write_to_symbol(cell, false, false, true, false, 15, -1));
    }

    zor_node_rec node;
    Kex_symbol_rec args[5];
    Kex_symbol_rec result;
};

}  // namespace

TEST_F(Function_test, IconSizesInTheGuiAreTheScreenSizes)
{
    call("icon_width_in_gui", 0);
    int32_t width = 0;
    ASSERT_TRUE(kex_read_integer(&result, &width));
    EXPECT_EQ(width, 24);
    ima_props.set_icon_height(32);
    call("icon_height_in_gui", 0);
    ASSERT_TRUE(kex_read_integer(&result, &width));
    EXPECT_EQ(width, 32);
}

// The first call gives the node cache 40 and index 1. The second must replace the picture in
// place, so last_index stays 1 instead of growing to 2.
TEST_F(Function_test, SetIconStoresUserNodesIconsInOneSlot)
{
    kex_return_object(&args[0], &kex_node_type, &node);
    script_icon(&args[1], 2);
    call("set_icon", 2);
    EXPECT_EQ(node.applic_index, 40);
    EXPECT_EQ(node.bitmap_index, 1);
    script_icon(&args[1], 6);
    call("set_icon", 2);
    EXPECT_EQ(node.applic_index, 40);
    EXPECT_EQ(node.bitmap_index, 1);
    EXPECT_EQ(ima_icon_caches()[40].last_index, 1);
    EXPECT_TRUE(same_pixels(*Zor_icon_cache::get_icon(40, 1, nullptr)->bitmap, icon(24, 24, 6)));
    EXPECT_EQ(kex_error_queue_length(), 0) << queued_errors();
}

TEST_F(Function_test, ArgumentErrorsAreReportedAndChangeNothing)
{
    zor_node_rec application_node;
    application_node.number = 5;
    application_node.applic_index = 2;
    application_node.bitmap_index = 7;
    struct Case {
        const char* function;
        int count;
        bool node_first;
        zor_node_rec* node;
        const char* message;
    } cases[] = {
        {"set_icon", 1, true, &node, "set_icon : invalid number of arguments"},
        {"set_icon", 2, false, &node, "set_icon : invalid first argument : object expected"},
        {"set_icon", 2, true, &application_node, "set_icon : application defined icons cannot be changed"},
        {"icon_editor", 2, false, &node, "icon_editor : invalid argument : kex-icon expected"},
        {"highlight_icon", 3, false, &node, "Syntax error : highlight_icon ( Form or Frame, x, y, node"},
        {"draw_icon", 4, false, &node, "Syntax error : draw_icon ( Form or Frame, x, y, node"},
        {"hatch_icon", 2, false, &node, "Syntax error : hatch_icon ( Form or Frame, x, y )"},
    };
    for (const Case& c : cases) {
        kex_clear_error_queue();
        // Each cell starts as the integer 3, which is neither a node nor an icon. With node_first
        // the first cell becomes a node; for application_node the refusal names its icon although
        // the second cell is still an integer.
        for (Kex_symbol_rec& cell : args)
            kex_return_integer(&cell, 3);
        if (c.node_first)
            kex_return_object(&args[0], &kex_node_type, c.node);
        call(c.function, c.count);
        EXPECT_NE(queued_errors().find(c.message), std::string::npos) << c.function << ": " << queued_errors();
    }
    EXPECT_EQ(application_node.applic_index, 2);
    EXPECT_EQ(application_node.bitmap_index, 7);
    EXPECT_EQ(ima_icon_caches()[40].last_index, 0);
}

// Takes an icon from cache 0 to a script value and back. Reading the value does not return to
// cache 0 but stores a user icon, hence applic 40 with equal pixels.
TEST_F(Function_test, IconsBecomeScriptIconsAndBack)
{
    Zor_bitmap image = icon(24, 24, 4);
    int16_t index = 0;
    ASSERT_TRUE(Zor_icon_cache::store_icon(&image, 0, &index));
    Kex_symbol_rec value;
    ASSERT_TRUE(Zor_icon_cache::write_icon_to_symbol(&value, 0, index, nullptr, false, false, true, false, 15, -1));
    int16_t applic = 0, user_index = 0;
    ASSERT_TRUE(Zor_icon_cache::read_icon_from_symbol(&value, &applic, &user_index));
    EXPECT_EQ(applic, 40);
    EXPECT_TRUE(same_pixels(*Zor_icon_cache::get_icon(applic, user_index, nullptr)->bitmap, image));
    Mes_print_capture out;
    EXPECT_FALSE(Zor_icon_cache::write_icon_to_symbol(&value, 0, 99, nullptr, false, false, true, false, 15, -1));
    EXPECT_NE(out.text().find("icon not found"), std::string::npos);
}

namespace {

// An installation whose dialog program is the one of the tests.
void install_dialog(const std::string& top, const char* program)
{
    // Whichever program is chosen, it is installed under the one name select_ico_editor.kex. The
    // tests share this directory, so without overwriting, copy_file would fail on a copy left by
    // another test.
    std::filesystem::create_directories(top + "/basic/kex");
    std::filesystem::copy_file(std::string(ZOR_TEST_DATA) + "/programs/" + program,
                               top + "/basic/kex/select_ico_editor.kex",
                               std::filesystem::copy_options::overwrite_existing);
    fut_set_install_dir(top.c_str());
}

}  // namespace

TEST_F(Function_test, TheIconEditorRunsTheDialogProgramOnAUserIcon)
{
    install_dialog(std::filesystem::current_path().string(), "select_ico_editor.kex");
    script_icon(&args[0], 0);
    Mes_print_capture out;
    call("icon_editor", 1);
    EXPECT_NE(out.text().find("size 24 24 preview { 24, 24 }\npalette { { 0, 0, 0 }, { 255, 255, 255 } } foreground 0\n"), std::string::npos) << out.text();
    ASSERT_EQ(kex_error_queue_length(), 0) << queued_errors();
    Zor_bitmap edited;
    // The answer is a script icon and is read back into a bitmap first. In the colour sums 0 is
    // black and 3 * 255 = 765 is white.
    ASSERT_TRUE(edited.read_from_symbol(&result));
    ASSERT_EQ(edited.w, 24);
    int red = 0, green = 0, blue = 0;
    edited.get_pixel(10, 0, &red, &green, &blue);
    EXPECT_EQ(red + green + blue, 0);  // the line
    edited.get_pixel(4, 4, &red, &green, &blue);
    EXPECT_EQ(red + green + blue, 0);  // the filled box
    edited.get_pixel(12, 3, &red, &green, &blue);
    EXPECT_EQ(red + green + blue, 765);  // the background
    edited.get_pixel(23, 23, &red, &green, &blue);
    EXPECT_EQ(red, 200);  // the new colour of the last point
    EXPECT_EQ(green + blue, 0);
    // A second call edits the same user slot.
    call("icon_editor", 1);
    EXPECT_EQ(ima_icon_caches()[40].last_index, 1);
}

TEST_F(Function_test, ADialogProgramWithoutItsProcedureKeepsTheIcon)
{
    install_dialog(std::filesystem::current_path().string(), "no_dialog.kex");
    Zor_bitmap image = icon(24, 24, 2);
    const Zor_bitmap before = image;
    Mes_print_capture out;
    EXPECT_FALSE(ied_editor(0, 0, 24, 24, &image));
    EXPECT_TRUE(same_pixels(image, before));
    EXPECT_EQ(icon_editor.bitmap, nullptr);
    EXPECT_NE(out.text().find("ERROR: ied_editor -  syntax error in KEX program."), std::string::npos);
    // Starting at 5 makes the reset visible: a failed dialog sets the index to 0 instead of
    // leaving it alone.
    int16_t index = 5;
    EXPECT_FALSE(ied_ref_icon(0, 0, 3, 0, &index));
    EXPECT_EQ(index, 0);
    EXPECT_NE(out.text().find("** ERROR ** kex_icon => kex_prog->call not OK"), std::string::npos);
}

TEST_F(Function_test, TheReferenceDialogAnswersTheChosenIcon)
{
    install_dialog(std::filesystem::current_path().string(), "select_ico_editor.kex");
    int16_t index = 0;
    EXPECT_TRUE(ied_ref_icon(0, 0, 4, 0, &index));
    EXPECT_EQ(index, 3);
}

TEST_F(Function_test, ApplicationIconsAreEditedAndReferencedThroughTheDialogs)
{
    install_dialog(std::filesystem::current_path().string(), "select_ico_editor.kex");
    Zor_icon_cache& shared = ima_icon_caches()[0];
    Zor_bitmap image = icon(24, 24, 1);
    int16_t first = 0, second = 0;
    // The two stored icons take indices 1 and 2, so the edited one gets 3. The arrays count from
    // 0: icon 3 has its entries at [2].
    ASSERT_TRUE(Zor_icon_cache::store_icon(&image, 0, &first));
    ASSERT_TRUE(Zor_icon_cache::store_icon(&image, 0, &second));
    shared.reset_changed();

    // A node without an own icon gets a new slot with the edited icon.
    int16_t cell = 0;
    Mes_print_capture out;
    ASSERT_TRUE(Zor_icon_cache::edit_icon(0, &cell));
    EXPECT_EQ(cell, 3);
    EXPECT_EQ(shared.reference[2], 1);
    EXPECT_TRUE(shared.changed[2]);
    int red = 0, green = 0, blue = 0;
    shared.get_icon(3)->bitmap->get_pixel(10, 0, &red, &green, &blue);
    EXPECT_EQ(red + green + blue, 0);

    // The reference dialog of the tests picks the last icon: the cell
    // becomes a reference, its old slot loses the node.
    ASSERT_TRUE(Zor_icon_cache::select_ref_icon(0, &second));
    // A negative index is a reference: -3 points at icon 3. Icon 2 loses its node, so its count at
    // [1] is 0, while the count of icon 3 at [2] goes from 1 to 2.
    EXPECT_EQ(second, -3);
    EXPECT_EQ(shared.reference[1], 0);
    EXPECT_EQ(shared.reference[2], 2);
}

TEST_F(Function_test, ScriptsChangeAndSaveTheIconsOfAnApplication)
{
    fut_set_install_dir(std::filesystem::current_path().c_str());
    std::filesystem::create_directories(scratch("demo"));
    Zor_icon_cache& cache = ima_icon_caches()[3];
    cache.init(-1, -1, true, 80, 16);
    // The built-ins are given an application name, not a cache number, so the cache must carry
    // that name to be found.
    cache.version->application_name = "demo";
    cache.last_index = 1;
    Zor_bitmap picture = icon(24, 24, 7);
    ASSERT_TRUE(picture.write_bitmap_file(scratch("picture.gif").c_str(), "gif", false));

    Kex_builtin_function change = builtin("bitmap_change_icon", "the_bitmap_functions");
    Kex_builtin_function save = builtin("bitmap_save_icons", "the_bitmap_functions");
    ASSERT_TRUE(change != nullptr && save != nullptr);
    // The cells are file, application and icon number for the change. The save needs only the
    // application, so it gets args + 1 and a count of 1.
    kex_return_string(&args[0], scratch("picture.gif").c_str());
    kex_return_string(&args[1], "demo");
    kex_return_integer(&args[2], 1);
    change(nullptr, args, 3, &result);
    EXPECT_EQ(kex_error_queue_length(), 0) << queued_errors();
    ASSERT_TRUE(cache.get_icon(1)->valid());
    EXPECT_TRUE(same_pixels(*cache.get_icon(1)->bitmap, picture));
    EXPECT_TRUE(cache.has_changed());

    Mes_print_capture out;
    save(nullptr, args + 1, 1, &result);
    EXPECT_EQ(kex_error_queue_length(), 0) << queued_errors();
    EXPECT_NE(out.text().find("Written bitmap file"), std::string::npos) << out.text();
    Zor_icon_cache again;
    ASSERT_TRUE(again.read_from_file(scratch("demo/demo.bitm").c_str(), false, true, false));
    EXPECT_TRUE(same_pixels(*again.get_icon(1)->bitmap, picture));

    // Only the name cell changes, which both calls share. The queue was empty until here, so the
    // errors found below come from these two calls.
    kex_return_string(&args[1], "nowhere");
    change(nullptr, args, 3, &result);
    save(nullptr, args + 1, 1, &result);
    const std::string errors = queued_errors();
    EXPECT_NE(errors.find("ERROR: KEX function 'bitmap_change_icon':"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Syntax: bitmap_save_icons (string:application_name)"), std::string::npos) << errors;
}

TEST_F(Function_test, EditorAttributesRefuseWrongValuesAndKeepTheirOwn)
{
    ied_link_script_view();
    Zor_bitmap image = icon(8, 8, 0);
    icon_editor.init();
    icon_editor.bitmap = &image;
    Kex_program_area program;
    // The adjacent literals form one program text, and 0 means that it loaded. Each attribute gets
    // a good value and then a malformed one, so the printed values show which was kept.
    ASSERT_EQ(program.load_text("e = icon_editor_object\n"
                                "e.copy_paste_box = {3, 4}\n"
                                "e.copy_paste_box = {1}\n"
                                "e.text_angle = 90\n"
                                "e.text_angle = \"steep\"\n"
                                "[e.copy_paste_box] ` ` [e.text_angle] nl\n"
                                "e.mirror_y()\n"
                                "[e.undo()] nl\n"),
              0);
    Mes_print_capture out;
    program.execute();
    // icon_editor outlives this test and image does not, so the pointer to the local bitmap is
    // dropped before the function ends.
    icon_editor.bitmap = nullptr;
    EXPECT_NE(out.text().find("{ 3, 4 } 90"), std::string::npos) << out.text();
    EXPECT_NE(out.text().find("ERROR: icon_editor.copy_paste_box - wrong syntax."), std::string::npos) << out.text();
    EXPECT_NE(out.text().find("ERROR: icon_editor.text_angle - wrong syntax."), std::string::npos) << out.text();
    EXPECT_TRUE(same_pixels(image, icon(8, 8, 0)));  // mirrored, then undone
}

TEST_F(Function_test, AreaMethodsAnswerTheBoxOrAnEmptyGroup)
{
    ied_link_script_view();
    Zor_bitmap image = icon(8, 8, 0);
    icon_editor.init();
    // Script coordinates are raster pixels, 10 to each icon pixel. copy_area starts at (10, 0),
    // icon pixel (1, 0), and paste_area at (40, 60), icon pixel (4, 6); the copied (1, 1) lies one
    // row below the start and so lands on (4, 7).
    icon_editor.raster_size = 10;
    icon_editor.bitmap = &image;
    Kex_program_area program;
    ASSERT_EQ(program.load_text("e = icon_editor_object\n"
                                "[e.copy_area(10, 0, 35, 20, 1)] ` ` [e.copy_paste_box] nl\n"
                                "e.paste_area(40, 60)\n"
                                "[e.cut_area(10, 10, 20, 20, 1)] nl\n"
                                "`text ` [e.enter_text(\"\")] nl\n"),
              0);
    Mes_print_capture out;
    program.execute();
    icon_editor.bitmap = nullptr;
    // The box is printed twice: as the answer of copy_area and as the copy_paste_box it left
    // behind. An empty text has no box, so enter_text answers an empty group.
    EXPECT_NE(out.text().find("{ 35, 20 } { 35, 20 }"), std::string::npos) << out.text();
    EXPECT_NE(out.text().find("{ 20, 20 }"), std::string::npos) << out.text();
    EXPECT_NE(out.text().find("text {  }"), std::string::npos) << out.text();
    // The copy of (1, 1) went to (4, 7); the diagonal's (1, 1) and (2, 2)
    // were cut.
    const Zor_bitmap before = icon(8, 8, 0);
    // The unedited icon supplies both colour indices: (0, 0) lies on its diagonal, (2, 0) beside
    // it. Pixels are stored row by row, (x, y) at y * 8 + x.
    const uint8_t black = before.pic[0], white = before.pic[2];
    ASSERT_NE(black, white);
    EXPECT_EQ(image.pic[7 * 8 + 4], black);
    EXPECT_EQ(image.pic[1 * 8 + 1], white);
    EXPECT_EQ(image.pic[2 * 8 + 2], white);
}
