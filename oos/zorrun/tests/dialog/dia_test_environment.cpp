// The basic module with the test application "geo" beside it lives as long
// as the test program, registered and connected by the program's own
// start-up steps (those before the display: the cases open theirs); it goes
// before the object system's registries do. Between cases the process
// settings a case may change (batch mode) are put back and the parameters
// it left shown are forgotten, so that a case run after another in one
// process starts as it would in a process of its own.

#include <gtest/gtest.h>

#include "geo_schema.h"
#include "module_start.h"

#include "dialog/dialog.h"
#include "dialog/dia_show.h"

#include "dbm/dbm.h"
#include "runtime/fut.h"


namespace {

class Schema_environment : public ::testing::Environment {
public:
    void SetUp() override
    {
        start_module_with_geo();
        ASSERT_NE(geo().geo, nullptr) << "geo was not registered beside the module";
    }
    void TearDown() override
    {
        dia_accept_event();
        dia_clear_registries();
        dbm_reset_global_basket();
        geo_free_schema();
    }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new Schema_environment);

class Case_boundary : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { batch_ = fut_batch; }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        fut_batch = batch_;
        dia_clear_shown_pars();
    }

private:
    zor_boolean batch_ = false;
};

::testing::TestEventListener* append_case_boundary()
{
    auto* boundary = new Case_boundary;
    ::testing::UnitTest::GetInstance()->listeners().Append(boundary);
    return boundary;
}
const auto* const boundary = append_case_boundary();

} // namespace
