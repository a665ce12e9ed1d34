// The basic application's start, icon sheet, type flags, journal parts and
// the dispatch of its parameter events and commands.

#include "v3_basic_fixture.h"

#include "v3_basic/v3_basic_records.h"
#include "v3_basic/v3_basic_units.h"

#include "v3_tables/v3_program_state.h"
#include "v3_tables/v3_params.h"

#include "v3_base/v3_dialog.h"

#include "runtime/fut.h"

#include <cstring>
#include <vector>

namespace {

// A failed read is a non-fatal check that names the path, so the caller goes on with whatever text
// it got. The limit handed over is 1u << 20, which is 1048576 bytes.
std::string read_text(const fs::path& path)
{
    std::string text;
    EXPECT_TRUE(fut_read_regular_file(path.c_str(), text, 1u << 20)) << path;
    return text;
}

fs::path icon_source() { return fs::path(ZOR_TEST_DATA) / ".." / ".." / "data" / "icons" / "basic_2.1.txt"; }

// Stands in for the text window: it counts the popup calls and answers number requests from a
// preset, so a test can play both an entered number and a refusal.
class Counting_dialog : public V3_dialog {
public:
    void basic_popup_init() override { ++popups; }
    // Only answer 1 stores 2.5; with another answer the caller's number is left as it was.
    int ask_number(const std::string&, double* value) override
    {
        if (answer == 1)
            *value = 2.5;
        return answer;
    }
    int popups = 0;
    int answer = 1;
};

// Installs a dialog for the time of a test.
struct Dialog_installed {
    explicit Dialog_installed(V3_dialog* d) { v3_install_dialog(d, "test"); }
    // Uninstalls on every way out of the test, also when an ASSERT returns early. The dialog must
    // be declared before this guard, so that it is destroyed after it.
    ~Dialog_installed() { v3_install_dialog(nullptr, "test"); }
};

// The -2 differs from the application number 0 that the start should hand over, so a hook that
// never ran shows in the check.
int hooked_application = -2;
void record_hooks(int application) { hooked_application = application; }

TEST_F(V3_basic_model, TheStartResetsTheApplicationAndLoadsItsIconSheet)
{
    // The state is made dirty first, with a wrong application number and a leftover definition, so
    // that the checks below can only pass if the start resets both.
    v3_basic_state().application = 7;
    v3_rule_node stale;
    // The node lives on this test's stack. The start has to empty the list, or it would keep a
    // pointer to a node that ends with the test.
    v3_basic_state().user_definitions.push_back(&stale);
    Counting_dialog dialog;
    Dialog_installed installed(&dialog);
    v3_basic_set_script_hooks(record_hooks);
    hooked_application = -2;
    ASSERT_TRUE(v3_start_basic_system());
    v3_element pending;
    // This is set after the system start, so the null found below must come from the direct
    // appl_start call that follows.
    v3_tables().pending_upgrade[0] = &pending;
    appl_start(0);
    // The hook is taken out before the checks, so a failing ASSERT below cannot leave it installed
    // for a later test.
    v3_basic_set_script_hooks(nullptr);
    EXPECT_EQ(v3_basic_state().application, 0);
    EXPECT_TRUE(v3_basic_state().user_definitions.empty());
    EXPECT_EQ(v3_tables().pending_upgrade[0], nullptr);
    EXPECT_EQ(hooked_application, 0);
    // Two starts ran while the dialog was installed, the system start and the direct appl_start,
    // and the popup count covers both.
    EXPECT_EQ(dialog.popups, 2);

    // The sheet the start loaded is the one its source describes.
    const V3_application_entry* e = v3_entry(0);
    // With icons of 48 by 48 pixels, 3840 / 48 = 80 icons fit in a row and 96 / 48 = 2 rows in the
    // sheet. That gives icon numbers 0 to 159 and 3840 / 8 = 480 bytes for a pixel row.
    EXPECT_EQ(e->icon_width, 3840);
    EXPECT_EQ(e->icon_height, 96);
    // The entry must point at the application's own sheet, not at a copy. It is an ASSERT because
    // the lines below read through this pointer.
    ASSERT_EQ(e->icon_bits, v3_basic_icon_sheet());
    const std::string source = read_text(icon_source());
    std::vector<uint8_t> expected(v3_icon_sheet_bytes);
    // The text source is converted again here and the whole sheet compared with the result, so an
    // installed sheet that lags behind its source fails.
    ASSERT_TRUE(v3_icon_sheet_from_source(source.data(), source.size(), expected.data()));
    EXPECT_EQ(std::memcmp(e->icon_bits, expected.data(), expected.size()), 0);
    // The table icon (5): its frame's top left corner, and its inside.
    EXPECT_TRUE(v3_icon_pixel(e->icon_bits, 5, 4, 8));
    EXPECT_FALSE(v3_icon_pixel(e->icon_bits, 5, 10, 10));
    // Column 5 of the first row: pixel (5 * 48 + 4, 8) is bit 4 of byte 8 * 480 + 30.
    EXPECT_EQ(e->icon_bits[8 * 480 + 30] & 0x10, 0x10);

    // Without its installed file the sheet stays blank, with a message.
    fs::remove(root_ / "basic_2.1.icons");
    Mes_print_capture capture;
    appl_start(0);
    EXPECT_NE(capture.text().find("icon sheet"), std::string::npos);
    // This pixel was set after the first start, so finding it clear shows that the old sheet does
    // not survive a start that cannot load a new one.
    EXPECT_FALSE(v3_icon_pixel(e->icon_bits, 5, 4, 8));
}

// The first half converts one icon with a single set pixel and checks its exact place. The second
// half feeds malformed sources and checks the refusal, the line named in the message and the
// untouched output.
TEST(V3_icon_source, PixelsLandInTheirIconAndBadSourcesAreRefused)
{
    // The source is a heading line and 48 rows of 48 characters. Only the last column of row 3 is
    // '#', so exactly one pixel should come out.
    std::string one = "icon 81\n";
    for (int y = 0; y < 48; ++y)
        one += std::string(47, '.') + (y == 3 ? "#" : ".") + "\n";
    // The buffer starts with all bits set, so the conversion must also clear what the source does
    // not mention; otherwise the bit count below would be far above 1.
    std::vector<uint8_t> sheet(v3_icon_sheet_bytes, 0xff);
    ASSERT_TRUE(v3_icon_sheet_from_source(one.data(), one.size(), sheet.data()));
    // Icon 81 is the second of the second row: pixel (48 + 47, 48 + 3).
    EXPECT_TRUE(v3_icon_pixel(sheet.data(), 81, 47, 3));
    // The pixel is x = 48 + 47 = 95 and y = 48 + 3 = 51. As 95 = 11 * 8 + 7, it is the top bit,
    // 0x80, of byte 11 in pixel row 51.
    EXPECT_EQ(sheet[51 * 480 + 11], 0x80);
    int set = 0;
    // Counting over the whole sheet catches a pixel that was also written to some second place,
    // which the two checks above would miss.
    for (uint8_t b : sheet)
        set += __builtin_popcount(b);
    EXPECT_EQ(set, 1);

    const std::string row(48, '.');
    struct Case {
        std::string text;
        // The source line that the message must name, counted from 1 with the heading included.
        int line;
    };
    const Case bad[] = {
        {"icon 160\n", 1},
        {"icon x\n", 1},
        {"picture 1\n", 1},
        {"icon 1\n" + row + "\n" + row.substr(1) + "\n", 3},
        {"icon 1\n" + row + "\n" + std::string(47, '.') + "o\n", 3},
        {"icon 1\n" + row + "\n", 2},
    };
    for (const Case& c : bad) {
        Mes_print_capture capture;
        // The filler 0x5a shows whether a refused source wrote to the output; the first byte is
        // taken as the sample.
        std::vector<uint8_t> untouched(v3_icon_sheet_bytes, 0x5a);
        EXPECT_FALSE(v3_icon_sheet_from_source(c.text.data(), c.text.size(), untouched.data())) << c.text;
        EXPECT_NE(capture.text().find("line " + std::to_string(c.line) + ":"), std::string::npos) << capture.text();
        EXPECT_EQ(untouched[0], 0x5a);
    }
}

// Nodes 135, 143 and 141 start without the imp flag and must get it from any one of three switches
// alone. The loop therefore runs a fresh start for each switch.
TEST_F(V3_basic_model, EachRunTimeSwitchMarksTheModelInputNodes)
{
    for (int n : {135, 143, 141})
        EXPECT_FALSE(v3_flag(v3_type_node(0, n), v3_node_flags::imp)) << n;
    // Pointers to members let one loop body set a different switch in each round.
    for (bool V3_startup_flags::*flag : {&V3_startup_flags::script_file_parameter, &V3_startup_flags::partner_link,
                                         &V3_startup_flags::partner_communication}) {
        // All switches go back to their defaults first, so a mark cannot be owed to the switch of
        // the round before. Only batch is set beside the one under test.
        v3_flags() = V3_startup_flags{};
        v3_flags().batch = true;
        v3_flags().*flag = true;
        // The switches take effect during the start, so they must be set before it.
        ASSERT_TRUE(v3_start_basic_system());
        for (int n : {135, 143, 141})
            EXPECT_TRUE(v3_flag(v3_type_node(0, n), v3_node_flags::imp)) << n;
        // Node 140 is the neighbour of 141 in the same command's parameters. It stays unmarked,
        // which shows that the nodes are picked singly.
        EXPECT_FALSE(v3_flag(v3_type_node(0, 140), v3_node_flags::imp));
    }
}

TEST_F(V3_basic_model, TheOperationsWithoutWorkAnswerTheirArgument)
{
    const V3_application_entry* e = v3_entry(0);
    // Exact comparison is right here: 2.5 and -1.25 are exact in binary and come back without any
    // arithmetic.
    EXPECT_EQ(e->operation20(nullptr, 2.5), 2.5);
    EXPECT_EQ(e->operation22(nullptr, -1.25), -1.25);
    // These four entries share the signature int(int), so one loop can call them all.
    for (int (*f)(int) : {e->notify, e->operation30, e->new_model, e->operation39})
        EXPECT_EQ(f(3), 3);
    // With several arguments it is the first that comes back; the others differ from it, so a
    // mix-up would show.
    EXPECT_EQ(e->operation40(4, nullptr, nullptr), 4);
    EXPECT_EQ(e->operation41(5, 1, 2), 5);
}

// Adds an open journal to the basic model. The tests note the journal's size, make one call and
// look only at the text past that size, so earlier lines do not disturb them.
class V3_basic_journal : public V3_basic_model {
protected:
    void SetUp() override
    {
        V3_basic_model::SetUp();
        // The journal switches must be set before v3_open_model below, so that the model is opened
        // with journalling on.
        v3_flags().journal = true;
        v3_journal().enabled = true;
        v3_flags().no_wait = true;
        name_ = path("journal");
        v3_open_model(name_);
    }
    std::string journal()
    {
        // The journal is written through a buffered stream but read back by its path. Without the
        // flush the latest lines could still be missing from the file.
        std::fflush(v3_journal().file);
        return v3_file_bytes(path("journal.tst"));
    }
    // Makes a command element from its two type numbers in application 0. The pointer starts as
    // null, so callers can check whether an element was made. It is not attached to a layer here.
    v3_element* command(int primitive, int definition)
    {
        v3_element* e = nullptr;
        v3_new_element(&e, v3_type_node(0, primitive), v3_type_node(0, definition), false, nullptr);
        return e;
    }
    std::string name_;
    Mes_print_capture capture_;
};

TEST_F(V3_basic_journal, ATablesFileIsCopiedBeforeItsLine)
{
    const std::string file = path("parts.tab");
    // The length 8 is given by hand: two lines of three characters and a newline each.
    ASSERT_TRUE(fut_write_file(file.c_str(), "a b\n1 2\n", 8));
    v3_element* t = table(v3_top_layer, file.c_str(), "parts");
    const std::size_t before = journal().size();
    v3_journal_element(t, t->number, false, true);
    const std::string text = journal().substr(before);
    // The quoted text is the file without its last newline, and the statement ends by sending
    // output back to the screen. The path is quoted because it is part of a journal statement.
    const std::string copy = " file \"" + file + "\" overwrite\n`a b\n1 2`\n file <screen>\n";
    // Position 0 means that the copy comes before everything else the call wrote, so a replay has
    // the file in place when it reaches the table's line.
    EXPECT_EQ(text.find(copy), 0u) << text;
    EXPECT_NE(text.find(" e" + std::to_string(t->number) + " =  tab_tab ( "), std::string::npos) << text;

    // A table whose file is gone has its line alone.
    fs::remove(file);
    const std::size_t again = journal().size();
    v3_journal_element(t, t->number, false, true);
    // The text now begins with the element itself, so no file statement was written before it.
    EXPECT_EQ(journal().substr(again).find(" e"), 0u) << journal().substr(again);
}

TEST_F(V3_basic_journal, CommandsAReplayCannotRunStandInAComment)
{
    // Each pair is a primitive and one of its definitions, in the order that command() takes them.
    for (auto [primitive, definition] : {std::pair{119, 122}, std::pair{129, 130}, std::pair{129, 132}}) {
        v3_element* c = command(primitive, definition);
        ASSERT_NE(c, nullptr);
        const std::size_t before = journal().size();
        // The number 40 is handed over rather than taken from the element, and the line must use
        // it: the text expected below says e40.
        v3_journal_element(c, 40, false, true);
        const std::string text = journal().substr(before);
        EXPECT_EQ(text.find("/* Command can not be executed in KEX.\n"
                            "   Instead the result of this command will be written on testfile.\n e40 = "),
                  0u)
            << text;
        // The comment must also be closed, or a replay would skip the lines that follow it.
        EXPECT_EQ(text.substr(text.size() - 3), "*/\n") << text;
    }
    // A command that a replay runs is written plainly.
    v3_element* save = command(133, 134);
    // The spt flag is set on the definition, not on the element, and it is in place before the
    // line is written.
    v3_set_flag(save->definition, v3_node_flags::spt);
    const std::size_t before = journal().size();
    v3_journal_element(save, 41, false, true);
    const std::string text = journal().substr(before);
    EXPECT_EQ(text.find(" e41 = "), 0u) << text;
    EXPECT_EQ(text.find("*/"), std::string::npos) << text;
}

TEST_F(V3_basic_journal, AUserElementsLineNamesItsModelAndEachParameter)
{
    v3_element* u = user_element(v3_top_layer, "parts/bolt \"M6\".top");
    v3_element* t = table(v3_top_layer, "t.tab", "t");
    // A definition of the user element with a number and an element.
    v3_rule_node definition = *u->definition;
    // The parameter list is a header followed by its nodes, linked through next2. The header
    // itself is no parameter: three nodes give two values in the line.
    v3_rule_node header, number, reference;
    definition.sub2 = &header;
    header.next2 = &number;
    number.next2 = &reference;
    number.kind = v3_kind_typed_value;
    number.sub2 = v3_type_node(0, v3_basic::integer);
    reference.kind = v3_kind_primitive_ref;
    reference.sub2 = v3_special().table;
    int32_t seven = 7;
    // The slots are built from the back, since each holds a pointer to the next. The list starts
    // at first, in the same order as the nodes: the number, then the element.
    v3_value_slot second{nullptr, 4, 0, v3_slot_element, t};
    v3_value_slot first{&second, 4, 0, v3_slot_value, &seven};
    u->definition = &definition;
    u->parameters = &first;
    const std::size_t before = journal().size();
    v3_journal_element(u, 50, false, true);
    const std::string text = journal().substr(before);
    // The element must let go of the slots and the definition before the test ends, as both are
    // locals of this function.
    u->parameters = nullptr;
    u->definition = v3_special().user_definition;
    // The number in its type's text form, the element by its number.
    std::string seven_text;
    // The expected digits come from the application's own formatter, so the test does not fix how
    // many blanks or digits the type uses.
    appl_value_text(seven_text, number.sub2, &seven);
    // The whole line is compared, not searched. Each quote in the model name comes out with a
    // backslash, and the second parameter appears as e with the table's number.
    EXPECT_EQ(text, " e50 =  user_symbol (  \"parts/bolt \\\"M6\\\".top\"  , " + seven_text + " ,  e" +
                        std::to_string(t->number) + "  )\n")
        << text;
}

// A unit that records what reached it.
struct Seen {
    int code = 0;
    int parameter = 0;
    v3_element* element = nullptr;
    // Counts the calls since the last reset, so a test can also prove that an event did not
    // arrive.
    int calls = 0;
} seen;
int record_event(int code, v3_rule_node* parameter, v3_element* element, v3_value_slot*)
{
    // The old count is read before the assignment replaces the record. The parameter is
    // dereferenced, so it must not be null.
    seen = {code, parameter->number, element, seen.calls + 1};
    // An answer other than 0, the dispatcher's own answer when nothing is done, shows that the
    // unit's result is passed through.
    return 17;
}

TEST_F(V3_basic_journal, ParameterEventsReachTheirUnitOnlyForTheirPrimitive)
{
    using T = V3_basic_param_target;
    struct Case {
        int primitive;
        int definition;
        int parameter;
        T target;
    };
    // Each row gives a primitive, one of its definitions, one of that definition's parameters and
    // the unit that should get the event. Several definitions share a unit: 139, 142 and 144 all
    // lead to model_input.
    const Case cases[] = {
        {119, 120, 121, T::display_settings}, {119, 122, 124, T::display_settings},
        {125, 126, 128, T::colour_selection}, {133, 134, 135, T::model_file_name},
        {138, 139, 140, T::model_input},      {138, 142, 157, T::model_input},
        {138, 144, 145, T::model_input},      {160, 161, 162, T::script_file_name},
    };
    for (const Case& c : cases) {
        v3_element* e = command(c.primitive, c.definition);
        ASSERT_NE(e, nullptr) << c.definition;
        v3_rule_node* parameter = v3_type_node(0, c.parameter);
        // Resetting here makes the count of 1 below hold for each case by itself.
        seen = {};
        // Without its unit the event does nothing.
        EXPECT_EQ(appl_param_event(8, parameter, e, nullptr), 0);
        v3_basic_set_param_unit(c.target, record_event);
        EXPECT_EQ(appl_param_event(9, parameter, e, nullptr), 17) << c.parameter;
        EXPECT_EQ(seen.calls, 1);
        EXPECT_EQ(seen.code, 9);
        EXPECT_EQ(seen.parameter, c.parameter);
        EXPECT_EQ(seen.element, e);
        // A parameter of another primitive's list does not reach it.
        v3_rule_node* other = v3_type_node(0, c.primitive == 160 ? 121 : 162);
        EXPECT_EQ(appl_param_event(9, other, e, nullptr), 0);
        // Nor an element whose definition is another application's.
        v3_rule_node foreign = *e->definition;
        foreign.application = 1;
        v3_rule_node* own = e->definition;
        e->definition = &foreign;
        EXPECT_EQ(appl_param_event(9, parameter, e, nullptr), 0);
        e->definition = own;
        // Still 1 after the two refused events: they returned 0 without calling the unit.
        EXPECT_EQ(seen.calls, 1);
        // The unit is removed so that the next case with the same target again starts without one.
        v3_basic_set_param_unit(c.target, nullptr);
    }
    // The group's and the layer's parameters have no events.
    v3_element* g = group(v3_top_layer, {});
    // A unit is installed on purpose, so the 0 for the group's parameter 52 does not come merely
    // from an empty place.
    v3_basic_set_param_unit(T::display_settings, record_event);
    EXPECT_EQ(appl_param_event(9, v3_type_node(0, 52), g, nullptr), 0);
    v3_basic_set_param_unit(T::display_settings, nullptr);
}

V3_basic_command_arguments taken;
// Never reset, so the expected counts add up through the test: 1 after opening, then 3 after
// dissolving and the model tree.
int ran = 0;
const v3_rule_node* executing = nullptr;
// Keeps the arguments and the command marked as executing at that moment, which can only be seen
// from inside the call. It sets the status to 254, unlike the 255 passed in, so the test sees that
// the unit's status comes back.
void record_command(v3_element*, const V3_basic_command_arguments& arguments, uint8_t* status)
{
    taken = arguments;
    executing = v3_program_state().executing;
    ++ran;
    *status = 254;
}

TEST_F(V3_basic_journal, CommandsTakeTheirParametersAndFailOnceFailed)
{
    // Opening another model takes both values.
    v3_element* open = command(138, 139);
    uint8_t yes = 255;
    char file[256] = "other";
    // The sizes given match the values, one byte for the switch and the full 256 for the file
    // name. The rest of the name array is zero.
    v3_set_par_value(open, 140, &yes, 1);
    v3_set_par_value(open, 141, file, 256);
    ASSERT_TRUE(v3_basic_set_command(139, record_command));
    uint8_t status = 255;
    appl_execute_command(open, open->definition, 0, &status);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(status, 254);
    // Pointers are compared, not contents: the arguments point at the element's own parameter
    // values, which are counted from 1 here.
    EXPECT_EQ(taken.first, v3_nth_par_value(open, 1));
    EXPECT_EQ(taken.second, v3_nth_par_value(open, 2));
    EXPECT_NE(taken.first, nullptr);
    // The interpreter sees the command while it runs, and none after it.
    EXPECT_EQ(executing, open->definition);
    EXPECT_EQ(v3_program_state().executing, nullptr);
    // A status already failed returns at once.
    status = 0;
    appl_execute_command(open, open->definition, 0, &status);
    // The count has not moved, so the unit was not called, and the 0 is handed back unchanged.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(status, 0);

    // Dissolving takes the element its parameter refers to; the model tree takes nothing.
    v3_element* dissolve = command(138, 144);
    v3_element* target = group(v3_top_layer, {});
    v3_set_par_element(dissolve, 145, target);
    ASSERT_TRUE(v3_basic_set_command(144, record_command));
    ASSERT_TRUE(v3_basic_set_command(130, record_command));
    status = 255;
    appl_execute_command(dissolve, dissolve->definition, 0, &status);
    // For a reference the argument is the element itself, and with no second parameter the second
    // argument is null.
    EXPECT_EQ(taken.first, target);
    EXPECT_EQ(taken.second, nullptr);
    v3_element* tree = command(129, 130);
    status = 255;
    appl_execute_command(tree, tree->definition, 0, &status);
    EXPECT_EQ(ran, 3);
    // The call before left an element here, so the null shows that the arguments are filled anew
    // for each command.
    EXPECT_EQ(taken.first, nullptr);

    // A command without its unit, and a definition that is no command, fail.
    v3_element* shown = command(129, 131);
    status = 255;
    appl_execute_command(shown, shown->definition, 0, &status);
    // Definition 131 got no unit in this test. The status turns from 255 to 0, so the caller
    // learns that nothing ran.
    EXPECT_EQ(status, 0);
    // Installing already refuses a number that is no command, and running a group's definition
    // below fails as well.
    EXPECT_FALSE(v3_basic_set_command(56, record_command));
    v3_element* g = group(v3_top_layer, {});
    status = 255;
    appl_execute_command(g, g->definition, 0, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ran, 3);
    for (int d : {139, 144, 130})
        v3_basic_set_command(d, nullptr);
}

TEST_F(V3_basic_journal, TheValueCheckAsksTheTextWindow)
{
    Counting_dialog dialog;
    Dialog_installed installed(&dialog);
    double number = 0;
    // The status starts as 0, so the 255 expected after a given number must have been written by
    // the check.
    uint8_t status = 0;
    EXPECT_EQ(v3_entry(0)->value_check(nullptr, &number, &status), 1);
    EXPECT_EQ(number, 2.5);
    EXPECT_EQ(status, 255);
    dialog.answer = -1;
    // The dialog's own answer comes back as the result, and a refusal turns the status to 0.
    EXPECT_EQ(v3_entry(0)->value_check(nullptr, &number, &status), -1);
    EXPECT_EQ(status, 0);
}

TEST_F(V3_basic_journal, SettingAValueCopiesItsSizeMarksItAndJournalsIt)
{
    v3_element* l = layer(v3_top_layer, "store");
    // The change is made on a copy of the whole record, so the fields not touched here go back
    // with their present values.
    v3_layer_record copy = *v3_layer_of(l);
    std::snprintf(copy.name, sizeof copy.name, "depository");
    copy.lock = 1;
    // Cleared so that both the valid and the computed bit must come from the call.
    l->state = 0;
    const std::size_t before = journal().size();
    ASSERT_TRUE(v3_basic_set_value(l, &copy, 716, true));
    EXPECT_STREQ(v3_layer_of(l)->name, "depository");
    EXPECT_EQ(l->state & (v3_state_valid | v3_state_computed), v3_state_valid | v3_state_computed);
    // The line is built from the new record: the new name, the state as a word, and lock 1 written
    // as true.
    EXPECT_NE(journal().substr(before).find(" edit (  e" + std::to_string(l->number) + " ,  \"depository\" , \"inactive\" , true  )\n"),
              std::string::npos)
        << journal().substr(before);
    // Without the journal flag nothing is written; 8 bytes copy 8 bytes.
    const uint64_t head = 0x4142434445464748ull;
    const std::size_t quiet = journal().size();
    // Only the first 8 characters of "depository" are replaced. No byte of the value is 0 and no
    // terminator is added, so the name goes on with the 'r' at index 8.
    ASSERT_TRUE(v3_basic_set_value(l, &head, 8, false));
    EXPECT_EQ(std::memcmp(v3_layer_of(l)->name, &head, 8), 0);
    EXPECT_EQ(v3_layer_of(l)->name[8], 'r');
    EXPECT_EQ(journal().size(), quiet);
    // Another size, or more than the record holds, is refused.
    EXPECT_FALSE(v3_basic_set_value(l, &copy, 12, false));
    v3_element* row = nullptr;
    v3_new_element(&row, v3_special().table_instance, v3_type_node(0, 151), false, nullptr);
    ASSERT_NE(row, nullptr);
    v3_row_index index;
    std::snprintf(index.key_name, sizeof index.key_name, "key");
    EXPECT_TRUE(v3_basic_set_value(row, &index, 408, false));
    EXPECT_STREQ(static_cast<v3_row_index*>(row->value)->key_name, "key");
    // The layer accepted 716 bytes above, but this row does not: the size is judged by the
    // element's own record.
    EXPECT_FALSE(v3_basic_set_value(row, &copy, 716, false));
    v3_element* g = group(v3_top_layer, {});
    EXPECT_FALSE(v3_basic_set_value(g, &head, 4, false));
}

} // namespace
