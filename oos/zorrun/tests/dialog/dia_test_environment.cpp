// The test schema lives as long as the test program, like a module's
// tables; it goes before the object system's registries do.

#include <gtest/gtest.h>

#include "geo_schema.h"

#include "dialog/dialog.h"

#include "dbm/dbm.h"

namespace {

class Schema_environment : public ::testing::Environment {
public:
    void SetUp() override { geo_build_schema(); }
    void TearDown() override
    {
        dia_accept_event();
        dia_clear_registries();
        dbm_reset_global_basket();
        geo_free_schema();
    }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new Schema_environment);

} // namespace
