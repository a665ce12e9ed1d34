// Object types seen from scripts: attributes with getters and setters,
// "name*" families, methods with overloads and output arguments, base
// classes, shortcuts, dynamic attributes, symbol sources and command
// interpreters.

#include "kex/kex.h"

#include <gtest/gtest.h>

#include <string>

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

// A handle reaches the point through a shortcut.
void handle_to_point(Kex_symbol_rec*, Kex_symbol_rec* out) { kex_return_object(out, 0, &point_type, &the_point); }
Kex_shortcut handle_shortcut(&handle_type, handle_to_point, &point_type);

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
const kex_func_rec test_functions[] = {{"twice", twice}, {nullptr, nullptr}};
Kex_function_table test_table("test functions", test_functions);

// Evaluates a program text and gives its printed output.
std::string run(const char* text, int* status = nullptr)
{
    testing::internal::CaptureStdout();
    int s = kex_run_program_text(text);
    std::string out = testing::internal::GetCapturedStdout();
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
}

TEST_F(KexObjects, DynamicAttributesBelongToTheElement)
{
    EXPECT_EQ(run("p = the_point  p.note = \"hello\"  q = the_point  [q.note]"), "hello");
    kex_remove_dynamic_attributes(&the_point);
    int status = 0;
    EXPECT_EQ(run("[valid(the_point.note)]", &status), "false");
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
    EXPECT_NE(out.find("unrecognised function called no_such_function"), std::string::npos) << out;
}

TEST_F(KexObjects, MetaVariablesListTypesAndFunctions)
{
    EXPECT_EQ(run("t = kex_object_type_list where .name = \"TestPoint\"  [len(t)] ` ` [t.first.attributes]"),
              "1 { x, id, tag_*, scale }");
    EXPECT_EQ(run("[\"twice\" in kex_function_list] ` ` [\"test plain\" in kex_symbol_source_list]"), "true true");
}

} // namespace
