// What the dialog of the regular polygon starts with: six corners.

#include "obj_fixture.h"

#include "d2con_core/d2con_classes.h"

#include "d23bs_core/o_number.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes.h"

#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"

#include <gtest/gtest.h>

TEST(D2conMacroDialog, ANewPolygonStartsWithSixCorners)
{
    obj_register();
    D2con_macro_multicorner_nc corners;
    Zor_object* number = d23bs_create_number_object(&n_d23bs_number, nullptr, 0, 2.0, false, true);
    ASSERT_NE(number, nullptr);
    ASSERT_TRUE(corners.set_object(number));
    corners.INIT_OBJ_PAR(nullptr);
    EXPECT_DOUBLE_EQ(zor_record_of<D23bs_number>(number)->data, 6.0);
}
