// The module's records in the program: KEX programs run by `engine -batch`
// build them from their lists, read and set their attributes, and keep
// them in the values of annotation objects through a saved and loaded model.

#include "engine_process.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {
// The stream is a temporary that ends with its statement, so the file is closed and complete
// before the engine opens it. A later run with the same name overwrites the program.
Engine_result run(const char* name, const std::string& program)
{
    std::ofstream(std::string(name) + ".kex") << program;
    return run_engine({"-batch", "-start", std::string(name) + ".kex"});
}

// The line end is part of the search, so "display 1 0 box" does not match a longer line that
// merely begins that way. Neither the start of a line nor the order of the lines is checked.
void expect_lines(const Engine_result& r, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << "should print " << line << "\n" << r.out << r.err;
}

// The makers of the records whose attributes are read-only.
const char* const measure = "new_value(application.v_measure_rec, {search_obj(\"first_world\", model()), "
                            "\"plc1plc2\", 0, {0, 0}, {0, 0}, {10, 0}, 5})";
const char* const control = "new_value(application.v_control_rec)";
const char* const post = "new_value(application.v_posttext_rec, {\"pminandmax\", \"-0.1\", \"+0.2\"})";
const char* const display = "new_value(application.v_balloondisp_rec, {{1, 0}, \"box\"})";

// A read-only attribute, a value of its type and one of another, and what
// it reads before and after the assignment.
struct Read_only {
    // KEX source that builds the record, pasted into the program anew for each row, so that no row
    // sees the assignment of another.
    const char* record;
    const char* attribute;
    const char* right;
    const char* wrong;
    const char* shown;
};
// Each right value differs from the text shown, so an assignment that took effect would be
// noticed. The geo row is worked out from the dimension's own list: the points {0, 0} and {10, 0}
// with the final 5 give a line from 0, -5 to 10, -5.
const Read_only read_only[] = {
    {measure, "x1", "3.0", "\"three\"", "0"},
    {measure, "chain", "true", "\"yes\"", "false"},
    {measure, "geo", "{1, 2}", "7", "{ 0, -5, 10, -5 }"},
    {measure, "world", "search_obj(\"origin\", model())", "2", "first_world"},
    {measure, "meastype", "\"x\"", "1", "distancet"},
    {control, "kindofmeasure", "4", "\"four\"", "11"},
    {post, "typ", "\"fit\"", "1", "minandmax"},
    {post, "down", "5", "\"x\"", "-0.1"},
    {display, "pos", "0", "\"no\"", "1"},
    {display, "id", "1", "\"yes\"", "0"},
    {display, "form", "\"invis\"", "3", "box"},
};

// The world attribute is an object, so its name is printed; the other attributes go through
// string().
std::string shown(const Read_only& c)
{
    return std::string(c.attribute) == "world" ? "v.world.name" : std::string("string(v.") + c.attribute + ")";
}
}  // namespace

TEST(V2uru_record_programs, RecordsAreBuiltFromTheirListsAndTellTheirAttributes)
{
    // The raw string keeps the quotes and line ends of the KEX program as they are. In it,
    // backquotes hold literal text, brackets an expression to print, and nl ends the line. Some
    // attributes come from the list and others from an assignment: cotab gets digits 4 and carth
    // from its list, then width and tol one by one, while polar is never set and must read false.
    // For the balloon attributes, the object read back is compared with the one assigned.
    const Engine_result r = run("records", R"kex(c = new_value(application.v_control_rec, {{"digits", 3}, "degree", {"comment", "diam"}})
`control ` [string(c.kindofmeasure)] nl
t = new_value(application.v_cotabcontrol_rec, {"carth", {"digits", 4}})
t.width = 30
t.tol = true
`cotab ` [string(t.digits)] ` ` [string(t.width)] ` ` [string(t.carth)] ` ` [string(t.tol)] ` ` [string(t.polar)] nl
d = new_value(application.v_balloondisp_rec, {{3, 2}, "box"})
`display ` [string(d.pos)] ` ` [string(d.id)] ` ` [d.form] nl
balloon = new_object(application.o_posttext)
a = new_value(application.v_balloonattrib_rec)
a.refobj = balloon
a.special = true
held = a.refobj
same = held = balloon
`attributes ` [string(a.special)] ` ` [string(same)] nl
p = new_value(application.v_posttext_rec, {"pminandmax", "-0.1", "+0.2"})
`post ` [p.typ] ` ` [string(p.down)] ` ` [string(p.up)] nl
q = new_value(application.v_posttext_rec, {"pfit", "H7"})
`fit ` [q.typ] ` ` [q.text] nl
m = new_value(application.v_measure_rec)
`measure ` [m.meastype] ` ` [m.font] ` ` [string(m.chain)] nl
n = new_value(application.v_nc_rec)
`made ` [string(valid(n))] nl
)kex");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // The post-text numbers are read as numbers, so "+0.2" prints without its sign. The measure
    // line shows what a record made without a list answers.
    expect_lines(r, {"control 11", "cotab 4 30 true true false", "display 1 0 box", "attributes true true",
                     "post minandmax -0.1 0.2", "fit fit H7", "measure unknown Helvetica false", "made true"});
}


TEST(V2uru_record_programs, AReadOnlyAttributeTakesAValueOfItsTypeAndChangesNothing)
{
    // The rows are joined into one program, so the engine starts only once. Each row assigns v
    // again before using it.
    std::string program;
    std::vector<std::string> lines;
    for (const Read_only& c : read_only) {
        program += std::string("v = ") + c.record + "\n`before " + c.attribute + " ` [" + shown(c) + "] nl\nv." +
                   c.attribute + " = " + c.right + "\n`after " + c.attribute + " ` [" + shown(c) + "] nl\n";
        // The same text is expected before and after the assignment, which is what shows that the
        // value was taken without effect.
        lines.push_back(std::string("before ") + c.attribute + " " + c.shown);
        lines.push_back(std::string("after ") + c.attribute + " " + c.shown);
    }
    const Engine_result r = run("read_only", program);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("***"), std::string::npos) << r.out;
    expect_lines(r, lines);
}

TEST(V2uru_record_programs, WrongValuesAndBadListsAreRefusedWithAnError)
{
    struct Case {
        std::string statement;
        std::string message;
    };
    std::vector<Case> cases;
    // The table of read-only attributes is used again, now with the value of the wrong type, and
    // the message must name the attribute.
    for (const Read_only& c : read_only)
        cases.push_back({std::string("v = ") + c.record + "\nv." + c.attribute + " = " + c.wrong,
                         std::string("invalid value for attribute ") + c.attribute});
    // The width, digits and similar attributes of this record can be written, but a text is still
    // refused for a number.
    cases.push_back({"t = new_value(application.v_cotabcontrol_rec)\nt.digits = \"four\"", "digits"});
    // A fit needs its text, so the list is refused as a whole and no value is made.
    cases.push_back(
        {"p = new_value(application.v_posttext_rec, {\"pfit\"})", "failed to read the specified value data"});
    cases.push_back(
        {"a = new_value(application.v_balloonattrib_rec, {{\"n\", \"1\"}})", "reference object (result) unknown"});
    // Each case gets an engine run of its own, because one error already makes the exit status
    // nonzero and would hide a case that was wrongly accepted.
    for (const Case& c : cases) {
        const Engine_result r = run("refused", c.statement + "\n`after` nl\n");
        // The error has to show in the exit status even though the program runs on and prints its
        // last line.
        EXPECT_NE(r.status, 0) << c.statement;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.statement << "\n" << r.out << r.err;
        EXPECT_NE(r.out.find("after\n"), std::string::npos) << "the program goes on\n" << r.out;
    }
    // The engine installs the builders of dimensions: a dimension's value
    // is built from its list.
    const Engine_result r = run("built", "m = new_value(application.v_measure_rec, {search_obj(\"first_world\", model()), "
                                         "\"plc1plc2\", 0, {0, 0}, {0, 0}, {10, 0}, 5})\n"
                                         "`made ` [string(valid(m))] nl\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    expect_lines(r, {"made true"});
    // A printed "made true" alone would not rule out an error reported on the way.
    EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
}

TEST(V2uru_record_programs, TheValuesOfAnnotationObjectsAreSavedAndLoaded)
{
    // The value serves both as KEX source for the assignment and as the text expected from
    // string(). It must therefore be spelled just as the engine prints it, with the blanks inside
    // the braces.
    struct Kept {
        const char* type;
        const char* name;
        const char* value;
    };
    const Kept kept[] = {
        {"o_posttext", "pt", "{ \"pminandmax\", \"-0.1\", \"+0.2\" }"},
        {"o_posball", "pb", "{ 1, 2, 3 }"},
        {"o_posmeas", "pm", "7.5"},
        {"o_rawval", "rv", "{ \"Ra 3.2\", \"Rz 12\" }"},
        {"o_weldfork", "wf", "{ \"w_fork\", { \"111\", \"3x\" } }"},
    };
    // Two programs grow side by side: one makes and saves the objects, the other loads the model
    // and looks them up.
    std::string make, load = "model_load(\"annotations.mod\", false)\nmd = model()\n";
    std::vector<std::string> made, loaded;
    for (const Kept& k : kept) {
        // The object must be given its name before the model is saved, since the second program
        // finds it by that name alone.
        make += std::string("o = new_object(application.") + k.type + ")\no.value = " + k.value + "\nname(o, \"" +
                k.name + "\")\n`made " + k.name + " ` [string(o.value)] nl\n";
        load += std::string("o = search_obj(\"") + k.name + "\", md)\n`loaded " + k.name + " ` [string(o.value)] nl\n";
        made.push_back(std::string("made ") + k.name + " " + k.value);
        loaded.push_back(std::string("loaded ") + k.name + " " + k.value);
    }
    // Saving comes after the loop, so that all the objects are in the model by then.
    make += "model_save(model(), false, true, \"annotations.mod\", \"annotations\")\n";
    const Engine_result first = run("make", make);
    EXPECT_EQ(first.status, 0) << first.out << first.err;
    expect_lines(first, made);
    // A separate engine process loads the model, so the values can come only from the saved file
    // and not from memory. It must run after the first, which writes annotations.mod.
    const Engine_result second = run("load", load);
    EXPECT_EQ(second.status, 0) << second.out << second.err;
    expect_lines(second, loaded);
    // The message is looked for as well, so that a reading error elsewhere in the model does not
    // pass unnoticed behind the right lines.
    EXPECT_EQ(second.out.find("errors in reading value"), std::string::npos) << second.out;
}
