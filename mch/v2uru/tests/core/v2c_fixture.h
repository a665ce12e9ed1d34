#pragma once

// A fresh model for each case (the modules registered as v2c_setup.h
// does), and the messages and printed text of a call.

#include "v2c_setup.h"

#include "dbm/dbm_defs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // The model's object of that name (none without one).
    Zor_object* object_named(const char* name) const;
    // Runs the KEX program text in the model; a failing program fails the test.
    void run_program(const std::string& program);
    // A free length or angle of the active model.
    static Zor_object* length(double value);
    static Zor_object* angle(double radians);
    Zor_object* model_ = nullptr;
};
