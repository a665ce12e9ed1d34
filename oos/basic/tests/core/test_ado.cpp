// Object types that KEX programs define, drawn and picked by the functions
// of their KEX file.

#include "bas_display.h"
#include "bas_fixture.h"

#include "basic_core/o_ado.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"
#include "basic_schema/basic_nodes_viewports.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "pcl/pcl_startup.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Each case gets a fresh model whose basket is active, and writes its KEX programs as real files,
// because a type is defined by the path of its program and not by the text.
class Basic_ado_types : public ::testing::Test {
protected:
    void SetUp() override
    {
        bas_register();
        const char* tmp = std::getenv("TMPDIR");
        dir_ = tmp != nullptr ? tmp : "/tmp";
        model_ = dbm_new_model("m", "", false, false, nullptr, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
    }
    std::string program(const char* name, const char* text)
    {
        // The stream is a temporary, so the file is closed before the path is returned and can be
        // read at once. Writing the same name again replaces the earlier text.
        const std::string path = dir_ + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    // An object of the type on the screen of viewport 0.
    Zor_object* shown(zor_node_rec* type)
    {
        // The object is closed first and then made present, visible and unmarked in viewport 0,
        // the viewport that the picks of these cases use. The type's visualisation method is
        // handed to the display last.
        Zor_object* o = dbm_create_object(model_->get_user_rec(), type);
        o->close(false, true);
        basic_set_present(o, 0, true);
        basic_set_visible(o, 0, true);
        basic_set_shown_not_marked(o);
        Bas_dots::show_type(type, cdl_get_visualisation_methods_of_object(type), 0);
        return o;
    }

    Bas_display display_;
    std::string dir_;
    Zor_object* model_ = nullptr;
    void* reason_ = nullptr;
};

// The backquoted text stands outside the functions, so it is printed once per load and the
// captured output counts the loads. The distance is a fixed 2.5, wherever the pick lies.
const char* measuring = "`loaded `\n"
                        "function distance(o, p, best, r)\n  return (2.5)\nend\n"
                        "function is_in_rectangle(o, a, b, r)\n  return (true)\nend\n";

}  // namespace

TEST_F(Basic_ado_types, ADefinedTypeHasItsObjectValueMethodAndFile)
{
    const std::string file = program("blob.kex", measuring);
    zor_node_rec* blob = basic_define_kex_object("blob", &n_basic_dreal, file.c_str());
    ASSERT_NE(blob, nullptr);
    zor_node_rec* again = basic_define_kex_object("blob", &n_basic_dreal, file.c_str());
    EXPECT_NE(again, blob);  // the same name makes a type of its own
    EXPECT_EQ(blob->typ, appl_objects_of_application);
    EXPECT_TRUE(dbm_node_has_attribute(blob, att_object_selectable | att_object_drawable));
    // The mark is a bit within the node number, so a type defined at run time can be told by its
    // number alone.
    EXPECT_NE(blob->number & dbm_runtime_node_mark, 0);
    zor_node_rec* val = cdl_get_objvals_of_object(blob);
    ASSERT_NE(val, nullptr);
    EXPECT_STREQ(val->name, "val");
    EXPECT_EQ(val->down, &n_basic_dreal);
    zor_node_rec* normal = cdl_get_visualisation_methods_of_object(blob);
    ASSERT_NE(normal, nullptr);
    EXPECT_STREQ(normal->name, "normal");
    // One link per viewport type of the schema.
    EXPECT_EQ(bas_list(normal, 1).size(), 2u);
    EXPECT_EQ(bas_list(normal, 1)[0]->down, &n_basic_x_2d_viewport);
    // The type stands among the application's object types.
    EXPECT_EQ(bas_top(1, "blob"), blob);
    EXPECT_TRUE(basic_ado_is_script_defined(blob));
    EXPECT_NE(std::string(basic_ado_related_file(blob).content()).find("blob.kex"), std::string::npos);

    Zor_object* o = dbm_create_object(model_->get_user_rec(), blob);
    EXPECT_EQ(bas_class_of(o), "Basic_ado");
    ASSERT_NE(o->GET_OBJVAL(val), nullptr);
    EXPECT_EQ(o->GET_OBJVAL(val)->get_node(), &n_basic_dreal);
    // Asking with no node gives the same value as asking for "val" by its node.
    EXPECT_EQ(o->GET_OBJVAL(nullptr), o->GET_OBJVAL(val));
    dbm_free_object(o, 0);
    EXPECT_EQ(basic_define_kex_object("bad", &n_basic_user, file.c_str()), nullptr);  // no value type
}

TEST_F(Basic_ado_types, TheKexFileMeasuresTheObjectsAndIsLoadedAgainAfterItIsDropped)
{
    zor_node_rec* blob = basic_define_kex_object("blob", &n_basic_dreal, program("m.kex", measuring).c_str());
    Zor_object* o = shown(blob);
    Mes_print_capture out;
    EXPECT_EQ(basic_distance(o, bas_pick(0), 1e299, &reason_), 2.5);
    EXPECT_TRUE(basic_is_in_rectangle(o, bas_pick(0), bas_pick(0), &reason_));
    // take() also empties the capture: the second "loaded " below is therefore a new load and not
    // the first one read again. Two measuring calls have been made by now, yet the text stands
    // there once.
    EXPECT_EQ(out.take(), "loaded ");  // loaded once, on the first use
    // Dropping the program leaves the type and its object usable; the next measurement reads the
    // file again.
    basic_ado_delete_program(blob);
    EXPECT_EQ(basic_distance(o, bas_pick(0), 1e299, &reason_), 2.5);
    EXPECT_EQ(out.take(), "loaded ");
}

TEST_F(Basic_ado_types, WithoutAUsableAnswerAnObjectIsFarAndOutside)
{
    // Answers are not converted: 2 is an integer and no real distance, and 1 is no boolean. The
    // second program loads but defines neither function.
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"an integer distance", "function distance(o, p, best, r)\n  return (2)\nend\n"
                                "function is_in_rectangle(o, a, b, r)\n  return (1)\nend\n"},
        {"no functions", "x = 1\n"},
    };
    for (const auto& c : cases) {
        // Both rounds use the name "t" and the same file. That works because a repeated name makes
        // a new type, which does not take over the program of the round before.
        zor_node_rec* t = basic_define_kex_object("t", &n_basic_dreal, program("t.kex", c.text).c_str());
        Zor_object* o = shown(t);
        // The fallback 1e300 lies above the 1e299 passed as the best distance so far, so such an
        // object can never win a pick.
        EXPECT_EQ(basic_distance(o, bas_pick(0), 1e299, &reason_), 1e300) << c.what;
        EXPECT_FALSE(basic_is_in_rectangle(o, bas_pick(0), bas_pick(0), &reason_)) << c.what;
    }
    zor_node_rec* missing = basic_define_kex_object("missing", &n_basic_dreal, (dir_ + "/none.kex").c_str());
    EXPECT_EQ(basic_distance(shown(missing), bas_pick(0), 1e299, &reason_), 1e300);
}
