// The script types through which KEX programs read the module's coordinates
// and bounding boxes: every attribute reads its own field, and a value that
// the interpreter releases goes back through the type's release.

#include "d2con_core/s_script_types.h"

#include "gdglib/gdg_vector.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The attribute's value for the cell, read through the type's declaration.
double attribute(Kex_object_type* type, Kex_symbol_rec& cell, const char* name, bool* found)
{
    *found = false;
    for (Kex_attrib_decl* a = type->attribs; a != nullptr; a = a->nxt) {
        if (std::strcmp(a->name, name) != 0 || a->attribreturn == nullptr)
            continue;
        EXPECT_EQ(a->attribset, nullptr) << name << " is read-only";
        Kex_symbol_rec result;
        a->attribreturn(&cell, name, &result);
        *found = true;
        return result.get_real_value();
    }
    return 0.0;
}

struct Case {
    const char* name;
    double expected;
};

}  // namespace

TEST(D2conScriptTypes, EveryAttributeOfACoordinateAndABoxReadsItsField)
{
    d2con_register_script_types();
    link_all();
    Kex_object_type* coord = d2con_coord_type();
    Kex_object_type* box = d2con_box_type();
    ASSERT_NE(coord, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(coord->name, "coord_type");
    EXPECT_STREQ(box->name, "box_type");
    EXPECT_EQ(Kex_object_type::find("coord_type"), coord);
    EXPECT_EQ(Kex_object_type::find("box_type"), box);

    Kex_symbol_rec c;
    c.set_object(coord, new GDGVector(1.5, -2, 0), true);
    const Case coords[] = {{"x", 1.5}, {"y", -2}, {"z", 0}};
    for (const Case& k : coords) {
        bool found = false;
        EXPECT_DOUBLE_EQ(attribute(coord, c, k.name, &found), k.expected) << k.name;
        EXPECT_TRUE(found) << k.name;
    }

    Kex_symbol_rec b;
    b.set_object(box, new d2con_box_rec{0, 1, 2, 10, 11, 12}, true);
    const Case boxes[] = {{"xmin", 0}, {"ymin", 1}, {"xmax", 10}, {"ymax", 11}};
    for (const Case& k : boxes) {
        bool found = false;
        EXPECT_DOUBLE_EQ(attribute(box, b, k.name, &found), k.expected) << k.name;
        EXPECT_TRUE(found) << k.name;
    }
    // The z values of a box have no attribute.
    bool found = true;
    attribute(box, b, "zmin", &found);
    EXPECT_FALSE(found);
}
