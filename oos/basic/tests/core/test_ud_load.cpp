// A definition load that fails early leaves no trace of its own steps:
// the renumber table of the load goes and the one before it is current
// again, whichever step refused.

#include "bas_fixture.h"

#include "basic_core/s_ud_load.h"
#include "basic_schema/basic_nodes.h"

#include "dbm/dbm_load_table.h"
#include "dbm/zor_value.h"
#include "file_io/loc_blob.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

std::unique_ptr<Zor_value> file_value(const char* path)
{
    Zor_value* value = nullptr;
    loc_string_to_symb_name(&value, path, &n_basic_zor_blob_type_enum_udot);
    return std::unique_ptr<Zor_value>(value);
}

} // namespace

TEST(Basic_ud_load, AFailedLoadPutsTheNumberTableOfTheLoadBeforeItBack)
{
    bas_register();
    std::ofstream("notes.udo") << "no definition at all\n";
    Dbm_number_table* outer = dbm_create_renumber_table();
    Dbm_number_table* current = dbm_load_object_table;
    for (const char* path : {"missing.udo", "notes.udo"}) {
        std::unique_ptr<Zor_value> name = file_value(path);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(basic_ud_load_file(Basic_ud_kind::udot, name.get()), nullptr) << path;
        EXPECT_EQ(dbm_load_object_table, current) << path;
    }
    EXPECT_EQ(basic_ud_load_file(Basic_ud_kind::udot, nullptr), nullptr);
    EXPECT_EQ(dbm_load_object_table, current);
    dbm_delete_renumber_table(outer);
}
