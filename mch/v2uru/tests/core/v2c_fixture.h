#pragma once

// The program's modules with "v2uru" on top, registered, linked and
// initialised as the engine's batch run does it (once a process), a fresh
// model for each case, and the messages and printed text of a call.

#include "dbm/dbm_defs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Registers basic, d23bs, lavis, d2con and v2uru, links them and runs every
// application's INIT, once.
void v2c_register();

// What a call printed through the runtime's print service.
template <class F>
std::string v2c_printed(F call)
{
    testing::internal::CaptureStdout();
    call();
    return testing::internal::GetCapturedStdout();
}

// The messages reported (number and text) while a collection is open.
std::vector<std::string>& v2c_reported();
void v2c_collect_messages();
void v2c_stop_collecting();

class V2c_model : public ::testing::Test {
protected:
    void SetUp() override;
    Zor_basket_rec* basket() const;
    // A free length or angle of the active model.
    static Zor_object* length(double value);
    static Zor_object* angle(double radians);
    Zor_object* model_ = nullptr;
};
