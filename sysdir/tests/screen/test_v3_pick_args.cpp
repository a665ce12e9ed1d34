// The argument forms of the picking built-ins.

#include "v3_screen/v3_pick_args.h"

#include "v3_tables/v3_element.h"

#include "v3_base/v3_kex_cell.h"

#include <gtest/gtest.h>

namespace {

// Runs the argument parser over short lists and checks which argument it takes for the model, the
// types and the position. A table gives each list with the expected indices, and an object counts
// as a model when its element's primitive has number 49. The common type pointer is global, so it
// is replaced for the test and put back at the end.
TEST(V3PickArgs, Forms)
{
    const int common = 0;
    const v3_kex_object_type* saved = v3_common_type;
    v3_common_type = reinterpret_cast<const v3_kex_object_type*>(&common);

    v3_rule_node sub_model, point;
    sub_model.number = 49;
    point.number = 1;
    v3_element model_element, point_element;
    model_element.primitive = &sub_model;
    point_element.primitive = &point;
    auto element = [](v3_element* e) {
        v3_kex_symbol s;
        s.kind = v3_kex_object;
        s.object.type = v3_common_type;
        s.object.data = e;
        return s;
    };
    v3_kex_symbol types;
    types.kind = v3_kex_group;
    v3_kex_symbol position;
    position.kind = v3_kex_group;

    struct Case {
        std::vector<v3_kex_symbol> args;
        bool position_given;
        int position_index, types_index;
        bool ok;
        v3_element* model;
    };
    // With two arguments the first decides: after an object the group is the types, after a group
    // it is the position. An index of -7 shows that the parser left the field alone.
    const Case cases[] = {
        {{types}, false, -7, 0, false, nullptr},
        {{element(&model_element), types}, false, -7, 1, true, &model_element},
        {{element(&point_element), types}, false, -7, 1, false, nullptr}, // not a model
        {{types, position}, true, 1, 0, false, nullptr},
        {{element(&model_element), types, position}, true, 2, 1, true, &model_element},
        {{types, types, position}, true, 2, 1, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        V3_pick_args out;
        out.position_index = -7;
        v3_element* model = nullptr;
        bool ok = false;
        v3_pick_parse_args(c.args.data(), static_cast<int>(c.args.size()), model, out, ok);
        EXPECT_EQ(out.position_given, c.position_given);
        EXPECT_EQ(out.position_index, c.position_index);
        EXPECT_EQ(out.types_index, c.types_index);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(model, c.model);
    }
    // Without a model argument the caller's ok stays.
    V3_pick_args out;
    v3_element* model = nullptr;
    // Starts as true, unlike in the table, where ok began as false and could not show this.
    bool ok = true;
    v3_pick_parse_args(&types, 1, model, out, ok);
    EXPECT_TRUE(ok);
    v3_common_type = saved;
}

} // namespace
