// The module's services around table objects: forbidden table-file names,
// the loop rule of nested tables, the load cache of marked tables, the
// extension of table files in the locator, and the directories of the
// former generation's prefixes from "tarsel.config".

#include "act_fixture.h"

#include "d23bs_core/o_tab.h"
#include "d23bs_core/s_create.h"
#include "d23bs_core/s_table_locator.h"
#include "d23bs_core/s_tables.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_actions_table.h"
#include "d23bs_values/s_table_file.h"

#include "basic_records/v_dynstring.h"
#include "basic_records/v_filename.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_modes.h"
#include "dbm/zor_basket.h"
#include "file_io/loc_blob.h"
#include "file_io/loc_symb_name.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {
// Returns the new folder's path, or an empty string when none could be made. mkdtemp writes the
// chosen name over the six X in the string's own buffer, so the pattern itself is the path
// afterwards.
std::string scratch_folder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tableservicesXXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

// Makes a closed table object with the given name and storage type and one integer column. An
// object that is not a D23bs_tab yields null; since gtest's ASSERT macros need a void function,
// EXPECT_NE records the failure and the explicit return ends the helper.
Zor_object* table_object(const char* name, uint8_t kind)
{
    Zor_object* object = d23bs_new_object(&n_d23bs_tab, nullptr, 0, false, true);
    auto* tab = dynamic_cast<D23bs_tab*>(object);
    EXPECT_NE(tab, nullptr);
    if (tab == nullptr)
        return nullptr;
    tab->record()->set_storage_type(kind);
    tab->record()->set_tabname(name);
    // The loop test relies on this column: it turns column 0 into a table column before it hangs a
    // nested table into it.
    tab->record()->insert_column(0, tint, 10);
    d23bs_close_object(object, false);
    return object;
}

// Needs a non-null object that is a D23bs_tab, for the cast's result is used at once. The pointer
// is the object's own record, so changes through it change the table.
D23bs_table_rec* table_of(Zor_object* object)
{
    return dynamic_cast<D23bs_tab*>(object)->record();
}
}  // namespace

TEST(D23bs_table_services, AFileOfATableBeingMadeIsForbiddenForItsNestedTables)
{
    act_register();
    const std::string folder = scratch_folder();
    const std::string path = folder + "/t.tab";
    std::ofstream(path) << "";
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d23bs_tab_file);
    ASSERT_NE(action, nullptr);
    Basic_filename name;
    name.set_path(path.c_str());
    ASSERT_TRUE(action->store_value_par(&name, &n_d23bs_tab_file_filenm));
    Zor_object* made = action->select_result();
    ASSERT_NE(made, nullptr);
    std::string found;
    ASSERT_TRUE(d23bs_get_name_in_first_exec(made, &found));
    EXPECT_EQ(found, path);
    // Naming the file in the action is not enough: the name is forbidden only between the store
    // and the remove call below.
    EXPECT_FALSE(d23bs_filename_forbidden(path.c_str(), true));
    ASSERT_TRUE(d23bs_store_forbidden_filename(made));
    Mes_print_capture captured;
    // Spelled another way, the same file.
    EXPECT_TRUE(d23bs_filename_forbidden((folder + "/./t.tab").c_str(), true));
    // The message shows the path as the action named it, not the spelling with "/./" that was
    // asked for.
    EXPECT_NE(captured.take().find("Filename\n'" + path + "'\ncannot be used - else relational loops."),
              std::string::npos);
    // A table of that file may not nest under the table being made.
    D23bs_table_rec same;
    // Goes up out of the folder and back in by its own last name, for example /tmp/f/../f/t.tab
    // for /tmp/f/t.tab, so only a comparison of resolved paths finds it equal.
    same.set_tabname((folder + "/../" + std::filesystem::path(folder).filename().string() + "/t.tab").c_str());
    EXPECT_FALSE(d23bs_may_nest_under(&same, made));
    d23bs_remove_forbidden_filename(made);
    EXPECT_FALSE(d23bs_filename_forbidden(path.c_str(), false));
    // An empty name is not forbidden, and a null object in the next call yields false with an
    // error message.
    EXPECT_FALSE(d23bs_filename_forbidden("", true));
    EXPECT_FALSE(d23bs_get_name_in_first_exec(nullptr, &found));
    EXPECT_NE(captured.take().find("ERROR: wrong call of function d23bs_get_name_in_first_exec."), std::string::npos);
    dbm_free_action(action, true, true);
    std::filesystem::remove_all(folder);
}

TEST(D23bs_table_services, NestedTablesNeverMakeALoop)
{
    act_register();
    Zor_object* a = table_object("a", D23bs_table_rec::intern_storage);
    Zor_object* b = table_object("b", D23bs_table_rec::intern_storage);
    Zor_object* c = table_object("c", D23bs_table_rec::intern_storage);
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
    // b nests c, c nests a: a may not take b (two levels down it holds a).
    for (auto [outer, inner] : {std::pair{b, c}, std::pair{c, a}}) {
        // The column must be of table type before it can take a nested table. After both rounds
        // the chain is b, c, a.
        table_of(outer)->change_column_type(0, ttab);
        table_of(outer)->set_subtab(0, inner);
    }
    EXPECT_TRUE(table_of(b)->contains_object(a));
    // Taking b into a would close the ring a, b, c, a. The two calls after it refuse a table under
    // itself and a missing outer object.
    EXPECT_FALSE(d23bs_may_nest_under(table_of(b), a));
    EXPECT_FALSE(d23bs_may_nest_under(table_of(a), a));
    EXPECT_FALSE(d23bs_may_nest_under(table_of(c), nullptr));
    // The opposite direction is allowed: a holds no table, so putting it under b makes no ring,
    // although b already holds it through c.
    EXPECT_TRUE(d23bs_may_nest_under(table_of(a), b));
    // An intern table takes intern, extern and marked ones; an extern one
    // only extern ones; database tables never.
    EXPECT_TRUE(table_of(a)->is_nestable_object(b));
    // A record left at its default storage type refuses the intern table b, and a null object as
    // well.
    D23bs_table_rec plain;
    EXPECT_FALSE(plain.is_nestable_object(b));
    EXPECT_FALSE(plain.is_nestable_object(nullptr));
    table_of(c)->set_storage_type(D23bs_table_rec::oracle_storage);
    EXPECT_FALSE(table_of(a)->is_nestable_object(c));
}

TEST(D23bs_table_services, TheLoadCacheHoldsMarkedTablesOnlyWhileAModelIsRead)
{
    act_register();
    Zor_object* marked = table_object("/m.udt", D23bs_table_rec::marked_storage);
    // The four numbers are what a later request is matched by; the three lines allocated next show
    // whether the contents came along.
    table_of(marked)->set_id({7, 8, 9, 10});
    table_of(marked)->allocate_lines(3);
    Zor_object* plain = table_object("/p.tab", D23bs_table_rec::extern_storage);
    // The flag is global to the process, so its former value is kept and put back at the end for
    // the tests that follow.
    const bool loading = dbm_loading_model;
    dbm_loading_model = true;
    // Refused for its storage type, as it is extern and not marked. The next call refuses the
    // marked table because of the second argument alone.
    EXPECT_FALSE(d23bs_marked_cache_remember(plain, false));
    EXPECT_FALSE(d23bs_marked_cache_remember(marked, true));
    EXPECT_TRUE(d23bs_marked_cache_remember(marked, false));
    EXPECT_TRUE(d23bs_marked_cache_holds(marked));
    // Starts without the three lines and shares only storage type and id with the remembered
    // table, so the line count of 3 can come only from the cache.
    D23bs_table_rec asking;
    asking.set_storage_type(D23bs_table_rec::marked_storage);
    asking.set_id({7, 8, 9, 10});
    ASSERT_TRUE(d23bs_marked_cache_copy(&asking));
    EXPECT_EQ(asking.get_lines(), 3);
    // One differing number of the four, 11 in place of 10, is enough to find nothing.
    asking.set_id({7, 8, 9, 11});
    EXPECT_FALSE(d23bs_marked_cache_copy(&asking));
    dbm_loading_model = false;
    EXPECT_FALSE(d23bs_marked_cache_holds(marked));
    // Setting the flag again does not bring the entry back: it was dropped when loading ended, not
    // merely hidden.
    dbm_loading_model = true;
    EXPECT_FALSE(d23bs_marked_cache_holds(marked));
    dbm_loading_model = loading;
}

TEST(D23bs_table_services, TableFilesGetTheExtensionUdtWhenTheyHaveNone)
{
    act_register();
    // What the module's start-up installs.
    d23bs_install_table_services();
    Zor_symbolic_name bare("/x/parts"), named("/x/parts.tab");
    // With false as last argument only a missing extension is filled in, so "tab" stays on the
    // second name; with true, further down, "udt" replaces it.
    loc_set_blob_extension(&bare, &n_d23bs_zor_blob_type_enum_table, false);
    loc_set_blob_extension(&named, &n_d23bs_zor_blob_type_enum_table, false);
    EXPECT_EQ(std::string(bare.extension.content()), "udt");
    EXPECT_EQ(std::string(named.extension.content()), "tab");
    loc_set_blob_extension(&named, &n_d23bs_zor_blob_type_enum_table, true);
    EXPECT_EQ(std::string(named.extension.content()), "udt");
    EXPECT_EQ(d23bs_table_name_from_file("/a/b/steel.tab"), "steel");
    // A backslash separates directories too, and a dot at the start of the name begins no
    // extension, so the whole ".hidden" remains.
    EXPECT_EQ(d23bs_table_name_from_file("c:\\d\\.hidden"), ".hidden");
}

TEST(D23bs_table_services, OldPrefixesFindTheirDirectoriesInTarselConfig)
{
    act_register();
    const std::string home = scratch_folder();
    const std::string system = home + "/system";
    std::filesystem::create_directories(home + "/user_data");
    std::filesystem::create_directories(system + "/sub");
    std::ofstream(system + "/sub/m.top") << "01 VEK model and more";
    // The line starting with a slash is passed over. Letter case does not count, so the second and
    // third lines both define sy^ and the later one wins; blanks before the prefix and words after
    // the directory are ignored.
    std::ofstream(home + "/user_data/tarsel.config") << "/ sy^ " << home << "/commented\n"
                                                        "SY^   " << home << "/first\n"
                                                        "   sy^\t" << system << "  trailing words\n"
                                                        "li+ " << home << "/lib\n";
    const char* saved = std::getenv("HOME");
    // Copied before setenv, which may make the pointer from getenv invalid.
    const std::string saved_home = saved != nullptr ? saved : "";
    setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(d23bs_config_lookup("sy^"), system);
    EXPECT_EQ(d23bs_config_lookup("LI+"), home + "/lib");
    EXPECT_EQ(d23bs_config_lookup("none"), "");
    Mes_print_capture captured;
    // The leading ^ selects the entry sy^, and the rest is appended to its directory: "^sub/m.top"
    // becomes system + "/sub/m.top".
    std::string path = "^sub/m.top";
    EXPECT_TRUE(d23bs_exists_vek_path(&path));
    EXPECT_EQ(path, system + "/sub/m.top");
    EXPECT_NE(captured.take().find("File '^sub/m.top' was found by using old tarsel.config!"), std::string::npos);
    // The + selects li+, whose directory home/lib was never created, so no file is found.
    std::string missing = "+sub/m.top";
    EXPECT_FALSE(d23bs_exists_vek_path(&missing));
    // A model of the former generation named without its extension.
    std::string text = system + "/sub/m";
    EXPECT_TRUE(d23bs_modify_vek_name(&text, dbm_blob_kind("vek")));
    EXPECT_EQ(text, system + "/sub/m.top");
    std::string model = system + "/sub/m";
    // The same text as before, but the kind "model" gets no extension added.
    EXPECT_FALSE(d23bs_modify_vek_name(&model, dbm_blob_kind("model")));
    // A variable that was not set before is removed again, not left behind as an empty one.
    if (saved != nullptr)
        setenv("HOME", saved_home.c_str(), 1);
    else
        unsetenv("HOME");
    std::filesystem::remove_all(home);
}

// A file table whose file name changes without being given anew (as an
// edit's undo puts the old parameters back) reads the file it now names,
// although both files bear the same modification time; evaluated again
// with the same name and time, it does not read its file again.
TEST(D23bs_table_services, AFileTableReadsTheFileItNamesWhenItsNameChangedWithoutBeingGiven)
{
    act_register();
    d23bs_install_locator_hooks();
    const std::string folder = scratch_folder();
    // Writes a table file with one integer column and one line holding the given cell, and returns
    // its path. Writing the same name again replaces the contents.
    const auto table_file = [&](const char* file, const char* cell) {
        const std::string path = folder + "/" + file;
        std::ofstream(path) << "------------\n| int a    |\n|          |\n|          |\n------------\n|" << cell
                            << " |\n------------\n";
        return path;
    };
    const std::string a = table_file("a.tab", "        1");
    const std::string b = table_file("b.tab", "        2");
    // With equal times only the name can tell the two files apart.
    std::filesystem::last_write_time(b, std::filesystem::last_write_time(a));
    // The caller owns the new name; each use below puts it into a unique_ptr.
    const auto named = [](const std::string& path) {
        auto* name = new Basic_filename;
        name->set_path(path.c_str());
        return name;
    };
    std::unique_ptr<Basic_filename> first(named(a));
    Basic_dynstring title;
    title.data = "t";
    D23bs_table_rec data;
    Zor_action* action = act_make_with(&n_d23bs_tab_file, [&](Zor_action* made) {
        EXPECT_TRUE(made->store_value_par(first.get(), &n_d23bs_tab_file_filenm));
        // As a program gives it: the locator's defaults on the name.
        made->find_par(&n_d23bs_tab_file_filenm)->PRE_ACTION(made, &dbm_pre_or_post_for_kex);
        EXPECT_TRUE(made->store_value_par(&title, &n_d23bs_tab_file_name));
        EXPECT_TRUE(made->store_value_par(&data, &n_d23bs_tab_file_data));
    });
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(act_last_close);
    Zor_object* result = action->select_result();
    // Reads the first cell afresh at each call; -1 stands for no table or no readable cell, a
    // value that no file here holds.
    const auto cell = [&] {
        int32_t value = -1;
        const D23bs_table_rec* table = d23bs_table_of_object(result);
        return table != nullptr && table->get_int_cell(0, 0, &value) ? value : -1;
    };
    ASSERT_EQ(cell(), 1);
    // Goes to b and then back to a, so the change of name is noticed in both directions.
    for (const auto& [path, value] : {std::pair{b, 2}, std::pair{a, 1}}) {
        std::unique_ptr<Basic_filename> next(named(path));
        ASSERT_TRUE(action->store_value_par(next.get(), &n_d23bs_tab_file_filenm));
        // Takes back the mark of a given parameter, so the evaluation has to notice the new name
        // by itself.
        action->find_par(&n_d23bs_tab_file_filenm)->set_given(false);
        result->uneval(true);
        result->eval();
        EXPECT_EQ(cell(), value) << path;
    }
    // The file it names still, with its modification time, is not read again.
    const auto time = std::filesystem::last_write_time(a);
    table_file("a.tab", "        3");
    std::filesystem::last_write_time(a, time);
    result->uneval(true);
    result->eval();
    // The file now holds 3; the old 1 proves that it was not read.
    EXPECT_EQ(cell(), 1);
    dbm_free_action(action, true, true);
    std::filesystem::remove_all(folder);
}
