#pragma once

// The fixture of the tests beside GEOS.

#include "gdglib/gdg_tolerance.h"

#include <geos_c.h>
#include <gtest/gtest.h>

// A test at the library's default precision with a GEOS context of its own.
class GeosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gdg_set_default_precision();
        h = GEOS_init_r();
    }
    void TearDown() override
    {
        GEOS_finish_r(h);
        gdg_set_precision(6);
    }
    GEOSContextHandle_t h = nullptr;
};
