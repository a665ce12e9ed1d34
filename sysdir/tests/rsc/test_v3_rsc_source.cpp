// The readable sources of the resource files: compiled, written into an
// installation and read back by the reader.

#include "v3_rsc/v3_rsc_file.h"
#include "v3_rsc/v3_rsc_menu.h"

#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include "zor_test_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(Rsc_source, the_installed_forms_read_back_with_their_objects)
{
    // The process number keeps test runs at the same time out of each other's folders.
    const fs::path dir = fs::path(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") /
                         ("v3src-" + std::to_string(getpid()));
    fs::remove_all(dir);
    ASSERT_TRUE(rsc_write_installation(dir.string(), (fs::path(ZOR_TEST_DATA) / ".." / ".." / "data" / "v3x").string()));
    // rsc_read_files gets only a bare name, so the folder comes from the stored program path. The
    // file need not exist, but the string and args must outlive the reads, until the arguments are
    // reset below.
    const std::string program = (dir / "portex_exe").string();
    const char* args[] = {program.c_str()};
    v3_store_arguments(1, args);
    Rsc_form_list list, icons, tables;
    int status = -1, icon_status = -1, table_status = -1;
    {
        // Holds back the reader's messages for this block only.
        Mes_print_capture quiet;
        std::string name = "basic_rsc";
        rsc_read_files(&name, &list, &status);
        name = "icon_rsc";
        rsc_read_files(&name, &icons, &icon_status);
        name = "tables";
        rsc_read_files(&name, &tables, &table_status);
    }
    // Arguments and folder are cleared before the first check on the results, so a failing ASSERT
    // there leaves neither behind.
    v3_store_arguments(0, nullptr);
    fs::remove_all(dir);
    EXPECT_EQ(status, rsc_status_ok);
    EXPECT_EQ(icon_status, rsc_status_ok);
    EXPECT_EQ(table_status, rsc_status_ok);
    // The tables below index straight into these lists, up to form 14 and table form 201, so a
    // wrong count has to stop the test here.
    ASSERT_EQ(list.forms.size(), 15u);
    ASSERT_EQ(icons.forms.size(), 1u);
    ASSERT_EQ(tables.forms.size(), 2u);
    EXPECT_EQ(list.forms[3]->name, "FILESEL");

    // The objects that the program names, with their kinds and flags.
    const struct {
        // The form is an index into the list, from 0, and the object is its number within that
        // form. The kind must match exactly.
        int form, object, kind;
        // Flags that must be present; others may be set as well. A 0 therefore demands nothing.
        uint16_t flags;
    } named[] = {
        {0, 2, rsc_kind::scroll_menu, 0},
        {1, 6, rsc_kind::scroll_menu, 0},
        {1, 7, rsc_kind::scroll_menu, 0},
        {2, 13, rsc_kind::button, rsc_flag::exit | rsc_flag::default_},
        {3, 7, rsc_kind::formatted_text, rsc_flag::editable | rsc_flag::action},
        {3, 9, rsc_kind::button, rsc_flag::radio},
        {3, 10, rsc_kind::button, rsc_flag::radio},
        {3, 11, rsc_kind::button, rsc_flag::radio},
        {3, 15, rsc_kind::formatted_text, rsc_flag::editable},
        {3, 16, rsc_kind::button, rsc_flag::exit},
        {3, 17, rsc_kind::button, rsc_flag::exit | rsc_flag::default_},
        {3, 18, rsc_kind::button, rsc_flag::hidden},
        {3, 19, rsc_kind::scroll_menu, 0},
        {3, 20, rsc_kind::string, 0},
        {6, 64, rsc_kind::box, rsc_flag::exit},
        {6, 65, rsc_kind::string, 0},
        {7, 12, rsc_kind::button, rsc_flag::action},
        {8, 16, rsc_kind::box_char, rsc_flag::exit},
        {9, 2, rsc_kind::button, rsc_flag::exit},
        {10, 3, rsc_kind::button, rsc_flag::exit},
        {11, 4, rsc_kind::button, rsc_flag::exit},
        {12, 2, rsc_kind::scroll_menu, 0},
        {12, 3, rsc_kind::button, rsc_flag::exit},
        {13, 21, rsc_kind::button, rsc_flag::action},
        {13, 23, rsc_kind::button, rsc_flag::exit},
        {14, 2, rsc_kind::scroll_menu, 0},
    };
    // The icon editor's and the table dialogs' objects (forms 100 and 200).
    const std::remove_cvref_t<decltype(named[0])> others[] = {
        {100, 4, rsc_kind::button, rsc_flag::radio},
        {100, 21, rsc_kind::button, rsc_flag::action},
        {100, 22, rsc_kind::button, rsc_flag::exit},
        {100, 23, rsc_kind::box, rsc_flag::draw_hook},
        {100, 27, rsc_kind::button, 0},
        {200, 1, rsc_kind::scroll_menu, 0},
        {201, 1, rsc_kind::scroll_menu, 0},
        {201, 7, rsc_kind::button, rsc_flag::radio},
        {201, 8, rsc_kind::scroll_menu, 0},
        {201, 10, rsc_kind::button, rsc_flag::exit},
    };
    for (const auto& n : others) {
        // 100 stands for the only icon form, and 200 and up for the table forms: 201 is
        // tables.forms[1].
        Rsc_form* form = n.form == 100 ? icons.first() : tables.forms[static_cast<std::size_t>(n.form - 200)].get();
        Rsc_object* object = rsc_form_object(form, n.object);
        // ASSERT, because the lines after it dereference the object.
        ASSERT_NE(object, nullptr) << n.form << "." << n.object;
        EXPECT_EQ(object->kind, n.kind) << n.form << "." << n.object;
        EXPECT_EQ(object->flags & n.flags, n.flags) << n.form << "." << n.object;
    }
    // Objects 10 and 2 are themselves inside their forms, so these two lines check that deeper
    // indentation in the source became nesting in the form.
    EXPECT_EQ(rsc_form_object(icons.first(), 15)->parent, rsc_form_object(icons.first(), 10));
    EXPECT_EQ(rsc_form_object(tables.forms[1].get(), 5)->parent, rsc_form_object(tables.forms[1].get(), 2));
    for (const auto& n : named) {
        Rsc_object* object = rsc_form_object(list.forms[static_cast<std::size_t>(n.form)].get(), n.object);
        ASSERT_NE(object, nullptr) << n.form << "." << n.object;
        EXPECT_EQ(object->kind, n.kind) << n.form << "." << n.object;
        EXPECT_EQ(object->flags & n.flags, n.flags) << n.form << "." << n.object;
    }
    Rsc_form* files = list.forms[3].get();
    // The radio buttons have to be children of object 8, since the probe asks rsc_selected_radio
    // for the choice within that object. Object 10 is the one selected from the start.
    EXPECT_EQ(rsc_form_object(files, 10)->parent, rsc_form_object(files, 8));
    EXPECT_TRUE(rsc_form_object(files, 10)->state & rsc_state::selected);
    EXPECT_STREQ(std::get<Rsc_string>(rsc_form_object(files, 17)->data).text, "OK");
    EXPECT_EQ(std::get<Rsc_text>(rsc_form_object(files, 7)->data).template_length, 57);
    EXPECT_GT(rsc_menu_bar_state(rsc_form_object(files, 19))->visible, 5);
    EXPECT_EQ(std::get<Rsc_frame>(rsc_form_object(list.forms[8].get(), 1)->data).character, 16);
    EXPECT_EQ(rsc_form_object(list.forms[6].get(), 9)->y, 16 + 24);
}

// Each text holds one mistake, and the whole message is compared, so rewording an error in the
// compiler means changing it here too. Lines count from 1.
TEST(Rsc_source, mistakes_are_named_by_line)
{
    const struct {
        // Objects are numbered from 0 in the order they stand, so a 2 straight after 0 is refused.
        // A level is two blanks: the root has two and its children four, so eight skips a level
        // and three is no level at all. LONGERNAME has 10 characters where 8 are allowed, and a
        // source with only a remark has no forms.
        const char* text;
        const char* error;
    } cases[] = {
        {"  0 box 0 0 8 8\n", "line 1: an object before the first form"},
        {"form A\n  0 blob 0 0 8 8\n", "line 2: unknown kind blob"},
        {"form A\n  0 box 0 0 8 8\n    2 box 0 0 8 8\n", "line 3: object 2 is number 1"},
        {"form A\n  0 box 0 0 8 8\n        1 box 0 0 8 8\n", "line 3: the root is the first object at the first level, the others below it"},
        {"form A\n  0 box 0 0 8 8\n   1 box 0 0 8 8\n", "line 3: indent by two blanks a level"},
        {"form A\n  0 string 0 0 8 8 text=\"open\n", "line 2: a quote is not closed"},
        {"form A\n  0 box 0 0 8 x\n", "line 2: not a number: x"},
        {"form A\n  0 box 0 0 8 8 shiny\n", "line 2: unknown flag shiny"},
        {"form LONGERNAME\n", "line 1: form NAME (at most 8 characters)"},
        {"# nothing\n", "line 1: no forms"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left from the case before cannot pass for this one.
        Rsc_compiled compiled;
        std::string error;
        EXPECT_FALSE(rsc_compile_source(c.text, &compiled, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

} // namespace

namespace {

// The installed forms are seeds of the reader's fuzz target too.
TEST(Rsc_seeds, installed_forms_compile)
{
    // Optional: when the variable is unset this is null, and the test only compiles and builds the
    // forms without writing anything.
    const char* dir = std::getenv("V3_RSC_SEED_DIR");
    for (const char* name : {"basic_rsc", "icon_rsc", "tables"}) {
        // The same three sources that the installation test reads, but taken directly from the
        // data folder.
        std::ifstream in(fs::path(ZOR_TEST_DATA) / ".." / ".." / "data" / "v3x" / (std::string(name) + ".txt"));
        std::stringstream text;
        text << in.rdbuf();
        Rsc_compiled compiled;
        std::string error;
        // Stops at the first source that does not compile, since there would be no bytes to build
        // from, and shows the compiler's message with its line.
        ASSERT_TRUE(rsc_compile_source(text.str(), &compiled, &error)) << name << ": " << error;
        Rsc_form_list list;
        // The compiled bytes go to the reader in memory, with no installation or stored arguments
        // involved. This checks that what the compiler produces is accepted by rsc_build_forms
        // before it is used as a seed.
        EXPECT_TRUE(rsc_build_forms(compiled.rsc, name, &list)) << name;
        // Writes the same bytes as name.rsc, in binary mode so that none are translated. The
        // folder has to exist already, as ofstream creates only the file.
        if (dir)
            std::ofstream(fs::path(dir) / (std::string(name) + ".rsc"), std::ios::binary)
                .write(reinterpret_cast<const char*>(compiled.rsc.data()),
                       static_cast<std::streamsize>(compiled.rsc.size()));
    }
}

} // namespace
