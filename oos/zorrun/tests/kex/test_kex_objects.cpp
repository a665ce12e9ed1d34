// Object types seen from scripts: attributes with getters and setters,
// "name*" families, methods with overloads and output arguments, base
// classes, shortcuts, dynamic attributes, symbol sources and command
// interpreters.

#include "evaluation/kex_registry.h"
#include "kex/kex.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Shape {
    double area = 0;
};

struct Point : Shape {
    double x = 0;
    double y = 0;
    int id = 7;
    std::string last_tag;
};

Point the_point;
int scale_real_calls = 0;
int scale_pair_calls = 0;

Kex_object_type shape_type("TestShape");
Kex_object_type point_type("TestPoint");
Kex_object_type handle_type("TestHandle");
Kex_object_type command_type("TestCommand");
// Gets its one attribute only while a test runs.
Kex_object_type late_type("TestLate");
Kex_object_type wrapper_type("TestWrapper");
Kex_object_type inner_type("TestInner");

Point* point_of(Kex_symbol_rec* cell) { return static_cast<Point*>(kex_get_object(cell)); }

void get_x(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) { kex_return_real(result, point_of(object)->x); }
zor_boolean set_x(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    double v;
    if (!kex_read_real(value, &v))
        return false;
    point_of(object)->x = v;
    return true;
}
void get_id(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) { kex_return_integer(result, point_of(object)->id); }
void get_tag(Kex_symbol_rec* object, const char* suffix, Kex_symbol_rec* result)
{
    point_of(object)->last_tag = suffix;
    kex_return_string(result, suffix);
}
// A getter that finds nothing: the lookup goes on to the methods.
void get_nothing(Kex_symbol_rec*, const char*, Kex_symbol_rec*) {}
void get_area(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    kex_return_real(result, static_cast<Shape*>(kex_get_object(object))->area);
}

Kex_attrib_decl x_decl("x", &point_type, get_x, set_x);
Kex_attrib_decl id_decl("id", &point_type, get_id);
Kex_attrib_decl tag_decl("tag_*", &point_type, get_tag);
Kex_attrib_decl scale_shadow_decl("scale", &point_type, get_nothing);
Kex_attrib_decl area_decl("area", &shape_type, get_area);

void* point_to_shape(void* element) { return static_cast<Shape*>(static_cast<Point*>(element)); }
Kex_base_class point_is_shape(&shape_type, &point_type, point_to_shape);

void scale_real(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    ++scale_real_calls;
    auto* p = static_cast<Point*>(Kex_object::element(object));
    p->x *= args[0].get_real_value();
    kex_return_real(result, p->x);
}
void scale_pair(Kex_object* object, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    ++scale_pair_calls;
    auto* p = static_cast<Point*>(object->element());
    kex_return_integer(result, args[0].get_integer_value() * args[1].get_integer_value() + static_cast<int>(p->x));
}
void split(Kex_object*, Kex_symbol_rec* args, Kex_symbol_rec* result)
{
    // The second argument is assigned by the method.
    kex_return_integer(&args[1], args[0].get_integer_value() / 2);
    kex_return_boolean(result, true);
}

const method_par_info real_par[] = {{1, symbol_real, nullptr}, {0, 0, nullptr}};
const method_par_info pair_par[] = {{1, symbol_integer, nullptr}, {1, symbol_integer, nullptr}, {0, 0, nullptr}};
const method_par_info split_par[] = {{1, symbol_integer, nullptr}, {2, symbol_integer, nullptr}, {0, 0, nullptr}};
Kex_method_decl scale_1("scale", &point_type, symbol_real, nullptr, real_par, scale_real);
Kex_method_decl scale_2("scale", &point_type, symbol_integer, nullptr, pair_par, scale_pair);
Kex_method_decl split_decl("half", &point_type, symbol_boolean, nullptr, split_par, split);

// A handle reaches the point through a shortcut, unless it is detached.
// Its own "x" and "label" come after the shortcut.
bool handle_detached = false;
double handle_own_x = 0;
void handle_to_point(Kex_symbol_rec*, Kex_symbol_rec* out)
{
    if (!handle_detached)
        kex_return_object(out, 0, &point_type, &the_point);
}
Kex_shortcut handle_shortcut(&handle_type, handle_to_point, &point_type);
void get_handle_x(Kex_symbol_rec*, const char*, Kex_symbol_rec* result) { kex_return_real(result, 99); }
zor_boolean set_handle_x(Kex_symbol_rec*, const char*, Kex_symbol_rec* value)
{
    return kex_read_real(value, &handle_own_x);
}
void get_label(Kex_symbol_rec*, const char*, Kex_symbol_rec* result) { kex_return_string(result, "handle"); }
Kex_attrib_decl handle_x_decl("x", &handle_type, get_handle_x, set_handle_x);
Kex_attrib_decl handle_label_decl("label", &handle_type, get_label);

// A button binds procedure values to its "Click" event; each assignment
// adds a binding that runs later in the program area active at the time.
Kex_object_type button_type("TestButton");
struct Binding {
    Kex_symbol_rec procedure;
    Kex_symbol_rec button;
    Kex_program_area* area = nullptr;
};
std::vector<Binding> click_bindings;
int the_button = 0;
zor_boolean bind_click(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    if (!kex_is_procedure(value))
        return false;
    click_bindings.push_back(Binding{*value, *object, kex_get_active_program_area()});
    return true;
}
Kex_attrib_decl click_decl("Click", &button_type, nullptr, bind_click);

// A type reached through a shortcut that declares it and as a base class;
// it gets its one attribute only while a test runs.
Kex_object_type target_type("TestTarget");
Kex_object_type route_type("TestRoute");
Kex_object_type derived_type("TestDerived");
int the_route = 0;
void route_to_target(Kex_symbol_rec*, Kex_symbol_rec* out) { kex_return_object(out, 0, &target_type, &the_route); }
Kex_shortcut route_shortcut(&route_type, route_to_target, &target_type);
Kex_base_class derived_base(&target_type, &derived_type, nullptr);

int cached_lookups = 0;
int plain_lookups = 0;
void cached_lookup(const char* name, Kex_symbol_rec* result)
{
    if (std::string(name) == "cached_name") {
        ++cached_lookups;
        kex_return_integer(result, 100 + cached_lookups);
    }
}
void plain_lookup(const char* name, Kex_symbol_rec* result)
{
    std::string n = name;
    if (n == "plain_name") {
        ++plain_lookups;
        kex_return_integer(result, 200 + plain_lookups);
    } else if (n == "the_point") {
        kex_return_object(result, 0, &point_type, &the_point);
    } else if (n == "the_handle") {
        kex_return_object(result, 0, &handle_type, &the_point);
    } else if (n == "the_button") {
        kex_return_object(result, 0, &button_type, &the_button);
    } else if (n == "the_route") {
        kex_return_object(result, 0, &route_type, &the_button);
    } else if (n == "the_derived") {
        kex_return_object(result, 0, &derived_type, &the_button);
    } else if (n == "the_inner") {
        kex_return_object(result, 0, &inner_type, &the_point);
    } else if (n == "the_late") {
        kex_return_object(result, 0, &late_type, &the_point);
    } else if (n == "do_it") {
        kex_return_object(result, 0, &command_type, &the_point);
    }
}
Kex_symbol_source cached_source("_test cached", cached_lookup);
Kex_symbol_source plain_source("test plain", plain_lookup);

void run_command(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    kex_return_integer(result, argc * 10 + (argc > 0 ? args[0].get_integer_value() : 0));
}
Kex_interpreter command_interpreter("test command interpreter", run_command, &plain_source, &command_type);

void twice(Kex_symbol_rec* self, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    auto* entry = static_cast<kex_func_rec*>(self->get_object_value());
    if (argc != 1 || args[0].type() != symbol_integer) {
        kex_command_error((std::string("wrong arguments to ") + entry->name).c_str(), 999);
        return;
    }
    kex_return_integer(result, 2 * args[0].get_integer_value());
}
// raise(kind, number, class): reports an error the ways built-ins do.
void raise(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec*)
{
    if (argc != 3)
        return;
    const int number = args[1].get_integer_value();
    const int mes_class = args[2].get_integer_value();
    switch (args[0].get_integer_value()) {
    case 1: kex_runtime_error(nullptr, number, mes_class, "plain fault"); break;
    case 2: kex_runtime_error_2(nullptr, number, mes_class, "fault in %s", "part"); break;
    default: kex_command_error("command fault", number); break;
    }
}
// forget(o): drops the element's own attributes and answers 1.
void forget(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    if (argc == 1 && args[0].deref()->type() == symbol_object)
        kex_remove_dynamic_attributes(args[0].deref()->get_object_value());
    kex_return_integer(result, 1);
}
// The depth of the argument scopes "scoped" is in: its scope counts up
// while its arguments are evaluated.
int scope_depth = 0;
int enter_scope() { return scope_depth++; }
void leave_scope(int before) { scope_depth = before; }
const Kex_arguments_scope counting_scope{enter_scope, leave_scope};
void depth_now(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    kex_return_integer(result, scope_depth);
}
// scoped(a, b): a * 100 + b * 10 + the depth it is called at.
void scoped(Kex_symbol_rec*, Kex_symbol_rec* args, int argc, Kex_symbol_rec* result)
{
    if (argc != 2)
        return;
    kex_return_integer(result, args[0].get_integer_value() * 100 + args[1].get_integer_value() * 10 + scope_depth);
}
const kex_func_rec test_functions[] = {{"twice", twice},         {"raise", raise},   {"forget", forget},
                                       {"depth_now", depth_now}, {"scoped", scoped}, {nullptr, nullptr}};
Kex_function_table test_table("test functions", test_functions);

// Evaluates a program text and gives its printed output.
std::string run(const char* text, int* status = nullptr)
{
    Mes_print_capture captured;
    int s = kex_run_program_text(text);
    std::string out = captured.take();
    if (status)
        *status = s;
    return out;
}

class KexObjects : public testing::Test {
protected:
    void SetUp() override
    {
        the_point = Point();
        the_point.x = 2;
        the_point.area = 12.5;
        scale_real_calls = scale_pair_calls = 0;
        handle_detached = false;
        handle_own_x = 0;
        click_bindings.clear();
        kex_remove_dynamic_attributes(&the_point);
    }
};

TEST_F(KexObjects, AttributesReadAndAssign)
{
    int status = 0;
    EXPECT_EQ(run("p = the_point  [p.x] ` ` [p.id] ` ` [p.tag_12] ` ` [p.tag_] `|` p.x = 4.5  [p.x]", &status),
              "2 7 12 |4.5");
    EXPECT_EQ(status, 0);
    EXPECT_DOUBLE_EQ(the_point.x, 4.5);
    // The wildcard attribute sees the rest of the asked name.
    EXPECT_EQ(the_point.last_tag, "");
}

// p.x = p.x op e: the attribute is read before e runs, as the general
// way reads its left operand first, and a failing e leaves it as it was.
TEST_F(KexObjects, AnAttributeUpdatedByAnExpressionReadsItFirst)
{
    const struct {
        const char* program;
        const char* output;
        double x;
    } cases[] = {
        {"p = the_point  p.x = p.x + p.x * 2  [p.x]", "6", 6},
        {"p = the_point  p.x = p.x - 3 * 2  [p.x]", "-4", -4},
        {"function bump() the_point.x = 10 return (1) end\np = the_point  p.x = p.x + bump()  [p.x]", "3", 3},
        {"p = the_point\np.x = p.x * (1 + \"a\")\n[p.x]",
         "*** _memory_ --- line 2 : operands to '+' are not compatible:  integer and string  \n2", 2},
    };
    for (const auto& c : cases) {
        the_point.x = 2;
        int status = 0;
        EXPECT_EQ(run(c.program, &status), c.output) << c.program;
        EXPECT_DOUBLE_EQ(the_point.x, c.x) << c.program;
    }
}

// p.x = p.x op (q.name op c), run twice so that the second turn reads
// through sites that know the type: the same as the general way, for the
// type's own getter, an integer, a base class's, the element's own, a getter
// with nothing, locals, and an operand refused on the second turn.
TEST_F(KexObjects, AnAttributeUpdatedByAnAttributeAndAValueGivesTheGeneralResult)
{
    const struct {
        const char* program;
        const char* output;
        double x;
    } cases[] = {
        {"p.x = p.x - p.x * 0.25", "1.125", 1.125},
        {"p.x = p.x + p.id * k", "30", 30},
        {"p.x = p.x * (p.id - k)", "50", 50},
        {"p.x = p.x + p.area * 2", "52", 52},
        {"p.x = p.x + p.w * 2", "22", 22},
        {"p.x = p.x + n.quiet * k", "18", 18},
        {"p.x = p.x + p.id * k  k = \"a\"",
         "*** _memory_ --- line 2 : operands to '*' are not compatible:  integer and string  \n16", 16},
    };
    for (const auto& c : cases) {
        the_point.x = 2;
        kex_remove_dynamic_attributes(&the_point);
        const std::string program = std::string("p = the_point  n = the_inner  the_late.quiet = 4  p.w = 5  k = 2  i = 0\n"
                                                "while i < 2 do ") + c.program + "  i = i + 1 end\n[p.x]";
        EXPECT_EQ(run(program.c_str()), c.output) << c.program;
        EXPECT_DOUBLE_EQ(the_point.x, c.x) << c.program;
    }
    kex_remove_dynamic_attributes(&the_point);
    the_point.x = 2;
    EXPECT_EQ(run("function f(q, k) i = 0\n"
                  "  while i < 2 do q.x = q.x + q.x * k  i = i + 1 end\n"
                  "  return (q.x)\nend\n[f(the_point, 0.5)]"),
              "4.5");
}

// The element's own attributes read and set again through sites of the
// name that met another element last, or met this one before its
// attributes were dropped, or before more were added: each turn sees the
// attributes as they are now.
TEST_F(KexObjects, OwnAttributesUpdatedInPlaceSeeAddedAndDroppedOnes)
{
    const struct {
        const char* loop;
        const char* output;
        int w; // p.w as the element keeps it
    } cases[] = {
        // p.w and q.w share the name's sites and alternate elements.
        {"p.w = p.w + 1  q.w = q.w + 10  q.w = p.w + 100", "3 103", 3},
        {"q.w = p.w + 1  p.w = p.w * 2", "4 3", 4},
        // Dropped between the read and the set: the set makes a new one.
        {"p.w = p.w + forget(p)", "3 7", 3},
        {"p.w = p.w + 1  x = forget(p)  p.w = i + 5", "6 7", 6},
        // Added after the sites met the cell, past the few walked in line.
        {"p.w = p.w + 1  p.b = 1  p.c = 1  p.d = 1  p.e = 1  p.f = 1  p.g = 1  p.h = 1  p.k = 1", "3 7", 3},
    };
    for (const auto& c : cases) {
        kex_remove_dynamic_attributes(&the_point);
        kex_remove_dynamic_attributes(&the_button);
        const std::string program = std::string("p = the_point  q = the_button  p.w = 1  q.w = 7  i = 0\n"
                                                "while i < 2 do ") + c.loop + "  i = i + 1 end\n[p.w] ` ` [q.w]";
        EXPECT_EQ(run(program.c_str()), c.output) << c.loop;
        // Asked of the element itself, not through a site that may keep a stale cell.
        const Kex_symbol_rec* w = kex_find_dynamic_attribute(&the_point, "w");
        ASSERT_NE(w, nullptr) << c.loop;
        EXPECT_EQ(w->type(), symbol_integer) << c.loop;
        EXPECT_EQ(w->get_integer_value(), c.w) << c.loop;
    }
    kex_remove_dynamic_attributes(&the_point);
    kex_remove_dynamic_attributes(&the_button);
}

TEST_F(KexObjects, AssignmentToReadOnlyOrWrongValueIsAnError)
{
    int status = 0;
    std::string out = run("p = the_point\np.id = 3\n", &status);
    EXPECT_NE(out.find("line 2 : left side of assignment is invalid or cannot be modified.  id"), std::string::npos)
        << out;
    EXPECT_EQ(status, -1);
    EXPECT_EQ(the_point.id, 7);

    out = run("p = the_point\np.x = \"text\"\n", &status);
    EXPECT_NE(out.find("invalid value for attribute"), std::string::npos) << out;
    EXPECT_DOUBLE_EQ(the_point.x, 2);
}

TEST_F(KexObjects, BaseClassAndShortcutReachTheirAttributes)
{
    EXPECT_EQ(run("[the_point.area] ` ` [the_handle.x] ` ` [the_handle.area]"), "12.5 2 12.5");
    void* found = nullptr;
    Kex_symbol_rec handle;
    kex_return_object(&handle, 0, &handle_type, &the_point);
    ASSERT_TRUE(kex_read_object(&handle, &found, &shape_type));
    EXPECT_EQ(found, static_cast<Shape*>(&the_point));
    Kex_symbol_rec text;
    kex_return_string(&text, "no object");
    EXPECT_FALSE(kex_read_object(&text, &found, &point_type));
    Kex_symbol_rec null_point;
    kex_return_object(&null_point, 0, &point_type, nullptr);
    EXPECT_FALSE(kex_read_object(&null_point, &found, &point_type));
}

TEST_F(KexObjects, ShortcutsComeBeforeTheTypesOwnAttributes)
{
    // Reading: the point's "x" hides the handle's own; "label" is only the handle's.
    EXPECT_EQ(run("h = the_handle  [h.x] ` ` [h.label]"), "2 handle");
    // Assigning: the point takes it, the handle's own setter is not called.
    EXPECT_EQ(run("h = the_handle  h.x = 5.5  [the_point.x]"), "5.5");
    EXPECT_EQ(handle_own_x, 0);
    // A finder that yields nothing leaves the lookup to the own attributes.
    handle_detached = true;
    EXPECT_EQ(run("h = the_handle  [h.x] `|` h.x = 7  [h.x]"), "99|99");
    EXPECT_EQ(handle_own_x, 7);
    EXPECT_DOUBLE_EQ(the_point.x, 5.5);
    handle_detached = false;
    // Read-only on the type itself: the assignment error.
    int status = 0;
    std::string out = run("h = the_handle\nh.label = \"x\"\n", &status);
    EXPECT_NE(out.find("line 2 : left side of assignment is invalid or cannot be modified.  label"),
              std::string::npos)
        << out;
    EXPECT_EQ(status, -1);
    // Read-only on the shortcut object: refused as on that object itself,
    // not kept as a dynamic attribute.
    out = run("h = the_handle\nh.id = 3\n[h.id]", &status);
    EXPECT_EQ(out, "*** _memory_ --- line 2 : left side of assignment is invalid or cannot be modified.  id\n7");
    EXPECT_EQ(status, -1);
    EXPECT_EQ(the_point.id, 7);
}

TEST_F(KexObjects, ProcedureValuesBindToAnEventThroughItsSetter)
{
    Kex_program_area area;
    ASSERT_EQ(area.load_text("log = \"\"\n"
                             "function first(b) log = log + \"first:\" + type(b) + \" \" end\n"
                             "function second(b) log = log + \"second\" end\n"
                             "b = the_button\n"
                             "b.Click = first\n"
                             "b.Click = second\n"
                             "b.Click = 3\n"
                             "`read:` [valid(b.Click)]\n"),
              0);
    Mes_print_capture captured;
    EXPECT_EQ(area.execute(), -1);
    std::string out = captured.take();
    EXPECT_NE(out.find("line 7 : invalid value for attribute Click"), std::string::npos) << out;
    // Reading an event yields no value.
    EXPECT_NE(out.find("read:false"), std::string::npos) << out;
    // Two bindings, in the order of assignment, each with the button and its area.
    ASSERT_EQ(click_bindings.size(), 2u);
    for (Binding& binding : click_bindings) {
        EXPECT_EQ(binding.area, &area);
        Kex_symbol_rec result;
        EXPECT_EQ(binding.area->call(&binding.procedure, &result, &binding.button, nullptr), 0);
    }
    Kex_symbol_rec log;
    ASSERT_EQ(area.kex_evaluate_expression("log", &log), 0);
    EXPECT_STREQ(log.get_string_value(), "first:TestButton second");
}

TEST_F(KexObjects, ABuiltInsArgumentScopeHoldsWhileItsArgumentsAreEvaluated)
{
    kex_set_arguments_scope("scoped", &counting_scope);
    scope_depth = 0;
    // Nested calls: each inner call is evaluated in the outer scope and
    // called after its own scope is left.
    EXPECT_EQ(run("[scoped(depth_now(), scoped(depth_now(), twice(depth_now())))]"), "2510");
    // A call site run again (its built-in then kept) keeps the scope.
    EXPECT_EQ(run("function f()\n  return (scoped(depth_now(), 0))\nend\n[f()] ` ` [f()] ` ` [depth_now()]"),
              "100 100 0");
    // An argument that fails leaves the scope too.
    EXPECT_EQ(run("try x = scoped(raise(3, 999, 0), 1) catch [depth_now()] end"), "0");
    EXPECT_EQ(scope_depth, 0);
    kex_set_arguments_scope("scoped", nullptr);
    EXPECT_EQ(run("[scoped(depth_now(), 0)]"), "0");
}

TEST_F(KexObjects, ErrorCodesOfBuiltInsReachErrmes)
{
    struct Case {
        const char* call;
        int number;  // errmes.number: number | class << 14
        const char* text;
        int status;  // outside a try block
    };
    const Case cases[] = {
        {"raise(1, 140, 3)", 140 | (3 << 14), "plain fault", -1},
        {"raise(1, 16383, 1)", 16383 | (1 << 14), "plain fault", -1},
        {"raise(2, 7, 2)", 7 | (2 << 14), "fault in part", -1},
        {"raise(2, 21, 0)", 21, "fault in %s", -1},
        {"raise(3, 999, 0)", 999, "command fault", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        std::string program = std::string("try x = ") + c.call + " catch [errmes.number] `|` [errmes.text] end";
        // The text ends with the blank before the (empty) detail.
        EXPECT_EQ(run(program.c_str()), std::to_string(c.number) + "|" + c.text + " ");
        int status = 0;
        std::string plain = std::string("x = ") + c.call + "\n";
        std::string out = run(plain.c_str(), &status);
        EXPECT_EQ(status, c.status);
        EXPECT_NE(out.find(c.text), std::string::npos) << out;
    }
}

TEST_F(KexObjects, MethodsChooseTheOverloadByArgumentTypes)
{
    EXPECT_EQ(run("p = the_point  [p.scale(2.0)] ` ` [p.scale(3, 4)]"), "4 16");
    EXPECT_EQ(scale_real_calls, 1);
    EXPECT_EQ(scale_pair_calls, 1);
    int status = 0;
    std::string out = run("p = the_point\nq = p.scale(\"x\")\n", &status);
    EXPECT_NE(out.find("method argument error : valid arguments are : (real) (integer, integer)"), std::string::npos)
        << out;
    EXPECT_EQ(status, 1);
    EXPECT_EQ(scale_real_calls + scale_pair_calls, 2);
}

TEST_F(KexObjects, MethodValuesAndOutputArguments)
{
    EXPECT_EQ(run("m = the_point.scale  [type(m)] ` ` [m(2, 5)] `|` r = 0  ok = the_point.half(9, r)  [ok] ` ` [r]"),
              "method 12|true 4");
    // A method value called as a statement writes back as well; a constant
    // given for an output argument is refused.
    int status = 0;
    EXPECT_EQ(run("h = the_point.half  r = 0  ok = h(7, r)  [ok] ` ` [r]\nok = h(7, 2)\n", &status),
              "true 3*** _memory_ --- line 2 : cannot pass expression or constant as var argument \n");
    EXPECT_EQ(status, 1);
}

namespace {
double late_value = 0;
void get_late(Kex_symbol_rec*, const char*, Kex_symbol_rec* result) { kex_return_real(result, late_value); }
zor_boolean set_late(Kex_symbol_rec*, const char*, Kex_symbol_rec* value) { return kex_read_real(value, &late_value); }
}  // namespace

TEST_F(KexObjects, AttributesDeclaredAfterALookupAreFoundByTheNextRun)
{
    // What a name means to a type is remembered between accesses; a
    // declaration linked later must still win over the dynamic attribute
    // the name meant before, for reading and for assigning.
    EXPECT_EQ(run("p = the_late  p.late = 1  [p.late] ` ` [the_point.tag_a] [the_point.tag_bb] [the_point.tag_a]"),
              "1 abba");
    static Kex_attrib_decl late_decl("late", &late_type, get_late, set_late);
    int status = 0;
    EXPECT_EQ(run("p = the_late  p.late = 5.5  [p.late]", &status), "5.5");
    EXPECT_EQ(status, 0);
    EXPECT_DOUBLE_EQ(late_value, 5.5);
}

double mark_value = 0;
void get_mark(Kex_symbol_rec*, const char*, Kex_symbol_rec* result) { kex_return_real(result, mark_value); }
zor_boolean set_mark(Kex_symbol_rec*, const char*, Kex_symbol_rec* value) { return kex_read_real(value, &mark_value); }

TEST_F(KexObjects, AttributesDeclaredLaterAreReachedThroughShortcutsAndBases)
{
    // Until the target declares "mark", it is the element's own (route and
    // derived share one element); afterwards the shortcut and the base class
    // reach the declaration, which hides the element's own.
    EXPECT_EQ(run("r = the_route  d = the_derived  r.mark = 1  d.mark = d.mark + r.mark  [r.mark] ` ` [d.mark]"),
              "2 2");
    static Kex_attrib_decl mark_decl("mark", &target_type, get_mark, set_mark);
    EXPECT_EQ(run("r = the_route  d = the_derived  r.mark = 4  [r.mark] ` ` [d.mark]  d.mark = d.mark + 1"),
              "4 4");
    EXPECT_DOUBLE_EQ(mark_value, 5);
    kex_remove_dynamic_attributes(&the_button);
}

TEST_F(KexObjects, OneAccessSiteFollowsTheTypeOfEachObject)
{
    // The same expression meets a declared attribute, one reached through a
    // shortcut, a dynamic attribute and a method: what it remembers for one
    // type must not answer for the next.
    EXPECT_EQ(run("the_point.x = 3  l = the_late  l.x = 7  l.scale = 8\n"
                  "function get(o) return (o.x) end  function sc(o) return (type(o.scale)) end\n"
                  "[get(the_point)] [get(l)] [get(the_handle)] [get(l)] [get(the_point)]  l.x = 9  [get(l)] ` `"
                  "[sc(the_point)] ` ` [sc(l)] ` ` [sc(the_point)]"),
              "373739 method integer method");
}

// A wrapper reaches an inner object through a shortcut that does not say
// what it yields, so any name might be answered there; its finder counts
// its calls. The inner type gets "mood" only while a test runs.
int wrapper_finds = 0;
void wrapper_to_inner(Kex_symbol_rec*, Kex_symbol_rec* out)
{
    ++wrapper_finds;
    kex_return_object(out, 0, &inner_type, &the_point);
}
Kex_shortcut wrapper_shortcut(&wrapper_type, wrapper_to_inner);
void get_size(Kex_symbol_rec*, const char*, Kex_symbol_rec* result) { kex_return_real(result, 2); }
Kex_attrib_decl size_decl("size", &inner_type, get_size);
double mood_value = 0;
void get_mood(Kex_symbol_rec*, const char*, Kex_symbol_rec* result) { kex_return_real(result, mood_value); }
zor_boolean set_mood(Kex_symbol_rec*, const char*, Kex_symbol_rec* value) { return kex_read_real(value, &mood_value); }

TEST_F(KexObjects, ANameNoTypeDeclaresAsksNoFinder)
{
    // Only the element's own attributes can answer such a name: the finder
    // is not asked, however often the name is read and assigned.
    Kex_symbol_rec wrapper;
    kex_return_object(&wrapper, 0, &wrapper_type, &the_button);
    Kex_program_area area;
    ASSERT_EQ(area.load_text("function mood(w) w.mood = 1  i = 0\n"
                             "  while i < 5 do w.mood = w.mood + 1  i = i + 1 end\n"
                             "  return (w.mood)\nend\n"
                             "function size(w) return (w.size) end\n"),
              0);
    Kex_symbol_rec result;
    wrapper_finds = 0;
    ASSERT_EQ(area.call("mood", &result, &wrapper, nullptr), 0);
    EXPECT_EQ(result.get_real_value(), 6);
    EXPECT_EQ(wrapper_finds, 0);
    // A declared name goes through the finder.
    ASSERT_EQ(area.call("size", &result, &wrapper, nullptr), 0);
    EXPECT_EQ(result.get_real_value(), 2);
    EXPECT_EQ(wrapper_finds, 1);
    // Once a type declares the name, the same sites reach the declaration
    // through the finder, before the element's own attribute.
    static Kex_attrib_decl mood_decl("mood", &inner_type, get_mood, set_mood);
    {
        Mes_print_capture quiet;
        kex_run_program_text(""); // links the declaration
    }
    wrapper_finds = 0;
    ASSERT_EQ(area.call("mood", &result, &wrapper, nullptr), 0);
    EXPECT_EQ(result.get_real_value(), 6);
    EXPECT_DOUBLE_EQ(mood_value, 6);
    EXPECT_EQ(wrapper_finds, 12);
    kex_remove_dynamic_attributes(&the_button);
}

int quiet_reads = 0;
void get_quiet(Kex_symbol_rec*, const char*, Kex_symbol_rec*) { ++quiet_reads; }
Kex_attrib_decl quiet_decl("quiet", &inner_type, get_quiet);

TEST_F(KexObjects, AGetterWithNothingLeavesTheReadToTheElementsOwnOnce)
{
    // the_late shares the inner object's element and declares nothing of
    // "quiet": it gives the element its own. Read from the inner object,
    // the getter comes first, once a read, at a site that reads again and
    // again.
    quiet_reads = 0;
    EXPECT_EQ(run("l = the_late  l.quiet = 4  p = the_inner  s = 0  i = 0\n"
                  "while i < 3 do s = s + p.quiet  i = i + 1 end  [s]"),
              "12");
    EXPECT_EQ(quiet_reads, 3);
}

// A type whose one shortcut tells, for each object, the type it leads to:
// the told type decides whether a name is the shortcut's or the element's own.
struct Told {
    bool to_shape = false;
};
Told told_plain;
Told told_shape{true};
Kex_object_type told_type("TestTold");
Kex_object_type* told_type_of(Kex_symbol_rec* cell)
{
    return static_cast<Told*>(kex_get_object(cell))->to_shape ? &shape_type : &command_type;
}
void told_to_shape(Kex_symbol_rec* cell, Kex_symbol_rec* out)
{
    if (static_cast<Told*>(kex_get_object(cell))->to_shape)
        kex_return_object(out, 0, &shape_type, static_cast<Shape*>(&the_point));
}
Kex_shortcut told_shortcut(&told_type, told_to_shape, nullptr, told_type_of);
void told_lookup(const char* name, Kex_symbol_rec* result)
{
    const std::string n = name;
    if (n == "told_plain")
        kex_return_object(result, 0, &told_type, &told_plain);
    else if (n == "told_shape")
        kex_return_object(result, 0, &told_type, &told_shape);
}
Kex_symbol_source told_source("test told", told_lookup);

TEST_F(KexObjects, AShortcutThatTellsItsTypeDecidesForEachObject)
{
    // One reading and one assigning site meet both objects in turns: where
    // the told type declares nothing of "area" the element's own attribute
    // answers and is set; where it declares it, the shape's read-only one.
    int status = 0;
    const std::string out = run("function get(o) return (o.area) end  function put(o, v) o.area = v end\n"
                                "a = told_plain  b = told_shape  put(a, 5)\n"
                                "[get(a)] ` ` [get(b)] ` ` [get(a)] ` ` [get(b)] nl  put(b, 3)  put(a, 6)\n"
                                "[get(b)] ` ` [get(a)]",
                                &status);
    EXPECT_EQ(out, "5 12.5 5 12.5\n"
                   "*** _memory_ --- line 1 : left side of assignment is invalid or cannot be modified.  area\n"
                   "12.5 6");
    EXPECT_EQ(status, -1);
    EXPECT_DOUBLE_EQ(the_point.area, 12.5);
    kex_remove_dynamic_attributes(&told_plain);
}

TEST_F(KexObjects, DynamicAttributesBelongToTheElement)
{
    EXPECT_EQ(run("p = the_point  p.note = \"hello\"  q = the_point  [q.note]"), "hello");
    kex_remove_dynamic_attributes(&the_point);
    int status = 0;
    EXPECT_EQ(run("[valid(the_point.note)]", &status), "false");
    // A site that found the attribute before finds it gone, and a new one
    // of the same name afterwards.
    Kex_program_area area;
    ASSERT_EQ(area.load_text("function note() return (the_point.note) end\n"
                             "function set(v) the_point.note = v end\n"),
              0);
    Kex_symbol_rec result, value;
    kex_return_integer(&value, 1);
    ASSERT_EQ(area.call("set", &result, &value, nullptr), 0);
    ASSERT_EQ(area.call("note", &result, nullptr), 0);
    EXPECT_EQ(result.get_integer_value(), 1);
    kex_remove_dynamic_attributes(&the_point);
    ASSERT_EQ(area.call("note", &result, nullptr), 0);
    EXPECT_EQ(result.type(), symbol_invalid);
    kex_return_integer(&value, 2);
    ASSERT_EQ(area.call("set", &result, &value, nullptr), 0);
    ASSERT_EQ(area.call("note", &result, nullptr), 0);
    EXPECT_EQ(result.get_integer_value(), 2);
    kex_remove_dynamic_attributes(&the_point);
}

TEST_F(KexObjects, EachElementAndNameKeepsItsOwnDynamicAttribute)
{
    // Written and read in turns, by names written out and computed (the same
    // text at another address): what was asked just before never answers.
    EXPECT_EQ(run("p = the_point  b = the_button  k = \"n\"\n"
                  "p.n = 1  b.n = 2  p.m = 3  p.[k] = p.[k] + 10  b.[k] = b.n + 20\n"
                  "[p.n] ` ` [b.n] ` ` [p.m] ` ` [valid(b.m)] ` ` [valid(p.nn)] ` ` [valid(b.[\"m\"])]"),
              "11 22 3 false false false");
    kex_remove_dynamic_attributes(&the_button);
    EXPECT_EQ(run("[valid(the_button.n)] ` ` [the_point.n]"), "false 11");
    EXPECT_EQ(run("b = the_button  b.n = 5  [b.n]"), "5");
    kex_remove_dynamic_attributes(&the_button);
}

TEST_F(KexObjects, OneSiteFindsANameWhereverEachElementKeepsIt)
{
    // The elements hold the names in other orders, one of them beyond the
    // length that is walked; one reading and one assigning site meet them in
    // turns, also after an element's attributes went and came back in
    // another order.
    const char* program = "function get(o) return (o.a) end  function put(o, v) o.a = v end\n"
                          "p = the_point  b = the_button\n"
                          "[get(p)] ` ` [get(b)] ` ` [get(p)] ` ` [get(b)]\n"
                          "put(p, get(p) + 10)  put(b, get(b) + 20)  put(p, get(p) + 100)\n"
                          "` ` [get(p)] ` ` [get(b)] ` ` [p.z] ` ` [b.z]";
    EXPECT_EQ(run("p = the_point  b = the_button  p.a = 1  p.z = \"p\"\n"
                  "i = 0  while i < 12 do b.[\"n\" + string(i)] = i  i = i + 1 end  b.z = \"b\"  b.a = 2\n"),
              "");
    EXPECT_EQ(run(program), "1 2 1 2 111 22 p b");
    kex_remove_dynamic_attributes(&the_point);
    EXPECT_EQ(run("p = the_point  p.q = 0  p.z = {3}  p.a = true"), "");
    EXPECT_EQ(run("function get(o) return (o.a) end  p = the_point  b = the_button\n"
                  "[get(p)] ` ` [get(b)] ` ` [get(p)] ` ` [p.z] ` ` [b.n11]"),
              "true 22 true { 3 } 11");
    kex_remove_dynamic_attributes(&the_point);
    kex_remove_dynamic_attributes(&the_button);
}

TEST_F(KexObjects, ComputedNamesBeyondWhatIsKeptStillFindTheirAttributes)
{
    // More distinct names than are kept at once: the kept names are dropped
    // on the way, and declared and dynamic attributes answer as before.
    EXPECT_EQ(run("p = the_point  i = 0\n"
                  "while i < 70000 do p.[\"n\" + string(i)] = i  i = i + 1 end\n"
                  "[p.n0] ` ` [p.[\"n\" + string(69999)]] ` ` [p.x] ` ` [p.n12345] ` ` [p.id]"),
              "0 69999 2 12345 7");
    kex_remove_dynamic_attributes(&the_point);
}

TEST_F(KexObjects, SymbolSourcesCacheOnlyUnderscoreNames)
{
    cached_lookups = plain_lookups = 0;
    EXPECT_EQ(run("[cached_name] ` ` [cached_name] ` ` [plain_name] ` ` [plain_name]"), "101 101 201 202");
    EXPECT_EQ(cached_lookups, 1);
    EXPECT_EQ(plain_lookups, 2);
}

TEST_F(KexObjects, CommandInterpretersAndFunctionTables)
{
    EXPECT_EQ(run("[do_it(3, 4)] ` ` [do_it()] ` ` [twice(21)]"), "23 0 42");
    int status = 0;
    std::string out = run("x = twice(\"a\")\n", &status);
    EXPECT_NE(out.find("wrong arguments to twice"), std::string::npos);
    EXPECT_EQ(status, 1);
    out = run("x = no_such_function(1)\n", &status);
    EXPECT_EQ(out, "*** _memory_ --- line 1 : unrecognised function called no_such_function\n");
    EXPECT_EQ(status, 1);
}

TEST_F(KexObjects, MetaVariablesListTypesAndFunctions)
{
    EXPECT_EQ(run("t = kex_object_type_list where .name = \"TestPoint\"  [len(t)] ` ` [t.first.attributes]"),
              "1 { x, id, tag_*, scale }");
    EXPECT_EQ(run("[\"twice\" in kex_function_list] ` ` [\"test plain\" in kex_symbol_source_list]"), "true true");
}

} // namespace
