// Commands of the basic module as a batch program gives them: the scalar
// and group commands, and a KEX program run from a file, with its lines in
// the journal.

#include "engine_process.h"

#include <gtest/gtest.h>

#include <string>

TEST(BasicCommands, ScalarAndGroupCommandsAnswerAProgram)
{
    clear_scratch();
    write_text("s.kex", "app = application\n"
                        "function sc(v)\n  s = new_object(app.o_scalar)\n  set_objval(s, \"val\", v)\n"
                        "  return (s)\nend\n"
                        "a = sc(3)\nb = sc(4)\n"
                        "`plus ` [calculate_objval(\"scalar_plus\", a, b)] nl\n"
                        "`invert ` [calculate_objval(\"scalar_invert\", b)] nl\n"
                        "`divided ` [calculate_objval(\"scalar_devide\", a, sc(1e-300))] nl\n"
                        "d = scalar_devide(a, sc(1e-310))\n"
                        "`by a subnormal ` [valid(d)] nl\n"
                        "g = group_create({a, b}, \"pair\")\n"
                        "`group ` [g.name] ` ` [len(g.list)] nl\n");
    const Engine_result r = run_engine({"-batch", "-start", "s.kex"});
    EXPECT_NE(r.out.find("plus 7\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("invert -4\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("divided 3e+300\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Division by zero recognized\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("by a subnormal false\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("group pair 2\n"), std::string::npos) << r.out;
}

TEST(BasicCommands, AProgramRunFromAFileIsBracketedInTheJournalAndAMissingOneFails)
{
    clear_scratch();
    write_text("p.kex", "`inner program ran` nl\n");
    write_text("s.kex", "kex_outkex(\"p.kex\")\n"
                        "r = kex_outkex(\"missing.kex\")\n"
                        "`missing ran ` [valid(r)] nl\n");
    const Engine_result r = run_engine({"-batch", "-protocol", "j.kex", "-start", "s.kex"});
    EXPECT_NE(r.out.find("inner program ran\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("missing ran false\n"), std::string::npos) << r.out;
    EXPECT_EQ(read_text("j.kex"), "\n// Starting protocol of action : kex_outkex(\"./p.kex\")\n"
                                  "// End of protocol of action : kex_outkex(\"./p.kex\")\n\n");
}
