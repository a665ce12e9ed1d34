#include "menu_test_functions.h"

#include <gtest/gtest.h>

#include "../module_beside.h"

#include "frame_menu/dui_menu.h"

#include "dbm/dbm.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"

namespace {

void layer_status_shown(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    result->set_boolean(glob_layer_status_form_is_shown);
}

const kex_func_rec functions[] = {
    {"layer_status_shown", layer_status_shown},
    {nullptr, nullptr},
};

class Schema_environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        frame_test_register_module();
        menu_test_register_functions();
    }
    void TearDown() override
    {
        dbm_reset_global_basket();
        geo_free_schema();
    }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new Schema_environment);

} // namespace

void menu_test_register_functions()
{
    static Kex_function_table table("menu test functions", functions);
}
