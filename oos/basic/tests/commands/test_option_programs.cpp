// The option commands given by a KEX program to `engine -batch`: each
// toggles its setting, and the program's attributes say what they are.

#include "cmd_fixture.h"

#include <gtest/gtest.h>

namespace {

const char* const settings_line = "[program.cursor_icon_on] ` ` [program.execcursor_on] ` ` [program.ruler_on] ` ` "
                                  "[program.ruler2_on] ` ` [program.status_win_at_bottom] ` ` "
                                  "[program.menu_is_on_the_left] nl\n";

}  // namespace

TEST(OptionPrograms, EachOptionTogglesItsSettingAndTheProgramsAttributesFollow)
{
    clear_scratch();
    const Engine_result run = cmd_run_kex("options.kex", std::string("`before ` ") + settings_line +
                                                             "option_cursor_icon()\n"
                                                             "option_execcursor()\n"
                                                             "option_ruler()\n"
                                                             "option_ruler2()\n"
                                                             "option_status_win()\n"
                                                             "option_columns()\n"
                                                             "`after ` " + settings_line +
                                                             "option_ruler()\n"
                                                             "option_status_win()\n"
                                                             "`again ` " + settings_line +
                                                             "k = program.glob_fun_key_defs\n"
                                                             "`keys ` [valid(k)] nl\n");
    // A program without a configuration: the first ruler shown, the second
    // not, the status window below the working area.
    EXPECT_NE(run.out.find("before false true true false true false\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("after true false false true false true\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("again true false true true true true\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("keys true\n"), std::string::npos) << run.out;
}
