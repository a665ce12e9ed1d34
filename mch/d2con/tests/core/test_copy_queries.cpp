// The questions other code asks about copies: the number of copies of the
// run that made a copy, its copy index and source (through a chain of
// copies), the copies of one source in index order, the objects a copy
// action copies, and whether an object depends on the copy being made.
// Programs make the copies in the test's process; probes ask the queries.

#include "obj_fixture.h"

#include "d2con_core/s_core_interfaces.h"
#include "runtime/zor_scoped_interface.h"
#include "d2con_core/s_copy_queries.h"
#include "d2con_core/s_settings.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"

#include "basic_records/v_dynstring.h"
#include "d23bs_core/o_blstring.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_group.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "dbm/zor_object.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "pcl/pcl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string name_of(const Zor_object* o)
{
    if (o == nullptr)
        return "none";
    return o->get_name() != nullptr ? o->get_name() : "-";
}

// copy_info(o): "<copies> <index> <source> <first source>"
void copy_info(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    Zor_object* o = count == 1 ? pcl_read_object(&args[0]) : nullptr;
    const std::string text = std::to_string(d2con_group_copy_get_number_of_copies(o)) + " " +
                             std::to_string(d2con_group_copy_number(o)) + " " +
                             name_of(d2con_group_copy_source(o, false)) + " " +
                             name_of(d2con_group_copy_source(o, true));
    kex_return_string(result, text.c_str());
}

// copies_of(source, copy): the copies of the source made by the copy's
// action.
void copies_of(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    Zor_object* source = count == 2 ? pcl_read_object(&args[0]) : nullptr;
    Zor_object* copy = count == 2 ? pcl_read_object(&args[1]) : nullptr;
    std::string text;
    for (Zor_object* c : d2con_group_copy_get_copies(source, copy != nullptr ? copy->get_is_created_by() : nullptr))
        text += " " + std::to_string(d2con_group_copy_number(c)) + ":" + name_of(c);
    kex_return_string(result, text.c_str());
}

// copied_by(copy): the objects of the star of the copy's action.
void copied_by(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    Zor_object* copy = count == 1 ? pcl_read_object(&args[0]) : nullptr;
    Zor_group_rec group;
    d2con_group_copy_get_star_node(copy != nullptr ? copy->get_is_created_by() : nullptr, &group);
    std::string text;
    for (int i = 0; i < group.count(); ++i)
        text += " " + name_of(group.at(i));
    kex_return_string(result, text.c_str());
}

void depends(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    kex_return_boolean(result, count == 1 && d2con_depends_on_current_copy(pcl_read_object(&args[0])));
}

const kex_func_rec probes[] = {{"copy_info", &copy_info},
                               {"copies_of", &copies_of},
                               {"copied_by", &copied_by},
                               {"depends", &depends},
                               {nullptr, nullptr}};

// a, b: named points; v: the vector (10 1); m: the line x = 0.
const char* const prelude = R"kex(o = search_obj("origin", model())
function pt(x, y)
  return (point_relative(o, length_absolute(x), length_absolute(y)))
end
function str(s)
  return (string_absolute(s))
end
a = pt(1, 0)
name(a, "a")
b = pt(2, 0)
name(b, "b")
v = vector_pointpoint(pt(0, 0), pt(10, 1))
m = line_pointpointendless(search_obj("zero_length", model()), {"solid", 0.5}, pt(0, 0), pt(0, 1))
)kex";

std::string run(const std::string& program)
{
    const Kex_function_table table("copy query probes", probes);
    testing::internal::CaptureStdout();
    const int status = kex_run_program_text((prelude + program).c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << out;
    return out;
}

void expect_line(const std::string& out, const std::string& line)
{
    EXPECT_NE(out.find(line + "\n"), std::string::npos) << line << "\n" << out;
}

class CopyQueries : public testing::Test {
protected:
    void SetUp() override
    {
        obj_register();
        pcl_link_units();
    }
};

}  // namespace

TEST_F(CopyQueries, CopiesKnowTheirRunTheirIndexAndTheirSources)
{
    const std::string out = run(R"kex(r = group_copy(number_absolute(2.9), str("_c"), str("res"), v, {a, b})
`[copy] ` [copy_info(search_obj("b_c.2", model()))] nl
`[source] ` [copy_info(a)] nl
r2 = group_copy(number_absolute(1), str("_d"), str("res2"), v, {search_obj("a_c.2", model())})
`[chain] ` [copy_info(search_obj("a_c.2_d.1", model()))] nl
r3 = group_copymirror(str("_m"), str("res3"), m, {a})
`[mirror] ` [copy_info(search_obj("a_m.1", model()))] nl
`[copies] ` [copies_of(a, search_obj("a_c.1", model()))] nl
`[none] ` [copies_of(pt(5, 5), search_obj("a_c.1", model()))] nl
`[star] ` [copied_by(search_obj("a_c.1", model()))] nl
`[wrong] ` [copies_of(a, v)] nl
)kex");
    // n = 2.9: two copies; a copy of a copy leads back to the first source.
    expect_line(out, "[copy] 2 2 b b");
    expect_line(out, "[chain] 1 1 a_c.2 a");
    expect_line(out, "[mirror] 1 1 a a");
    expect_line(out, "[copies]  1:a_c.1 2:a_c.2");
    expect_line(out, "[none] ");
    expect_line(out, "[star]  a b");
    // No copy: -1 and none, with the message.
    expect_line(out, "[source] ERROR: d2con_group_copy_get_number_of_copies - obj 'a' must be group_copy effect\n"
                     "-1 -1 none none");
    expect_line(out, "ERROR: d2con_group_copy_get_copies - 'vector_pointpoint' is no copy action");
}

TEST_F(CopyQueries, AnObjectDependsOnTheCopyThroughAnyRuleAmongItsInputs)
{
    const std::string out = run(R"kex(function rule(f)
  return (variable_rule(length_absolute(3.5), str(f), {{str("unused"), length_absolute(0)}}, pt(10, 20), str(f)))
end
direct = rule("current_copy_angle_rel() * 2")
plain = rule("2 * pi")
p = point_relative(o, length_variabel(direct), length_absolute(0))
q = point_relative(p, length_variabel(plain), length_absolute(0))
`[depends] ` [depends(direct)] ` ` [depends(plain)] ` ` [depends(p)] ` ` [depends(q)] ` ` [depends(a)] nl
)kex");
    expect_line(out, "[depends] true false true true false");
}

TEST(CopyQueryTexts, TheCurrentCopyFunctionsAreFoundAsPlainCaseSensitiveText)
{
    const struct {
        const char* text;
        bool mentions;
    } cases[] = {
        {"current_copy_lengthy + 1", true},
        {"2 * current_copy_max_number()", true},
        {"CURRENT_COPY_NUMBER()", false},
        {"current_copy", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d2con_mentions_current_copy(c.text), c.mentions) << (c.text != nullptr ? c.text : "null");
}

// In a fresh dialog the copies' suffix and the result's name are filled in
// and the dialog goes on with the parameter after each; what is set stays,
// and programs get no defaults.
namespace {
// The parameters the dialog is sent to.
struct Going_to : D2con_core_display_interface {
    void go_to_parameter(zor_node_rec* node) override { nodes.push_back(node); }
    std::vector<zor_node_rec*> nodes;
};
}  // namespace

TEST_F(CopyQueries, TheDialogFillsTheNamesOfAFreshGroupCopy)
{
    Going_to going_to;
    const Zor_scoped_interface<D2con_core_display_interface> installed(&going_to, "test");
    std::vector<zor_node_rec*>& gone_to = going_to.nodes;
    const struct {
        zor_node_rec* action, *ext, *grp, *after;
        const char* suffix;
    } cases[] = {
        {&n_d2con_group_copy, &n_d2con_group_copy_name_ext, &n_d2con_group_copy_name_grp, &n_d2con_group_copy_vec,
         "_c"},
        {&n_d2con_group_copymirror, &n_d2con_group_copymirror_name_ext, &n_d2con_group_copymirror_name_grp,
         &n_d2con_group_copymirror_l, "_m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        gone_to.clear();
        Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), c.action);
        ASSERT_NE(action, nullptr);
        auto text = [&](zor_node_rec* node) {
            const Basic_dynstring* t = zor_par_record<D23bs_blstring>(action, node);
            return t != nullptr ? std::string(t->data.content()) : std::string("unset");
        };
        action->find_par(c.ext)->PRE_ACTION(action, &dbm_pre_or_post_for_kex);
        EXPECT_EQ(text(c.ext), "unset");
        action->find_par(c.ext)->PRE_ACTION(action, &dbm_pre_or_post_for_dialog);
        action->find_par(c.grp)->PRE_ACTION(action, &dbm_pre_or_post_for_dialog);
        EXPECT_EQ(text(c.ext), c.suffix);
        EXPECT_EQ(text(c.grp), "res_of_copy_" + std::to_string(action->get_unique_nr()));
        EXPECT_EQ(gone_to, (std::vector<zor_node_rec*>{c.grp, c.after}));
        Zor_object* given = action->select_obj_par(c.ext);
        action->find_par(c.ext)->PRE_ACTION(action, &dbm_pre_or_post_for_dialog);
        EXPECT_EQ(action->select_obj_par(c.ext), given) << "a set suffix stays";
    }
}

// A negative number of copies typed into the dialog is reported and asked
// for again; a program's is left to the action (which makes no copies).
TEST_F(CopyQueries, TheDialogAsksAgainForANegativeNumberOfCopies)
{
    Going_to going_to;
    const Zor_scoped_interface<D2con_core_display_interface> installed(&going_to, "test");
    std::vector<zor_node_rec*>& gone_to = going_to.nodes;
    Zor_action* action = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d2con_group_copy);
    ASSERT_NE(action, nullptr);
    const struct {
        double n;
        const Dbm_reason* reason;
        std::size_t reports;
    } cases[] = {{-2, &dbm_pre_or_post_for_dialog, 1}, {-2, &dbm_pre_or_post_for_kex, 0},
                 {3, &dbm_pre_or_post_for_dialog, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        gone_to.clear();
        Zor_object* n = d23bs_create_number_object(&n_d23bs_number, action, 1, c.n, true, true);
        ASSERT_NE(n, nullptr);
        action->store_object_par(n, &n_d2con_group_copy_n);
        obj_collect_messages();
        action->find_par(&n_d2con_group_copy_n)->POST_ACTION(action, c.reason);
        obj_stop_collecting();
        ASSERT_EQ(obj_reported().size(), c.reports);
        if (c.reports == 1) {
            EXPECT_EQ(obj_reported()[0], "39 Number is negative");
            EXPECT_EQ(gone_to, std::vector<zor_node_rec*>{&n_d2con_group_copy_n});
        } else {
            EXPECT_TRUE(gone_to.empty());
        }
    }
}
