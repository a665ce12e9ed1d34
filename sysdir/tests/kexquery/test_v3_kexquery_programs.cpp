// Programs over a model of the query application: node kinds and
// attributes, the program object, elements by type and their parameters,
// creation of elements and commands by name, argument errors, edit, and
// texts from a model file evaluated in the restricted mode.

#include "v3_query_app.h"

#include "v3_fixture.h"

#include "v3_kexquery/v3_kexquery.h"

#include "v3_kex/v3_kex.h"
#include "v3_kex/v3_kex_attributes.h"
#include "v3_kexlib/v3_kexlib.h"

#include "v3_model/v3_model_file.h"
#include "v3_model/v3_open.h"
#include "v3_model/v3_signals.h"
#include "v3_screen/v3_windows.h"
#include "v3_tables/v3_journal.h"
#include "v3_base/v3_names.h"

#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

struct Case {
    std::string program;
    std::string output;
    int status;
};

class V3_query : public testing::Test {
protected:
    void SetUp() override
    {
        scratch_.emplace();
        v3_flags() = V3_startup_flags{};
        v3_flags().batch = true;
        ASSERT_TRUE(v3_query_app_start(scratch_->path()));
        v3_fixture_top("query_model");
        v3_kexlib_register();
        v3_kexquery_register();
        v3_kex_install_attribute_evaluator();
    }
    void TearDown() override
    {
        v3_query_app_stop();
        v3_top_layer = v3_current_layer = v3_current_model = nullptr;
        scratch_.reset();
    }
    std::string path(const char* name) const { return (scratch_->path() / name).string(); }

    static std::pair<std::string, int> run(const std::string& program)
    {
        Mes_print_capture capture;
        const int status = v3_kex_run_text(program.c_str());
        return {capture.take(), status};
    }
    void expect_table(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases) {
            // Items printed side by side are kept apart by a blank.
            std::string program = c.program;
            for (std::size_t at = 0; (at = program.find("] [", at)) != std::string::npos; at += 7)
                program.replace(at, 3, "] ` ` [");
            auto [output, status] = run(program);
            EXPECT_EQ(output, c.output) << c.program;
            EXPECT_EQ(status, c.status) << c.program;
        }
    }

    std::optional<V3_scratch> scratch_;
};

TEST_F(V3_query, NodesTheirKindsListsAndFlags)
{
    expect_table({
        {"[application.content] [application.number] [application.list_appl.first.content]",
         "de globale beschrijving 0 basic_2.1", 0},
        {"for p in application.list_prim separate by `,` do [p.content] end", "point,line,number,shape,circle,label,group,layer", 0},
        {"for c in application.list_com do [c.content] [c.typ] end", "info primdesc", 0},
        {"[pri_point.typ] [pri_point.appl_numb] [pri_point.number] [pri_point.list_def.first.content]",
         "primdesc 0 10 point_xy", 0},
        // Narrower views through the shortcuts: a definition's parameters by name.
        {"d = pri_point.def_point_xy [d.typ] [d.par_y.content] [d.par_y.sub.content] [d.list_par.first.content]",
         "defdesc y real x", 0},
        {"[type(pri_point.def_nosuch)] [type(pri_point.def_point_xy.par_z)] [type(pri_point.list_par)]", "invalid invalid invalid", 0},
        // A definition without parameters lists none; a type node has no list.
        {"[pri_number.def_number_value.list_par] [type(pri_point.def_point_xy.par_x.sub.list_par)]", "{  } invalid", 0},
        {"t = pri_shape.def_shape_expr.par_tint.sub [t.typ] [t.att_enu] [t.att_ter] [type(t.att_xyz)] [t.values]",
         "ttype true false invalid { \"red\", \"green\", \"blue\" }", 0},
        {"[pri_number.def_number_value.att_ter] [pri_point.att_sel] [pri_point.att_nac]", "true true false", 0},
        {"for t in application.list_ttype separate by `,` do [t.content] end `;` "
         "for t in application.list_parttype separate by `,` do [t.content] end `;` "
         "for t in application.list_enum do [t.content] end",
         "real,layer_value,formula;real,formula;colour", 0},
        // Only the global description node lists the types.
        {"[type(application.list_appl.first.list_enum)] [type(pri_point.list_prim)]", "invalid invalid", 0},
        {"[com_info.def_info_show.par_x.content] [type(com_nosuch)] [type(pri_nosuch)]", "x invalid invalid", 0},
        // An application's root holds its version in its number: it is no appl_type.
        {"[application.list_appl.first.number] [type(application.list_appl.first.list_prim)] "
         "[application.sub.next.content]",
         "21 invalid point", 0},
    });
}

TEST_F(V3_query, TypesAreRegisteredElementsAndNodesFirst)
{
    // The list of object types starts with the one registered last.
    expect_table({{"for t in kex_object_type_list where .name = \"common_type\" or .name = \"node_type\" or "
                   ".name = \"creation function\" or .name = \"terminal_type\" separate by `,` do [t.name] end",
                   "terminal_type,creation function,node_type,common_type", 0}});
}

TEST_F(V3_query, IconsInTheirThreeForms)
{
    // Icon 1 has its two leftmost pixels of the first row and the last pixel
    // of its last row set; the nibble's lowest bit is the most significant.
    expect_table({
        {"i = pri_point.icon [i.first] [i.tail.first] [len(i)]", "C00000000000 000000000000 48", 0},
        {"i = pri_point.icon [i.el_48]", "000000000001", 0},
        {"i = pri_point.inverseicon [i.first]", "3FFFFFFFFFFF", 0},
        {"i = pri_point.asciiicon [\"|\" + i.first + \"|\"] [len(i.first)]",
         "|11                                              | 48", 0},
        // No icon number and no icon of its own: an empty group.
        {"[pri_line.icon] [pri_line.asciiicon]", "{  } {  }", 0},
        // The colour red is icon 3 + 1 + its index 0.
        {"t = pri_shape.def_shape_expr.par_tint.sub [t.icon_red.first] [t.icon_blue.first] [t.icon_mauve]",
         "FF0000000000 000000000000 {  }", 0},
    });
}

TEST_F(V3_query, TheProgramObject)
{
    utsname u{};
    ASSERT_EQ(uname(&u), 0);
    const std::string host = std::string(u.sysname) == "Linux" ? "Linux" : "";
    if (!host.empty())
        expect_table({{"[program.host]", "Linux", 0}});
    expect_table({
        {"[program.filenamesize] [program.batch] [program.filelog] [program.preread] [program.postend]",
         "14 true false false false", 0},
        {"[program.pid = " + std::to_string(getpid()) + "] [program.l5n]", "true {  }", 0},
        {"[program.maxnumber]", "32", 0},
        {"n = 0 for s in program.version do if pos(s, \"sysdir/src/kexquery/s_v3_query_program.cpp:\") = 1 then "
         "n = n + 1 end end [n]",
         "1", 0},
    });
    for (int code = 1; code <= 15; ++code) {
        static const char* const names[] = {"preread", "postread", "prewrite", "postwrite", "newfile",
                                            "presave", "postsave", "preadd", "postadd", "prenew",
                                            "postnew", "prestart", "poststart", "preend", "postend"};
        v3_kex_model_event = code;
        std::string program;
        for (const char* n : names)
            program += std::string("[program.") + n + "]";
        auto [output, status] = run(program);
        std::string expected;
        for (int k = 1; k <= 15; ++k)
            expected += k == code ? "true" : "false";
        EXPECT_EQ(output, expected) << code;
    }
    v3_kex_model_event = 0;
    v3_definition_ring().record(v3_type_node(0, 11));
    v3_definition_ring().record(v3_type_node(0, 21));
    expect_table({{"for d in program.l5n do [d.content] end", "line_pppoint_xy", 0}});
    v3_definition_ring() = V3_definition_ring{};
}

TEST_F(V3_query, TheProgramObjectReadsTheStartUpAndDialogState)
{
    // Nothing set: every switch off, the default symbol library, no mode.
    expect_table({
        {"[program.debug] [program.kexfilenamepar] [program.hardware_cursor] [program.mkm] [program.multicolor] "
         "[program.comwithmokra] [program.replay]",
         "false false false false false false false", 0},
        {"[\"|\" + program.product_name + \"|\"] [program.symbollib] [type(program.mode)] [type(program.ex)]",
         "|| #symbols invalid invalid", 0},
        {"[program.screen_size] [type(program.screen_size.first)]", "{ 0, 0 } integer", 0},
    });
    V3_startup_flags& f = v3_flags();
    f.debug = f.hardware_cursor = f.multicolor = true;
    f.script_file_parameter = f.partner_link = f.partner_communication = true;
    V3_program_state& state = v3_program_state();
    state.replay = true;
    state.product_name = "drafter";
    state.executing = v3_type_node(0, 11);
    v3_logical_dirs().plus = "/opt/plus";
    v3_logical_dirs().symbols = "/opt/symbols";
    v3_journal().base_number = 27;
    v3_windows().graphic.width = 812;
    v3_windows().graphic.height = 604;
    expect_table({
        {"[program.debug] [program.kexfilenamepar] [program.hardware_cursor] [program.mkm] [program.multicolor] "
         "[program.comwithmokra] [program.replay]",
         "true true true true true true true", 0},
        {"[program.product_name] [program.library] [program.symbollib] [program.first_outnumber] [program.ex.content]",
         "drafter /opt/plus /opt/symbols 27 point_xy", 0},
        {"s = program.screen_size [s.first] [s.tail.first] [len(s)]", "812 604 2", 0},
    });
    const std::pair<int, const char*> modes[] = {{0, "create"}, {1, "edit"}, {2, "delete"}, {3, "invalid"}};
    for (const auto& [m, expected] : modes) {
        state.mode = m;
        expect_table({{"if type(program.mode) = \"string\" then [program.mode] else [type(program.mode)] end", expected, 0}});
    }
    v3_kex_symbol name;
    v3_kex_set_string_copy(&name, "part.top");
    ASSERT_EQ(filenamepar_set(1, &name), "");
    expect_table({{"[program.filenamepar]", "part.top", 0}});
    v3_kex_set_string_copy(&name, "");
    filenamepar_set(1, &name);
    state = V3_program_state{};
    v3_logical_dirs() = V3_logical_dirs{};
    v3_windows().graphic.width = v3_windows().graphic.height = 0;
    v3_journal().base_number = 0;
}

TEST_F(V3_query, CreationOfElementsAndTheirQueries)
{
    expect_table({
        {"a = point_point_xy(1, 2.5) [a.prim_type] [a.def_type] [a.number] [a.par_x] [a.par_y] [a.valid]",
         "point point_xy 32 1 2.5 true", 0},
        {"[type(top.maxnumber)] [program.maxnumber]", "invalid 33", 0},
        {"b = point_point_xy(3, 4) name(b, \"b\")", "*** memory --- line 1 : unrecognised function called \n", 1},
    });
    // Elements by name through "top", their dependants, layer and model.
    v3_element* p = v3_find_element(32);
    ASSERT_NE(p, nullptr);
    p->name = v3_new_name("start");
    p->pick[0] = 1.5f;
    p->pick[1] = -2.0f;
    expect_table({
        {"l = line_line_pp(start, point_point_xy(5, 6)) [l.par_p1.name] [l.par_p2.par_x] "
         "[start.sons.first.prim_type] [l.layer.number] [l.user.number] [len(l.list_parnode)]",
         "start 5 line 0 0 2", 0},
        {"[start.primnode.content] [start.defnode.content] [start.deleted] [start.color] [start.allpars]",
         "point point_xy false 0 { 1, 2.5 }", 0},
        {"[type(start.par_nosuch)] [type(start.inpars)] [type(top.inpars)] [top.name]",
         "invalid invalid invalid query_model", 0},
        {"[start.pick_pos.x] [start.pick_pos.y] [type(start.pick_pos)]", "1.5 -2 coord_type", 0},
        // A real where a circle's radius number is wanted makes the number
        // element by its terminal definition; its value is the terminal's.
        {"c = circle_circle_cr(start, 4.5) [c.par_radius.prim_type] [c.par_radius.value] [type(start.value)]",
         "number 4.5 invalid", 0},
        {"g = group_group_def({start, start}) [len(g.par_members)] [g.par_members.first.name]", "2 start", 0},
        {"s = shape_shape_expr(\"1 + 2\", \"green\") t = shape_shape_expr(\"x\", 2) [s.par_expr] [s.par_tint] [t.par_tint]",
         "3 green blue", 0},
        {"k = layer_layer_def() [k.prim_type] [k.layer.number]", "layer 0", 0},
    });
    // An alternative takes its first rule that fits; a sequence its members in order.
    expect_table({
        {"a = label_label_at(start) b = label_label_at(2.5) [a.par_anchor.name] [b.par_anchor] [a.allpars.first.name] [b.allpars]",
         "start 2.5 start { 2.5 }", 0},
        {"c = label_label_at(\"x\")", "*** memory --- line 1 : function label: argument error : at_value : real expected \n", 1},
        {"s = label_label_box({2, 3, 4}) [s.par_size]", "{ 2, 3 }", 0},
        {"s = label_label_box({2, \"h\"})", "*** memory --- line 1 : function label: argument error : h : real expected \n", 1},
        {"s = label_label_box(2)", "*** memory --- line 1 : function label: argument error : size  \n", 1},
    });
    // A reference slot left empty is an element object without an element.
    v3_element* l = v3_find_element(35);
    ASSERT_NE(l, nullptr);
    ASSERT_STREQ(l->primitive->text, "line");
    l->parameters->content = nullptr;
    l->name = v3_new_name("broken");
    expect_table({{"[type(broken.par_p1)] [broken.par_p1.valid] [type(broken.par_p1.number)] [type(broken.par_p1.sons)]",
                   "common_type false invalid invalid", 0}});
}

TEST_F(V3_query, ArgumentErrorsAndCommands)
{
    expect_table({
        {"a = point_point_xy(1, \"two\") [type(a)]",
         "*** memory --- line 1 : function point: argument error : y : real expected \ninvalid", 1},
        // Fewer arguments than parameter rules fail at the definition.
        {"a = point_point_xy(1)", "*** memory --- line 1 : function point: argument error : point_xy  \n", 1},
        {"a = point_point_xy(1, \"$\")", "*** memory --- line 1 : function point: cannot create primitive  \n", 1},
        {"x = point_nosuch(1, 2)", "*** memory --- line 1 : unrecognised function called \n", 1},
    });
    EXPECT_EQ(v3_find_element(32), nullptr) << "a failed creation attaches nothing";
    expect_table({
        {"l = line_line_pp(point_point_xy(1, 2), 3)",
         "*** memory --- line 1 : function line: argument error : p2 : point expected \n", 1},
        {"g = group_group_def(1)", "*** memory --- line 1 : function group: argument error : members  \n", 1},
        {"g = group_group_def({point_point_xy(1, 2), 5})",
         "*** memory --- line 1 : function group: argument error : member : point expected \n", 1},
    });
    expect_table({
        {"[info_info_show(2.5)]", "true", 0},
        {"[info_info_show(\"x\")]",
         "*** memory --- line 1 : function info: argument error : x : real expected \nfalse", 1},
    });
    v3_query_app_refuse_command = true;
    expect_table({{"[info_info_show(1)]", "*** memory --- line 1 : function info: cannot execute command  \nfalse", 1}});
    ASSERT_EQ(v3_query_app_commands().size(), 3u);
    EXPECT_EQ(v3_query_app_commands()[0], "info_show 2.5 fits");
    EXPECT_EQ(v3_query_app_commands()[1], "info_show 0 does not fit");
}

// A dialog that gives every parameter left to it the value 9.
class Answering_dialog : public V3_dialog {
public:
    bool ask_parameters(v3_element* element) override
    {
        ++asked;
        for (v3_value_slot* s = element->parameters; s; s = s->next)
            if (s->kind == v3_slot_value && !s->content) {
                auto* v = static_cast<double*>(v3_new_value(8));
                *v = 9;
                s->content = v;
            }
        return true;
    }
    int asked = 0;
};

TEST_F(V3_query, DollarArgumentsAreAskedForThroughTheDialog)
{
    expect_table({{"[info_info_show(\"$\")]", "*** memory --- line 1 : function info: cannot execute command  \nfalse", 1}});
    Answering_dialog dialog;
    v3_install_dialog(&dialog, "test");
    expect_table({{"a = point_point_xy(1, \"$\") [a.par_x] [a.par_y] [info_info_show(\"$\")]", "1 9 true", 0}});
    v3_install_dialog(nullptr, "test");
    EXPECT_EQ(dialog.asked, 2);
    EXPECT_EQ(v3_query_app_commands().back(), "info_show 9 fits");
}

TEST_F(V3_query, EditGivesAnElementNewArguments)
{
    expect_table({
        {"a = point_point_xy(1, 2) b = point_point_xy(3, 4) l = line_line_pp(a, b) "
         "edit(a, 7, 5) edit(l, b, a) [a.par_x] [a.par_y] [l.par_p1.par_x] [len(a.sons)] [len(b.sons)]",
         "7 5 3 1 1", 0},
        {"edit(3)", "*** memory --- line 1 : invalid argument to edit \n", 1},
        // Fewer arguments than rules fail at the definition; the ones before a
        // failure keep their new values.
        {"a = point_point_xy(1, 2) edit(a, 7) [a.par_x]", "*** memory --- line 1 : argument error : point_xy  \n7", 1},
        {"a = point_point_xy(1, 2) edit(a, 3, \"x\") [a.par_x] [a.par_y]",
         "*** memory --- line 1 : argument error : y : real expected  \n3 2", 1},
        {"a = point_point_xy(1, 2) l = line_line_pp(a, a) edit(l, l, a)",
         "*** memory --- line 1 : argument error : p1 : point expected  \n", 1},
        // A point cannot be built on one that is built on it.
        {"a = point_point_xy(1, 2) b = point_point_on(a) c = point_point_on(b) edit(b, c) [b.par_base.par_x]",
         // One error a statement: the argument error that follows is not shown.
         "*** memory --- line 1 : element should become dependend on itself \n1", 1},
    });
}

// The application hears 14 and 15 around every creation, failed ones too,
// and 10 and 11 around an edit that succeeds (a failed one ends after 10).
TEST_F(V3_query, CreationAndEditSendTheirElementEvents)
{
    struct Events {
        const char* program;
        std::vector<std::string> events;
    };
    const Events cases[] = {
        {"a = point_point_xy(1, 2)", {"14 point_xy", "15 point_xy"}},
        {"a = point_point_xy(1, \"y\")", {"14 point_xy", "15 point_xy"}},
        {"a = point_point_xy(1, 2) edit(a, 3, 4)", {"14 point_xy", "15 point_xy", "10 point_xy", "11 point_xy"}},
        {"a = point_point_xy(1, 2) edit(a, 3, \"y\")", {"14 point_xy", "15 point_xy", "10 point_xy"}},
        {"info_show(1)", {}},
    };
    for (const Events& c : cases) {
        v3_query_app_events().clear();
        run(c.program);
        EXPECT_EQ(v3_query_app_events(), c.events) << c.program;
    }
}

// A model file's formula value is a text that the element query re-reads
// as an expression: from a model it may compute, never touch files.
TEST_F(V3_query, TextsFromAModelRunRestricted)
{
    const std::string source = path("source.txt");
    const std::string target = path("copied.txt");
    std::ofstream(source) << "data\n";
    const std::string call = "fcopy(\"" + source + "\", \"" + target + "\")";
    ASSERT_LT(call.size(), 1024u);
    const std::string model = path("model");
    {
        Mes_print_capture quiet;
        auto [output, status] =
            run("s = shape_shape_expr(\"2 * 21\", \"red\") t = shape_shape_expr(\"0\", \"red\") [s.number] [t.number]");
        ASSERT_EQ(output, "3233") << output;
        // The formula as a user's model might hold it.
        v3_element* t = v3_find_element(33);
        ASSERT_NE(t, nullptr);
        std::snprintf(static_cast<char*>(t->parameters->content), 1024, "%s", call.c_str());
        ASSERT_TRUE(fil_write_all(v3_top_layer, model.c_str()));
    }
    v3_query_app_stop();
    ASSERT_TRUE(v3_query_app_start(scratch_->path()));
    std::string name = model;
    {
        Mes_print_capture quiet;
        ASSERT_EQ(v3_open_model(name), 0);
    }
    v3_element* written = v3_find_element(33);
    ASSERT_NE(written, nullptr);
    written->name = v3_new_name("copier");
    v3_find_element(32)->name = v3_new_name("answer");
    expect_table({
        {"[answer.par_expr]", "42", 0},
        // The refusal is the nested evaluation's error line; the program goes on.
        {"[type(copier.par_expr)]", "*** memory --- line 1 : function not allowed in a restricted evaluation \ninvalid", 0},
    });
    EXPECT_FALSE(std::filesystem::exists(target));
    // The same text in a program of the user's runs.
    expect_table({{"[" + call + "]", "0", 0}});
    EXPECT_TRUE(std::filesystem::exists(target));
}

TEST_F(V3_query, UserAttributesOfAnElement)
{
    expect_table({{"a = point_point_xy(1, 2)", "", 0}});
    v3_element* a = v3_find_element(32);
    ASSERT_NE(a, nullptr);
    a->name = v3_new_name("a");
    v3_attribute* hidden = v3_new_attribute("$secret");
    hidden->value = v3_copy_text("1");
    v3_attribute* sum = v3_new_attribute("sum");
    sum->value = v3_copy_text("1 + 2 * 3");
    sum->next = hidden;
    v3_attribute* maker = v3_new_attribute("maker");
    maker->value = v3_copy_text("point_point_xy(5, 6)");
    maker->next = sum;
    a->attributes = maker;
    expect_table({
        {"[a.attrib_sum] [a.user_sum] [a.attribs_user] [type(a.attrib_none)] [type(a.user_none)]",
         "1 + 2 * 3 7 { maker, sum } invalid invalid", 0},
        // A model's text cannot create elements either.
        {"[type(a.user_maker)]", "*** memory --- line 1 : function not allowed in a restricted evaluation \ninvalid", 0},
    });
    EXPECT_EQ(v3_find_element(33), nullptr);
}

// A help file: a letter per record, numbers as 16-bit and 32-bit
// big-endian, texts as their bytes.
struct Help_file {
    std::string b;
    Help_file& c(char letter) { return b.push_back(letter), *this; }
    Help_file& s(int v) { return c(static_cast<char>((v >> 8) & 0xff)).c(static_cast<char>(v & 0xff)); }
    Help_file& l(int32_t v) { return s(v >> 16).s(v & 0xffff); }
    Help_file& text(const std::string& t) { return b += t, *this; }
    void write(const std::filesystem::path& folder, const char* name) const
    {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << b;
    }
};

TEST_F(V3_query, HelpPagesOfDescriptionsDefinitionsAndButtons)
{
    const std::filesystem::path folder = scratch_->path() / "v3x/help/basic.hlp";
    Help_file page;
    page.c('s').s(3).c('l').s(1).s(2).s(3).s(4);
    page.c('c').s(50).s(60).s(7);
    page.c('s').s(9).c('a').s(10).s(0).s(0).s(10).s(-10).s(0);
    page.c('t').s(20).s(30).s(1).s(2).l(0).text("ab@xcd\rsecond\rcut").c('\0');
    page.c('t').s(0).s(0).s(0).s(0).l(0).text("xy").c('\0');
    page.c('b').s(100).s(200).l(8).text("k2info91");
    page.write(folder, "k1point");
    Help_file().c('l').s(5).s(6).s(7).s(8).write(folder, "k2point11");
    Help_file().c('c').s(1).s(1).s(1).write(folder, "k2info91");
    Help_file().c('t').s(0).s(0).s(0).s(0).l(0).text("none\r").c('\0').write(folder, "nohelp");

    expect_table({
        // The page's records come in reverse file order.
        {"for e in pri_point.help separate by `,` do [e.etype] end", "5,4,4,3,2,1", 0},
        {"l = pri_point.help.tail.tail.tail.tail.tail.first [l.x1] [l.y1] [l.x2] [l.y2] [l.style]", "1 2 3 4 4", 0},
        {"c = pri_point.help.tail.tail.tail.tail.first [c.xc] [c.yc] [c.r] [c.style] [type(c.x1)]",
         "50 60 7 4 invalid", 0},
        {"a = pri_point.help.tail.tail.tail.first [a.x1] [a.y1] [a.x2] [a.y2] [a.x3] [a.y3] [a.xc] [a.yc] [a.r] "
         "[a.a1] [a.a2] [a.style]",
         "10 0 0 10 -10 0 0 0 10 0 11520 0", 0},
        {"t = pri_point.help.tail.tail.first [t.x1] [t.y1] [t.x2] [t.y2] [t.titel] [t.s] [type(t.etype)]",
         "20 30 1 2 true { abcd, second } integer", 0},
        {"t = pri_point.help.tail.first [t.titel] [t.s]", "false {  }", 0},
        {"b = pri_point.help.first [b.x] [b.y] [b.s] [b.help.first.etype] [b.help.first.r]",
         "100 200 k2info91 2 1", 0},
        // Definitions are keyed by their owner and number, a command's too.
        {"[pri_point.def_point_xy.help.first.x2] [com_info.def_info_show.help.first.xc]", "7 1", 0},
        // Without a page the application's "nohelp" page is shown.
        {"[pri_line.help.first.s] [pri_point.def_point_on.help.first.s]", "{ none } { none }", 0},
        // A node that is no description or definition has no help.
        {"[type(pri_point.def_point_xy.par_x.help)]", "invalid", 0},
    });

    // Nor that: the reader says so and the page is empty.
    std::filesystem::remove(folder / "nohelp");
    expect_table({{"[pri_circle.help]", "can't open " + (folder / "nohelp").string() + "\n{  }", 0}});
}

TEST_F(V3_query, HelpTextsSplitIntoLines)
{
    const std::pair<std::string, std::string> cases[] = {
        {"ab@xcd\r", "{ abcd }"},
        {"ab", "{  }"},
        {"\r\rx\r", "{ , , x }"},
        {"a@\rb\r", "{ ab }"},
        {std::string("one\r") + '\x1a' + "two\r", "{ one }"},
    };
    // A button a case, each leading to a page of one text.
    const std::filesystem::path folder = scratch_->path() / "v3x/help/basic.hlp";
    Help_file buttons;
    std::string expected;
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const std::string topic = "lines" + std::to_string(n);
        buttons.c('b').s(0).s(0).l(static_cast<int32_t>(topic.size())).text(topic);
        Help_file().c('t').s(0).s(0).s(0).s(0).l(0).text(cases[n].first).c('\0').write(folder, topic.c_str());
        expected = cases[n].second + (n ? "," : "") + expected;
    }
    buttons.write(folder, "k1layer");
    expect_table({{"for b in pri_layer.help separate by `,` do [b.help.first.s] end", expected, 0}});
}

} // namespace
