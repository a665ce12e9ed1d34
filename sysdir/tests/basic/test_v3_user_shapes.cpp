// The pick tests of a user element over the shapes of another application:
// a small application of dots (a dot lies at x = its colour) loaded beside
// the basic one, and a user element that embeds a model of dots on layers.

#include "v3_user_support.h"

#include "v3_basic/v3_basic.h"
#include "v3_basic/v3_user.h"

#include "v3_model/v3_model_file.h"
#include "v3_model/v3_open.h"

#include "v3_tables/v3_appl_file.h"
#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

double dot_distance(v3_element* e, int32_t x, int32_t, void*, double, void*) { return std::fabs(x - e->colour); }

bool dot_inside(const int32_t* rectangle, v3_element* e, bool* ok)
{
    *ok = true;
    return e->colour >= rectangle[0] && e->colour <= rectangle[2];
}

V3_application_entry make_dots()
{
    V3_application_entry e;
    std::snprintf(e.name, sizeof e.name, "dots_1.0");
    e.version_word = 0x10000u | 10u;
    e.distance = dot_distance;
    e.inside_rectangle = dot_inside;
    return e;
}
const V3_application_entry dots_entry = make_dots();

class V3_user_shapes : public V3_basic_started {
protected:
    void SetUp() override
    {
        V3_basic_started::SetUp();
        stop();
        V3_rule_builder b;
        v3_rule_node* dot = b.primitive(10, "dot", {b.definition(11, "dot_at", {})});
        ASSERT_TRUE(v3_appl_write(path("dots_1.0.appl"), b.application("dots_1.0", 10, {dot}, {}, {}), {}));
        v3_store_arguments(1, args_);
        v3_reset_tables();
        v3_create_runtime_pools();
        v3_init_element_template();
        const V3_application_entry* entries[] = {v3_basic_entry(), &dots_entry};
        v3_binding_init(entries);
        v3_load_registered_applications();
        ASSERT_NE(v3_tables().application[1], nullptr);
        v3_find_special_types();
        ASSERT_TRUE(v3_build_type_lists());
        v3_create_value_pools();
    }
    v3_element* dot(v3_element* layer, int16_t x)
    {
        v3_element* e = nullptr;
        v3_new_element(&e, v3_type_node(1, 10), v3_type_node(1, 11), false, nullptr);
        e->colour = x;
        v3_element_attach(layer, e, true, 0, false);
        return e;
    }
    v3_element* layer(const char* name, uint8_t state)
    {
        v3_element* e = nullptr;
        v3_new_element(&e, v3_special().layer, v3_special().layer_definition, false, name);
        v3_element_attach(v3_top_layer, e, true, 0, false);
        v3_layer_of(e)->state = state;
        return e;
    }
};

TEST_F(V3_user_shapes, TheNearestDotAndTheRectangleSkipInactiveLayers)
{
    Mes_print_capture capture;
    std::string inner = path("dots");
    v3_open_model(inner);
    dot(v3_top_layer, 10);
    dot(layer("near", v3_layer_selectable), 40);
    dot(layer("far", v3_layer_inactive), 500);
    ASSERT_TRUE(fil_write_all(v3_top_layer, inner.c_str()));

    std::string outer = path("outer");
    v3_open_model(outer);
    v3_element* u = nullptr;
    v3_new_element(&u, v3_special().user, v3_special().user_definition, false, inner.c_str());
    ASSERT_NE(u, nullptr) << capture.text();
    EXPECT_TRUE(v3_flag(u->definition, 68, 1)); // no parameters
    v3_element_attach(v3_top_layer, u, true, 0, false);
    uint8_t status = 0;
    v3_basic_evaluate(u, &status);
    ASSERT_EQ(status, 255);

    struct Case {
        int x;
        double distance;
        int16_t nearest;
    };
    for (const Case& c : {Case{38, 2, 40}, Case{480, 440, 40}, Case{0, 10, 10}}) {
        v3_element* nearest = nullptr;
        bool found = false;
        EXPECT_EQ(v3_user_distance(u, c.x, 0, &nearest, &found), c.distance) << c.x;
        ASSERT_TRUE(found);
        EXPECT_EQ(nearest->colour, c.nearest) << c.x;
    }
    // Through the basic application's entry as well.
    bool found = false;
    EXPECT_EQ(v3_entry(0)->distance(u, 38, 0, nullptr, 1e31, &found), 2);
    EXPECT_TRUE(found);

    bool ok = false;
    const int32_t wide[12] = {0, 0, 100, 100};
    const int32_t narrow[12] = {0, 0, 20, 20};
    EXPECT_TRUE(v3_user_inside_rectangle(wide, u, &ok));
    EXPECT_TRUE(ok);
    EXPECT_FALSE(v3_user_inside_rectangle(narrow, u, &ok));
}

} // namespace
